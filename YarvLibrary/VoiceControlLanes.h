#pragma once
#include "YarvLibrary/VoiceNoiseFilter.h"

// The per-sample controls of every voice slot side by side: the pitch factor,
// the FM amount, the filter cut-off, the harmonics with their smoothing, the
// delay matrix's feedback amount, the noise each voice hears through its own
// noise colour, and the amplitude. The lanes run in vector instructions
// chosen at run time (AVX2 where the processor has it, 128-bit vectors
// elsewhere); each lane does one voice's arithmetic in that voice's order, so
// it gives bit for bit what the voice computed alone: its noise colour as
// VoiceNoiseFilter::process, its harmonics as Smoother::process.
//
// Per stretch between two events: setVoice() for each slot. Per sample:
// begin(), enter() each sounding voice, run(); then the results are in place.
// A slot not entered keeps its noise filter's state as it was.
class VoiceControlLanes {
public:
    static constexpr int slots = 10;
    // Rounded up to whole vectors of 8 floats.
    static constexpr int width = 16;

    // What the voices share between two events.
    struct Settings {
        float pitch = 1.0f;        // bend x master tuning x octave
        float touchPitch = 1.0f;   // 1 - aftertouch's pitch amount
        float fmBase = 0.0f;
        float fmEnvelope = 0.0f;   // -1..1 of the FM source
        bool fmFromFilterEnvelope = false; // else the amplitude envelope
        float cutoffEnvelope = 0.0f;       // -1..1 of the filter envelope
        float harmonics = 0.0f;
        // 0 none, 1 the amplitude envelope, 2 the filter envelope.
        int harmonicEnvelope = 0;
        bool harmonicEnvelopeInverted = false;
        bool wheelOnHarmonics = false;
        float wheelHarmonics = 0.0f;
        bool touchOnHarmonics = false;
        float touchHarmonics = 0.0f;
        float feedback = 0.0f;     // amount + wheel + aftertouch
    };
    // What they share in one sample: LFO1's amounts, the tremolo LFO's
    // three outputs and the engine's noise and dither.
    struct Moves {
        float lfoPitch = 1.0f;
        float lfoFilter = 0.0f;
        float lfoHarmonics = 0.0f;
        float lfoFeedback = 1.0f;
        float lfoNoise = 1.0f;
        float vibrato = 1.0f;
        float tremolo = 0.0f;
        float wobble = 0.0f;
        float noise = 0.0f;
        float dither = 0.0f;
    };

    // The arrays the vector code runs over, one lane per voice slot.
    struct Frame {
        // Per stretch.
        alignas(64) float cutoffBase[width] = {};
        alignas(64) float harmonicsKeyTrack[width] = {};
        alignas(64) float harmonicSmoothing[width] = {};
        // Per sample, in.
        alignas(64) float sounding[width] = {};
        alignas(64) float e1[width] = {};
        alignas(64) float e2[width] = {};
        alignas(64) float e3[width] = {};
        alignas(64) float pitchEnvelope[width] = {};
        // In: the harmonics smoothing's state; out: its next state.
        alignas(64) float harmonics[width] = {};
        // Out.
        alignas(64) float pitch[width] = {};
        alignas(64) float fmAmount[width] = {};
        alignas(64) float cutoff[width] = {};
        alignas(64) float feedbackAmount[width] = {};
        alignas(64) float noise[width] = {};
        alignas(64) float amplitude[width] = {};
        // The noise colour: two stages per voice, and their coefficients.
        alignas(64) float band1[width] = {};
        alignas(64) float low1[width] = {};
        alignas(64) float band2[width] = {};
        alignas(64) float low2[width] = {};
        alignas(64) float g[width] = {};
        alignas(64) float k[width] = {};
    };
    VoiceControlLanes() noexcept;

    // The noise colour of one voice, as VoiceNoiseFilter's setters set it.
    void prepareNoise(int voice, double sampleRate) noexcept;
    void setNoiseCutoff(int voice, float hz) noexcept;
    void resetNoise(int voice) noexcept;
    // Its settings and state as a filter of its own.
    VoiceNoiseFilter noiseFilter(int voice) const noexcept;

    // cutoff: the cut-off before LFO1, wobble and envelope (the knob, key
    // follow and the mod wheel); harmonicSmoothing: the voice's smoothing
    // coefficient.
    void setVoice(int voice, float cutoff, float harmonicsKeyTrack, float harmonicSmoothing) noexcept;

    void begin() noexcept;
    // harmonics: the state of the voice's harmonics smoothing.
    void enter(int voice, float e1, float e2, float e3, float pitchEnvelope, float harmonics) noexcept;
    // Runs the lanes of the first `voices` slots.
    void run(const Settings& settings, const Moves& moves, int voices) noexcept;

    float pitch(int voice) const noexcept { return m_frame.pitch[voice]; }
    float fmAmount(int voice) const noexcept { return m_frame.fmAmount[voice]; }
    float cutoff(int voice) const noexcept { return m_frame.cutoff[voice]; }
    // The harmonics smoothing's next state.
    float harmonics(int voice) const noexcept { return m_frame.harmonics[voice]; }
    // Five times the feedback, as the delay matrix takes it.
    float feedbackAmount(int voice) const noexcept { return m_frame.feedbackAmount[voice]; }
    float noise(int voice) const noexcept { return m_frame.noise[voice]; }
    float amplitude(int voice) const noexcept { return m_frame.amplitude[voice]; }

private:
    Frame m_frame;
    VoiceNoiseFilter m_noiseSettings[slots];
};

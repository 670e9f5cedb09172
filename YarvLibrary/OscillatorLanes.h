#pragma once
#include <cstddef>
#include <cstdint>

// The oscillator side of every voice slot side by side: glide, the main wave
// (FM, saw, square, two pulses) with hard sync, the duo oscillator, the sine
// or square sub, AM, the high-pass and the bit reducer (on each sub-step when
// oversampled), as structure-of-arrays
// state stepped in vector instructions (chosen at run time). Each lane keeps
// SynthVoice's own order of operations, so a lane gives bit for bit what a
// voice's own oscillators give; a lane not stepped keeps its state exactly.
//
// The setters are SynthVoice's, with the lane first. A voice attached to a
// lane (SynthVoice::attachOscillators) reaches it through its own setters.
class OscillatorLanes {
public:
    // Ten voice slots, rounded up to whole vectors of the widest target.
    static constexpr int capacity = 16;

    OscillatorLanes() noexcept;

    void prepare(int lane, double sampleRate) noexcept;
    void reset(int lane) noexcept;
    void setOversampling(int lane, float value) noexcept;
    int oversampling(int lane) const noexcept { return m_factor[lane]; }
    void setNoteFrequency(int lane, float hz) noexcept;
    void setGlideRate(int lane, float glideRate) noexcept { m_state.glideRate[lane] = glideRate; }
    void setPitchFactor(int lane, float pitchFactor) noexcept;
    void setWave(int lane, float wave) noexcept;
    void setFm(int lane, float ratio, float amount) noexcept;
    void resetFmOperators(int lane) noexcept;
    // The harmonic factor 1..9, smoothed by the voice.
    void setHarmonicFactor(int lane, float factor) noexcept { m_state.harmonicFactor[lane] = factor; }
    void setDuoRatio(int lane, float ratio) noexcept { m_state.duoRatio[lane] = ratio; }
    void setAmMode(int lane, float x) noexcept { m_state.am[lane] = x >= 0.5f ? 1.0f : 0.0f; }
    void setKeyTrackedHighPass(int lane, bool on) noexcept { m_state.keyTrackedHighPass[lane] = on ? 1.0f : 0.0f; }
    void setOscillatorLevel(int lane, float level) noexcept { m_state.level[lane] = level; }
    void setNoiseInput(int lane, float noise) noexcept { m_state.noise[lane] = noise; }
    void setBurstInput(int lane, float burst) noexcept { m_state.burst[lane] = burst; }
    void setSubLevel(int lane, float level) noexcept { m_state.subLevel[lane] = level; }
    void setSubWave(int lane, float wave) noexcept;
    void setSubOctaveDown(int lane, bool down) noexcept { m_state.subOctave[lane] = down ? 0.5 : 1.0; }
    void setBits(int lane, float bits) noexcept;

    float frequency(int lane) const noexcept { return m_state.frequency[lane]; }
    double sampleRate(int lane) const noexcept { return m_state.rate[lane]; }

    // One sample of every lane whose flag is set among the first `count`:
    // out[step * stride + lane] gets sub-step `step` of what
    // SynthVoice::oscillatorStage() gives, for each of the lane's
    // oversampling() sub-steps. Other lanes and their outputs are left as
    // they are.
    void process(const bool* stepped, int count, float* out, std::ptrdiff_t stride) noexcept;

    // The state the vector code steps, one array entry per lane. Masks are
    // 1 or 0 in the type of the values they select.
    struct State {
        // Pitch and glide
        alignas(64) float frequency[capacity];
        alignas(64) float target[capacity];
        alignas(64) float glideRate[capacity];
        alignas(64) float glideState[capacity];
        alignas(64) float twoPiOverRate[capacity];
        alignas(64) double rate[capacity];
        alignas(64) double oversampledRate[capacity];
        alignas(64) float pitch[capacity];
        alignas(64) float harmonicFactor[capacity];
        // Phase oscillators: main, sync master, duo, square sub (their
        // increments are worked out afresh each sample)
        alignas(64) double mainPhase[capacity];
        alignas(64) double mainSaw[capacity];
        alignas(64) double masterPhase[capacity];
        alignas(64) double masterSaw[capacity];
        alignas(64) double duoPhase[capacity];
        alignas(64) double duoSaw[capacity];
        alignas(64) double subPhase[capacity];
        alignas(64) float duoRatio[capacity];
        alignas(64) double subOctave[capacity]; // 0.5 an octave down, else 1
        // Hard sync: its three slaves always arm and disarm together.
        alignas(64) double syncArmed[capacity];
        alignas(64) double syncLast[capacity];
        // FM wave and operators (1 carrier, 2 modulator, 3 sine sub)
        alignas(64) double fm1[capacity];
        alignas(64) double fm2[capacity];
        alignas(64) float modulatorOut[capacity];
        alignas(64) float fmAmount[capacity];
        alignas(64) float ratio2[capacity];
        alignas(64) float phase1[capacity];
        alignas(64) float phase2[capacity];
        alignas(64) float phase3[capacity];
        alignas(64) float modulation3[capacity];
        alignas(64) float reciprocal12[capacity];
        alignas(64) float reciprocal3[capacity];
        alignas(64) float waveValue[capacity];
        // Mixing and shaping
        alignas(64) float level[capacity];
        alignas(64) float noise[capacity];
        alignas(64) float burst[capacity];
        alignas(64) float subLevel[capacity];
        alignas(64) float subSelf[capacity]; // the self-modulating sine
        alignas(64) float am[capacity];
        alignas(64) float keyTrackedHighPass[capacity];
        alignas(64) float highPassBand[capacity];
        alignas(64) float highPassLow[capacity];
        alignas(64) float bitsOn[capacity];
        alignas(64) float bitSteps[capacity];
        // Per call: which lanes step, and the (up to four) sub-steps: the
        // mix of the oscillators, then what the stage gives.
        alignas(64) float stepped[capacity];
        alignas(64) float subSteps[4][capacity];
    };

    // What a lane's wave, sub and factor make it run: lanes alike step together.
    enum Wave : uint8_t { fm = 0, saw = 1, square = 2, pulse25 = 3, pulse12 = 4, held = 5 };

private:
    void rateOscillators(int lane) noexcept;
    uint32_t kindOf(int lane) const noexcept
    {
        return uint32_t(m_wave[lane]) | uint32_t(m_factor[lane]) << 4 | uint32_t(m_squareSub[lane]) << 8;
    }
    void prepareOperators(int lane) noexcept;

    State m_state;
    int m_factor[capacity];
    uint8_t m_wave[capacity];
    bool m_squareSub[capacity];
    bool m_hasPitch[capacity];
    // The lanes m_state.stepped flags.
    uint32_t m_steppedGroup = 0;
};

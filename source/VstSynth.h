#pragma once
// The product's sound engine: MIDI in, stereo out. Ten voice slots (eight
// sound in poly mode, one in mono legato mode), each with three envelopes,
// then the master chain: brightness, equaliser, master gain, limiter, echo,
// reverbs, DC blocker, output gain and balance.
//
// Everything the audio path touches is a member, so the object is large (the
// voices' delay lines, the echo rings, the burst bank) and lives inside the
// plug-in factory's one allocation; only the note allocator and the MTS-ESP
// client are allocated, in init.
//
// Threads: the plug-in core hands values, program changes, suspend, resume
// and rate changes to the audio thread between two blocks, so only the audio
// thread changes engine state. The host may ask getParameter and
// getParameterDisplay from any other thread at any time: what they read (the
// stored values and the few engine quantities the texts show) is kept in
// relaxed atomics, so a text is always built from whole values.

#include "Frameworks/Core/DspEngine.h"
#include "YarvLibrary/AdsrEnvelope.h"
#include "YarvLibrary/BurstBank.h"
#include "YarvLibrary/DecimatorLanes.h"
#include "YarvLibrary/EnvelopeLanes.h"
#include "YarvLibrary/FilterLanes.h"
#include "YarvLibrary/Lfo.h"
#include "YarvLibrary/MatrixLanes.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/RandomTriangleLfo.h"
#include "YarvLibrary/RateConverter.h"
#include "YarvLibrary/SynthVoice.h"
#include "YarvLibrary/VoiceControlLanes.h"
#include "source/MasterChain.h"

#include <atomic>
#include <clocale>
#include <locale.h>
#include <cstddef>
#include <cstdint>

class DspCurveBuffer;
class DspDisplayBuffer;
class Modulations;
class NoteAllocator;
struct MTSClient;

class VstSynth : public DspEngine {
public:
    static constexpr size_t NUM_PARAMETERS = 133;
    static constexpr int VOICE_SLOTS = 10;
    static constexpr int POLY_VOICES = 8;
    static constexpr int KEYS = 128;
    static constexpr int CURVE_POINTS = MasterChain::CURVE_POINTS;

    // Modulation sources and targets of the matrix, by id.
    enum Source : uint64_t { SOURCE_NONE = 0, SOURCE_LFO1 = 1, SOURCE_MOD_WHEEL = 2, SOURCE_AFTERTOUCH = 3 };
    enum Target : uint64_t {
        TARGET_OFF = 0,
        TARGET_HARMONICS = 1,
        TARGET_NOISE = 2,
        TARGET_AMPLITUDE = 3,
        TARGET_LAGS = 4,
        TARGET_FEEDBACK = 5,
        TARGET_BAND_REJECT = 6,
        TARGET_LFO_DEPTH = 7,
        TARGET_PITCH = 9,
        TARGET_PAN = 10,
        TARGET_FILTER = 11,
    };
    static constexpr int TARGET_SLOTS = 12;

    VstSynth(DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer, Modulations* modulations);
    ~VstSynth() override;

    void defineParameters(Parameters& parameters) override;
    void init() override;
    void resume() override;
    void suspend() override;
    void onProgramChange(const Program& program, ApplyMode mode) override;
    void setParameter(size_t index, float value) override;
    void getParameterLabel(size_t index, char* text, size_t maxLen) override;
    void getParameterDisplay(size_t index, char* text, size_t maxLen) override;
    void process(float** inputs, float** outputs, int32_t sampleFrames) override;
    void eventsReceived(const VstEvents* events) override;
    void midiMessage(uint8_t status, uint8_t data1, uint8_t data2) override;
    void noteOnOff(int note, int velocity, bool isOn) override;
    float getParameter(size_t index) override;
    void sampleRateChanged(double sampleRate) override;

    // A value on its way: it reaches setParameter before the next block, and
    // getParameter and the texts answer for it at once. Any thread.
    void parameterPending(size_t index, float value) override;

    // The definition's default, which a value that is not a number decodes to.
    static float defaultValue(size_t index);
    // Three switch positions: 0 up to 0.25, 1 up to 0.75, 2 above.
    static int quantise(float x);

    // What tests and the benchmarks look at.
    float noteFrequency(int key) const { return m_noteTable[key & 127]; }
    float masterTuningRatio() const { return m_masterTuning.load(std::memory_order_relaxed); }
    float octaveFactor() const { return m_octave; }
    double bendRange() const { return m_bendRange; }
    float bendFactor() const { return m_bendFactor; }
    int32_t polyphony() const { return m_polyphony; }
    bool isActive() const { return m_active; }
    float keyTrack(int key) const { return m_keyTrack[key & 127]; }
    int voiceNote(int voice) const { return m_voiceNote[voice]; }
    EnvelopeLanes::View amplitudeEnvelope(int voice) const { return m_envelopes.view(AMPLITUDE_LANES + voice); }
    EnvelopeLanes::View filterEnvelope(int voice) const { return m_envelopes.view(FILTER_LANES + voice); }
    EnvelopeLanes::View feedbackEnvelope(int voice) const { return m_envelopes.view(FEEDBACK_LANES + voice); }
    const SynthVoice& voice(int index) const { return m_voices[index]; }
    float voiceAmplitudeGain(int voice) const { return m_ampKeyTrackGain[voice]; }
    const NoteAllocator* noteAllocator() const { return m_allocator; }
    const BiquadFilter& equaliserSection(int section) const { return m_master.equaliserSection(section); }
    float equaliserSetting(int setting) const { return m_master.equaliserSetting(setting); }
    float fadeInGain() const { return m_fadeIn; }
    bool holdPedal() const { return m_hold; }
    double validTempo() const { return m_validTempo; }
    // The engine's own rate (getSampleRate) against the host's.
    int rateDecimation() const { return m_ratePlan.decimation; }
    int rateInterpolation() const { return m_ratePlan.interpolation; }
    const EchoFx& echo() const { return m_master.echo(); }
    // How often a sample that was not a number had to be replaced by silence.
    uint32_t faultCount() const { return m_faultCount; }

private:
    // Stored values as the engine reads them: already limited to 0..1.
    float p(int index) const { return m_values[index].load(std::memory_order_relaxed); }

    // ---- lifecycle
    void resetVoices(float sampleRate, bool retuneReverb);
    // The engine runs at 44.1 to 192 kHz: at a host rate outside that range,
    // at the nearest whole multiple or fraction of it inside.
    struct RatePlan {
        float engineRate;
        int decimation;    // engine samples per host sample
        int interpolation; // host samples per engine sample
        bool operator==(const RatePlan& other) const
        {
            return engineRate == other.engineRate && decimation == other.decimation
                && interpolation == other.interpolation;
        }
    };
    static RatePlan planRate(double hostRate);
    void setUpRate(double hostRate);

    // ---- mapping
    static float decode(size_t index, float value);
    static float masterTuningRatioOf(float value);
    // Leaves ratio and interval as they are between the bands.
    static void decodeDuo(float value, float& ratio, int32_t& interval);
    void refreshVoiceMatrix();
    void setEnvelopeTimes(bool amplitude);
    void setRepeat(bool amplitude, float value);
    void setSustain(bool amplitude, float value);
    void setPolyMono(float value);
    void setDuo(float value);
    void setMatrixTunings();
    void selectModulationTarget(uint64_t source, float value);

    // ---- tuning
    void buildNoteTable();
    double mtsRetuneRatio(int key);
    void updateMtsStatus();

    // ---- modulation, key tracking, matrix lengths, equaliser curve
    void resetModulationTargets();
    void applyLfo1Modulation();
    // The mod wheel and aftertouch: the source's amounts from its value.
    void applyControllerModulation(Source source);
    void applyControllerAmount(Source source);
    float addToLfoDepth(float c);
    static void buildKeyTrackCurve(float* table, float centre, float slope, float curveType);
    void rebuildKeyTrack();
    void updateMatrixDelays(int voice);

    // ---- notes
    void noteOn(int key, int velocity);
    void noteOff(int key);
    void tuneVoice(int voice, int key, double ratio);

    // ---- process
    // What every sample of a block shares: the values only change between
    // blocks, so the master chain reads its settings once.
    struct BlockValues {
        bool matrixReady;
        MasterChain::Settings chain;
    };
    // count samples at the engine's rate with no event among them: voices,
    // master chain, meter feed and the program's fade-in. Between two events
    // the voices render sample by sample into a chunk of the master chain,
    // which then runs stage by stage over the whole chunk.
    void renderEngineSamples(const BlockValues& block, int count, float* left, float* right);
    void renderChunk(const BlockValues& block, int count, float* left, float* right);
    void renderVoices(int count, bool modulate);
    static uint8_t readoutOf(float amount);
    void updateReadouts();
    void followBurstSelection();
    void recoverFromFaults(uint32_t faults);
    // The three envelopes of the sounding voices (bit v for voice v) for this
    // sample, side by side: e1 the amplitude (with its key-tracked gain), e2
    // the filter and pitch, e3 the feedback; 0 for the others.
    void tickEnvelopes(uint32_t sounding, float* e1, float* e2, float* e3);
    // The lanes of one voice slot's three envelopes, or of one envelope of
    // every voice slot.
    template <typename Step>
    static void forEachEnvelope(int voice, Step step)
    {
        for (int set : { AMPLITUDE_LANES, FILTER_LANES, FEEDBACK_LANES })
            step(set + voice);
    }
    template <typename Step>
    static void forEachVoiceLane(int set, Step step)
    {
        for (int voice = 0; voice < VOICE_SLOTS; ++voice)
            step(set + voice);
    }
    // What the voices' controls share between two events.
    struct ControlChunk {
        VoiceControlLanes::Settings lanes;
        bool pitchEnvelope;
        float pitchEnvelopeDepth;
        float fmRatio;
        float resonance;
        float gain;
        int filterType;
        float glideRate;
    };
    // Also hands each voice slot its share of it to the control lanes.
    ControlChunk prepareControls();
    // The controls of all sounding voices for this sample (burst, pitch, FM,
    // filter, harmonics, feedback, noise), side by side; the amplitudes are
    // then in m_controls.
    void steerVoices(const ControlChunk& chunk, const VoiceControlLanes::Moves& moves, int voices,
        const bool* sounding, const float* e1, const float* e2, const float* e3);

    // ---- display
    void formatDisplay(size_t index, char* text, size_t maxLen);
    void modulationAmountText(char* text, size_t maxLen);

    std::atomic<float> m_values[NUM_PARAMETERS];
    // The latest value of each, including one still on its way to the audio
    // thread: what getParameter and the texts read.
    std::atomic<float> m_shownValues[NUM_PARAMETERS];
    DspDisplayBuffer* m_displayBuffer;
    DspCurveBuffer* m_curveBuffer;

    // Every voice slot's amplitude, filter and feedback envelope: one set of
    // lanes each, the amplitude and filter sets next to each other so one run
    // ticks both.
    static constexpr int AMPLITUDE_LANES = 0;
    static constexpr int FILTER_LANES = EnvelopeLanes::vectorLanes;
    static constexpr int FEEDBACK_LANES = 2 * EnvelopeLanes::vectorLanes;
    static_assert(VOICE_SLOTS <= EnvelopeLanes::vectorLanes && FEEDBACK_LANES + EnvelopeLanes::vectorLanes
            <= EnvelopeLanes::capacity, "each set of envelopes fits its lanes");
    EnvelopeLanes m_envelopes;
    NoteAllocator* m_allocator = nullptr;
    std::atomic<float> m_duoRatio { 0.0f };
    std::atomic<int32_t> m_duoInterval { 0 };
    float m_keyPosition[VOICE_SLOTS];
    float m_keyTrackHarmonics[VOICE_SLOTS];
    float m_burstRate[VOICE_SLOTS];
    // Key tracking on the amplitude scales the envelope's velocity gain; the
    // envelope keeps its own gain, so the voice's envelope value is scaled by
    // (tracked gain / envelope gain), set once when the envelopes start.
    float m_ampKeyTrackGain[VOICE_SLOTS];
    // The voices' control arithmetic and noise colours, side by side.
    VoiceControlLanes m_controls;
    // The voices' oscillators, stepped side by side; voice v is lane v.
    OscillatorLanes m_oscillatorLanes;
    static_assert(VOICE_SLOTS <= OscillatorLanes::capacity, "a lane for every voice slot");
    // Each voice's pitch envelope factor and the exponent it was taken for
    // (1 for 0 from init on).
    float m_pitchEnvelope[VOICE_SLOTS] = {};
    float m_pitchEnvelopeOf[VOICE_SLOTS] = {};
    SynthVoice m_voices[VOICE_SLOTS];
    // The voices' delay matrices side by side: from construction on, their
    // per-sample state lives here.
    MatrixLanes m_matrixLanes;
    // The voices' filters side by side; it keeps their ladders' stage states.
    FilterLanes m_filterLanes;
    // The voices' 4x decimators side by side; their histories live here.
    DecimatorLanes m_decimatorLanes;
    int32_t m_voiceNote[VOICE_SLOTS];

    std::atomic<float> m_masterTuning { 1.0f };
    std::atomic<float> m_pitchEnvDepth { 0.5f };
    std::atomic<int32_t> m_filterType { 0 };

    MasterChain m_master;
    float m_octave = 1.0f;
    float m_bendFactor = 1.0f;
    double m_bendRange = 12.0;
    int32_t m_bendReadout = 0;
    float m_fadeIn = 1.0f;
    float m_burstGain = 0.0f;
    float m_commonBurstRate = 0.0f;

    BurstBank m_bursts;
    int m_burstMode = 4;
    int m_playedBurstSlot = -1;

    Modulations* m_modulations;
    // What one source puts on each target, by target id. The LFO's amounts
    // scale the noise, amplitude, feedback, pitch and pan (neutral 1) and add
    // to the rest (neutral 0); the controllers' amounts add (neutral 0), but
    // the aftertouch pitch amount p scales the pitch by (1 - p).
    struct SourceAmounts {
        uint64_t target = TARGET_OFF;
        float amount[TARGET_SLOTS] = {};
        float operator[](Target t) const { return amount[t]; }
        float& operator[](Target t) { return amount[t]; }
    };
    SourceAmounts m_amounts[SOURCE_AFTERTOUCH + 1];

    float m_keyTrack[KEYS];
    float m_keyTrackCentre = 64.0f;
    float m_keyTrackSlope = 0.5f;
    float m_keyTrackCurve = 1.0f;
    float m_keyTrackAmplitude = 1.0f;

    Lfo m_lfo1;
    std::atomic<float> m_lfoDepth { 0.0f };
    std::atomic<float> m_lfoSignedDepth { 0.0f };
    RandomTriangleLfo m_tremolo;
    double m_vibratoUp = 0.0;
    double m_vibratoDown = 0.0;
    float m_tremoloDelay = 0.0f;

    bool m_applyingProgram = false;
    RatePlan m_ratePlan { 0.0f, 1, 1 };
    RateConverter m_converter;
    int m_upPhase = 0;
    float m_noteTable[KEYS];
    float m_glideRate = 101.0f;
    MTSClient* m_mtsClient = nullptr;

    // Not named by the design but needed: the engine's own random sequence
    // and the hold pedal.
    RandomGenerator m_random;
    bool m_hold = false;
    bool m_initialised = false;
    bool m_resident = false;
    // Decoded settings whose change has side effects beyond the value (a
    // reset, a restart); -1 until the first value arrives.
    int m_waveSetting = -1;
    int m_monoSetting = -1;
    int m_repeatSetting[2] = { -1, -1 };
    // The voices' delay-line settings as last handed to them: a value set
    // again unchanged costs no pass over the ten voices.
    float m_voiceRefreshValues[10] = {};
    bool m_voiceRefreshValid = false;
    size_t m_targetCounts[4] = {};
    struct MatrixInputs {
        float lags[3];
        float memory;
        int32_t note;
        double rate;
        bool valid;
    };
    MatrixInputs m_matrixInputs[VOICE_SLOTS] = {};
    double m_validTempo = 120.0;
    uint8_t m_wheelReadout = 0;
    uint8_t m_touchReadout = 0;
    uint32_t m_faultCount = 0;
    locale_t m_classicLocale = locale_t(0);
};

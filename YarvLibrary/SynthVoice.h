#pragma once
#include "YarvLibrary/BlepOscillator.h"
#include "YarvLibrary/TDecimator4x.h"
#include "YarvLibrary/FmWave.h"
#include "YarvLibrary/HardSync.h"
#include "YarvLibrary/ModuleFMop.h"
#include "YarvLibrary/OscillatorLanes.h"
#include "YarvLibrary/PolyDelayMatrix.h"
#include "YarvLibrary/Smoother.h"
#include "YarvLibrary/VoiceFilterSection.h"

#include <cstddef>

class MatrixReadBank;
class RandomGenerator;

// One note: the main oscillator (FM, saw, square and two pulses), hard sync
// to a master at the note, a duo oscillator, a sine or square sub, the
// engine's noise and burst inputs, a high-pass, a bit reducer, the filter
// stage (all of these optionally 4x oversampled, then decimated), amplitude
// smoothing, and the voice's delay matrix, which also makes the stereo pair.
//
// A voice holds all its memory inline (three delay rings of 131072 samples,
// two pairs of comb rings of 65536), so it is large: the engine keeps its
// voices by value in its one allocation, never on the stack.
class SynthVoice {
public:
    enum Wave { fm = 0, saw = 1, square = 2, pulse25 = 3, pulse12 = 4 };
    static constexpr int MAX_OVERSAMPLING = VoiceFilterSection::MAX_OVERSAMPLING;

    SynthVoice() noexcept;

    // The engine steps the oscillators of all its voices side by side: from
    // here on this voice's oscillator state lives in `lanes` at `lane`, which
    // takes this voice's settings and note and starts its phases and glide
    // from rest. The oscillator setters and oscillatorStage() then reach that
    // lane.
    void attachOscillators(OscillatorLanes& lanes, int lane) noexcept;

    // Re-rates every part and restarts the oscillator side.
    void prepare(double sampleRate) noexcept;
    // Restarts the three operators and clears the delay rings, the filter
    // states and the amplitude smoothing. The oscillators keep their phases.
    // Cheap enough for the audio thread.
    void reset() noexcept;
    // Factor 4 from 0.5 on, else 1.
    void setOversampling(float value) noexcept;
    int oversampling() const noexcept { return m_factor; }

    // Note-on: the sounding frequency and the glide target.
    void setNoteFrequency(float hz) noexcept;
    // 100 or more: no glide; below, a one-pole at that many Hz.
    void setGlideRate(float glideRate) noexcept;
    void setPitchFactor(float pitchFactor) noexcept;
    float pitchFactor() const noexcept { return m_pitchFactor; }
    // Wave parameter x 4; rounded to the wave number.
    void setWave(float wave) noexcept;
    void setFm(float ratio, float amount) noexcept;
    void resetFmOperators() noexcept;
    // Smooths x (0..1) over 57 ms into the harmonic factor 1..9.
    void setHarmonics(float x) noexcept { setSmoothedHarmonics(m_harmonicSmoother.process(x)); }
    // The same with the smoothing done elsewhere (many voices side by side):
    // the smoothing's next state, from harmonicSmoothing() and its coefficient.
    void setSmoothedHarmonics(float h) noexcept
    {
        m_harmonicSmoother.reset(h);
        m_harmonicFactor = h > 0.00001f ? 8.0f * h + 1.0f : 1.0f;
        if (m_lanes)
            m_lanes->setHarmonicFactor(m_lane, m_harmonicFactor);
    }
    const Smoother& harmonicSmoothing() const noexcept { return m_harmonicSmoother; }
    void setDuoRatio(float ratio) noexcept;
    void setAmMode(float x) noexcept;
    void setKeyTrackedHighPass(bool on) noexcept;

    void setOscillatorLevel(float level) noexcept;
    void setNoiseInput(float noise) noexcept;
    void setBurstInput(float burst) noexcept;
    void setSubLevel(float level) noexcept;
    // Up to 0.5 a sine, exactly 0.5 the self-modulating sine, above a square.
    void setSubWave(float wave) noexcept;
    void setSubOctaveDown(bool down) noexcept;
    // 8 or less switches the bit reducer on.
    void setBits(float bits) noexcept;

    VoiceFilterSection& filter() noexcept { return m_filter; }
    const VoiceFilterSection& filter() const noexcept { return m_filter; }

    void setDelayLengths(double length1, double length2, double length3) noexcept;
    void setLineLevels(float level1, float level2, float level3) noexcept;
    void setModulationRates(float rate1, float rate2, float rate3) noexcept;
    void setModulationDepths(float ms1, float ms2, float ms3) noexcept;
    void setSpread(float spread) noexcept;
    PolyDelayMatrix& matrix() noexcept { return m_matrix; }
    const PolyDelayMatrix& matrix() const noexcept { return m_matrix; }

    // One output sample. amplitude: the amplitude envelope times the tremolo;
    // feedbackEnvelope: the voice's third envelope; random: the engine's
    // generator (the matrix modulators draw from it).
    void process(float& left, float& right, float amplitude, float feedbackEnvelope, RandomGenerator& random) noexcept;
    // process() in two halves, so the matrix reads of many voices can run side
    // by side: queue this voice's reads, run the bank, then render the sample.
    void queueMatrixReads(RandomGenerator& random, MatrixReadBank& bank) noexcept { m_matrix.queueReads(random, bank); }
    // `saturated` is tanh of what matrix().feedbackDrive() gave (0 when it gave false).
    void processAfterReads(float& left, float& right, float amplitude, float feedbackEnvelope, float saturated) noexcept;
    // processAfterReads() in three stages, so each can run over all voices
    // before the next: the oscillators up to the bit reducer, the voice
    // filter, then the amplitude and the delay matrix. The first two work on
    // oversampling() sub-steps, `stride` floats apart; filterStage() filters
    // them and brings them back to one sample at the base rate.
    void oscillatorStage(float* subSteps, std::ptrdiff_t stride = 1) noexcept;
    float filterStage(float* subSteps, std::ptrdiff_t stride = 1) noexcept;
    // filterStage() without the filter, for sub-steps filtered elsewhere.
    float decimateSubSteps(const float* subSteps, std::ptrdiff_t stride = 1) noexcept;
    void outputStage(float filtered, float amplitude, float feedbackEnvelope, float saturated, float& left,
        float& right) noexcept;

    float frequency() const noexcept { return m_lanes ? m_lanes->frequency(m_lane) : m_frequency; }
    float harmonicFactor() const noexcept { return m_harmonicFactor; }
    double sampleRate() const noexcept { return m_sampleRate; }

private:
    void rateOscillators() noexcept;
    float mainWave(int wave) noexcept;

    // Pitch and oscillators
    float m_frequency = 440.0f;
    float m_normalizedTarget = 0.1f; // cycles per oversampled sample
    float m_glideRate = 101.0f;
    float m_glideState = 0.0f;
    bool m_hasPitch = false;
    float m_wave = 1.0f;
    float m_waveValue = 0.0f;
    float m_harmonicFactor = 1.0f;
    Smoother m_harmonicSmoother;
    float m_duoRatio = 0.0f;
    float m_fmAmount = 0.0f;
    float m_fmCoefficient = 0.5f;
    FmWave m_fm;
    ModuleFMop m_op1, m_op2, m_op3; // carrier, modulator, sine sub
    BlepOscillator m_main, m_syncMaster, m_duo, m_squareSub;
    HardSync m_sync;
    float m_pitchFactor = 1.0f;
    // Where the oscillator state lives when the engine steps it; none: here.
    OscillatorLanes* m_lanes = nullptr;
    int m_lane = 0;

    // Mixing and shaping
    float m_oscillatorLevel = 1.0f;
    float m_noiseInput = 0.0f;
    float m_burstInput = 0.0f;
    float m_subLevel = 0.0f;
    float m_subWave = 0.0f;
    bool m_subOctaveDown = false;
    bool m_am = false;
    bool m_keyTrackedHighPass = false;
    float m_highPassBand = 0.0f, m_highPassLow = 0.0f;
    float m_bits = 9.0f;
    VoiceFilterSection m_filter;
    float m_amplitude = 0.0f;

    // Oversampling: the oscillators, the high-pass, the bit reducer and the
    // filter run at the higher rate; their output is brought back to the base
    // rate with everything above its Nyquist removed.
    int m_factor = 1;
    TDecimator4x m_decimator;

    PolyDelayMatrix m_matrix;

    double m_sampleRate = 44100.0;
    float m_twoPiOverRate = float(6.283185307179586 / 44100.0);
};

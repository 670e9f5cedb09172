#pragma once
// The master chain after the voices: brightness, equaliser, master gain,
// limiter, echo, reverbs, DC blocker, silence detector, output gain and
// balance. The engine sums its voices into a chunk of up to CHUNK samples
// between two events; each stage then runs over the whole chunk.
//
// Threads: only the audio thread changes the chain; the equaliser's settings
// are relaxed atomics because the host's texts read them from any thread.

#include "YarvLibrary/BiquadFilter.h"
#include "YarvLibrary/EchoFx.h"
#include "YarvLibrary/FreeReverb.h"
#include "YarvLibrary/LimiterP1.h"
#include "YarvLibrary/Smoother.h"
#include "YarvLibrary/TReverbFx.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class DspCurveBuffer;

class MasterChain {
public:
    static constexpr int CHUNK = 256;
    static constexpr int CURVE_POINTS = 512;
    // Every SILENCE_WINDOW samples the detector decides whether the engine
    // still sounds.
    static constexpr int32_t SILENCE_WINDOW = 1024;

    // The voices' sum and what LFO1 puts on the chain's targets, per sample.
    struct Chunk {
        float left[CHUNK];
        float right[CHUNK];
        float dither[CHUNK];
        float lfoAmplitude[CHUNK];
        float lfoBandReject[CHUNK];
        float lfoPan[CHUNK];
    };
    // What every sample of a block shares: the values change only between blocks.
    struct Settings {
        float reverbGainTarget;
        float fadeStep;
        float dcCoefficient;
        float brightness;
        bool equaliserOn;
        float masterGain;
        bool limiterOn;
        bool echoOn;
        float echoMix;
        float echoFeedback;
        float echoDry;
        float reverbOn;
        float pan;
    };
    // What may move at an event: LFO1's target and depth, the output gain.
    struct Moves {
        bool lfoOnAmplitude;
        bool lfoOnPan;
        float lfoDepth;
        float gainTarget;
    };
    struct Outcome {
        // The window ended quiet with no echo tail: the engine may stop.
        bool silent;
        // Samples that were not numbers, replaced by silence.
        uint32_t faults;
    };

    // Settings of the equaliser, in parameter order: high-pass, low-pass,
    // band-reject and its width in Hz, the band-reject mix.
    enum { EQ_HP_HZ = 0, EQ_LP_HZ = 1, EQ_BR_HZ = 2, EQ_BW_HZ = 3, EQ_MIX = 4, EQ_SETTINGS = 5 };

    explicit MasterChain(DspCurveBuffer* curveBuffer);

    void init();
    void prepare(float rate);
    // Forgets the sound so far: filter memories, reverbs (retuned to the rate
    // on request).
    void clearMemories(bool retuneReverb, bool reverbLengthsFromRate);
    void resume();

    // How many of count samples the next chunk may take: it ends where the
    // silence detector looks at its window.
    int chunkLength(int count) const;
    Chunk& chunk() { return m_chunk; }
    Outcome process(const Settings& settings, const Moves& moves, int count);

    // ---- settings
    // The equaliser value of a parameter: Hz for the four frequencies, the mix
    // for the band-reject gain.
    static float equaliserSettingOf(size_t index, float value);
    // A parameter arrives: an equaliser change holds LFO1's band-reject sweep
    // back until the curve is next drawn.
    void beginSetting() { m_eqChanged = false; }
    // One of the five equaliser parameters; the curve is drawn at once unless
    // a whole program is on its way.
    void setEqualiser(int index, float value, bool drawCurve);
    void drawCurveIfMoved();
    void setLimiterThreshold(float value);
    void setLimiterBoost(float value) { m_limiter.setBoostTarget(value); }
    void setReverbSize(float value);
    void setReverbMix(float value);
    // Switching either way starts from silent lines; the same setting sent
    // again keeps the tail.
    void setEchoOn(bool on);
    void resetEcho();
    EchoFx& echo() { return m_echo; }

    const EchoFx& echo() const { return m_echo; }
    const BiquadFilter& equaliserSection(int section) const { return m_eq[section]; }
    float equaliserSetting(int setting) const { return m_eqSettings[setting].load(std::memory_order_relaxed); }

private:
    void brightnessStage(const Settings& settings, int count);
    void equaliserStage(const Settings& settings, int count);
    // The curve counter over `samples` samples, the curve drawn where it wraps.
    void advanceCurveCounter(int samples);
    void limiterStage(int count);
    void echoStage(const Settings& settings, int count);
    void reverbStage(const Settings& settings, int count);
    bool dcAndSilenceStage(const Settings& settings, int count);
    uint32_t outputStage(const Settings& settings, const Moves& moves, int count);
    void applyEqualiserSettings();
    void setHighPass(float hz, float rate);
    void updateCurveCosines();
    void updateEqCurve();

    DspCurveBuffer* m_curveBuffer;
    float m_sampleRate = 44100.0f;
    Chunk m_chunk;

    struct Brightness {
        float state = 0.0f;
        float coefficient = 1.0f;
    };
    Brightness m_brightness[2];
    // Low-pass L/R, high-pass L/R, band-reject L/R, and the second band-reject
    // stage of each channel (same coefficients, own states).
    enum { EQ_LOWPASS_L = 0, EQ_LOWPASS_R = 1, EQ_HIGHPASS_L = 2, EQ_HIGHPASS_R = 3, EQ_REJECT_L = 4, EQ_REJECT_R = 5 };
    BiquadFilter m_eq[6];
    BiquadFilter m_eqRejectSecond[2];
    std::atomic<float> m_eqSettings[EQ_SETTINGS];
    bool m_eqChanged = true;
    int32_t m_bandRejectCounter = 0;
    int32_t m_curveCounter = 0;
    bool m_curveDirty = true;
    double m_curveCosine[CURVE_POINTS];
    double m_curveCosine2[CURVE_POINTS];
    double m_curveRate = 0.0;

    LimiterP1 m_limiter;
    EchoFx m_echo;
    bool m_echoOn = false;
    TReverbFx m_reverb1;
    FreeReverb m_reverb2;
    Smoother m_reverbMixSmoother;
    Smoother m_reverbGainSmoother;
    float m_reverbMix = 0.0f;
    // The reverbs' inputs and outputs over a chunk, and type 2's levels.
    struct ReverbScratch {
        float left[CHUNK];
        float right[CHUNK];
        float wet[CHUNK];
        float dry[CHUNK];
    };
    ReverbScratch m_reverbScratch;
    float m_reverbFade = 0.0f;
    float m_dcState[2] = { 0.0f, 0.0f };
    float m_silenceSum = 0.0f;
    int32_t m_silenceCounter = 0;
    Smoother m_outputGainSmoother;
};

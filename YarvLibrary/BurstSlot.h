#pragma once
#include "YarvLibrary/BurstLanes.h"
#include "YarvLibrary/BurstResonator.h"
#include "YarvLibrary/DenormalFlush.h"

#include <cstdint>
#include <string>

// One burst: its samples, held once and read by every voice at its own
// position, and one tuned resonator per voice that can play. The resonators
// hold their voices' settings; what runs per sample lives in lanes, so that
// all voices advance in one call.
class BurstSlot {
public:
    static constexpr int64_t capacity = 96000;
    static constexpr int playableVoices = 8;

    BurstSlot() noexcept { updateShared(); }

    // Loads the burst and lets the first `copies` voices play it (the engine
    // passes its polyphony); returns false, leaving the slot silent, when the
    // file gave no samples.
    bool loadFile(const std::string& path, int copies) noexcept;

    // Burst data is taken to be at 44.1 kHz and is stepped through at
    // 44100 / rate per sample. Clears the resonators; play states stay.
    void prepare(double sampleRate) noexcept;
    void setResonatorMode(int mode) noexcept;

    // Voice numbers outside 0..7 are ignored: those voices never sound a burst.
    void tuneResonator(double milliseconds, int voice) noexcept;
    void setResonatorTuningFactor(int voice, double factor) noexcept
    {
        if (isPlayable(voice))
            m_lanes.tuningFactor[voice] = factor;
    }
    void trigger(int voice) noexcept;
    void stop(int voice) noexcept;
    bool isPlaying(int voice) const noexcept { return isPlayable(voice) && m_playing[voice]; }

    // The burst's next sample for a voice, stepping `rateFactor` times the
    // normal speed; 0 once it has ended.
    float readSample(int voice, double rateFactor) noexcept
    {
        if (!isPlayable(voice))
            return 0.0f;
        const double p = m_lanes.position[voice];
        // Also catches a NaN position: the flag stays on, the burst stays silent.
        if (!(p >= 0.0 && p < double(m_length)))
            return 0.0f;
        m_lanes.position[voice] = p + rateFactor * m_step;
        if (voice >= m_voicesWithSamples)
            return 0.0f;
        const int64_t i = int64_t(p);
        const float a = m_samples[i];
        const float b = m_samples[i + 1];
        return flushDenormal(a + (b - a) * float(p - double(i)));
    }
    // What the voice hears: the burst through its resonator while it plays,
    // else 0 (the resonator then holds its state).
    float render(int voice, double rateFactor) noexcept;
    // render() of the voices below `voices` that sound (voices from 8 on never
    // play), each at its own rate factor, read back by heard(); then the
    // resonators of the sounding voices take `tuningFactor`.
    void renderVoices(const bool* sounding, const float* rateFactor, int voices, double tuningFactor) noexcept;
    // A sounding voice's sample of the last renderVoices().
    float heard(int voice) const noexcept
    {
        return isPlayable(voice) && m_lanes.run[voice] ? m_lanes.out[voice] : 0.0f;
    }

    int64_t length() const noexcept { return m_length; }
    float sampleRate() const noexcept { return m_sampleRate; }
    double step() const noexcept { return m_step; }
    int resonatorMode() const noexcept { return m_resonatorMode; }
    const BurstResonator* resonator(int voice) const noexcept;

private:
    static bool isPlayable(int voice) noexcept { return voice >= 0 && voice < playableVoices; }
    // The lanes take the resonators' settings whenever those change.
    void updateLaneTuning(int voice) noexcept;
    void updateShared() noexcept;

    float m_sampleRate = 44100.0f;
    double m_step = 1.0;
    int64_t m_length = 0;
    int m_voicesWithSamples = 0;
    int m_resonatorMode = BurstResonator::modeCount - 1;
    bool m_playing[playableVoices] = {};
    BurstResonator m_resonators[playableVoices];
    BurstLanes::Shared m_shared;
    BurstLanes m_lanes;
    // One past the end stays 0: a read at the last sample interpolates towards it.
    float m_samples[capacity + 1] = {};
};

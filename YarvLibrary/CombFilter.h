#pragma once
#include "YarvLibrary/DelayRing.h"

// The flanger: the difference of two interpolated feedback combs, one tuned to
// the period of the cut-off (plus 0.125 ms), the other at the 0.125 ms offset
// alone. Both delays glide towards their targets, so sweeps do not zip.
class CombFilter {
public:
    static constexpr uint32_t ringSize = 65536;

    // oversampling: process() runs that many times per base-rate sample; the
    // delays then glide over the same time as at the base rate.
    void prepare(double sampleRate, int oversampling = 1) noexcept;
    // Forgets what both rings hold.
    void reset() noexcept;

    void setFrequency(double hz) noexcept;
    void setFeedback(float feedback) noexcept { m_feedback = feedback; }
    void setGain(float gain) noexcept { m_gain = gain; }

    float process(float input) noexcept;

    double targetDelayA() const noexcept { return m_a.targetDelay; }
    double targetDelayB() const noexcept { return m_b.targetDelay; }
    float smoothedDelayA() const noexcept { return m_a.smoothedDelay; }

private:
    struct Comb {
        DelayRing<ringSize> ring;
        double targetDelay = 1.0;
        float smoothedDelay = 0.0f;
        float process(float input, float feedback, float smoothing) noexcept;
    };

    Comb m_a, m_b;
    float m_feedback = 0.0f;
    float m_gain = 1.0f;
    float m_sampleRate = 44100.0f;
    float m_smoothing = 0.0025f; // of the delays, per call
};

#pragma once

#include "YarvLibrary/DenormalFlush.h"

// Parameter smoother: a one-pole approach that covers 99.9 % of a step in the
// set time. The owner picks the time (voice mix and harmonics 57 ms, echo wet
// gains 43 ms, limiter boost 120 ms) and re-rates it on sample-rate changes.
class Smoother {
public:
    virtual ~Smoother() = default;

    void prepare(double sampleRate) noexcept;
    void setTimeMs(float timeMs) noexcept;
    void reset(float value = 0.0f) noexcept { m_state = value; }

    float process(float target) noexcept
    {
        m_state = flushDenormal(m_state + (target - m_state) * m_coefficient);
        return m_state;
    }

    float state() const noexcept { return m_state; }
    float coefficient() const noexcept { return m_coefficient; }
    float timeMs() const noexcept { return m_timeMs; }
    float sampleRate() const noexcept { return m_sampleRate; }
    // The voice's glide is a one-pole in Hz and borrows this factor.
    float twoPiOverRate() const noexcept { return m_twoPiOverRate; }

    // 1 - 0.001^(1 / steps): 99.9 % of a step after `steps` samples. A time or
    // rate of 0 means "follow at once" rather than a division by zero.
    static float coefficientFor(double sampleRate, double timeMs) noexcept;

private:
    void update() noexcept;

    float m_sampleRate = 44100.0f;
    float m_state = 0.0f;
    float m_coefficient = 1.0f;
    float m_timeMs = 22.0f;
    float m_twoPiOverRate = float(6.283185307179586 / 44100.0);
};

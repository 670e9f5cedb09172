#include "YarvLibrary/CombFilter.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

void CombFilter::prepare(double sampleRate, int oversampling) noexcept
{
    const float rate = float(sampleRate);
    m_sampleRate = std::max(rate > 0.0f ? rate : 44100.0f, 32000.0f);
    // n steps of 1 - (1 - c)^(1/n) cover what one step of c covers.
    m_smoothing = oversampling > 1 ? float(1.0 - std::pow(1.0 - 0.0025, 1.0 / oversampling)) : 0.0025f;
}

void CombFilter::reset() noexcept
{
    m_a.ring.clear();
    m_b.ring.clear();
}

void CombFilter::setFrequency(double hz) noexcept
{
    const double offset = m_sampleRate * 0.000125;
    const double maximum = double(ringSize - 1);
    // A frequency of 0 or below asks for the longest comb, not a division by 0.
    const double period = hz > 0.0 ? m_sampleRate / hz : maximum;
    m_a.targetDelay = std::clamp(period + offset, 1.0, maximum);
    m_b.targetDelay = std::clamp(offset, 1.0, maximum);
}

float CombFilter::Comb::process(float input, float feedback, float smoothing) noexcept
{
    smoothedDelay = flushDenormal(smoothedDelay + (float(targetDelay) - smoothedDelay) * smoothing);
    // The feedback decays through the ring sample by sample: flush it there.
    const float y = flushDenormal(ring.readBehind(smoothedDelay) * feedback + input);
    ring.write(y);
    return y;
}

float CombFilter::process(float input) noexcept
{
    const float b = m_b.process(input, m_feedback, m_smoothing);
    const float a = m_a.process(input, m_feedback, m_smoothing);
    return (b - a) * m_gain;
}

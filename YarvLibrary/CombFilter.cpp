#include "YarvLibrary/CombFilter.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>

void CombFilter::prepare(double sampleRate) noexcept
{
    const float rate = float(sampleRate);
    m_sampleRate = std::max(rate > 0.0f ? rate : 44100.0f, 32000.0f);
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

float CombFilter::Comb::process(float input, float feedback) noexcept
{
    smoothedDelay = flushDenormal(smoothedDelay + (float(targetDelay) - smoothedDelay) * 0.0025f);
    // The feedback decays through the ring sample by sample: flush it there.
    const float y = flushDenormal(ring.readBehind(smoothedDelay) * feedback + input);
    ring.write(y);
    return y;
}

float CombFilter::process(float input) noexcept
{
    const float b = m_b.process(input, m_feedback);
    const float a = m_a.process(input, m_feedback);
    return (b - a) * m_gain;
}

/*
 * Shifts pitch with two ring-buffer taps whose delay changes a little on each sample. process()
 * steps a sine oscillator that both weights the taps and times their jumps, reads both taps, then
 * stores the input; configure() sets the step sizes and leaves the running state alone.
 */
#include "YarvLibrary/PitchShifter.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMinTapRate = 22050.0;
constexpr double kResetSeconds = 0.1;
} // namespace

PitchShifter::PitchShifter() noexcept
{
    configure(1.0, 44100.0, 14.0);
}

void PitchShifter::configure(double ratio, double tapRate, double windowHz) noexcept
{
    m_tapRate = tapRate > kMinTapRate ? tapRate : kMinTapRate;
    // Delay change per sample in seconds: ratio 0.9 lets a tap fall back 0.1 sample per sample,
    // ratio 2 closes in by one whole sample.
    m_step = (1.0 - ratio) / m_tapRate;
    m_resetSeconds = kResetSeconds;
    m_windowStep = float(kTwoPi / m_tapRate * windowHz);
}

void PitchShifter::reset() noexcept
{
    m_ring.clear();
    m_tapA = m_tapB = m_resetSeconds;
    m_lastWindowA = m_lastWindowB = 0.0f;
    m_sine = 1.0f;
    m_cosine = 0.0f;
}

double PitchShifter::longestTapSamples() const noexcept
{
    const double windowSamples = m_windowStep > 0.0f ? kTwoPi / double(m_windowStep) : 0.0;
    return (m_resetSeconds + std::max(m_step, 0.0) * windowSamples) * m_tapRate + 4.0;
}

double PitchShifter::readTap(double seconds) const noexcept
{
    // The clamp only matters above 192 kHz, where a long tap would wrap.
    const double delay = std::clamp(seconds * m_tapRate, 4.0, double(ringSize - 2));
    return m_ring.readBehind(delay);
}

float PitchShifter::process(float x) noexcept
{
    m_sine = flushDenormal(m_sine + m_windowStep * m_cosine);
    // Uses the sine just updated; with the old one the oscillator's amplitude would grow.
    m_cosine = flushDenormal(m_cosine - m_windowStep * m_sine);

    m_tapA += m_step;
    // The cosine rises through zero where the sine is at -1, so tap A's weight 1 + sine is about
    // 0.
    if (m_lastWindowA <= 0.0f && m_cosine > 0.0f && m_cosine > m_lastWindowA)
        m_tapA = m_resetSeconds;
    m_lastWindowA = m_cosine;

    m_tapB += m_step;
    if (m_lastWindowB <= 0.0f && -m_cosine > 0.0f && -m_cosine > m_lastWindowB)
        m_tapB = m_resetSeconds;
    m_lastWindowB = -m_cosine;

    const float a = float(readTap(m_tapA));
    const float b = float(readTap(m_tapB));
    m_ring.write(x);
    return ((1.0f - m_sine) * b + (1.0f + m_sine) * a) * 0.5f;
}

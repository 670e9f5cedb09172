/*
 * Rectifies a random-step LFO, smooths it and scales it by a depth, giving a delay offset that
 * tick() limits to 0..largestOffset.
 */
#include "YarvLibrary/DelayModulator.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

DelayModulator::DelayModulator() noexcept
{
    m_lfo.setWave(Lfo::SAMPLE_HOLD1);
    prepare(44100.0);
}

void DelayModulator::prepare(double sampleRate) noexcept
{
    // The modulators never run slower than 22050 Hz; NaN or 0 land there too.
    m_rate = sampleRate >= 22050.0 ? sampleRate : 22050.0;
    m_coefficient = 2.0 * (6.283185307179586 / m_rate);
    m_lfo.prepare(m_rate);
}

void DelayModulator::setDepthMs(float milliseconds) noexcept
{
    // The depth is turned into samples at the current rate, so it has to be set again after
    // prepare(): 10 ms is 441 at 44100 Hz.
    m_depth = float(milliseconds * 0.001 * m_rate);
}

double DelayModulator::tick(RandomGenerator& random) noexcept
{
    m_absValue = std::fabs(double(m_lfo.tick(random)));
    m_smoothed = flushDenormal(m_smoothed + (m_absValue - m_smoothed) * m_coefficient);
    return std::clamp(double(m_depth) * m_smoothed, 0.0, largestOffset);
}

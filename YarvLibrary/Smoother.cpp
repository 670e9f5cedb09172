/*
 * Turns a sample rate and a time into the per-sample coefficient, recomputed whenever either
 * changes, so prepare() and setTimeMs() may come in either order.
 */
#include "YarvLibrary/Smoother.h"

#include <cmath>

float Smoother::coefficientFor(double sampleRate, double timeMs) noexcept
{
    const double steps = sampleRate * timeMs / 1000.0;
    // Written so that NaN lands here too.
    if (!(steps > 0.0))
        return 1.0f;
    return float(1.0 - std::pow(0.001, 1.0 / steps));
}

void Smoother::prepare(double sampleRate) noexcept
{
    m_sampleRate = float(sampleRate);
    update();
}

void Smoother::setTimeMs(float timeMs) noexcept
{
    m_timeMs = timeMs;
    update();
}

void Smoother::update() noexcept
{
    m_coefficient = coefficientFor(m_sampleRate, m_timeMs);
    m_twoPiOverRate = m_sampleRate > 0.0f ? float(6.283185307179586 / double(m_sampleRate)) : 0.0f;
}

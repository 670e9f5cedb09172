#include "Sdk/simplecomp/EnvelopeDetector.h"

#include <cmath>

namespace chunkware_simple {

EnvelopeDetector::EnvelopeDetector(double ms, double sampleRate) noexcept
    : m_ms(ms), m_sampleRate(sampleRate)
{
    updateCoef();
}

void EnvelopeDetector::setTc(double ms) noexcept
{
    m_ms = ms;
    updateCoef();
}

void EnvelopeDetector::setSampleRate(double sampleRate) noexcept
{
    m_sampleRate = sampleRate;
    updateCoef();
}

void EnvelopeDetector::updateCoef() noexcept
{
    const double samples = m_ms * m_sampleRate / 1000.0;
    // A zero, negative or NaN time (or rate) means no smoothing rather than a
    // division by zero.
    m_coef = (samples > 0.0 && std::isfinite(samples)) ? std::exp(-1.0 / samples) : 0.0;
}

} // namespace chunkware_simple

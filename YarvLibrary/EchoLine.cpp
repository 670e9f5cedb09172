#include "YarvLibrary/EchoLine.h"

#include <algorithm>

namespace {
constexpr double kGlidePerSample = 0.0001;
} // namespace

float EchoLine::read(double requestedDelay) noexcept
{
    // Written so that a NaN request is ignored rather than stored.
    const double target = requestedDelay > minDelay ? requestedDelay : minDelay;
    m_smoothedDelay += (target - m_smoothedDelay) * kGlidePerSample;
    m_smoothedDelay = std::clamp(m_smoothedDelay, minDelay, maxDelay);
    return m_ring.readBehind(m_smoothedDelay);
}

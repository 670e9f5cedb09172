#include "YarvLibrary/MatrixDelayLine.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>

void MatrixDelayLine::setLength(double samples) noexcept
{
    m_baseLength = std::clamp(samples - 2.0, 1.0, double(ringSize - 1));
}

float MatrixDelayLine::read(double modulationOffset) noexcept
{
    m_modulationOffset = modulationOffset;
    m_smoothedLength = flushDenormal(m_smoothedLength + (lengthTarget() - m_smoothedLength) * m_smoothingCoefficient);
    // A tuning above 1 on the longest length, plus the modulation, could reach
    // past the ring; the read stays inside it, with room for the four taps.
    const double delay = std::min(m_smoothedLength + m_modulationOffset, longestDelay);
    return m_ring.readBehind(delay);
}

/*
 * Runs a three-stage low-pass with tanh feedback. setFrequency works from the rate that prepare
 * stored, so after a new rate the old pole stays in use until setFrequency runs again.
 */
#include "YarvLibrary/Ladder18.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

void Ladder18::prepare(double sampleRate) noexcept
{
    // The stages stay usable (cut-off range 20 Hz .. rate / 8) even when asked
    // for a very low rate.
    m_sampleRate = std::max(sampleRate > 0.0 ? sampleRate : 44100.0, 16000.0);
}

void Ladder18::setFrequency(double hz) noexcept
{
    const double limited = std::clamp(hz, 20.0, m_sampleRate / 8.0);
    const double n = 0.5 * limited / m_sampleRate;
    m_a = std::exp(-2.0 * 3.14159265358979323846 * n);
    m_compensation = ((10.963 - 2.7079 * n) * n - 14.934) * n + 8.4974;
}

double Ladder18::process(double input) noexcept
{
    // The feedback reads the states of the previous sample, as this sample's are not computed yet.
    const float u = float(input - (0.1 * std::tanh(m_s2) + std::tanh(m_s3)) * m_k);
    m_s1 = flushDenormal((m_s1 - u) * m_a + u);
    m_s2 = flushDenormal((m_s2 - m_s1) * m_a + m_s1);
    m_s3 = flushDenormal((m_s3 - m_s2) * m_a + m_s2);
    return (9.0 - 0.3 * m_k) * 1.2 * m_s3;
}

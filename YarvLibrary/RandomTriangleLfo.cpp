/*
 * Steps a wrapped phase and folds it into a triangle, scaled by a peak height redrawn at the
 * trough, where the output is near 0 and the change makes no jump.
 */
#include "YarvLibrary/RandomTriangleLfo.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

void RandomTriangleLfo::prepare(double sampleRate) noexcept
{
    m_sampleRate = float(sampleRate);
    setRate(m_rateHz);
}

void RandomTriangleLfo::setRate(float hz) noexcept
{
    m_rateHz = hz;
    m_increment = m_sampleRate > 0.0f ? hz / m_sampleRate : 0.0f;
}

float RandomTriangleLfo::tick() noexcept
{
    m_phase += m_increment;
    m_phase = flushDenormal(m_phase - std::floor(m_phase + 0.5f));
    const float t = std::fabs(2.0f * m_phase);
    if (t < 0.001f) {
        float u = std::fabs((float(m_random.next()) - 16384.0f) / 16384.0f);
        // Pushes the draw away from the middle: 0.6 becomes 0.85 and 0.4 becomes 0.15, so at depth
        // 1 the peaks are 0.15 and 0.85.
        u = u >= 0.5f ? u + 0.25f : u - 0.25f;
        u = std::clamp(u, 0.0f, 1.0f);
        m_peakHeight = 1.0f - u * m_randomDepth;
    }
    m_rawOutput = t * m_peakHeight;
    return m_rawOutput;
}

float RandomTriangleLfo::tickWithFade() noexcept
{
    const float raw = tick();
    if (m_fadeLevel < 1.0f) {
        const float out = m_fadeLevel * m_fadeLevel * raw;
        m_fadeLevel += m_fadeIncrement;
        return out;
    }
    m_fadeLevel = 1.0f;
    return raw;
}

/*
 * Runs one filter step per call over shared states: process12() uses two of the four double
 * states, process24() all four, and processLadder() its own float chain. The coefficients are set
 * beforehand: prepare() fixes the rate constants, setCutoff() derives m_g, and setResonance()
 * divides by 1 - m_g, so it has to follow setCutoff().
 */
#include "YarvLibrary/SaturatedSvf.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

void SaturatedSvf::prepare(double sampleRate, int oversampling) noexcept
{
    // A rate of 0 (or NaN) would make every coefficient infinite.
    m_sampleRate = sampleRate > 1.0 ? sampleRate : 44100.0;
    m_piOverRate = 3.14159265358979323846 / m_sampleRate;
    const double factor = double(std::max(oversampling, 1));
    m_glideCoefficient = float(6.28319 / (m_sampleRate / factor));
    // At factor 4 the cap is 0.225: the same cutoff yields a quarter of the coefficient there.
    m_highestCoefficient = 0.9 / factor;
}

void SaturatedSvf::reset() noexcept
{
    m_s0 = m_s1 = m_s2 = m_s3 = 0.0;
    m_band = m_hp = 0.0;
    m_x1 = m_y1 = m_y2 = m_y3 = m_y4 = m_ladderHp = 0.0f;
}

void SaturatedSvf::setCutoff(double cutoffHz, float glideRate) noexcept
{
    const double target = std::max(cutoffHz, 120.0) * 2.046 * m_piOverRate;
    if (glideRate < 100.0f) {
        m_glideState += (float(target) - m_glideState) * m_glideCoefficient * glideRate;
        m_g = m_glideState;
    } else {
        m_g = target;
    }
    m_g = std::min(m_g, m_highestCoefficient);
}

void SaturatedSvf::setResonance(double resonance) noexcept
{
    m_g = std::min(m_g, 0.99999);
    // Resonance 0.3 at m_g 0.5 gives 0.6 + 0.3 = 0.9, while 0.4 would give 1.2 and stops at 0.99.
    m_k = std::min(resonance / (1.0 - m_g) + resonance, 0.99);
    m_r12 = float(resonance * 1.2);
}

double SaturatedSvf::saturate(double x) const noexcept
{
    const double shaped = std::tanh(1.4 * x - 0.11) * 2.9 * m_drive + (1.0 - m_drive) * x;
    return std::clamp(shaped, -1.0, 1.0);
}

void SaturatedSvf::process12(double input) noexcept
{
    m_hp = input - m_s0;
    const float difference = float(m_s0 - m_s1);
    m_band = float(std::tanh(1.4 * difference - 0.11) * (m_drive + 0.25) * 2.9 + (1.0 - m_drive) * difference);
    // The second state follows the first one's new value, so these two lines cannot swap.
    m_s0 = flushDenormal(m_s0 + (m_band * m_k + m_hp) * m_g);
    m_s1 = flushDenormal(m_s1 + (m_s0 - m_s1) * m_g);
}

void SaturatedSvf::process24(double input) noexcept
{
    const double g = 1.05 * m_g;
    m_s0 = flushDenormal(m_s0 + ((m_s0 - m_s1) * 0.5 + (input - m_s0)) * g);
    m_s1 = flushDenormal(m_s1 + (m_s0 - m_s1) * g);
    const double shaped = saturate(m_s2 - m_s3);
    m_s2 = flushDenormal(m_s2 + (0.86 * shaped * m_k + (m_s1 - m_s2)) * g);
    m_s3 = flushDenormal(m_s3 + (m_s2 - m_s1) * g);
}

void SaturatedSvf::processLadder(float input) noexcept
{
    m_ladderHp = input - m_y4;
    const float f = float(1.1 * 0.28 * m_g);
    const float q = 1.0f - f;
    const float p = f + 0.8f * f * q;
    // This gives each stage unity gain at DC: 2p / (1 + a) = 1.
    const float a = 2.0f * p - 1.0f;
    const float u = input - (0.5f * q * (5.6f * q * q + f) + 1.0f) * m_r12 * m_y4;
    const float y1 = flushDenormal((u + m_x1) * p - a * m_y1);
    const float y2 = flushDenormal((y1 + m_y1) * p - a * m_y2);
    const float y3 = flushDenormal((y2 + m_y2) * p - a * m_y3);
    const float y4 = flushDenormal((y3 + m_y3) * p - a * m_y4);
    // Stored only now, because each stage above needed its predecessor's previous output.
    m_y1 = y1;
    m_y2 = y2;
    m_y3 = y3;
    // The tanh keeps the value fed back within -1 to 1.
    m_y4 = std::tanh(1.2f * y4);
    m_x1 = flushDenormal(u);
}

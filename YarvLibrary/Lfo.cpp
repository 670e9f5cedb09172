/*
 * Advances one phase value per tick and shapes it into the chosen wave, then applies the fade; the
 * noise waves run a smoothing filter instead of the phase. setRate and setDelay remember their
 * arguments so that prepare can derive the per-tick steps again for a new sample rate. The waves
 * share the phase value, so a change of wave carries on from where the last one left it.
 */
#include "YarvLibrary/Lfo.h"

#include "YarvLibrary/RandomGenerator.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
} // namespace

void Lfo::prepare(double sampleRate) noexcept
{
    m_sampleRate = float(sampleRate);
    m_noiseCoefficient = m_sampleRate > 0.0f ? kTwoPi / m_sampleRate * 200.0f : 0.0f;
    // The ramp's period and the fade's length are in seconds: both follow the rate.
    if (m_rateHz > 0.0f)
        m_increment = rampIncrement(m_rateHz);
    if (m_delaySeconds >= 0.0f)
        setDelay(m_delaySeconds);
}

float Lfo::rampIncrement(float hz) const noexcept
{
    // A cycle covers 4 units: the triangle goes up 2 and down 2, the ramps cross -2..2. At 44100
    // Hz a 1 Hz rate steps 4 / 44100 per tick.
    return m_sampleRate > 0.0f ? 4.0f / (m_sampleRate / hz) : 0.0f;
}

void Lfo::setRate(float hz) noexcept
{
    // Written so that NaN takes the floor too.
    const float f = hz > 1e-11f ? hz : 1e-11f;
    m_rateHz = f;
    m_increment = rampIncrement(f);
    m_noiseCoefficient = m_sampleRate > 0.0f ? kTwoPi / m_sampleRate * std::min(2.5f * f + 10.0f, 6500.0f) : 0.0f;
    // Keeps the smoothed noise near full scale as its bandwidth grows.
    const float half = 0.5f * f;
    // The gain is about 18.5 at 1 Hz and 7.5 at 100 Hz; tick() clamps what still overshoots.
    m_noiseGain = (half * 1.2837f + 19.0f) / (0.001495f * half * half + 0.1275f * half + 1.0f);
}

void Lfo::setDelay(float seconds) noexcept
{
    m_delaySeconds = seconds;
    // 50 steps at the least, so a delay of 0 gives 0.02, which turns the fade
    // off; a NaN delay counts as 0 rather than making the fade level NaN.
    const float steps = seconds * m_sampleRate;
    m_fadeIncrement = 1.0f / ((steps > 0.0f ? steps : 0.0f) + 50.0f);
}

void Lfo::setWave(int wave) noexcept { m_wave = std::clamp(wave, 0, 10); }

void Lfo::restart() noexcept
{
    // With a delay of 0 the next tick sets the level straight back to 1, so nothing fades.
    m_fadeLevel = 1e-17f;
    m_holdOff = 1.0f;
}

float Lfo::randomValue(RandomGenerator& random) noexcept
{
    return float(random.next()) * 3.051851e-05f * 2.0f - 1.0f;
}

float Lfo::triangleStep() noexcept
{
    if (m_rising) {
        m_value += m_increment;
        if (m_value >= 1.0f) {
            m_rising = false;
            // Undoing the step keeps the turning value inside the limit.
            m_value -= m_increment;
        }
    } else {
        m_value -= m_increment;
        if (m_value <= -1.0f) {
            m_rising = true;
            m_value += m_increment;
        }
    }
    return m_value;
}

float Lfo::tick(RandomGenerator& random) noexcept
{
    float out = 0.0f;
    switch (m_wave) {
    case TRIANGLE:
        out = triangleStep();
        break;
    case RAMP_UP:
        m_value += m_increment;
        if (m_value >= 2.0f)
            m_value = -2.0f;
        out = m_value * 0.5f;
        break;
    case SQUARE:
        // Half steps over 0..2 give the same period as the ramps. The first half bulges from 0.8
        // to 1.0, the second from -0.8 to -1.0; a negative value left by another wave prolongs the
        // high half.
        m_value += m_increment * 0.5f;
        if (m_value <= 1.0f) {
            out = 0.8f + 0.2f * std::sin(kPi * m_value);
        } else {
            out = -0.8f + 0.2f * std::sin(kPi * m_value);
            if (m_value > 2.0f) {
                m_value = 0.0f;
                out = 0.0f;
            }
        }
        break;
    case RAMP_DOWN:
        m_value -= m_increment;
        if (m_value <= -2.0f)
            m_value = 2.0f;
        out = m_value * 0.5f;
        break;
    case SINE:
        // 1.6 is just over pi / 2, so the triangle's ends land on the sine's peaks.
        out = std::sin(1.6f * triangleStep());
        break;
    case NOISE1:
    case NOISE2:
        m_noiseState += (randomValue(random) - m_noiseState) * m_noiseCoefficient;
        out = m_noiseState * m_noiseGain;
        break;
    case SAMPLE_HOLD1:
    case SAMPLE_HOLD2:
        m_value += m_wave == SAMPLE_HOLD1 ? 2.0f * m_increment : m_increment;
        if (m_value >= 2.0f) {
            m_value = -2.0f;
            m_heldValue = randomValue(random);
        }
        out = m_heldValue;
        break;
    default:
        break;
    }
    if (std::fabs(out) < 1e-29f)
        out = 0.0f;

    if (m_fadeLevel >= 1.0f || m_fadeIncrement >= 0.02f) {
        m_fading = false;
        m_fadeLevel = 1.0f;
    } else {
        m_fading = true;
        if (m_holdOff > 0.0f) {
            out *= m_holdOff;
            m_holdOff -= m_holdOffStep;
        } else {
            m_holdOff = 0.0f;
            // Squaring makes the fade start gently: level 0.5 lets a quarter through.
            out *= m_fadeLevel * m_fadeLevel;
            m_fadeLevel += m_fadeIncrement;
        }
    }
    return std::clamp(out, -1.0f, 1.0f);
}

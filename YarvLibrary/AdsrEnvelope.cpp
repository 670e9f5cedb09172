#include "YarvLibrary/AdsrEnvelope.h"

#include <algorithm>
#include <cmath>

float AdsrEnvelope::elevenfoldCoefficient(double seconds, double sampleRate) noexcept
{
    // A time or rate of 0 reaches the target in one step, as the limit
    // exp(-inf) = 0 would, without dividing by zero.
    const double steps = seconds * sampleRate;
    if (!(steps > 0.0))
        return 0.0f;
    const float ln11 = std::log(11.0f);
    return float(std::exp(-double(ln11) / steps));
}

void AdsrEnvelope::prepare(double sampleRate) noexcept
{
    m_sampleRate = float(sampleRate);
    updateCoefficients();
}

void AdsrEnvelope::setAttack(float seconds) noexcept
{
    m_attackSeconds = seconds;
    updateCoefficients();
}

void AdsrEnvelope::setDecay(float seconds) noexcept
{
    m_decaySeconds = seconds;
    updateCoefficients();
}

void AdsrEnvelope::setSustain(float level) noexcept
{
    m_sustain = level < 0.001f ? 0.0f : level;
    updateCoefficients();
}

void AdsrEnvelope::setRelease(float seconds) noexcept
{
    m_releaseSeconds = seconds;
    updateCoefficients();
}

void AdsrEnvelope::setVelocitySensitivity(float x) noexcept { m_velocitySensitivity = x * 0.998f + 0.001f; }

void AdsrEnvelope::setRepeat(bool on, int mode) noexcept
{
    m_repeatPending = false;
    m_repeatMode = on ? mode : 0;
}

void AdsrEnvelope::setHold(bool on) noexcept
{
    m_hold = on;
    if (!m_gate && !on)
        m_state = m_level <= 0.0f ? IDLE : RELEASE;
}

void AdsrEnvelope::updateCoefficients() noexcept
{
    const double rate = m_sampleRate;
    m_sustainTarget = m_sustain;
    // Taken from the level at this moment, so an attack reaches 1 in the
    // attack time from wherever it starts.
    m_attackIncrement = (1.0f - m_level) / std::max(float(double(m_attackSeconds) * rate), 1e-4f);
    // The decay aims 0.0001 below the sustain and the release 0.0001 below
    // silence, so both cross their end thresholds in finite time.
    m_decayCoefficient = elevenfoldCoefficient(m_decaySeconds, rate);
    m_decayAddend = (m_sustain - 0.0001f) * (1.0f - m_decayCoefficient);
    m_releaseCoefficient = elevenfoldCoefficient(m_releaseSeconds, rate);
    m_releaseAddend = -0.0001f * (1.0f - m_releaseCoefficient);
}

void AdsrEnvelope::noteOn(int velocity) noexcept
{
    if (m_reattackOnRetrigger && m_state == RELEASE) {
        m_state = REATTACK;
        m_crossFade = 0.0f;
    } else {
        m_state = ATTACK;
    }
    const float v = float(velocity) * 0.007874016f;
    float gain = v * v * m_velocitySensitivity + (1.0f - m_velocitySensitivity);
    if (gain < 0.001f)
        gain = 0.0f;
    else if (gain > 1.0f)
        gain = 1.0f;
    m_velocityGain = gain;
    updateCoefficients();
    m_repeatCount = 0;
    m_gate = true;
}

void AdsrEnvelope::noteOff() noexcept
{
    if (!m_hold && m_gate) {
        m_gate = false;
        m_state = m_level <= 0.0f ? IDLE : RELEASE;
    } else {
        if (m_level < 0.001f)
            m_state = IDLE;
        m_gate = false;
    }
}

void AdsrEnvelope::reset() noexcept
{
    m_state = IDLE;
    m_level = m_output = m_lastLevel = m_crossFade = 0.0f;
    m_repeatCount = 0;
    m_hold = m_gate = false;
}

float AdsrEnvelope::tick() noexcept
{
    switch (m_state) {
    case ATTACK:
        m_level += m_attackIncrement;
        if (m_level >= 1.0f) {
            m_level = 1.0f;
            m_state = DECAY;
        }
        if (m_repeatPending && m_repeatArmed) {
            ++m_repeatCount;
            m_repeatArmed = false;
        }
        break;
    case DECAY:
        m_level = m_level * m_decayCoefficient + m_decayAddend;
        switch (m_repeatMode) {
        case 1: m_repeatPending = m_repeatCount < 1; break;
        case 2: m_repeatPending = m_repeatCount < 2; break;
        case 3: m_repeatPending = true; break;
        default: m_repeatPending = false; break;
        }
        if (m_repeatPending) {
            if (m_level <= m_sustainTarget + 0.01f)
                m_state = ATTACK;
            m_repeatArmed = true;
        }
        if (m_sustainTarget > 0.0f && m_level <= m_sustainTarget) {
            m_state = SUSTAIN;
        } else if (m_level <= 0.0001f) {
            m_state = IDLE;
            m_level = 0.0f;
        }
        break;
    case SUSTAIN:
        m_level = m_sustainTarget;
        break;
    case RELEASE:
        m_level = m_level * m_releaseCoefficient + m_releaseAddend;
        if (m_level <= 0.0001f) {
            m_state = IDLE;
            m_level = 0.0f;
        }
        break;
    case REATTACK: {
        // A linear cross-fade from the output held at the retrigger to the
        // rising attack, over about 98 % of the new attack.
        m_level += m_attackIncrement;
        // Struck again at full level there is nothing left to rise through
        // (an increment of 0 would make the fade length 0/0): the shortest
        // fade hands straight over and the level simply carries on.
        const float steps = m_attackIncrement > 0.0f
            ? std::max((1.0f - m_lastLevel) * 0.98f / m_attackIncrement, 0.0001f)
            : 0.0001f;
        const float target = (m_attackIncrement * steps + m_lastLevel) * m_velocityGain;
        float value = target * m_crossFade + (1.0f - m_crossFade) * m_output;
        if (value < 0.0001f)
            value = 0.0001f;
        m_crossFade += 1.0f / steps;
        if (m_crossFade > 1.0f)
            m_state = ATTACK;
        return value;
    }
    default:
        m_level = 0.0f;
        break;
    }
    if (m_level < 1e-29f)
        m_level = 0.0f;
    m_lastLevel = m_level;
    m_output = m_level * m_velocityGain;
    return m_output;
}

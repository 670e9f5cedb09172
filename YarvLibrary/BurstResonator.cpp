#include "YarvLibrary/BurstResonator.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>
#include <cmath>

namespace {

struct ModeSettings {
    float feedback;
    float inputGain;
    bool lowpass;
    // The in-loop average delays the ringing by about a sample, which the
    // tuned length gives back.
    double lengthCompensation;
};

constexpr ModeSettings kModes[4] = {
    {0.986f, 0.51f, false, 0.0},
    {0.986f, 0.56f, true, 1.0},
    {0.75f, 0.9f, false, 0.0},
    {0.55f, 1.0f, true, 2.0},
};

} // namespace

void BurstResonator::prepare(double sampleRate) noexcept
{
    // The engine never runs below 44.1 kHz; a bad rate must not turn the DC
    // blocker into an amplifier.
    m_sampleRate = sampleRate >= 44100.0 && std::isfinite(sampleRate) ? sampleRate : 44100.0;
    m_dcCoefficient = float(1.0 - 126.0 / m_sampleRate);
    m_tuningFactor = 1.0;
    reset();
}

void BurstResonator::reset() noexcept
{
    m_ring.clear();
    m_dcState = 0.0f;
    m_dcPreviousInput = 0.0f;
    m_lowpassState = 0.0f;
}

void BurstResonator::setMode(int mode) noexcept
{
    mode = std::clamp(mode, 0, modeCount - 1);
    if (mode == modeCount - 1) {
        m_active = false;
        m_lengthCompensation = 0.0;
        return;
    }
    const ModeSettings& settings = kModes[mode];
    m_active = true;
    m_feedback = settings.feedback;
    m_inputGain = settings.inputGain;
    m_lowpassOn = settings.lowpass;
    m_lengthCompensation = settings.lengthCompensation;
}

void BurstResonator::tune(double milliseconds) noexcept
{
    m_baseLength = limitLength(m_sampleRate * milliseconds / 1000.0 - m_lengthCompensation);
    m_leadCompensation = dcBlockerPhaseLead(m_baseLength + m_lengthCompensation);
}

// The DC blocker sits inside the loop, and its phase lead shortens the loop
// at the fundamental: left alone, the ringing is 12 cents sharp at 440 Hz and
// a quarter tone sharp at 110 Hz. The lead (in samples) at the tuned period
// is added back to the read length. Its corner (20 Hz) does not move with the
// rate, so neither does the correction in cents.
double BurstResonator::dcBlockerPhaseLead(double periodSamples) const noexcept
{
    const double w = 2.0 * M_PI / periodSamples;
    const double c = double(m_dcCoefficient);
    const double zeroPhase = 0.5 * (M_PI - w);
    const double polePhase = std::atan2(c * std::sin(w), 1.0 - c * std::cos(w));
    return (zeroPhase - polePhase) / w;
}

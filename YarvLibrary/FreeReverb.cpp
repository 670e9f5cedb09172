#include "YarvLibrary/FreeReverb.h"

#include "YarvLibrary/DenormalFlush.h"

namespace {
constexpr int kCombLengths[FreeReverb::combCount] = {1115, 1188, 1277, 1355, 1422, 1491, 1556, 1616};
constexpr int kAllpassLengths[FreeReverb::allpassCount] = {555, 440, 340, 224};
constexpr float kInputGain = 0.015f;
constexpr float kAllpassFeedback = 0.5f;
} // namespace

FreeReverb::FreeReverb() noexcept
{
    for (int i = 0; i < allpassCount; ++i) {
        m_allpassLeft[i].setFeedback(kAllpassFeedback);
        m_allpassRight[i].setFeedback(kAllpassFeedback);
    }
    setLengths(true);
    update();
}

void FreeReverb::setLengths(bool muteAfter) noexcept
{
    for (int i = 0; i < combCount; ++i) {
        m_combLeft[i].setLength(kCombLengths[i]);
        m_combRight[i].setLength(kCombLengths[i] + stereoSpread);
    }
    for (int i = 0; i < allpassCount; ++i) {
        m_allpassLeft[i].setLength(kAllpassLengths[i]);
        m_allpassRight[i].setLength(kAllpassLengths[i] + stereoSpread);
    }
    if (muteAfter)
        mute();
}

void FreeReverb::update() noexcept
{
    m_wet1 = m_wet * (m_width + 1.0f) * 0.5f;
    m_wet2 = m_wet * (1.0f - m_width) * 0.5f;
    const bool frozen = m_mode >= 0.5f;
    m_gain = frozen ? 0.0f : kInputGain;
    const float feedback = frozen ? 1.0f : m_roomSize;
    const float damping = frozen ? 0.0f : m_damping;
    if (feedback == m_appliedFeedback && damping == m_appliedDamping)
        return;
    m_appliedFeedback = feedback;
    m_appliedDamping = damping;
    for (int i = 0; i < combCount; ++i) {
        m_combLeft[i].setFeedback(feedback);
        m_combLeft[i].setDamping(damping);
        m_combRight[i].setFeedback(feedback);
        m_combRight[i].setDamping(damping);
    }
}

void FreeReverb::mute() noexcept
{
    if (m_mode >= 0.5f)
        return;
    for (int i = 0; i < combCount; ++i) {
        m_combLeft[i].clear(m_writtenSinceMute);
        m_combRight[i].clear(m_writtenSinceMute);
    }
    for (int i = 0; i < allpassCount; ++i) {
        m_allpassLeft[i].clear(m_writtenSinceMute);
        m_allpassRight[i].clear(m_writtenSinceMute);
    }
    m_writtenSinceMute = 0;
}

void FreeReverb::process(float& inLeft, float& inRight) noexcept
{
    const float in[2] = {inLeft, inRight};
    if (m_writtenSinceMute < FreeReverbComb::maxLength)
        ++m_writtenSinceMute;
    const float input = (in[0] + in[1]) * m_gain;
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < combCount; ++i) {
        left += m_combLeft[i].process(input);
        right += m_combRight[i].process(input);
    }
    for (int i = 0; i < allpassCount; ++i) {
        left = m_allpassLeft[i].process(left);
        right = m_allpassRight[i].process(right);
    }
    inLeft = left * m_wet1 + right * m_wet2 + in[0] * m_dry;
    inRight = right * m_wet1 + left * m_wet2 + in[1] * m_dry;
}

/*
 * Sums both inputs to mono, scales them by the input gain, runs them through the comb bank and
 * then each channel's all-pass chain, and mixes the result with the dry signal. The setters only
 * store values; room size, damping, width, wet and mode reach the sound once update() has derived
 * levels and comb settings from them. Processing also counts the samples written, which tells
 * mute() how much to clear.
 */
#include "YarvLibrary/FreeReverb.h"

#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>

namespace {
// The longest right comb, 1616 + 23 = 1639 samples, just fills FreeReverbComb::maxLength; anything
// longer would be clamped.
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
    // The applied values start at -1, so this first call always hands the default feedback and
    // damping to the combs.
    update();
}

void FreeReverb::setLengths(bool muteAfter) noexcept
{
    for (int i = 0; i < combCount; ++i) {
        m_combs.setLength(i, kCombLengths[i]);
        m_combs.setLength(combCount + i, kCombLengths[i] + stereoSpread);
    }
    for (int i = 0; i < allpassCount; ++i) {
        m_allpassLeft[i].setLength(kAllpassLengths[i]);
        m_allpassRight[i].setLength(kAllpassLengths[i] + stereoSpread);
    }
    if (muteAfter)
        mute();
}

void FreeReverb::updateWetLevels() noexcept
{
    // The two levels add up to m_wet: width 1 keeps the channels apart, width 0 gives each side
    // half of both.
    m_wet1 = m_wet * (m_width + 1.0f) * 0.5f;
    m_wet2 = m_wet * (1.0f - m_width) * 0.5f;
}

void FreeReverb::update() noexcept
{
    updateWetLevels();
    // Frozen, the combs take no input and recirculate at feedback 1 without damping, so the tail
    // holds.
    const bool frozen = m_mode >= 0.5f;
    m_gain = frozen ? 0.0f : kInputGain;
    const float feedback = frozen ? 1.0f : m_roomSize;
    const float damping = frozen ? 0.0f : m_damping;
    if (feedback == m_appliedFeedback && damping == m_appliedDamping)
        return;
    m_appliedFeedback = feedback;
    m_appliedDamping = damping;
    m_combs.setFeedback(feedback);
    m_combs.setDamping(damping);
}

void FreeReverb::mute() noexcept
{
    if (m_mode >= 0.5f)
        return;
    // Each buffer clamps the count to its own length and restarts at index 0, which is why the
    // count can restart at 0 too.
    m_combs.clear(m_writtenSinceMute);
    for (int i = 0; i < allpassCount; ++i) {
        m_allpassLeft[i].clear(m_writtenSinceMute);
        m_allpassRight[i].clear(m_writtenSinceMute);
    }
    m_writtenSinceMute = 0;
}

void FreeReverb::countWritten(int samples) noexcept
{
    // Beyond the longest buffer the exact count no longer matters, and the cap keeps the sum from
    // growing without bound.
    m_writtenSinceMute = std::min(m_writtenSinceMute + samples, FreeReverbComb::maxLength);
}

float FreeReverb::diffuse(float tank, FreeReverbAllpass* allpasses) noexcept
{
    for (int i = 0; i < allpassCount; ++i)
        tank = allpasses[i].process(tank);
    return tank;
}

void FreeReverb::process(float& inLeft, float& inRight) noexcept
{
    const float in[2] = {inLeft, inRight};
    countWritten(1);
    const float input = (in[0] + in[1]) * m_gain;
    float left = 0.0f, right = 0.0f;
    m_combs.process(&input, &left, &right, 1);
    left = diffuse(left, m_allpassLeft);
    right = diffuse(right, m_allpassRight);
    inLeft = left * m_wet1 + right * m_wet2 + in[0] * m_dry;
    inRight = right * m_wet1 + left * m_wet2 + in[1] * m_dry;
}

void FreeReverb::process(float* left, float* right, const float* wet, const float* dry, int count) noexcept
{
    for (int start = 0; start < count; start += kStretch) {
        // A count of 600 runs as 256, 256 and 88 samples.
        const int n = std::min(count - start, kStretch);
        // Only the wet and dry levels move within a stretch: the gain and
        // the combs' settings are those of the first sample's update().
        setWet(wet[start]);
        setDry(dry[start]);
        update();
        countWritten(n);
        float input[kStretch];
        float tankLeft[kStretch];
        float tankRight[kStretch];
        for (int i = 0; i < n; ++i)
            input[i] = (left[start + i] + right[start + i]) * m_gain;
        // The combs do not depend on wet or dry, so they can run ahead for the stretch; their
        // input was taken before the mix below overwrites left and right.
        m_combs.process(input, tankLeft, tankRight, n);
        for (int i = 0; i < n; ++i) {
            const int k = start + i;
            setWet(wet[k]);
            setDry(dry[k]);
            updateWetLevels();
            const float l = diffuse(tankLeft[i], m_allpassLeft);
            const float r = diffuse(tankRight[i], m_allpassRight);
            const float in[2] = {left[k], right[k]};
            left[k] = l * m_wet1 + r * m_wet2 + in[0] * m_dry;
            right[k] = r * m_wet1 + l * m_wet2 + in[1] * m_dry;
        }
    }
}

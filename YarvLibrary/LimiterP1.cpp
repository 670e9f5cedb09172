#include "YarvLibrary/LimiterP1.h"

#include "YarvLibrary/DenormalFlush.h"

#include <cmath>

namespace {
constexpr float kHeadroom = 1.122f;  // 1 dB
constexpr float kMinThreshold = 0.0025f;
constexpr float kMaxThreshold = 1.0f;
constexpr float kSilentPeak = 1e-10f;
constexpr float kBoostTimeMs = 120.0f;
} // namespace

LimiterP1::LimiterP1() noexcept
{
    m_boost.setTimeMs(kBoostTimeMs);
    prepare(44100.0);
    setThreshold(1.0f);
}

void LimiterP1::setThreshold(float threshold) noexcept
{
    // NaN fails both comparisons and lands on the neutral threshold.
    if (!(threshold >= kMinThreshold))
        threshold = std::isnan(threshold) ? kMaxThreshold : kMinThreshold;
    if (threshold > kMaxThreshold)
        threshold = kMaxThreshold;
    m_threshold = threshold;
    m_makeup = 0.978f * std::pow(threshold, -0.8991406f) - 0.025f;
    m_saturationDrive = std::fabs(2.0f * m_makeup - 0.1f);
    const float u = m_saturationDrive;
    const float shapeGain = u > 2.9f ? 0.689f : 0.78f - 0.11f * std::log(u - 0.483f);
    m_saturationScale = shapeGain / (std::atan(u) + 1e-11f);
    m_saturationOffset = m_saturationScale * std::atan(-0.89f);
}

void LimiterP1::prepare(double rate) noexcept
{
    float sampleRate = float(rate);
    if (!(sampleRate > 0.0f))
        sampleRate = 44100.0f;
    m_sampleRate = sampleRate;
    m_release = std::exp(std::log(0.01f) / (sampleRate * 0.4f));
    m_smoothing = 120.0f * 6.28319f / sampleRate;
    m_boost.prepare(sampleRate);
}

float LimiterP1::limit(float x, PeakFollower& follower) const noexcept
{
    const float level = flushDenormal(std::fabs(x) * 0.5f);
    float peak = level > follower.peak ? level : (follower.peak - level) * m_release + level;
    // Written so that a NaN sample also resets the follower instead of sticking.
    if (!(peak >= kSilentPeak))
        peak = 0.0f;
    follower.peak = peak;
    follower.smoothed = flushDenormal(follower.smoothed + (peak - follower.smoothed) * m_smoothing);
    const float headroomLevel = kHeadroom * follower.smoothed;
    // A tiny sample under heavy reduction would otherwise leave the normal range.
    return flushDenormal(headroomLevel > m_threshold ? x * m_threshold / headroomLevel : x);
}

float LimiterP1::shape(float x, float boost) const noexcept
{
    // The curve is shifted off centre for its even harmonics; its value at
    // silence is taken off, so the boost adds no constant offset that the
    // DC blocker would have to settle on at every note's start.
    // Without boost the curve adds nothing: its arctangent is not computed.
    if (boost == 0.0f)
        return x * m_makeup;
    const float saturated =
        m_saturationScale * std::atan(0.25f * m_makeup * x * m_saturationDrive - 0.89f) - m_saturationOffset;
    return boost * saturated + (1.0f - boost) * x * m_makeup;
}

void LimiterP1::process(float& left, float& right) noexcept
{
    const float limitedLeft = limit(left, m_left);
    const float limitedRight = limit(right, m_right);
    const float boost = m_boost.process(m_boostTarget);
    left = shape(limitedLeft, boost);
    right = shape(limitedRight, boost);
}

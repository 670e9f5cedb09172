#pragma once

#include "YarvLibrary/Smoother.h"

#include <utility>

// The master chain's saturation limiter. Per channel a peak follower (instant
// rise, 400 ms fall to 1 %) is smoothed by a 120 Hz one-pole; when that level
// with 1 dB of headroom exceeds the threshold the channel is scaled down to
// it. A fixed make-up factor derived from the threshold brings the level back,
// and the boost amount blends in an arctangent saturation of the same signal,
// shifted so that silence stays silence.
//
// The smoothing lets the first few milliseconds of a sudden peak through
// above the threshold on purpose: it keeps the gain from modulating at audio
// rate, which would sound as distortion rather than limiting.
class LimiterP1 {
public:
    LimiterP1() noexcept;

    // T = 10^(-2.6 v) from the depth parameter: 0.0025..1, kept in that range
    // so the make-up factor and the saturation curve stay finite.
    void setThreshold(float threshold) noexcept;
    void prepare(double sampleRate) noexcept;
    // 0..1: the share of saturated signal, reached over 120 ms.
    void setBoostTarget(float boost) noexcept { m_boostTarget = boost; }

    float threshold() const noexcept { return m_threshold; }
    float makeup() const noexcept { return m_makeup; }
    float boostMix() const noexcept { return m_boost.state(); }

    void process(float& left, float& right) noexcept;

private:
    struct PeakFollower {
        float peak = 0.0f;
        float smoothed = 0.0f;
    };

    float limit(float x, PeakFollower& follower) const noexcept;
    float shape(float x, float boost) const noexcept;

    float m_threshold = 1.0f;
    float m_makeup = 0.953f;
    float m_saturationDrive = 1.806f;  // u = |2B - 0.1|
    float m_saturationScale = 1.0f;    // h(u) / (atan(u) + 1e-11)
    float m_saturationOffset = 0.0f;    // the curve at silence
    float m_release = 0.0f;
    float m_smoothing = 0.017097f;
    PeakFollower m_left;
    PeakFollower m_right;
    float m_boostTarget = 0.0f;
    Smoother m_boost;
    float m_sampleRate = 44100.0f;
};

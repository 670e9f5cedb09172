#pragma once

#include "YarvLibrary/TDcBlocker.h"
#include "YarvLibrary/TOnePoleLpFilter.h"

#include <cstdint>

// Write-ahead reverb: every sample the damped, DC-free input plus the fed-back
// present is spread over a few hundred future positions of a ring, with
// pseudo-random weights that fall linearly to 0 at the reverb's length, and
// the present position is read. Times are in samples at every rate.
class TReverbFx {
public:
    static constexpr uint32_t ringSize = 65536;
    // Taps below the longest length (65535).
    static constexpr int maxTaps = 327;

    TReverbFx() noexcept;
    virtual ~TReverbFx() = default;

    // x 0..1: length 10000..65535 samples; larger rooms feed back less and
    // are damped less.
    virtual void setSize(float x) noexcept;
    // x 0..1: the wet share is x^2.
    virtual void setMix(float x) noexcept;
    // Silence at once; only the part of the rings written since the last
    // clear is zeroed, so a clear soon after another costs next to nothing.
    virtual void clear() noexcept;

    void process(const float in[2], float out[2]) noexcept;

    int length() const noexcept { return m_length; }
    float selfFeedback() const noexcept { return m_selfFeedback; }
    float crossFeedback() const noexcept { return m_crossFeedback; }
    float dampingPole() const noexcept { return m_dampingPole; }
    float mix() const noexcept { return m_mix; }

private:
    void setLengthAndDamping(int length, float pole) noexcept;

    // Left and right side by side: every tap touches both at one address.
    struct Frame {
        float left;
        float right;
    };
    Frame m_ring[ringSize] = {};
    uint32_t m_position = 0;
    uint32_t m_dirty = 0;  // ring slots 0..m_dirty-1 may be non-zero
    TDcBlocker m_dcLeft, m_dcRight;
    TOnePoleLpFilter m_lowpassLeft, m_lowpassRight;
    float m_selfFeedback = 0.3f;
    float m_crossFeedback = 0.2f;
    float m_slope = 1.0f / 24000.0f;
    int m_length = 24000;
    float m_mix = 0.0f;
    float m_dampingPole = 0.0f;
    int m_tapCount = 0;
    uint32_t m_tapOffset[maxTaps] = {};
    Frame m_tapWeight[maxTaps] = {};
};

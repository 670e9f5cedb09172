#pragma once

#include "YarvLibrary/FreeReverbAllpass.h"
#include "YarvLibrary/FreeReverbCombBank.h"

#include <utility>

// The Freeverb reverberator: per channel eight parallel damped feedback combs
// into four series all-passes, the right channel's delays 23 samples longer
// for a decorrelated stereo tail. Delay lengths are in samples at every rate.
class FreeReverb {
public:
    static constexpr int combCount = 8;
    static constexpr int allpassCount = 4;
    static constexpr int stereoSpread = 23;

    FreeReverb() noexcept;

    // Comb feedback (the engine passes 0.7..0.98).
    void setRoomSize(float roomSize) noexcept { m_roomSize = roomSize; }
    // Share of the previous value in the combs' low-pass (0.4..0.8 from the engine).
    void setDamping(float damping) noexcept { m_damping = damping; }
    // Stored times 3, the reverb's wet scale.
    void setWet(float wet) noexcept { m_wet = wet * kWetScale; }
    void setDry(float dry) noexcept { m_dry = dry; }
    void setWidth(float width) noexcept { m_width = width; }
    // 0.5 or more freezes the tail (never used by the engine).
    void setMode(float mode) noexcept { m_mode = mode; }

    float roomSize() const noexcept { return m_roomSize; }
    float damping() const noexcept { return m_damping; }
    float wet() const noexcept { return m_wet; }
    float dry() const noexcept { return m_dry; }

    // Hands the derived values to the filters; cheap when only wet and dry changed.
    void update() noexcept;
    // Silence, unless frozen. Only what was written since the last mute is
    // zeroed, so muting on every voice reset stays cheap.
    void mute() noexcept;
    // The fixed delay lengths (44.1 kHz tuning at every rate); muting with the flag.
    void setLengths(bool mute) noexcept;

    // One stereo sample in place.
    void process(float& left, float& right) noexcept;
    // `count` stereo samples in place, as many calls of the one above give
    // them with setWet (wet[i]), setDry (dry[i]) and update() before each.
    void process(float* left, float* right, const float* wet, const float* dry, int count) noexcept;

private:
    static constexpr float kWetScale = 3.0f;
    // Up to this many samples at once.
    static constexpr int kStretch = 256;

    void updateWetLevels() noexcept;
    void countWritten(int samples) noexcept;
    float diffuse(float tank, FreeReverbAllpass* allpasses) noexcept;

    // Lanes 0..7 the left combs, 8..15 the right ones.
    FreeReverbCombBank m_combs;
    FreeReverbAllpass m_allpassLeft[allpassCount];
    FreeReverbAllpass m_allpassRight[allpassCount];
    float m_gain = 0.015f;
    float m_roomSize = 0.84f;
    float m_damping = 0.2f;
    float m_wet = 1.0f;
    float m_dry = 0.0f;
    float m_width = 1.0f;
    float m_mode = 0.0f;
    float m_wet1 = 1.0f;
    float m_wet2 = 0.0f;
    float m_appliedFeedback = -1.0f;
    float m_appliedDamping = -1.0f;
    int m_writtenSinceMute = 0;  // capped at the longest buffer
};

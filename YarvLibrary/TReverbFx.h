#pragma once

#include "YarvLibrary/ReverbTapGather.h"
#include "YarvLibrary/TDcBlocker.h"
#include "YarvLibrary/TOnePoleLpFilter.h"

#include <cstdint>

// Write-ahead reverb: every sample the damped, DC-free input plus the fed-back
// present is spread over a few hundred future positions, with pseudo-random
// weights that fall linearly to 0 at the reverb's length, and the present
// position is read. Times are in samples at every rate.
//
// It is computed the other way round, which sums the same products: the
// present is gathered from the past inputs at the tap offsets, so a sample
// costs a few hundred reads and no writes. As the nearest tap lies 137
// samples back, a stretch of up to 128 samples gathers from inputs that are
// all known before it starts: the stretch is gathered at once, in vector
// instructions, and gives bit for bit what its samples one by one give.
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
    // Silence at once, in constant time: what was written before is never
    // read again.
    virtual void clear() noexcept;

    // One stereo sample in place.
    void process(float& left, float& right) noexcept;
    // `count` stereo samples in place, as many calls of the one above give them.
    void process(float* left, float* right, int count) noexcept;

    int length() const noexcept { return m_length; }
    float selfFeedback() const noexcept { return m_selfFeedback; }
    float crossFeedback() const noexcept { return m_crossFeedback; }
    float dampingPole() const noexcept { return m_dampingPole; }
    float mix() const noexcept { return m_mix; }

private:
    void setLengthAndDamping(int length, float pole) noexcept;
    // The fed-back present: the past inputs at the offsets of the first
    // `taps` taps, times their weights.
    void gather(int taps, float& left, float& right) const noexcept;
    // The taps that reach no further back than the inputs since the last clear.
    int reachedTaps() noexcept;
    // Up to kReverbGatherFrames samples.
    void processStretch(float* left, float* right, int count) noexcept;
    // The rest of a sample once its present is gathered.
    void finish(float presentLeft, float presentRight, float& left, float& right) noexcept;

    // Left and right side by side: every tap reads both at one address.
    struct Frame {
        float left;
        float right;
    };
    // The inputs of the tap walk, newest at m_position - 1, and past the
    // ring a repeat of its first frames, so a stretch's reads never wrap.
    // Left unzeroed: only samples written since the last clear are ever read.
    Frame m_history[ringSize + kReverbGatherGuard];
    uint32_t m_position = 0;
    uint32_t m_written = 0;     // since the last clear, at most ringSize
    uint32_t m_quiet = ringSize; // newest inputs in a row that are exactly 0
    int m_reachedTaps = 0;      // taps whose offset lies within m_written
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
    // Two taps fill one vector register.
    alignas(16) Frame m_tapWeight[maxTaps + 1] = {};
    // A stretch's four tap sums per frame (see gatherReverbTaps).
    alignas(64) float m_stretchSums[4 * kReverbGatherStride];
};

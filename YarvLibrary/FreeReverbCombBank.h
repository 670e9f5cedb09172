#pragma once
#include "YarvLibrary/FreeReverbComb.h"

#include <cstdint>

// The reverb's sixteen combs side by side, eight per channel: each lane is a
// FreeReverbComb (same length clamp, buffer, damping low-pass, flushes and
// order of operations), and the combs of a sample run as structure-of-arrays
// loops in vector instructions chosen at run time. A lane gives bit for bit
// what a FreeReverbComb set up alike gives.
class FreeReverbCombBank {
public:
    static constexpr int lanes = 16;
    static constexpr int maxLength = FreeReverbComb::maxLength;

    // As FreeReverbComb::setLength: a new length restarts the lane's buffer silent.
    void setLength(int lane, int length) noexcept;
    int length(int lane) const noexcept { return m_length[lane]; }
    void setFeedback(float feedback) noexcept;
    void setDamping(float damping) noexcept;
    // As FreeReverbComb::clear, every lane.
    void clear(int written) noexcept;

    // `count` samples of `input` into every lane; per sample the outputs of
    // lanes 0..7 summed in lane order (from 0) into left, of 8..15 into right.
    void process(const float* input, float* left, float* right, int count) noexcept;

private:
    alignas(64) float m_data[lanes][maxLength] = {};
    alignas(64) int32_t m_index[lanes] = {};
    alignas(64) int32_t m_length[lanes] = { maxLength, maxLength, maxLength, maxLength, maxLength, maxLength,
        maxLength, maxLength, maxLength, maxLength, maxLength, maxLength, maxLength, maxLength, maxLength, maxLength };
    alignas(64) float m_store[lanes] = {};
    alignas(64) float m_feedback[lanes] = {};
    alignas(64) float m_damp1[lanes] = {};
    alignas(64) float m_damp2[lanes] = { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
        1.0f, 1.0f, 1.0f };
};

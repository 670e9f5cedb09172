#pragma once
#include <cstdint>

// The tap sums of TReverbFx for a stretch of consecutive samples at once, in
// vector instructions chosen at run time. The reverb's own gather keeps four
// running sums per channel, one for each tap index modulo 4; these are the
// same four sums, each over the same taps in the same order, for every frame
// of the stretch, so the reverb finishes each sample bit for bit as its own
// gather would.
//
// history: the reverb's frames (left, right) with kReverbGatherGuard frames
// past the ring that repeat its first ones; frame j of the stretch reads
// history at ((position - offset) & mask) + j. taps: a multiple of 4.
// sums: four rows of kReverbGatherStride floats, row g holding, per frame,
// left and right of the taps g, g + 4, g + 8 ...; up to kReverbGatherPadding
// frames past `frames` are computed too and left as they come.
constexpr int kReverbGatherFrames = 128;
constexpr int kReverbGatherPadding = 16;
constexpr int kReverbGatherGuard = kReverbGatherFrames + kReverbGatherPadding;
constexpr int kReverbGatherStride = 2 * (kReverbGatherFrames + kReverbGatherPadding);

void gatherReverbTaps(const float* history, uint32_t position, uint32_t mask, const uint32_t* offsets,
    const float* weights, int taps, int frames, float* sums) noexcept;

// The whole gather of `taps` taps (any number) per frame, folded as the
// reverb folds its four sums and the taps left over added after: the present
// of each frame, left and right, in the first row of `present`.
void gatherReverbPresent(const float* history, uint32_t position, uint32_t mask, const uint32_t* offsets,
    const float* weights, int taps, int frames, float* present) noexcept;

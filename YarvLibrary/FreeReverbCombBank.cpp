// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch below picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file again by this path, so the path must follow the file if it
// moves.
#define HWY_TARGET_INCLUDE "YarvLibrary/FreeReverbCombBank.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/FreeReverbCombBank.h"

#include <algorithm>
#include <cstring>

#ifndef QUORIN_FREE_REVERB_COMB_BANK_SHARED
#define QUORIN_FREE_REVERB_COMB_BANK_SHARED
namespace quorin_combs {
// What the kernel needs of a bank: its lanes' arrays.
struct Lanes {
    float* data;       // lane k's buffer starts at data + k * stride
    // Next slot to read and write in each lane, kept within 0..length - 1.
    int32_t* index;
    const int32_t* length;
    float* store;
    const float* feedback;
    const float* damp1;
    const float* damp2;
};
// Where each lane's buffer starts, in floats from the first.
constexpr int32_t kStride = FreeReverbCombBank::maxLength;
// One entry per lane: a missing one would be 0 and make its lane share lane 0's buffer. The
// largest offset, 15 * 1639 + 1638 = 26223, fits an int32_t easily.
alignas(64) constexpr int32_t kLaneStart[FreeReverbCombBank::lanes] = { 0, kStride, 2 * kStride, 3 * kStride,
    4 * kStride, 5 * kStride, 6 * kStride, 7 * kStride, 8 * kStride, 9 * kStride, 10 * kStride, 11 * kStride,
    12 * kStride, 13 * kStride, 14 * kStride, 15 * kStride };
} // namespace quorin_combs
#endif

HWY_BEFORE_NAMESPACE();
namespace quorin_combs {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The input must not overlap left or right, as the restrict qualifiers promise the compiler.
void runCombs(const Lanes& bank, const float* HWY_RESTRICT input, float* HWY_RESTRICT left,
    float* HWY_RESTRICT right, int count)
{
    const hn::ScalableTag<float> d;
    const hn::RebindToSigned<decltype(d)> di;
    // The lane loop needs n to divide 16: with 8 floats per vector it runs at k = 0 and 8.
    const int n = int(hn::Lanes(d));
    const auto threshold = hn::Set(d, kFlushThreshold);
    // Magnitudes at or below the threshold become exactly zero, so a fading tail does not keep
    // circulating ever smaller values; a NaN compares false and passes through.
    const auto flush = [&](auto x) { return hn::IfThenZeroElse(hn::Le(hn::Abs(x), threshold), x); };
    alignas(64) float outputs[FreeReverbCombBank::lanes];
    for (int i = 0; i < count; ++i) {
        const auto in = hn::Set(d, input[i]);
        for (int k = 0; k < FreeReverbCombBank::lanes; k += n) {
            const auto index = hn::Load(di, bank.index + k);
            const auto at = hn::Add(hn::Load(di, kLaneStart + k), index);
            // FreeReverbComb::process, lane by lane.
            const auto output = flush(hn::GatherIndex(d, bank.data, at));
            // Mul and Add stay separate because a fused multiply-add rounds once and could change
            // the last bits.
            const auto store = flush(hn::Add(hn::Mul(output, hn::Load(d, bank.damp2 + k)),
                hn::Mul(hn::Load(d, bank.store + k), hn::Load(d, bank.damp1 + k))));
            hn::Store(store, d, bank.store + k);
            // Each lane writes inside its own buffer, so no two offsets of the scatter collide.
            // The slot was read above, before this overwrites it.
            hn::ScatterIndex(hn::Add(in, hn::Mul(store, hn::Load(d, bank.feedback + k))), d, bank.data, at);
            const auto next = hn::Add(index, hn::Set(di, 1));
            // At length 1115, index 1114 steps to 1115, which is not below the length, so it wraps
            // to 0.
            hn::Store(hn::IfThenElseZero(hn::Lt(next, hn::Load(di, bank.length + k)), next), di, bank.index + k);
            hn::Store(output, d, outputs + k);
        }
        // Added one by one in lane order, since float sums depend on the order and a vector
        // reduction would vary with the vector width.
        float sumLeft = 0.0f, sumRight = 0.0f;
        for (int k = 0; k < FreeReverbCombBank::lanes / 2; ++k) {
            sumLeft += outputs[k];
            sumRight += outputs[k + FreeReverbCombBank::lanes / 2];
        }
        left[i] = sumLeft;
        right[i] = sumRight;
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_combs
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_combs {
HWY_EXPORT(runCombs);
} // namespace quorin_combs

// The lane must be 0..15; it is not checked. Setting the same length again keeps the buffered
// sound, and a new length leaves the damping state m_store as it is.
void FreeReverbCombBank::setLength(int lane, int length) noexcept
{
    length = std::clamp(length, 1, maxLength);
    if (length == m_length[lane])
        return;
    m_length[lane] = length;
    m_index[lane] = 0;
    std::memset(m_data[lane], 0, sizeof(m_data[lane]));
}

void FreeReverbCombBank::setFeedback(float feedback) noexcept
{
    std::fill(std::begin(m_feedback), std::end(m_feedback), feedback);
}

void FreeReverbCombBank::setDamping(float damping) noexcept
{
    std::fill(std::begin(m_damp1), std::end(m_damp1), damping);
    // The two shares add up to 1, so the low-pass passes a steady signal at full level and only
    // the feedback sets its decay.
    std::fill(std::begin(m_damp2), std::end(m_damp2), 1.0f - damping);
}

void FreeReverbCombBank::clear(int written) noexcept
{
    for (int lane = 0; lane < lanes; ++lane) {
        // With 1200 written, a lane of length 1115 is zeroed whole and one of 1277 only in its
        // first 1200 samples. A count lower than what was written since the last restart would
        // leave old sound behind.
        std::memset(m_data[lane], 0, size_t(std::clamp(written, 0, m_length[lane])) * sizeof(float));
        m_index[lane] = 0;
        m_store[lane] = 0.0f;
    }
}

void FreeReverbCombBank::process(const float* input, float* left, float* right, int count) noexcept
{
    if (count <= 0)
        return;
    // The struct holds pointers to the members, so the kernel advances m_index and m_store in
    // place and the next call carries on from there.
    const quorin_combs::Lanes bank = { &m_data[0][0], m_index, m_length, m_store, m_feedback, m_damp1, m_damp2 };
    HWY_DYNAMIC_DISPATCH(quorin_combs::runCombs)(bank, input, left, right, count);
}
#endif // HWY_ONCE

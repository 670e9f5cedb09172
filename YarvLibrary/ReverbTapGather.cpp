// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "YarvLibrary/ReverbTapGather.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/ReverbTapGather.h"

#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace quorin_reverb {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Two vectors of frames per sum, eight sums in registers: every tap is one
// pair of loads and multiply-adds per block of frames.
void gatherTaps(const float* HWY_RESTRICT history, uint32_t position, uint32_t mask,
    const uint32_t* HWY_RESTRICT offsets, const float* HWY_RESTRICT weights, int taps, int leftover, bool fold,
    int frames, float* HWY_RESTRICT sums)
{
    const hn::ScalableTag<float> d;
#if HWY_TARGET != HWY_SCALAR
    const hn::Repartition<uint64_t, decltype(d)> dPair;
#endif
    const int lanes = int(hn::Lanes(d));
    using Vector = decltype(hn::Zero(d));
    // Frame `first` onwards of one tap, times its (left, right) weight.
    const auto add = [&](int t, int first, Vector& low, Vector& high) {
        const float* past = history + 2 * (((position - offsets[t]) & mask) + uint32_t(first));
#if HWY_TARGET == HWY_SCALAR
        // One lane: the low vector is the frame's left, the high its right.
        low = hn::Add(low, hn::Mul(hn::LoadU(d, past), hn::Set(d, weights[2 * t])));
        high = hn::Add(high, hn::Mul(hn::LoadU(d, past + 1), hn::Set(d, weights[2 * t + 1])));
#else
        uint64_t pair;
        std::memcpy(&pair, weights + 2 * t, sizeof pair);
        const auto weight = hn::BitCast(d, hn::Set(dPair, pair));
        low = hn::Add(low, hn::Mul(hn::LoadU(d, past), weight));
        high = hn::Add(high, hn::Mul(hn::LoadU(d, past + lanes), weight));
#endif
    };
    // Two vectors hold `lanes` frames.
    for (int first = 0; first < frames; first += lanes) {
        Vector a0 = hn::Zero(d), a1 = hn::Zero(d), b0 = hn::Zero(d), b1 = hn::Zero(d);
        Vector c0 = hn::Zero(d), c1 = hn::Zero(d), e0 = hn::Zero(d), e1 = hn::Zero(d);
        for (int t = 0; t < taps; t += 4) {
            add(t, first, a0, a1);
            add(t + 1, first, b0, b1);
            add(t + 2, first, c0, c1);
            add(t + 3, first, e0, e1);
        }
        float* out = sums + 2 * first;
        if (fold) {
            // As the reverb's own gather folds its sums, then the taps left over.
            Vector low = hn::Add(hn::Add(a0, c0), hn::Add(b0, e0));
            Vector high = hn::Add(hn::Add(a1, c1), hn::Add(b1, e1));
            for (int t = taps; t < taps + leftover; ++t)
                add(t, first, low, high);
            hn::StoreU(low, d, out);
            hn::StoreU(high, d, out + lanes);
            continue;
        }
        hn::StoreU(a0, d, out);
        hn::StoreU(a1, d, out + lanes);
        hn::StoreU(b0, d, out + kReverbGatherStride);
        hn::StoreU(b1, d, out + kReverbGatherStride + lanes);
        hn::StoreU(c0, d, out + 2 * kReverbGatherStride);
        hn::StoreU(c1, d, out + 2 * kReverbGatherStride + lanes);
        hn::StoreU(e0, d, out + 3 * kReverbGatherStride);
        hn::StoreU(e1, d, out + 3 * kReverbGatherStride + lanes);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_reverb
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_reverb {
HWY_EXPORT(gatherTaps);
} // namespace quorin_reverb

void gatherReverbTaps(const float* history, uint32_t position, uint32_t mask, const uint32_t* offsets,
    const float* weights, int taps, int frames, float* sums) noexcept
{
    if (taps > 0 && frames > 0)
        HWY_DYNAMIC_DISPATCH(quorin_reverb::gatherTaps)
        (history, position, mask, offsets, weights, taps & ~3, 0, false, frames, sums);
}

void gatherReverbPresent(const float* history, uint32_t position, uint32_t mask, const uint32_t* offsets,
    const float* weights, int taps, int frames, float* present) noexcept
{
    if (taps > 0 && frames > 0)
        HWY_DYNAMIC_DISPATCH(quorin_reverb::gatherTaps)
        (history, position, mask, offsets, weights, taps & ~3, taps & 3, true, frames, present);
}
#endif // HWY_ONCE

// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "YarvLibrary/BurstLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/BurstLanes.h"
#include "YarvLibrary/BurstResonator.h"
#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/HermiteInterpolation.h"

#include <algorithm>
#include <iterator>

HWY_BEFORE_NAMESPACE();
namespace quorin_burst {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <class V>
V flushed(V x, V threshold)
{
    // A NaN fails the comparison and passes through unchanged.
    return hn::IfThenZeroElse(hn::Le(hn::Abs(x), threshold), x);
}

// A double lane mask as a mask of the float (or int32) lanes beside it.
template <class DN, class D, class M>
auto narrowed(DN dn, D d, M m)
{
    // Double lanes are twice as wide as float lanes, so the mask travels as values: 1.0 or 0.0 is
    // demoted to float and compared with zero again.
    const hn::Rebind<float, D> df;
    return hn::RebindMask(dn, hn::Ne(hn::DemoteTo(df, hn::IfThenElseZero(m, hn::Set(d, 1.0))), hn::Zero(df)));
}

// BurstSlot::readSample, then BurstResonator::process (DelayRing::readBehind
// and hermiteRead included), operation by operation, in whole vectors.
template <class D>
HWY_INLINE void renderRange(D d, BurstLanes& s, const BurstLanes::Shared& shared, int begin, int end)
{
    static_assert(BurstLanes::ringSize == BurstResonator::ringSize, "the lanes ring as long as the resonator's");
    const hn::Rebind<float, decltype(d)> df;
    const hn::Rebind<int32_t, decltype(d)> di;
    const int n = int(hn::Lanes(d));
    const auto zeroI = hn::Zero(di);
    const auto flushF = hn::Set(df, kFlushThreshold);
    const auto flushD = hn::Set(d, kFlushThresholdDouble);
    const auto mask = hn::Set(di, int32_t(BurstLanes::ringMask));
    const auto one = hn::Set(di, 1);
    const auto ringSize = hn::Set(d, double(BurstLanes::ringSize));
    static_assert(BurstLanes::ringSize == 1u << 14, "a lane's ring starts at its lane number shifted by 14");

    // Whole vectors are processed, so a count of 3 with four double lanes also touches lane 3. The
    // arrays need room up to the next multiple of n, and the run flags of those extra lanes count
    // too.
    for (int i = begin; i < end; i += n) {
        const auto runI = hn::Ne(hn::Load(di, s.run + i), zeroI);
        const auto runF = hn::RebindMask(df, runI);
        const auto runD = hn::Ne(hn::PromoteTo(d, hn::Load(di, s.run + i)), hn::Zero(d));

        // The burst sample at the lane's position.
        const auto p = hn::Load(d, s.position + i);
        // A NaN position fails the test as well and is treated as out of range.
        const auto inRange = hn::And(hn::Ge(p, hn::Zero(d)), hn::Lt(p, hn::Set(d, shared.length)));
        const auto moved = hn::Add(p, hn::Mul(hn::Load(d, s.rate + i), hn::Set(d, shared.step)));
        // The position moves while the lane runs and is in range; once at or past the length it
        // stays put, and the lane gives silence from then on.
        hn::Store(hn::IfThenElse(hn::And(runD, inRange), moved, p), d, s.position + i);
        // The gathers below read memory for masked lanes too, so an out-of-range position is
        // replaced by 0 first. Samples 0 and 1 must therefore be readable whatever the length, and
        // so must the one after the last: at length 100, position 99.5 reads 99 and 100.
        const auto inside = hn::IfThenElseZero(inRange, p);
        const auto whole = hn::Floor(inside);
        const auto index = hn::DemoteTo(di, whole);
        const auto a = hn::GatherIndex(df, shared.samples, index);
        const auto b = hn::GatherIndex(df, shared.samples, hn::Add(index, one));
        const auto fraction = hn::DemoteTo(df, hn::Sub(inside, whole));
        const auto withSamples = hn::And(hn::RebindMask(df, hn::Lt(hn::Iota(di, i), hn::Set(di, shared.voicesWithSamples))),
            narrowed(df, d, inRange));
        const auto x = hn::IfThenElseZero(withSamples, flushed(hn::Add(a, hn::Mul(hn::Sub(b, a), fraction)), flushF));

        if (!shared.active) {
            // The resonator's state stays untouched here, and render() skips the ring writes to
            // match.
            hn::Store(hn::IfThenElseZero(runF, x), df, s.out + i);
            continue;
        }

        // The resonator's length glides to its tuning.
        const auto target = hn::Add(hn::Mul(hn::Load(d, s.baseLength + i), hn::Load(d, s.tuningFactor + i)),
            hn::Load(d, s.leadCompensation + i));
        const auto minLength = hn::Set(d, BurstResonator::minLength);
        const auto maxLength = hn::Set(d, BurstResonator::maxLength);
        // The order of the tests matters: a NaN target fails the first one and becomes minLength.
        const auto limited = hn::IfThenElse(hn::Ge(target, minLength),
            hn::IfThenElse(hn::Lt(target, maxLength), target, maxLength), minLength);
        const auto last = hn::Load(d, s.smoothedLength + i);
        // Covers a quarter of the remaining distance per sample: from 100 towards 200 it goes 125,
        // 143.75, 157.81.
        const auto length = flushed(hn::Add(last, hn::Mul(hn::Sub(limited, last), hn::Set(d, 0.25))), flushD);
        hn::Store(hn::IfThenElse(runD, length, last), d, s.smoothedLength + i);

        // The four taps behind the write; those not written since the reset are silence.
        const auto writeIndex = hn::Load(di, s.writeIndex + i);
        auto at = hn::Sub(hn::PromoteTo(d, writeIndex), length);
        // One added ring length is enough as long as the delay is no longer than the ring. Write
        // index 10 and length 100.25 give -90.25, which wraps to 16293.75: whole part 16293, t =
        // 0.75, first tap 16292.
        at = hn::IfThenElse(hn::Lt(at, hn::Zero(d)), hn::Add(at, ringSize), at);
        const auto atWhole = hn::Floor(at);
        const auto t = hn::DemoteTo(df, hn::Sub(at, atWhole));
        const auto first = hn::Sub(hn::DemoteTo(di, atWhole), one);
        const auto laneBase = hn::ShiftLeft<14>(hn::Iota(di, i));
        const auto written = hn::Load(di, s.written + i);
        const auto newest = hn::Sub(writeIndex, one);
        auto tap = [&](int k) {
            // The mask wraps negative numbers too, so a first tap of -1 becomes 16383.
            const auto where = hn::And(hn::Add(first, hn::Set(di, k)), mask);
            // Samples written since this slot was: with newest at 9, slot 16295 has age 98, so it
            // counts once at least 99 samples were written. Older contents are gathered but
            // replaced by 0.
            const auto age = hn::And(hn::Sub(newest, where), mask);
            return hn::IfThenElseZero(
                hn::RebindMask(df, hn::Lt(age, written)), hn::GatherIndex(df, s.rings, hn::Add(laneBase, where)));
        };
        const auto xm1 = tap(0);
        const auto x0 = tap(1);
        const auto x1 = tap(2);
        const auto x2 = tap(3);
        const auto half = hn::Set(df, 0.5f);
        const auto c1 = hn::Mul(half, hn::Sub(x1, xm1));
        const auto c2 = hn::Sub(
            hn::Add(hn::Sub(xm1, hn::Mul(hn::Set(df, 2.5f), x0)), hn::Mul(hn::Set(df, 2.0f), x1)), hn::Mul(half, x2));
        const auto c3 = hn::Add(hn::Mul(half, hn::Sub(x2, xm1)), hn::Mul(hn::Set(df, 1.5f), hn::Sub(x0, x1)));
        // The cubic passes through its two middle taps: t = 0 gives x0, and t = 1 would give x1.
        auto y = hn::Add(hn::Mul(hn::Add(hn::Mul(hn::Add(hn::Mul(c3, t), c2), t), c1), t), x0);

        if (shared.lowpassOn) {
            const auto held = hn::Load(df, s.lowpassState + i);
            y = hn::Mul(hn::Add(y, held), hn::Set(df, BurstResonator::lowpassCoefficient));
            // The filtered value is itself the next state, and a lane that is not running keeps
            // its old one.
            hn::Store(hn::IfThenElse(runF, y, held), df, s.lowpassState + i);
        }

        const auto dcState = hn::Load(df, s.dcState + i);
        const auto dcPrevious = hn::Load(df, s.dcPreviousInput + i);
        // Removes a constant offset: a steady input makes the difference zero, leaving just the
        // old state times the coefficient.
        const auto blocked
            = flushed(hn::Add(hn::Mul(hn::Set(df, shared.dcCoefficient), dcState), hn::Sub(y, dcPrevious)), flushF);
        hn::Store(hn::IfThenElse(runF, y, dcPrevious), df, s.dcPreviousInput + i);
        hn::Store(hn::IfThenElse(runF, blocked, dcState), df, s.dcState + i);
        hn::Store(hn::IfThenElseZero(runF, blocked), df, s.out + i);
        // Stored without the run mask, which does no harm: render() copies it into the ring for
        // running lanes alone.
        hn::Store(hn::Add(hn::Mul(blocked, hn::Set(df, shared.feedback)), hn::Mul(x, hn::Set(df, shared.inputGain))), df,
            s.in + i);
    }
}

void renderLanes(BurstLanes& s, const BurstLanes::Shared& shared, int count)
{
    // The double vector sets the lane count; the float and int32 vectors beside it hold equally
    // many lanes at half the width.
    renderRange(hn::ScalableTag<double>(), s, shared, 0, count);
}

} // namespace HWY_NAMESPACE
} // namespace quorin_burst
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_burst {
// Builds the table of per-target versions that HWY_DYNAMIC_DISPATCH chooses from, so it has to
// stand in the namespace around the target namespaces.
HWY_EXPORT(renderLanes);
} // namespace quorin_burst

// As a fresh BurstResonator starts.
BurstLanes::BurstLanes() noexcept
{
    std::fill(std::begin(baseLength), std::end(baseLength), 1.0);
    std::fill(std::begin(tuningFactor), std::end(tuningFactor), 1.0);
    std::fill(std::begin(smoothedLength), std::end(smoothedLength), 1.0);
}

void BurstLanes::render(const Shared& shared, int count) noexcept
{
    HWY_DYNAMIC_DISPATCH(quorin_burst::renderLanes)(*this, shared, count);
    if (!shared.active)
        return;
    // The ring writes, lane by lane: no masked scatter on every target.
    for (int lane = 0; lane < count; ++lane) {
        // The vector pass has read its taps by now, so advancing the write index cannot disturb
        // them.
        if (run[lane])
            writeRing(lane);
    }
}

// The same steps for one lane in plain code: a voice alone costs no more than
// it did before the lanes.
void BurstLanes::renderOne(const Shared& shared, int lane) noexcept
{
    // The run flag is not consulted, so the caller decides whether this lane should sound.
    float x = 0.0f;
    const double p = position[lane];
    if (p >= 0.0 && p < shared.length) {
        // Advances even for a lane without samples, as in the vector pass.
        position[lane] = p + rate[lane] * shared.step;
        if (lane < shared.voicesWithSamples) {
            const int64_t i = int64_t(p);
            const float a = shared.samples[i];
            x = flushDenormal(a + (shared.samples[i + 1] - a) * float(p - double(i)));
        }
    }
    if (!shared.active) {
        out[lane] = x;
        return;
    }

    const double target = BurstResonator::limitLength(baseLength[lane] * tuningFactor[lane] + leadCompensation[lane]);
    const double length = flushDenormal(smoothedLength[lane] + (target - smoothedLength[lane]) * 0.25);
    smoothedLength[lane] = length;

    const uint32_t next = uint32_t(writeIndex[lane]);
    double at = double(next) - length;
    if (at < 0.0)
        at += double(ringSize);
    const float* ring = rings + uint32_t(lane) * ringSize;
    float y;
    // A full ring has no unwritten taps, so the age tests can be skipped.
    if (written[lane] >= int32_t(ringSize)) {
        y = hermiteRead(ring, ringMask, at);
    } else {
        // Taps not written since the reset are silence.
        const int64_t whole = int64_t(at);
        // A whole part of 0 wraps to the largest unsigned value, which the mask below turns into
        // 16383.
        const uint32_t first = uint32_t(whole) - 1u;
        float taps[4];
        for (uint32_t k = 0; k < 4; ++k) {
            const uint32_t where = (first + k) & ringMask;
            // With 50 samples written from index 0, slot 0 has age 49 and is kept, while slot
            // 16383 has age 50 and reads as silence.
            taps[k] = ((next - 1u - where) & ringMask) < uint32_t(written[lane]) ? ring[where] : 0.0f;
        }
        // The sample at the whole part sits in taps[1], hence the 1.0 added to the fraction.
        y = hermiteRead(taps, 3, 1.0 + (at - double(whole)));
    }

    if (shared.lowpassOn) {
        y = (y + lowpassState[lane]) * BurstResonator::lowpassCoefficient;
        lowpassState[lane] = y;
    }
    const float blocked = flushDenormal(shared.dcCoefficient * dcState[lane] + (y - dcPreviousInput[lane]));
    dcPreviousInput[lane] = y;
    dcState[lane] = blocked;
    out[lane] = blocked;
    in[lane] = blocked * shared.feedback + x * shared.inputGain;
    writeRing(lane);
}

void BurstLanes::writeRing(int lane) noexcept
{
    const uint32_t at = uint32_t(writeIndex[lane]);
    rings[uint32_t(lane) * ringSize + at] = in[lane];
    writeIndex[lane] = int32_t((at + 1u) & ringMask);
    // Stops at the ring's length, so the count cannot overflow and the full-ring test in
    // renderOne() stays true until a reset.
    written[lane] = std::min(written[lane] + 1, int32_t(ringSize));
}

// Zeroing the written count silences the old ring contents without clearing 16384 floats. The
// write index, position and smoothed length keep their values, so a glide carries on from the last
// length.
void BurstLanes::reset(int lane) noexcept
{
    written[lane] = 0;
    dcState[lane] = 0.0f;
    dcPreviousInput[lane] = 0.0f;
    lowpassState[lane] = 0.0f;
}
#endif // HWY_ONCE

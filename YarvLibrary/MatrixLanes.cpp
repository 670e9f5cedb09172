// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes whatever path this names, so it has to stay this file's own path;
// after a rename the per-target passes would not find the code.
#define HWY_TARGET_INCLUDE "YarvLibrary/MatrixLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"
#include "YarvLibrary/MatrixReadLanes-inl.h"

#include "Frameworks/Platform/Assert.h"
#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/HermiteLanes.h"
#include "YarvLibrary/Lfo.h"
#include "YarvLibrary/MatrixLanes.h"
#include "YarvLibrary/RandomGenerator.h"

#include <algorithm>
#include <cmath>

// Once, not per target.
#ifndef QUORIN_MATRIX_LANES_MODES
#define QUORIN_MATRIX_LANES_MODES
namespace quorin_lanes {
// The modes the mixing slots run, a bit each.
constexpr unsigned kStandardBit = 1u << PolyDelayMatrix::standard;
constexpr unsigned kBalancedBit = 1u << PolyDelayMatrix::balanced;
constexpr unsigned kWetBit = 1u << PolyDelayMatrix::wet;
} // namespace quorin_lanes
#endif

// What stands between this and HWY_AFTER_NAMESPACE is compiled with the current target's
// instruction set, so the vector helpers have to stay inside the pair.
HWY_BEFORE_NAMESPACE();
namespace quorin_lanes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
using quorin_matrix::HWY_NAMESPACE::modulationOffset;
using quorin_matrix::HWY_NAMESPACE::readPosition;

// The line lanes run over the first `count` slots of each line, in whole
// vectors: the lane after `i` in steps of `step`.
inline int nextLane(int i, int count, int step)
{
    // With count 5 and step 4, lane 0 goes to 4, and lane 4 skips 12 to reach 16, the next line's
    // first slot. A vector may cover slots past count; their reading mask is 0, so their smoothing
    // stands still.
    const int slot = i % MatrixLaneState::slots;
    return slot + step < count ? step : MatrixLaneState::slots - slot;
}

// flushDenormal, lane by lane.
template <class V>
V flushed(V x, V threshold)
{
    // A value equal to the threshold becomes 0 too. NaN fails the comparison and passes through
    // unchanged.
    return hn::IfThenZeroElse(hn::Le(hn::Abs(x), threshold), x);
}

// The modulators' smoothing, then the length smoothing and read position of
// a vector of line lanes, in double as the modulators and lines keep them:
// DelayModulator::tick and MatrixDelayLine::read, operation by operation.
// A lane not reading keeps its smoothing.
template <class D, class V>
HWY_INLINE V placeRead(D d, hn::Mask<D> reading, V magnitude, V& modulatorSmoothed, V modulatorCoefficient,
    V depth, V& smoothedLength, V lengthTarget, V lengthCoefficient, V writeIndex)
{
    // The modulator moves first because the read position uses its new value, not the held one.
    const auto threshold = hn::Set(d, kFlushThresholdDouble);
    const auto held = modulatorSmoothed;
    const auto moved = flushed(hn::Add(held, hn::Mul(hn::Sub(magnitude, held), modulatorCoefficient)), threshold);
    modulatorSmoothed = hn::IfThenElse(reading, moved, held);
    const auto swing = modulationOffset(d, depth, moved);

    const auto last = smoothedLength;
    const auto length = flushed(hn::Add(last, hn::Mul(hn::Sub(lengthTarget, last), lengthCoefficient)), threshold);
    smoothedLength = hn::IfThenElse(reading, length, last);
    // A lane that is not reading still gets a position, worked out from moves it does not keep.
    // That does no harm, as readTaps() visits the reading lanes alone.
    return readPosition(d, length, swing, writeIndex);
}

void placeReads(MatrixLaneState& s, int count)
{
    const hn::ScalableTag<double> d;
    const hn::Rebind<float, decltype(d)> df;
    const auto zero = hn::Zero(d);
    for (int i = 0; i < MatrixLaneState::lanes; i += nextLane(i, count, int(hn::Lanes(d)))) {
        auto modulatorSmoothed = hn::Load(d, s.modulatorSmoothed + i);
        auto smoothedLength = hn::Load(d, s.smoothedLength + i);
        // The held values are floats, so a vector of them is half as wide as the doubles beside it
        // and is loaded without the alignment of a full vector. The magnitude is taken here, so
        // the sign of the random draw has no effect on the swing.
        const auto at = placeRead(d, hn::Ne(hn::Load(d, s.reading + i), zero),
            hn::Abs(hn::PromoteTo(d, hn::LoadU(df, s.held + i))), modulatorSmoothed,
            hn::Load(d, s.modulatorCoefficient + i), hn::Load(d, s.depth + i), smoothedLength,
            hn::Load(d, s.lengthTarget + i), hn::Load(d, s.lengthCoefficient + i), hn::Load(d, s.writeIndex + i));
        hn::Store(modulatorSmoothed, d, s.modulatorSmoothed + i);
        hn::Store(smoothedLength, d, s.smoothedLength + i);
        hn::Store(at, d, s.position + i);
        const auto floor = hn::Floor(at);
        hn::Store(floor, d, s.whole + i);
        // The subtraction is done in double and the result narrowed afterwards: near the ring's
        // end, at 131071, a float has just 7 bits left for the fraction, which would make the
        // interpolation coarse.
        hn::StoreU(hn::DemoteTo(df, hn::Sub(at, floor)), df, s.fraction + i);
    }
}

// One slot alone: its lines side by side in one vector, not a vector each.
// Lanes past the last line repeat it, and so write what it writes.
void placeReadsOfSlot(MatrixLaneState& s, int slot)
{
    static_assert(MatrixLaneState::slots == 16, "a line's lanes are 16 apart");
    constexpr int lineCount = MatrixLaneState::lineCount;
    // Four lanes are enough for the three lines; a wider vector would add nothing but repeats.
    const hn::CappedTag<double, 4> d;
    const hn::Rebind<float, decltype(d)> df;
    const hn::RebindToSigned<decltype(d)> di;
    const hn::RebindToSigned<decltype(df)> dfi;
    const auto zero = hn::Zero(d);
    for (int line = 0; line < lineCount; line += int(hn::Lanes(d))) {
        // The shift by 4 multiplies the line by 16, the distance between lines. For slot 5 a
        // four-lane vector holds 5, 21, 37 and 37. All inputs are gathered before anything is
        // scattered, so the repeated lane computes the same result and the smoothing does not
        // advance twice.
        const auto k = hn::Add(hn::ShiftLeft<4>(hn::Min(hn::Iota(di, line), hn::Set(di, lineCount - 1))),
            hn::Set(di, slot));
        // These are the same lanes again as 32-bit indices, since a gather or scatter needs
        // indices as wide as its values and held and fraction are floats.
        const auto kf = hn::Add(hn::ShiftLeft<4>(hn::Min(hn::Iota(dfi, line), hn::Set(dfi, lineCount - 1))),
            hn::Set(dfi, slot));
        auto modulatorSmoothed = hn::GatherIndex(d, s.modulatorSmoothed, k);
        auto smoothedLength = hn::GatherIndex(d, s.smoothedLength, k);
        const auto at = placeRead(d, hn::Ne(hn::GatherIndex(d, s.reading, k), zero),
            hn::Abs(hn::PromoteTo(d, hn::GatherIndex(df, s.held, kf))), modulatorSmoothed,
            hn::GatherIndex(d, s.modulatorCoefficient, k), hn::GatherIndex(d, s.depth, k), smoothedLength,
            hn::GatherIndex(d, s.lengthTarget, k), hn::GatherIndex(d, s.lengthCoefficient, k),
            hn::GatherIndex(d, s.writeIndex, k));
        hn::ScatterIndex(modulatorSmoothed, d, s.modulatorSmoothed, k);
        hn::ScatterIndex(smoothedLength, d, s.smoothedLength, k);
        hn::ScatterIndex(at, d, s.position, k);
        const auto floor = hn::Floor(at);
        hn::ScatterIndex(floor, d, s.whole, k);
        hn::ScatterIndex(hn::DemoteTo(df, hn::Sub(at, floor)), df, s.fraction, kf);
    }
}

// PolyDelayMatrix::feedbackDrive of every slot that saturates; 0 elsewhere.
void drive(MatrixLaneState& s, int count)
{
    const hn::ScalableTag<float> d;
    const auto zero = hn::Zero(d);
    // Whole vectors are processed, so lanes past count are computed as well; setSounding() has
    // cleared their mixing flag, and they end as 0.
    for (int i = 0; i < count; i += int(hn::Lanes(d))) {
        const auto sum = hn::Add(hn::Add(hn::Load(d, s.reads + i), hn::Load(d, s.reads + MatrixLaneState::slots + i)),
            hn::Load(d, s.reads + 2 * MatrixLaneState::slots + i));
        const auto amount = hn::Load(d, s.feedbackAmount + i);
        // For a sum of 1, an amount of 2 and a divisor of 2, the standard mode gives 0.6, the
        // balanced mode 0.9 and the wet mode 1.0. The standard mode does not divide by a line
        // count, so its drive grows with each line that reads.
        const auto standard = hn::Mul(hn::Mul(hn::Set(d, 0.3f), sum), amount);
        const auto balanced
            = hn::Sub(hn::Mul(hn::Div(sum, hn::Load(d, s.balancedCount + i)), amount), hn::Set(d, 0.1f));
        const auto wet = hn::Mul(hn::Div(sum, hn::Load(d, s.wetCount + i)), amount);
        // loadLines() sets at most one of the three mode flags, so the order of these selections
        // does not matter. A slot with none of them set keeps 0.
        auto value = hn::IfThenElseZero(hn::Ne(hn::Load(d, s.wet + i), zero), wet);
        value = hn::IfThenElse(hn::Ne(hn::Load(d, s.balanced + i), zero), balanced, value);
        value = hn::IfThenElse(hn::Ne(hn::Load(d, s.standard + i), zero), standard, value);
        // A slot that is not mixing gets 0 whatever its reads hold. saturate() then runs the tanh
        // over this same array, so by the time the mix functions load it the values are saturated.
        hn::Store(hn::IfThenElseZero(hn::Ne(hn::Load(d, s.mixing + i), zero), value), d, s.saturated + i);
    }
}

// The output stage up to the balanced mode's comb: the amplitude smoothing
// and the feedback path's damping (SynthVoice::outputStage and
// PolyDelayMatrix::mixSaturated, operation by operation), for the modes
// `modes` holds (a bit per mode). A slot in no mode keeps its feedback path.
template <class D>
HWY_INLINE void mixBeforeCombAt(D d, MatrixLaneState& s, int i, unsigned modes)
{
    const auto zero = hn::Zero(d);
    const auto threshold = hn::Set(d, kFlushThreshold);
    const auto sounding = hn::Ne(hn::Load(d, s.sounding + i), zero);
    const auto lastAmplitude = hn::Load(d, s.amplitude + i);
    // Each sample covers 1 % of the remaining distance: from 0 towards 1 the amplitude goes 0.01,
    // 0.0199 and so on, reaching about 63 % after 100 samples. This takes the edge off sudden
    // changes in the amplitude input.
    const auto amplitude = flushed(
        hn::Add(hn::Mul(hn::Set(d, 0.01f), hn::Load(d, s.amplitudeIn + i)), hn::Mul(hn::Set(d, 0.99f), lastAmplitude)),
        threshold);
    // A slot that is not sounding keeps its amplitude, so it resumes from there unless restart()
    // has set it to 0.
    hn::Store(hn::IfThenElse(sounding, amplitude, lastAmplitude), d, s.amplitude + i);
    // The dry signal is stored before the early return because mixAfterCombAt() needs it even when
    // no slot mixes: it is then the whole output.
    hn::Store(flushed(hn::Mul(hn::Load(d, s.filtered + i), amplitude), threshold), d, s.dry + i);
    if (modes == 0)
        return;

    const auto mixing = hn::Ne(hn::Load(d, s.mixing + i), zero);
    const auto saturated = hn::Load(d, s.saturated + i);
    const auto rate = hn::Load(d, s.twoPiOverRate + i);
    const auto sixteen = hn::Set(d, 16.0f);
    const auto h = hn::Load(d, s.h + i);
    const auto l = hn::Load(d, s.l + i);
    // These start as the present state, and each mode replaces them just in its own slots. One
    // vector can therefore hold slots in different modes, and slots that do not mix keep their
    // state.
    auto nextH = h;
    auto nextL = l;
    auto nextFb = hn::Load(d, s.fb + i);
    // The standard and wet modes damp nothing without feedback.
    const auto silent = hn::Le(hn::Load(d, s.feedbackAmount + i), hn::Set(d, 0.001f));
    const auto fb = flushed(saturated, threshold);
    if (modes & kStandardBit) {
        const auto standard = hn::And(mixing, hn::Ne(hn::Load(d, s.standard + i), zero));
        // h moves towards the scaled feedback and l then follows the new h, so the two run in
        // series. The second half uses h - l, which removes what changes more slowly than l can
        // follow.
        const auto standardH
            = flushed(hn::Add(h, hn::Mul(hn::Mul(hn::Sub(hn::Mul(hn::Set(d, 0.93f), fb), h), rate),
                                  hn::Load(d, s.standardHigh + i))),
                threshold);
        const auto standardL = flushed(
            hn::Add(l, hn::Mul(hn::Mul(hn::Sub(standardH, l), rate), hn::Load(d, s.standardLow + i))), threshold);
        // At a feedback amount of 0.001 or less both states become 0, so h - l adds nothing and
        // the path starts from rest when feedback returns. fb is still stored.
        nextH = hn::IfThenElse(standard, hn::IfThenZeroElse(silent, standardH), nextH);
        nextL = hn::IfThenElse(standard, hn::IfThenZeroElse(silent, standardL), nextL);
        nextFb = hn::IfThenElse(standard, fb, nextFb);
    }
    if (modes & kWetBit) {
        const auto wet = hn::And(mixing, hn::Ne(hn::Load(d, s.wet + i), zero));
        const auto wetH = flushed(hn::Add(h, hn::Mul(hn::Mul(hn::Sub(hn::Mul(hn::Set(d, 0.8277f), fb), h), rate),
                                             hn::Load(d, s.wetEdge + i))),
            threshold);
        // Here l follows the new h with a fixed factor of 16, where the standard mode takes its
        // factor from the damping setting.
        const auto wetL = flushed(hn::Add(l, hn::Mul(hn::Mul(hn::Sub(wetH, l), rate), sixteen)), threshold);
        nextH = hn::IfThenElse(wet, hn::IfThenZeroElse(silent, wetH), nextH);
        nextL = hn::IfThenElse(wet, hn::IfThenZeroElse(silent, wetL), nextL);
        nextFb = hn::IfThenElse(wet, fb, nextFb);
    }
    if (modes & kBalancedBit) {
        const auto balanced = hn::And(mixing, hn::Ne(hn::Load(d, s.balanced + i), zero));
        const auto balancedFb = flushed(hn::Mul(hn::Set(d, 0.93f), saturated), threshold);
        // Unlike the other two modes, h and l both follow the feedback directly, side by side, and
        // neither is cleared at low feedback.
        const auto balancedH = flushed(
            hn::Add(h, hn::Mul(hn::Mul(hn::Load(d, s.balancedEdge + i), rate), hn::Sub(balancedFb, h))), threshold);
        const auto balancedL
            = flushed(hn::Add(l, hn::Mul(hn::Mul(hn::Sub(balancedFb, l), rate), sixteen)), threshold);
        // The whole vector is stored, including lanes in other modes; mix() passes on just the
        // entries of balanced slots.
        hn::Store(hn::Mul(hn::Sub(balancedH, balancedL), hn::Set(d, 0.5f)), d, s.combInput + i);
        nextH = hn::IfThenElse(balanced, balancedH, nextH);
        nextL = hn::IfThenElse(balanced, balancedL, nextL);
        // For a balanced slot this fb is provisional: mix() replaces it with the comb's output
        // before mixAfterCombAt() reads it.
        nextFb = hn::IfThenElse(balanced, balancedFb, nextFb);
    }
    hn::Store(nextH, d, s.h + i);
    hn::Store(nextL, d, s.l + i);
    hn::Store(nextFb, d, s.fb + i);
}

// The rest of the output stage, once the comb has given the balanced mode's
// feedback: the values the lines are written with and the stereo pair. A
// slot in no mode writes and gives silence.
template <class D>
HWY_INLINE void mixAfterCombAt(D d, MatrixLaneState& s, int i, unsigned modes)
{
    constexpr int n = MatrixLaneState::slots;
    const auto zero = hn::Zero(d);
    const auto half = hn::Set(d, 0.5f);
    const auto threshold = hn::Set(d, kFlushThreshold);
    const auto mixing = hn::Ne(hn::Load(d, s.mixing + i), zero);
    const auto dry = hn::Load(d, s.dry + i);
    const auto envelope = hn::Load(d, s.envelope + i);
    const auto sign = hn::Load(d, s.sign + i);
    // h and l are the values mixBeforeCombAt() has just stored, so this half must run second for
    // the same sample.
    const auto damped = hn::Sub(hn::Load(d, s.h + i), hn::Load(d, s.l + i));
    const auto p = hn::Load(d, s.p + i);
    const auto a1 = hn::Load(d, s.reads + i);
    const auto a2 = hn::Load(d, s.reads + n + i);
    const auto a3 = hn::Load(d, s.reads + 2 * n + i);
    const auto spread = hn::Load(d, s.spread + i);
    const auto shared = hn::Mul(hn::Add(a2, a3), hn::Sub(hn::Set(d, 1.0f), spread));
    const auto leftLines = hn::Add(hn::Add(hn::Mul(spread, a2), shared), a1);
    const auto rightLines = hn::Add(hn::Add(hn::Mul(spread, a3), shared), a1);
    // Since p is then replaced by this average, the balanced and wet modes smooth the dry signal
    // recursively: a dry step from 0 to 1 gives 0.5, 0.75, 0.875.
    const auto averaged = flushed(hn::Mul(hn::Add(dry, p), half), threshold);

    auto nextP = p;
    auto line1 = zero, line2 = zero, line3 = zero, left = zero, right = zero;
    // Line 1 takes the sign in the standard mode, line 2 in the balanced
    // mode, line 3 in the wet mode.
    if (modes & kStandardBit) {
        const auto standard = hn::And(mixing, hn::Ne(hn::Load(d, s.standard + i), zero));
        // The damped feedback is inside the average here, and the result becomes the next p, so in
        // this mode p carries feedback as well as dry signal.
        const auto u = flushed(hn::Mul(hn::Add(hn::Add(hn::Mul(damped, envelope), dry), p), half), threshold);
        nextP = hn::IfThenElse(standard, u, nextP);
        line1 = hn::IfThenElse(standard, hn::Mul(u, sign), line1);
        line2 = hn::IfThenElse(standard, u, line2);
        line3 = hn::IfThenElse(standard, u, line3);
        const auto gain = hn::Set(d, 0.9f);
        left = hn::IfThenElse(standard, hn::Add(hn::Mul(leftLines, gain), dry), left);
        right = hn::IfThenElse(standard, hn::Add(hn::Mul(rightLines, gain), dry), right);
    }
    if (modes & kBalancedBit) {
        const auto balanced = hn::And(mixing, hn::Ne(hn::Load(d, s.balanced + i), zero));
        // The lines get the unaveraged dry signal in this mode. p is still kept up to date, so a
        // later change of mode finds a current value.
        const auto v = flushed(hn::Add(hn::Mul(envelope, hn::Load(d, s.fb + i)), dry), threshold);
        nextP = hn::IfThenElse(balanced, averaged, nextP);
        line1 = hn::IfThenElse(balanced, v, line1);
        line2 = hn::IfThenElse(balanced, hn::Mul(v, sign), line2);
        line3 = hn::IfThenElse(balanced, v, line3);
        const auto direct = hn::Mul(dry, hn::Set(d, 0.01f));
        left = hn::IfThenElse(balanced, hn::Add(leftLines, direct), left);
        right = hn::IfThenElse(balanced, hn::Add(rightLines, direct), right);
    }
    if (modes & kWetBit) {
        const auto wet = hn::And(mixing, hn::Ne(hn::Load(d, s.wet + i), zero));
        // The feedback is added after the averaging, at full weight, whereas the standard mode
        // halves it along with the dry signal.
        const auto v = flushed(hn::Add(hn::Mul(damped, envelope), averaged), threshold);
        nextP = hn::IfThenElse(wet, averaged, nextP);
        line1 = hn::IfThenElse(wet, v, line1);
        line2 = hn::IfThenElse(wet, v, line2);
        line3 = hn::IfThenElse(wet, hn::Mul(v, sign), line3);
        // The share of dry signal in the output is what sets the modes apart most: all of it in
        // the standard mode, 0.01 in the balanced mode and 0.001 here.
        const auto direct = hn::Mul(dry, hn::Set(d, 0.001f));
        left = hn::IfThenElse(wet, hn::Add(leftLines, direct), left);
        right = hn::IfThenElse(wet, hn::Add(rightLines, direct), right);
    }
    hn::Store(nextP, d, s.p + i);
    hn::Store(line1, d, s.writes + i);
    hn::Store(line2, d, s.writes + n + i);
    hn::Store(line3, d, s.writes + 2 * n + i);
    // A sounding slot with no active line is not mixing and passes its dry signal through. A slot
    // that mixes in none of the three modes gives 0.
    hn::Store(hn::IfThenElse(mixing, flushed(left, threshold), dry), d, s.left + i);
    hn::Store(hn::IfThenElse(mixing, flushed(right, threshold), dry), d, s.right + i);
}

void mixBeforeComb(MatrixLaneState& s, int count, unsigned modes)
{
    const hn::ScalableTag<float> d;
    for (int i = 0; i < count; i += int(hn::Lanes(d)))
        mixBeforeCombAt(d, s, i, modes);
}

void mixAfterComb(MatrixLaneState& s, int count, unsigned modes)
{
    const hn::ScalableTag<float> d;
    for (int i = 0; i < count; i += int(hn::Lanes(d)))
        mixAfterCombAt(d, s, i, modes);
}

// Both halves in one pass, when no slot runs the comb.
void mixWhole(MatrixLaneState& s, int count, unsigned modes)
{
    const hn::ScalableTag<float> d;
    for (int i = 0; i < count; i += int(hn::Lanes(d))) {
        mixBeforeCombAt(d, s, i, modes);
        mixAfterCombAt(d, s, i, modes);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_lanes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_lanes {
// An export builds the table of a function's versions for the compiled targets, so it belongs in
// the HWY_ONCE part, which is compiled a single time after the other passes. A new vector function
// needs its own export and a dispatch wrapper below.
HWY_EXPORT(placeReads);
HWY_EXPORT(placeReadsOfSlot);
HWY_EXPORT(drive);
HWY_EXPORT(mixBeforeComb);
HWY_EXPORT(mixAfterComb);
HWY_EXPORT(mixWhole);

// The wrappers give MatrixLanes, which lives outside this namespace, ordinary functions to call;
// the target is looked up at each call.
void dispatchPlaceReads(MatrixLaneState& s, int count) { HWY_DYNAMIC_DISPATCH(placeReads)(s, count); }
void dispatchPlaceReadsOfSlot(MatrixLaneState& s, int slot) { HWY_DYNAMIC_DISPATCH(placeReadsOfSlot)(s, slot); }
void dispatchDrive(MatrixLaneState& s, int count) { HWY_DYNAMIC_DISPATCH(drive)(s, count); }
void dispatchMixBeforeComb(MatrixLaneState& s, int count, unsigned modes)
{
    HWY_DYNAMIC_DISPATCH(mixBeforeComb)(s, count, modes);
}
void dispatchMixAfterComb(MatrixLaneState& s, int count, unsigned modes)
{
    HWY_DYNAMIC_DISPATCH(mixAfterComb)(s, count, modes);
}
void dispatchMixWhole(MatrixLaneState& s, int count, unsigned modes) { HWY_DYNAMIC_DISPATCH(mixWhole)(s, count, modes); }
} // namespace quorin_lanes

MatrixLanes::MatrixLanes() noexcept
{
    // Where a fresh modulator's ramp starts.
    std::fill(std::begin(m_state.lfoValue), std::end(m_state.lfoValue), -1.0f);
}

void MatrixLanes::attach(int slot, PolyDelayMatrix& matrix) noexcept
{
    QUORIN_ASSERT(slot >= 0 && slot < slots);
    // The address is kept, and the addresses of its rings below, so the matrix must neither move
    // nor be destroyed while this object is in use.
    m_matrices[slot] = &matrix;
    m_attachedSlots |= 1u << slot;
    for (int line = 0; line < lineCount; ++line) {
        // The lanes start where a matrix that never ran stands.
        QUORIN_ASSERT(matrix.line(line).smoothedLength() == 0.0 && matrix.modulator(line).smoothed() == 0.0);
        m_rings[line * slots + slot] = &matrix.line(line).ring();
    }
    loadLines(slot);
    // The levels and the mode just loaded feed the masks, so the next setSounding() must rebuild
    // them even if the same slots sound.
    m_masksValid = false;
}

void MatrixLanes::loadLines(int slot) noexcept
{
    // Copies settings and write positions alone. The smoothed lengths, the modulators' smoothing
    // and the ramps live in the lanes and run on through a reload. A caller must also clear
    // m_masksValid, since the masks depend on the levels and the mode read here.
    MatrixLaneState& s = m_state;
    const PolyDelayMatrix& matrix = *m_matrices[slot];
    bool active[lineCount];
    m_anyActive[slot] = false;
    for (int line = 0; line < lineCount; ++line) {
        const int k = line * slots + slot;
        const MatrixDelayLine& delayLine = matrix.line(line);
        const DelayModulator& modulator = matrix.modulator(line);
        // The ramp is stepped here as the sample-and-hold wave steps it,
        // and a modulator's LFO never fades.
        QUORIN_ASSERT(modulator.lfo().wave() == Lfo::SAMPLE_HOLD1 && !modulator.lfo().fading());
        s.lfoStep[k] = 2.0f * modulator.lfo().increment();
        s.modulatorCoefficient[k] = modulator.coefficient();
        s.depth[k] = double(modulator.depthSamples());
        s.lengthTarget[k] = delayLine.lengthTarget();
        s.lengthCoefficient[k] = delayLine.smoothingCoefficient();
        // This is a copy of the ring's own index; writeLines() renews it after each write so that
        // the two stay equal.
        s.writeIndex[k] = double(delayLine.ring().writeIndex());
        s.level[k] = matrix.level(line);
        active[line] = PolyDelayMatrix::lineActive(s.level[k]);
        m_anyActive[slot] = m_anyActive[slot] || active[line];
    }
    // The flags are floats because the vector code loads them like any other lane and compares
    // them with 0.
    const int mode = matrix.mode();
    s.standard[slot] = mode == PolyDelayMatrix::standard ? 1.0f : 0.0f;
    s.balanced[slot] = mode == PolyDelayMatrix::balanced ? 1.0f : 0.0f;
    s.wet[slot] = mode == PolyDelayMatrix::wet ? 1.0f : 0.0f;
    // With no line active the counts are never divided by; 1 keeps them finite.
    s.balancedCount[slot] = m_anyActive[slot] ? PolyDelayMatrix::activeCount(active, true) : 1.0f;
    s.wetCount[slot] = m_anyActive[slot] ? PolyDelayMatrix::activeCount(active, false) : 1.0f;
    const float damping = matrix.damping();
    // A damping of 0 gives 0.001 here and 120 below, so h hardly moves; a damping of 1 gives about
    // 3800 and 22, a much wider band between the two.
    s.standardHigh[slot] = 3800.0f * damping * damping + 0.001f;
    s.standardLow[slot] = 120.0f - 98.0f * damping;
    s.twoPiOverRate[slot] = matrix.twoPiOverRate();
    s.sign[slot] = matrix.feedbackSign();
    s.spread[slot] = matrix.spread();
    s.balancedEdge[slot] = matrix.bandEdge(180.0f, 2300.0f);
    s.wetEdge[slot] = matrix.bandEdge(20.0f, 5500.0f);
}

// Nothing is copied yet: setSounding() reloads a slot the next time it sounds, so silent slots
// cost nothing when settings change.
void MatrixLanes::loadSettings() noexcept { m_staleSlots = m_attachedSlots; }

void MatrixLanes::restart(int slot) noexcept
{
    // Just the amplitude returns to 0, so the slot rises from silence. The feedback states, the
    // smoothed lengths and the ramps carry over. The stale mark makes the next sounding sample
    // fetch the settings and write positions afresh.
    m_state.amplitude[slot] = 0.0f;
    m_staleSlots |= 1u << slot;
}

void MatrixLanes::loadLengths(int slot) noexcept
{
    // A stale slot is reloaded in full before it is next read, so copying its lengths now would be
    // wasted work.
    if ((m_staleSlots >> slot) & 1u)
        return;
    // The masks stay valid, as neither a level nor the mode is touched here.
    const PolyDelayMatrix& matrix = *m_matrices[slot];
    for (int line = 0; line < lineCount; ++line)
        m_state.lengthTarget[line * slots + slot] = matrix.line(line).lengthTarget();
    // Both band edges follow line 1's length.
    m_state.balancedEdge[slot] = matrix.bandEdge(180.0f, 2300.0f);
    m_state.wetEdge[slot] = matrix.bandEdge(20.0f, 5500.0f);
}

void MatrixLanes::setSounding(const bool* sounding, int count) noexcept
{
    // Packing the flags into one word lets a single comparison show whether the set of sounding
    // slots has changed.
    uint32_t bits = 0;
    for (int slot = 0; slot < count && slot < slots; ++slot)
        if (sounding[slot])
            bits |= 1u << slot;
    QUORIN_ASSERT((bits & ~m_attachedSlots) == 0);
    if (const uint32_t due = bits & m_staleSlots) {
        // Clearing the lowest set bit walks through the set slots in rising order: 37 (binary
        // 100101) visits slots 0, 2 and 5. The other loops over slot bits work the same way.
        for (uint32_t stale = due; stale != 0; stale &= stale - 1)
            loadLines(__builtin_ctz(stale));
        // Stale slots that are silent keep their mark until they sound.
        m_staleSlots &= ~due;
        m_masksValid = false;
    }
    // This is the usual path from sample to sample: same slots, no reload, so the masks and the
    // list of reading lanes still hold.
    if (m_masksValid && bits == m_soundingSlots)
        return;
    MatrixLaneState& s = m_state;
    m_soundingSlots = bits;
    // The count is the highest sounding slot plus one, not the number of slots: for 37 it is 32 -
    // 26 = 6. Zero is handled apart because __builtin_clz(0) is undefined.
    m_slotCount = bits == 0 ? 0 : 32 - __builtin_clz(bits);
    m_balancedSlots = 0;
    m_modes = 0;
    m_readingCount = 0;
    // All slots are visited, not just those below the count, so that stale flags cannot wake lanes
    // that a whole vector covers past it.
    for (int slot = 0; slot < slots; ++slot) {
        const bool on = (bits >> slot) & 1u;
        const bool mixing = on && m_anyActive[slot];
        s.sounding[slot] = on ? 1.0f : 0.0f;
        s.mixing[slot] = mixing ? 1.0f : 0.0f;
        if (mixing) {
            const int mode = m_matrices[slot]->mode();
            // The range check comes before the shift, which would be undefined for a negative
            // mode. A mode outside the range sets no bit.
            if (mode >= 0 && mode <= PolyDelayMatrix::wet)
                m_modes |= 1u << mode;
            if (mode == PolyDelayMatrix::balanced)
                m_balancedSlots |= 1u << slot;
        }
        for (int line = 0; line < lineCount; ++line) {
            const int k = line * slots + slot;
            const bool reading = on && PolyDelayMatrix::lineActive(s.level[k]);
            s.reading[k] = reading ? 1.0 : 0.0;
            if (reading) {
                // The levels are packed in the order of m_readingLanes, as the taps will be. With
                // slots 0 and 2 reading all lines, the lanes are listed as 0, 16, 32, 2, 18, 34,
                // which is also the order of the random draws.
                s.tapLevel[m_readingCount] = s.level[k];
                m_readingLanes[m_readingCount++] = k;
            } else if (on) {
                // A line the slot does not read gives 0 until it reads again.
                s.reads[k] = 0.0f;
            }
        }
    }
    m_masksValid = true;
}

void MatrixLanes::stepRamps(RandomGenerator& random) noexcept
{
    // Lfo::tick's sample-and-hold wave, in the slots' order and the lines'
    // within a slot, as the matrices alone draw: a new value at each wrap.
    MatrixLaneState& s = m_state;
    // All slots share one random sequence, so a different order here would hand the draws to
    // different lines.
    for (int j = 0; j < m_readingCount; ++j) {
        const int k = m_readingLanes[j];
        s.lfoValue[k] += s.lfoStep[k];
        if (s.lfoValue[k] >= 2.0f) {
            // The value restarts at exactly -2, dropping the overshoot as Lfo::tick does;
            // subtracting 4 instead would shift the moments of later draws.
            s.lfoValue[k] = -2.0f;
            float value = Lfo::randomValue(random);
            if (std::fabs(value) < 1e-29f)
                value = 0.0f;
            // tick() zeroes tiny values and clamps on every sample. The held value changes nowhere
            // but here, so doing it once per draw gives the same result.
            s.held[k] = std::clamp(value, -1.0f, 1.0f);
        }
    }
}

void MatrixLanes::readTaps() noexcept
{
    // One lane at a time, as each reads its own ring. A lane whose taps reach
    // back before the ring's last clear, or whose position is no number
    // inside the ring, takes the ring's own read instead.
    MatrixLaneState& s = m_state;
    m_fallbackCount = 0;
    for (int j = 0; j < m_readingCount; ++j) {
        const int k = m_readingLanes[j];
        const double position = s.position[k];
        // The fraction moves from its lane to the packed place j, next to the four taps of the
        // same read.
        s.tapFraction[j] = s.fraction[k];
        // Written as a negation so that NaN fails it too. It has to stand before the conversion to
        // uint32_t, which is undefined for NaN or a value out of range; the || skips that
        // conversion when the check fails.
        if (!(position >= 0.0 && position < double(MatrixDelayLine::ringSize))
            || !m_rings[k]->writtenTaps(uint32_t(s.whole[k]), s.before[j], s.at[j], s.after[j], s.afterNext[j])) {
            // Zeros give the interpolation harmless input for this entry; read() overwrites its
            // result afterwards.
            s.before[j] = s.at[j] = s.after[j] = s.afterNext[j] = 0.0f;
            // What is stored is the packed place j, not the lane: read() needs j for tapValue and
            // finds the lane through m_readingLanes.
            m_fallbackLanes[m_fallbackCount++] = j;
        }
    }
}

void MatrixLanes::read(const bool* sounding, int count, RandomGenerator& random) noexcept
{
    // This must come first: it reloads stale slots and builds the list of reading lanes that the
    // steps below depend on.
    setSounding(sounding, count);
    if (m_soundingSlots == 0)
        return;
    MatrixLaneState& s = m_state;
    // The ramps go before the positions because a new draw already steers the modulator in this
    // sample. In the test below, a set with a single bit has no bits in common with itself minus
    // one, and m_slotCount - 1 is then that one slot.
    stepRamps(random);
    // A lone voice (mono) reads its lines in one vector.
    if ((m_soundingSlots & (m_soundingSlots - 1)) == 0)
        quorin_lanes::dispatchPlaceReadsOfSlot(s, m_slotCount - 1);
    else
        quorin_lanes::dispatchPlaceReads(s, m_slotCount);
    readTaps();
    hermiteLanes(s.before, s.at, s.after, s.afterNext, s.tapFraction, s.tapLevel, s.tapValue, m_readingCount);
    // These entries are replaced after the interpolation, which would otherwise overwrite them.
    for (int j = 0; j < m_fallbackCount; ++j) {
        const int k = m_readingLanes[m_fallbackLanes[j]];
        // The level is applied by hand here, as this read does not pass through hermiteLanes()
        // with its tapLevel.
        s.tapValue[m_fallbackLanes[j]] = m_rings[k]->readAnywhere(s.position[k]) * s.level[k];
    }
    for (int j = 0; j < m_readingCount; ++j)
        s.reads[m_readingLanes[j]] = s.tapValue[j];
}

void MatrixLanes::saturate() noexcept
{
    if (m_soundingSlots == 0)
        return;
    for (uint32_t bits = m_soundingSlots; bits != 0; bits &= bits - 1) {
        const int slot = __builtin_ctz(bits);
        // The feedback amount is fetched on each call, unlike the settings in loadLines(), so a
        // change to it takes effect without loadSettings().
        m_state.feedbackAmount[slot] = m_matrices[slot]->feedbackAmount();
    }
    // Works on the reads of the current sample, so read() has to come before it and mix() after
    // it.
    quorin_lanes::dispatchDrive(m_state, m_slotCount);
    vectorTanh(m_state.saturated, m_slotCount);
}

void MatrixLanes::writeLines() noexcept
{
    MatrixLaneState& s = m_state;
    for (uint32_t bits = m_soundingSlots; bits != 0; bits &= bits - 1) {
        const int slot = __builtin_ctz(bits);
        // With no active line the rings are left alone, and neither the ring nor its copied index
        // moves.
        if (!m_anyActive[slot])
            continue;
        PolyDelayMatrix& matrix = *m_matrices[slot];
        for (int line = 0; line < lineCount; ++line) {
            const int k = line * slots + slot;
            MatrixDelayLine& delayLine = matrix.line(line);
            // All three lines are written, even one whose level keeps it from being read, so it
            // holds recent signal when its level comes up again.
            delayLine.write(s.writes[k]);
            // The next read measures its delay back from this index; without the renewal it would
            // reach one sample further back after each write.
            s.writeIndex[k] = double(delayLine.ring().writeIndex());
        }
    }
}

void MatrixLanes::mix(const float* filtered, const float* amplitude, const float* envelope, float* left,
    float* right) noexcept
{
    if (m_soundingSlots == 0)
        return;
    MatrixLaneState& s = m_state;
    // Just the sounding slots are read from the caller's arrays; the other entries may hold
    // anything.
    for (uint32_t bits = m_soundingSlots; bits != 0; bits &= bits - 1) {
        const int slot = __builtin_ctz(bits);
        s.filtered[slot] = filtered[slot];
        s.amplitudeIn[slot] = amplitude[slot];
        s.envelope[slot] = envelope[slot];
    }
    if (m_balancedSlots == 0) {
        quorin_lanes::dispatchMixWhole(s, m_slotCount, m_modes);
    } else {
        // The comb runs slot by slot, outside the vectors, so the mix is split around it: the
        // first half supplies its input and the second half needs its output. One balanced slot is
        // enough to take all slots down this path.
        quorin_lanes::dispatchMixBeforeComb(s, m_slotCount, m_modes);
        for (uint32_t bits = m_balancedSlots; bits != 0; bits &= bits - 1) {
            const int slot = __builtin_ctz(bits);
            s.fb[slot] = flushDenormal(m_matrices[slot]->comb().process(s.combInput[slot]));
        }
        quorin_lanes::dispatchMixAfterComb(s, m_slotCount, m_modes);
    }
    // Comes after the mix, which computes what is written. This sample's reads are already done,
    // so the written values are first heard in a later sample.
    writeLines();
    // Entries of slots that are not sounding keep what the caller had in them, so the caller must
    // not count on zeros there.
    for (uint32_t bits = m_soundingSlots; bits != 0; bits &= bits - 1) {
        const int slot = __builtin_ctz(bits);
        left[slot] = s.left[slot];
        right[slot] = s.right[slot];
    }
}
#endif // HWY_ONCE

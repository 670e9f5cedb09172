// The steps of a matrix line's read that MatrixReadBank and MatrixLanes share,
// for one vector of lanes in double. Included once per vector target, after
// hwy/highway.h, by the files that dispatch over targets.
#if defined(QUORIN_MATRIX_READ_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef QUORIN_MATRIX_READ_LANES_INL_H_
#undef QUORIN_MATRIX_READ_LANES_INL_H_
#else
#define QUORIN_MATRIX_READ_LANES_INL_H_
#endif

#include "YarvLibrary/DelayModulator.h"
#include "YarvLibrary/MatrixDelayLine.h"

HWY_BEFORE_NAMESPACE();
namespace quorin_matrix {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// std::clamp(depth x smoothed, 0, largest offset), NaN included: the
// modulator's offset in samples.
template <class D, class V>
HWY_INLINE V modulationOffset(D d, V depth, V smoothed)
{
    const auto largestOffset = hn::Set(d, DelayModulator::largestOffset);
    auto swing = hn::Mul(depth, smoothed);
    swing = hn::IfThenElse(hn::Lt(largestOffset, swing), largestOffset, swing);
    return hn::IfThenElse(hn::Lt(swing, hn::Zero(d)), hn::Zero(d), swing);
}

// The ring position `length` plus `offset` behind the write index, with the
// delay at most the longest (NaN included: the delay unless longest is
// smaller), as MatrixDelayLine::read and DelayRing::readBehind place it.
template <class D, class V>
HWY_INLINE V readPosition(D d, V length, V offset, V writeIndex)
{
    const auto longest = hn::Set(d, MatrixDelayLine::longestDelay);
    auto delay = hn::Add(length, offset);
    delay = hn::IfThenElse(hn::Lt(longest, delay), longest, delay);
    const auto at = hn::Sub(writeIndex, delay);
    return hn::IfThenElse(hn::Lt(at, hn::Zero(d)), hn::Add(at, hn::Set(d, double(MatrixDelayLine::ringSize))), at);
}

} // namespace HWY_NAMESPACE
} // namespace quorin_matrix
HWY_AFTER_NAMESPACE();

#endif

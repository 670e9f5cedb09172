// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// Must name this very file and be set before foreach_target.h is included: that header includes
// the named path once for each further target, so another name would leave the loops below
// uncompiled for those targets.
#define HWY_TARGET_INCLUDE "YarvLibrary/MatrixReadBank.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"
#include "YarvLibrary/MatrixReadLanes-inl.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/HermiteLanes.h"
#include "YarvLibrary/MatrixReadBank.h"

#include <cmath>

// Once, not per target.
#ifndef QUORIN_MATRIX_READ_BANK_LANES
#define QUORIN_MATRIX_READ_BANK_LANES
namespace quorin_matrix {
// Borrowed arrays, one entry per lane; only smoothed is written back. modulated is compared with
// zero, so 1.0 takes the offset from the modulator and 0.0 keeps the one already stored.
struct ModulatorLanes {
    const double* modulated;
    const double* lfo;
    double* smoothed;
    const double* coefficient;
    const double* depth;
};
} // namespace quorin_matrix
#endif

HWY_BEFORE_NAMESPACE();
namespace quorin_matrix {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The modulators' smoothing, then the length smoothing and read positions,
// in double as the modulators and lines keep them: the same operations in the
// same order as DelayModulator::tick and MatrixDelayLine::read.
void placeReads(const ModulatorLanes& modulators, const double* target, double* smoothed, const double* coefficient,
    double* offset, const double* writeIndex, double* position, double* whole, float* fraction, int count)
{
    const hn::ScalableTag<double> d;
    // As many float lanes as d has double lanes, so the demoted fractions fill exactly the entries
    // of this step.
    const hn::Rebind<float, decltype(d)> df;
    const auto threshold = hn::Set(d, kFlushThresholdDouble);
    const auto zero = hn::Zero(d);
    // The last step may pass count: with 4 lanes and a count of 5, entries 0 to 7 are read and
    // written. Every array therefore needs room for whole vectors, and hn::Load and hn::Store need
    // it vector-aligned.
    for (int i = 0; i < count; i += int(hn::Lanes(d))) {
        const auto magnitude = hn::Abs(hn::Load(d, modulators.lfo + i));
        const auto held = hn::Load(d, modulators.smoothed + i);
        // One-pole step towards the LFO's magnitude: held at 0.2, magnitude 1.0 and coefficient
        // 0.25 give 0.4.
        auto moved = hn::Add(held, hn::Mul(hn::Sub(magnitude, held), hn::Load(d, modulators.coefficient + i)));
        moved = hn::IfThenZeroElse(hn::Le(hn::Abs(moved), threshold), moved);
        hn::Store(moved, d, modulators.smoothed + i);
        const auto swing = modulationOffset(d, hn::Load(d, modulators.depth + i), moved);
        const auto modulated = hn::Ne(hn::Load(d, modulators.modulated + i), zero);
        // Both cases are computed and the mask picks one. The offset array then holds the final
        // offset of either kind, which the position below uses and run() hands back to the line.
        hn::Store(hn::IfThenElse(modulated, swing, hn::Load(d, offset + i)), d, offset + i);

        const auto last = hn::Load(d, smoothed + i);
        auto length = hn::Add(last, hn::Mul(hn::Sub(hn::Load(d, target + i), last), hn::Load(d, coefficient + i)));
        length = hn::IfThenZeroElse(hn::Le(hn::Abs(length), threshold), length);
        hn::Store(length, d, smoothed + i);
        const auto at = readPosition(d, length, hn::Load(d, offset + i), hn::Load(d, writeIndex + i));
        hn::Store(at, d, position + i);
        // Position 100.25 splits into whole 100 and fraction 0.25. The subtraction is done in
        // double before narrowing, because a large position held as a float would lose bits of its
        // fraction.
        const auto floor = hn::Floor(at);
        hn::Store(floor, d, whole + i);
        hn::Store(hn::DemoteTo(df, hn::Sub(at, floor)), df, fraction + i);
    }
}

// Four-point Hermite of each lane's taps at its fraction, times its level:
// hermiteRead's expression, term by term.
void interpolate(const float* before, const float* at, const float* after, const float* afterNext,
    const float* fraction, const float* level, float* value, int count)
{
    const hn::ScalableTag<float> d;
    const auto half = hn::Set(d, 0.5f);
    const auto two = hn::Set(d, 2.0f);
    const auto twoAndHalf = hn::Set(d, 2.5f);
    const auto oneAndHalf = hn::Set(d, 1.5f);
    for (int i = 0; i < count; i += int(hn::Lanes(d))) {
        const auto xm1 = hn::Load(d, before + i);
        const auto x0 = hn::Load(d, at + i);
        const auto x1 = hn::Load(d, after + i);
        const auto x2 = hn::Load(d, afterNext + i);
        const auto t = hn::Load(d, fraction + i);
        // On a straight ramp of taps 0, 1, 2, 3 at t = 0.25, c1 is 1 and c2 and c3 are 0, so r is
        // 1.25. At t = 0 the result is x0, at t = 1 it is x1.
        const auto c1 = hn::Mul(half, hn::Sub(x1, xm1));
        const auto c2 = hn::Sub(hn::Add(hn::Sub(xm1, hn::Mul(twoAndHalf, x0)), hn::Mul(two, x1)), hn::Mul(half, x2));
        const auto c3 = hn::Add(hn::Mul(half, hn::Sub(x2, xm1)), hn::Mul(oneAndHalf, hn::Sub(x0, x1)));
        // Multiply and add stay separate steps here: a fused MulAdd rounds once instead of twice
        // and could change the last bits of the result.
        const auto r = hn::Add(hn::Mul(hn::Add(hn::Mul(hn::Add(hn::Mul(c3, t), c2), t), c1), t), x0);
        hn::Store(hn::Mul(r, hn::Load(d, level + i)), d, value + i);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_matrix
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_matrix {
// The export tables refer to every target's version, so they belong in the HWY_ONCE part, which is
// compiled a single time after all targets are defined.
HWY_EXPORT(placeReads);
HWY_EXPORT(interpolate);

void dispatchPlaceReads(const ModulatorLanes& modulators, const double* target, double* smoothed,
    const double* coefficient, double* offset, const double* writeIndex, double* position, double* whole,
    float* fraction, int count)
{
    HWY_DYNAMIC_DISPATCH(placeReads)
    (modulators, target, smoothed, coefficient, offset, writeIndex, position, whole, fraction, count);
}

void dispatchInterpolate(const float* before, const float* at, const float* after, const float* afterNext,
    const float* fraction, const float* level, float* value, int count)
{
    HWY_DYNAMIC_DISPATCH(interpolate)(before, at, after, afterNext, fraction, level, value, count);
}
} // namespace quorin_matrix

void hermiteLanes(const float* before, const float* at, const float* after, const float* afterNext,
    const float* fraction, const float* level, float* value, int count) noexcept
{
    // The arrays carry the same demands as in interpolate: aligned, with room for whole vectors,
    // and value may be overwritten past count.
    if (count > 0)
        quorin_matrix::dispatchInterpolate(before, at, after, afterNext, fraction, level, value, count);
}

// Copies the line's state into the next free lane and returns that lane for add() to complete. The
// line and result pointers must stay valid until run(). A line queued twice before then starts
// both reads from the same smoothed length, and the later lane's state is the one it keeps.
int MatrixReadBank::queue(MatrixDelayLine& line, float level, float* result) noexcept
{
    // The 33rd read runs the 32 held ones, which resets the count, and then takes lane 0.
    if (m_count == capacity)
        run();
    const int k = m_count++;
    m_lines[k] = &line;
    m_results[k] = result;
    m_target[k] = line.lengthTarget();
    m_smoothed[k] = line.smoothedLength();
    m_coefficient[k] = line.smoothingCoefficient();
    m_writeIndex[k] = double(line.ring().writeIndex());
    m_level[k] = level;
    return k;
}

void MatrixReadBank::add(MatrixDelayLine& line, double modulationOffset, float level, float* result) noexcept
{
    const int k = queue(line, level, result);
    // The null pointer makes run() skip the modulator write-back; the lane's older LFO and depth
    // entries are still computed with, but the 0.0 flag discards their offset.
    m_modulators[k] = nullptr;
    m_modulated[k] = 0.0;
    m_offset[k] = modulationOffset;
}

void MatrixReadBank::add(
    MatrixDelayLine& line, DelayModulator& modulator, float lfoValue, float level, float* result) noexcept
{
    const int k = queue(line, level, result);
    // m_offset is not set here, since placeReads fills it from the modulator before anything reads
    // it.
    m_modulators[k] = &modulator;
    m_modulated[k] = 1.0;
    m_lfo[k] = double(lfoValue);
    m_modulatorSmoothed[k] = modulator.smoothed();
    m_modulatorCoefficient[k] = modulator.coefficient();
    m_depth[k] = double(modulator.depthSamples());
}

void MatrixReadBank::run() noexcept
{
    if (m_count == 0)
        return;
    // Whole vectors: the lanes past the count hold finite leftovers and are
    // never stored back.
    const int count = m_count;
    const quorin_matrix::ModulatorLanes modulators
        = { m_modulated, m_lfo, m_modulatorSmoothed, m_modulatorCoefficient, m_depth };
    quorin_matrix::dispatchPlaceReads(
        modulators, m_target, m_smoothed, m_coefficient, m_offset, m_writeIndex, m_position, m_whole, m_fraction, count);

    // The taps: one lane at a time, as each reads its own ring. A lane whose
    // taps reach back before the ring's last clear, or whose position is no
    // number inside the ring, takes the line's own read instead.
    uint32_t fallback = 0;
    for (int k = 0; k < count; ++k) {
        const MatrixDelayLine& line = *m_lines[k];
        const double position = m_position[k];
        // Written as a negated range test so that NaN, which fails both comparisons, also falls
        // back. It must come first: converting an out-of-range double to uint32_t is undefined.
        if (!(position >= 0.0 && position < double(MatrixDelayLine::ringSize))
            || !line.ring().writtenTaps(uint32_t(m_whole[k]), m_before[k], m_at[k], m_after[k], m_afterNext[k])) {
            // Zeros give the interpolation defined taps; the lane's value is replaced after it.
            m_before[k] = m_at[k] = m_after[k] = m_afterNext[k] = 0.0f;
            // One bit per lane, so a capacity above 32 would need a wider mask.
            fallback |= 1u << k;
        }
    }

    quorin_matrix::dispatchInterpolate(m_before, m_at, m_after, m_afterNext, m_fraction, m_level, m_value, count);

    for (int k = 0; k < count; ++k) {
        MatrixDelayLine& line = *m_lines[k];
        // Stores the same magnitude and smoothed value that placeReads worked with, so the next
        // sample continues from them.
        if (DelayModulator* modulator = m_modulators[k])
            modulator->setSmoothing(std::fabs(m_lfo[k]), m_modulatorSmoothed[k]);
        line.setModulationOffset(m_offset[k]);
        line.setSmoothedLength(m_smoothed[k]);
        // readAnywhere's value has no level applied yet, unlike the interpolated one, so it is
        // multiplied here.
        if (fallback & (1u << k))
            m_value[k] = line.ring().readAnywhere(m_position[k]) * m_level[k];
        *m_results[k] = m_value[k];
    }
    // Empties the bank, so another run() before the next add() does nothing.
    m_count = 0;
}
#endif // HWY_ONCE

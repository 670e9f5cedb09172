// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here, so the path must be this file's own and must be
// defined before that include.
#define HWY_TARGET_INCLUDE "YarvLibrary/DecimatorLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/DecimatorLanes.h"
#include "YarvLibrary/DenormalFlush.h"

#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace quorin_decimator {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<float>;

constexpr int kHalfBand = DecimatorLanes::HALF_BAND_TAPS;
constexpr int kLowpass = DecimatorLanes::LOWPASS_TAPS;

// Gives the row the next sample goes to. Histories are written towards lower rows, so row newest +
// k holds the sample k steps back; from row 0 the position wraps to size - 1.
int older(int newest, int size)
{
    return newest == 0 ? size - 1 : newest - 1;
}

// Writes x at both copies of row `at` in the lanes that run.
template <int N, class Tag>
void push(Tag d, float (*ring)[DecimatorLanes::LANES], int at, size_t i, hn::Mask<Tag> running, hn::Vec<Tag> x)
{
    // Lanes that do not run get their old value stored back: their history may start at another
    // row, and this row can be in the middle of it.
    for (float* row : {ring[at] + i, ring[at + N] + i})
        hn::Store(hn::IfThenElse(running, x, hn::Load(d, row)), d, row);
}

// TDecimator4x::halfBandStep: the centre, then the odd offsets from it in
// two alternating sums.
template <class Tag>
hn::Vec<Tag> halfBandStep(Tag d, DecimatorLanes::Rows& rows, int newest, size_t i, hn::Mask<Tag> running,
    hn::Vec<Tag> first, hn::Vec<Tag> second)
{
    // Two samples go in and one comes out, which halves the rate. The second push lands on row
    // `window`, so x(0) is the newest sample and x(k) the one k steps back.
    push<kHalfBand>(d, rows.halfBand, older(newest, kHalfBand), i, running, first);
    const int window = older(older(newest, kHalfBand), kHalfBand);
    push<kHalfBand>(d, rows.halfBand, window, i, running, second);
    const auto x = [&](int k) { return hn::Load(d, rows.halfBand[window + k] + i); };
    const float* taps = rows.halfBandTaps;
    constexpr int centre = kHalfBand / 2;
    hn::Vec<Tag> sums[2] = {hn::Mul(hn::Set(d, taps[centre]), x(centre)), hn::Zero(d)};
#pragma GCC unroll 5
    for (int offset = 1; offset <= centre; offset += 2) {
        // Offsets 1, 3 and 5 give indices 0, 1 and 0. The split and its order must stay as they
        // are, since float sums change in their last bits when regrouped. One tap serves both
        // sides of the centre because the taps are symmetric.
        hn::Vec<Tag>& sum = sums[(offset >> 1) & 1];
        sum = hn::Add(sum, hn::Mul(hn::Set(d, taps[centre - offset]), hn::Add(x(centre - offset), x(centre + offset))));
    }
    return hn::Add(sums[0], sums[1]);
}

// TDecimator4x's dot over the low-pass window: sixteen partial sums, each
// adding every sixteenth product, then folded in its order.
template <class Tag>
hn::Vec<Tag> lowpassDot(Tag d, const DecimatorLanes::Rows& rows, int newest, size_t i)
{
    // The window starts at tap 2, because decimateAt() applies taps 0 and 1 to the two samples not
    // yet pushed. The last product, k = length - 1, therefore meets the extra zero kept past the
    // low-pass's end.
    constexpr int length = kLowpass - 1;
    const float* taps = rows.lowpassTaps + 2;
    hn::Vec<Tag> partial[16];
#pragma GCC unroll 16
    for (int lane = 0; lane < 16; ++lane) {
        hn::Vec<Tag> sum = hn::Zero(d);
#pragma GCC unroll 3
        for (int k = lane; k < length; k += 16)
            sum = hn::Add(sum, hn::Mul(hn::Set(d, taps[k]), hn::Load(d, rows.lowpass[newest + k] + i)));
        partial[lane] = sum;
    }
#pragma GCC unroll 4
    // Partial 1, for instance, takes in 5 + (9 + 13). The nesting is part of the result, as
    // another grouping would round differently.
    for (int lane = 0; lane < 4; ++lane)
        partial[lane] = hn::Add(partial[lane], hn::Add(partial[lane + 4], hn::Add(partial[lane + 8], partial[lane + 12])));
    return hn::Add(hn::Add(partial[0], partial[1]), hn::Add(partial[2], partial[3]));
}

// TDecimator4x::process for the slots from i on that run, reading sub-step
// s from input(s); the flushed outputs.
template <class Tag, class Input>
hn::Vec<Tag> decimateAt(Tag d, DecimatorLanes::Rows& rows, size_t i, hn::Mask<Tag> running, const Input& input)
{
    // The shared positions are only read here, since the next vector of slots has to start from
    // the same ones; process() moves them once all slots are done.
    const int halfBandNewest = rows.halfBandNewest;
    const int lowpassNewest = rows.lowpassNewest;
    const auto olderHalf = halfBandStep(d, rows, halfBandNewest, i, running, input(0), input(1));
    // Starts two rows further on, where the first call left its newest sample, and so must run
    // after it.
    const auto newerHalf = halfBandStep(d, rows, older(older(halfBandNewest, kHalfBand), kHalfBand), i, running,
        input(2), input(3));
    const float* taps = rows.lowpassTaps;
    // The low-pass output is taken before the two halves are pushed, so they enter through taps 0
    // and 1 while the dot still sees the window without them.
    const auto y = hn::Add(hn::Add(hn::Mul(hn::Set(d, taps[0]), newerHalf), hn::Mul(hn::Set(d, taps[1]), olderHalf)),
        lowpassDot(d, rows, lowpassNewest, i));
    const int first = older(lowpassNewest, kLowpass);
    push<kLowpass>(d, rows.lowpass, first, i, running, olderHalf);
    push<kLowpass>(d, rows.lowpass, older(first, kLowpass), i, running, newerHalf);
    // Only the output is flushed; the histories keep the halves as computed. A NaN fails the
    // comparison and passes through.
    return hn::IfThenZeroElse(hn::Le(hn::Abs(y), hn::Set(d, kFlushThreshold)), y);
}

// Sub-step s of slots i.. is read straight from the caller's rows where a
// whole vector of slots lies below `slots`, else from the copies in
// rows.input; the outputs go the same ways.
void decimate(DecimatorLanes::Rows& rows, const float* in, std::ptrdiff_t stride, int slots, float* out)
{
    const D d;
    const auto zero = hn::Zero(d);
    const size_t lanes = hn::Lanes(d);
    for (size_t i = 0; i < size_t(slots); i += lanes) {
        // This row spans all LANES and is 0 from `slots` on, so a full vector can be loaded even
        // where fewer slots remain.
        const auto running = hn::Ne(hn::Load(d, rows.running + i), zero);
        if (hn::AllFalse(d, running))
            continue;
        const size_t end = std::min(i + lanes, size_t(slots));
        // With 6 slots and 4 lanes, slots 0 to 3 are read from the caller's rows. For slots 4 and
        // 5 the vector would end at 8, past the caller's columns, so they go through the copies.
        if (end == i + lanes) {
            const auto input = [&](int step) { return hn::LoadU(d, in + std::ptrdiff_t(step) * stride + std::ptrdiff_t(i)); };
            const auto y = decimateAt(d, rows, i, running, input);
            // Blending with what is already there keeps out[v] of the slots that do not run.
            hn::StoreU(hn::IfThenElse(running, y, hn::LoadU(d, out + i)), d, out + i);
            continue;
        }
        for (size_t v = i; v < end; ++v)
            for (int step = 0; step < DecimatorLanes::STEPS; ++step)
                rows.input[step][v] = in[std::ptrdiff_t(step) * stride + std::ptrdiff_t(v)];
        // Lanes past `end` may hold values of an earlier call; they are not running, so these
        // reach neither a history nor the caller.
        const auto input = [&](int step) { return hn::Load(d, rows.input[step] + i); };
        hn::Store(decimateAt(d, rows, i, running, input), d, rows.output + i);
        for (size_t v = i; v < end; ++v)
            if (rows.running[v] != 0.0f)
                out[v] = rows.output[v];
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_decimator
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_decimator {
HWY_EXPORT(decimate);
} // namespace quorin_decimator

namespace {

// Moves one slot's column of a doubled history so its newest `size` samples
// start at row `to` instead of row `from`.
void turn(float (*ring)[DecimatorLanes::LANES], int size, int slot, int from, int to)
{
    // The copy is needed because source and target rows overlap in the same column. With size 5,
    // from 1 and to 4, the newest sample goes to row 4 and the next to row 0, each also 5 rows
    // higher.
    float window[DecimatorLanes::LOWPASS_TAPS];
    for (int k = 0; k < size; ++k)
        window[k] = ring[from + k][slot];
    for (int k = 0; k < size; ++k) {
        const int row = (to + k) % size;
        ring[row][slot] = ring[row + size][slot] = window[k];
    }
}

} // namespace

static_assert(DecimatorLanes::LOWPASS_TAPS >= DecimatorLanes::HALF_BAND_TAPS, "room to turn either history");

DecimatorLanes::DecimatorLanes() noexcept
{
    const TDecimator4x design;
    std::copy(design.halfBandTaps(), design.halfBandTaps() + HALF_BAND_TAPS, m_rows.halfBandTaps);
    std::copy(design.lowpassTaps(), design.lowpassTaps() + LOWPASS_TAPS + 1, m_rows.lowpassTaps);
    // The shared positions must be set before clear(), which copies them to each slot.
    m_rows.halfBandNewest = 0;
    m_rows.lowpassNewest = 0;
    for (float& running : m_rows.running)
        running = 0.0f;
    for (float (&row)[LANES] : m_rows.input)
        std::fill(row, row + LANES, 0.0f);
    std::fill(m_rows.output, m_rows.output + LANES, 0.0f);
    clear();
}

void DecimatorLanes::clear() noexcept
{
    for (int slot = 0; slot < LANES; ++slot)
        clear(slot);
}

// A slot number out of range is ignored. An all-zero history reads the same from any row, so the
// slot can simply take the shared positions without being turned.
void DecimatorLanes::clear(int slot) noexcept
{
    if (slot < 0 || slot >= LANES)
        return;
    for (float (&row)[LANES] : m_rows.halfBand)
        row[slot] = 0.0f;
    for (float (&row)[LANES] : m_rows.lowpass)
        row[slot] = 0.0f;
    m_halfBandAt[slot] = m_rows.halfBandNewest;
    m_lowpassAt[slot] = m_rows.lowpassNewest;
    m_alone[slot].reset();
    m_isAlone[slot] = false;
}

// Turns the two histories separately, each only if its position differs. It works on the rows, so
// a slot that is alone must go through moveIntoRows() instead.
void DecimatorLanes::align(int slot) noexcept
{
    if (m_halfBandAt[slot] != m_rows.halfBandNewest)
        turn(m_rows.halfBand, HALF_BAND_TAPS, slot, m_halfBandAt[slot], m_rows.halfBandNewest);
    if (m_lowpassAt[slot] != m_rows.lowpassNewest)
        turn(m_rows.lowpass, LOWPASS_TAPS, slot, m_lowpassAt[slot], m_rows.lowpassNewest);
    m_halfBandAt[slot] = m_rows.halfBandNewest;
    m_lowpassAt[slot] = m_rows.lowpassNewest;
}

// Reads from the slot's own positions, not the shared ones, since it may have been idle while the
// others moved on. Afterwards the slot's columns are out of date until moveIntoRows() replaces
// them.
void DecimatorLanes::moveAlone(int slot) noexcept
{
    float halfBand[HALF_BAND_TAPS];
    float lowpass[LOWPASS_TAPS];
    for (int k = 0; k < HALF_BAND_TAPS; ++k)
        halfBand[k] = m_rows.halfBand[m_halfBandAt[slot] + k][slot];
    for (int k = 0; k < LOWPASS_TAPS; ++k)
        lowpass[k] = m_rows.lowpass[m_lowpassAt[slot] + k][slot];
    m_alone[slot].loadHistory(halfBand, lowpass);
    m_isAlone[slot] = true;
}

// Writes the whole window at the shared positions, both copies of it, so nothing stale remains in
// the columns and no align() is needed.
void DecimatorLanes::moveIntoRows(int slot) noexcept
{
    float halfBand[HALF_BAND_TAPS];
    float lowpass[LOWPASS_TAPS];
    m_alone[slot].saveHistory(halfBand, lowpass);
    for (int k = 0; k < HALF_BAND_TAPS; ++k) {
        const int row = (m_rows.halfBandNewest + k) % HALF_BAND_TAPS;
        m_rows.halfBand[row][slot] = m_rows.halfBand[row + HALF_BAND_TAPS][slot] = halfBand[k];
    }
    for (int k = 0; k < LOWPASS_TAPS; ++k) {
        const int row = (m_rows.lowpassNewest + k) % LOWPASS_TAPS;
        m_rows.lowpass[row][slot] = m_rows.lowpass[row + LOWPASS_TAPS][slot] = lowpass[k];
    }
    m_halfBandAt[slot] = m_rows.halfBandNewest;
    m_lowpassAt[slot] = m_rows.lowpassNewest;
    m_isAlone[slot] = false;
}

void DecimatorLanes::process(const bool* active, int count, const float* rows, std::ptrdiff_t stride, float* out) noexcept
{
    // A count of 0 or below leaves no slot running, and the call returns without touching `out`.
    const int slots = std::min(count, LANES);
    int running = 0;
    for (int v = 0; v < slots; ++v)
        running += active[v] ? 1 : 0;
    if (running == 0)
        return;
    // When five running slots drop to three, those three are carried over here on their next
    // sample. The shared positions stand still meanwhile, and the two that stopped keep their
    // samples in the rows.
    if (running <= ALONE) {
        for (int v = 0; v < slots; ++v) {
            if (!active[v])
                continue;
            if (!m_isAlone[v])
                moveAlone(v);
            const float four[STEPS] = {rows[v], rows[stride + v], rows[2 * stride + v], rows[3 * stride + v]};
            out[v] = m_alone[v].process(four);
        }
        return;
    }
    // Goes over all LANES, not just `slots`, so that flags of an earlier, larger call are cleared
    // before whole vectors are loaded.
    for (int v = 0; v < LANES; ++v) {
        const bool runs = v < slots && active[v];
        m_rows.running[v] = runs ? 1.0f : 0.0f;
        if (!runs)
            continue;
        if (m_isAlone[v])
            moveIntoRows(v);
        else if (m_halfBandAt[v] != m_rows.halfBandNewest || m_lowpassAt[v] != m_rows.lowpassNewest)
            align(v);
    }
    HWY_DYNAMIC_DISPATCH(quorin_decimator::decimate)(m_rows, rows, stride, slots, out);
    // Four pushes into the half-band's history, two into the low-pass's.
    m_rows.halfBandNewest = (m_rows.halfBandNewest + HALF_BAND_TAPS - 4) % HALF_BAND_TAPS;
    // Adding the size before the modulo keeps the result from going negative: from row 1, two
    // steps down end at LOWPASS_TAPS - 1.
    m_rows.lowpassNewest = (m_rows.lowpassNewest + LOWPASS_TAPS - 2) % LOWPASS_TAPS;
    // Only the slots that ran follow the shared positions. The others keep theirs, and the
    // difference tells a later call to align them.
    for (int v = 0; v < slots; ++v) {
        if (!active[v])
            continue;
        m_halfBandAt[v] = m_rows.halfBandNewest;
        m_lowpassAt[v] = m_rows.lowpassNewest;
    }
}
#endif // HWY_ONCE

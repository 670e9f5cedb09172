// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here, so the define has to come before that include and
// must be a path the include directories resolve.
#define HWY_TARGET_INCLUDE "YarvLibrary/FilterLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/FilterLanes.h"
#include "YarvLibrary/VoiceFilterSection.h"

#include <cmath>

// From here to HWY_AFTER_NAMESPACE functions are compiled with the current target's instruction
// set. Vector code placed outside that span could fail to compile or to inline.
HWY_BEFORE_NAMESPACE();
namespace quorin_filter {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using DF = hn::Rebind<float, D>;
using V = hn::Vec<D>;
using VF = hn::Vec<DF>;
using M = hn::Mask<D>;

// The scalar filters' tanh, lane by lane, so every lane rounds as they do.
template <class Tag>
hn::Vec<Tag> tanhEachOf(Tag tag, hn::Vec<Tag> x)
{
    // Eight elements hold a 512-bit vector of doubles. DF has as many lanes as D, so its floats
    // fit too. The alignment is needed because Store and Load expect vector-aligned addresses.
    alignas(64) hn::TFromD<Tag> lanes[8];
    hn::Store(x, tag, lanes);
    // std::tanh picks its float or double overload from the lane type, so the float ladder gets
    // float rounding and the other filters get double rounding.
    for (size_t i = 0; i < hn::Lanes(tag); ++i)
        lanes[i] = std::tanh(lanes[i]);
    return hn::Load(tag, lanes);
}

V tanhEach(V x) { return tanhEachOf(D(), x); }
VF tanhEach(VF x) { return tanhEachOf(DF(), x); }

// What flushDenormal gives, lane by lane.
template <class Tag>
hn::Vec<Tag> flushOf(Tag tag, hn::Vec<Tag> x, hn::TFromD<Tag> threshold)
{
    // The threshold itself also becomes zero. A NaN fails the comparison and passes through
    // unchanged.
    return hn::IfThenZeroElse(hn::Le(hn::Abs(x), hn::Set(tag, threshold)), x);
}

V flush(V x) { return flushOf(D(), x, kFlushThresholdDouble); }
VF flush(VF x) { return flushOf(DF(), x, kFlushThreshold); }

V toFloatAndBack(V x)
{
    // Drops a double to float precision and widens it again: 0.1 comes back as about 0.100000001.
    // Leaving this out where a filter keeps an intermediate in float would change the low bits of
    // all that follows.
    const D d;
    const DF df;
    return hn::PromoteTo(d, hn::DemoteTo(df, x));
}

// Keeps the lanes that did not run as they were.
void keep(M running, V moved, double* at)
{
    // Reads, blends and writes a whole vector, so `at` must be vector-aligned and have a full
    // vector of elements behind it. Lanes outside the mask get their old value written back.
    const D d;
    hn::Store(hn::IfThenElse(running, moved, hn::Load(d, at)), d, at);
}

void keep(hn::Mask<DF> running, VF moved, float* at)
{
    const DF df;
    hn::Store(hn::IfThenElse(running, moved, hn::Load(df, at)), df, at);
}

V kindIs(V kind, int type)
{
    // A slot's kind is its type plus one, and 0 means idle: type 3 matches 4.0. Such small whole
    // numbers are exact in double, so comparing for equality is reliable. The result is 1.0 or 0.0
    // for each lane, which callers turn into a mask with Ne.
    const D d;
    return hn::IfThenElseZero(hn::Eq(kind, hn::Set(d, double(type + 1))), hn::Set(d, 1.0));
}

// SaturatedSvf::process12 for LP12, HP12 and BP12, each reading its output.
void runSvf12(FilterLanes::States& states, FilterLanes::Controls& controls, size_t i, M running, V kind)
{
    // The controls are read once and stay fixed for all sub-steps. The states s0 and s1 are also
    // used by runSvf24, so a slot that switches between these types carries them over unless it is
    // cleared.
    const D d;
    const auto g = hn::Load(d, controls.coefficient + i);
    const auto k = hn::Load(d, controls.feedback + i);
    const auto drive = hn::Load(d, controls.drive + i);
    // Drive lowers the output to make up for the louder shaper: drive 0.4 gives level 0.9 and a
    // band gain of 0.801.
    const auto level = hn::Sub(hn::Set(d, 1.0), hn::Mul(hn::Set(d, 0.25), drive));
    const auto bandGain = hn::Mul(level, hn::Set(d, 0.89));
    // The shaper never drops out fully at zero drive: it still has gain 0.25 beside a straight
    // path of gain 1. At drive 1 the straight path is gone and the shaper gain is 1.25.
    const auto shaperGain = hn::Add(drive, hn::Set(d, 0.25));
    const auto straight = hn::Sub(hn::Set(d, 1.0), drive);
    // Low-pass has no mask of its own; it is what remains when neither of these two is set.
    const auto highPassOut = hn::Ne(kindIs(kind, VoiceFilterSection::highPass12), hn::Zero(d));
    const auto bandOut = hn::Ne(kindIs(kind, VoiceFilterSection::bandPass12), hn::Zero(d));
    auto s0 = hn::Load(d, states.s0 + i);
    auto s1 = hn::Load(d, states.s1 + i);
    auto band = hn::Load(d, states.band + i);
    auto hp = hn::Load(d, states.highPass + i);
    for (int step = 0; step < controls.steps; ++step) {
        const auto input = hn::Load(d, controls.input + step * FilterLanes::LANES + i);
        // Takes s0 as the previous sub-step left it, so this must come before the update of s0
        // below.
        hp = hn::Sub(input, s0);
        const auto difference = toFloatAndBack(hn::Sub(s0, s1));
        // The shift of 0.11 makes the curve lopsided. With s0 equal to s1 and no drive, band is
        // not zero but about -0.08 (tanh(-0.11) times 0.25 times 2.9).
        const auto shaped = tanhEach(hn::Sub(hn::Mul(hn::Set(d, 1.4), difference), hn::Set(d, 0.11)));
        band = toFloatAndBack(
            hn::Add(hn::Mul(hn::Mul(shaped, shaperGain), hn::Set(d, 2.9)), hn::Mul(straight, difference)));
        // The order matters: s0 moves first and s1 then follows the new s0. Products and sums are
        // separate calls because a fused multiply-add rounds once instead of twice and would
        // change the last bits.
        s0 = flush(hn::Add(s0, hn::Mul(hn::Add(hn::Mul(band, k), hp), g)));
        s1 = flush(hn::Add(s1, hn::Mul(hn::Sub(s0, s1), g)));
        const auto wet = hn::IfThenElse(bandOut, hn::Mul(bandGain, band),
            hn::Mul(level, hn::IfThenElse(highPassOut, hp, s1)));
        hn::Store(wet, d, controls.wet + step * FilterLanes::LANES + i);
    }
    // The loop computed all lanes of the vector, also those whose slot is idle or runs another
    // filter. Masking here keeps their stored state from being overwritten.
    keep(running, s0, states.s0 + i);
    keep(running, s1, states.s1 + i);
    keep(running, band, states.band + i);
    keep(running, hp, states.highPass + i);
}

// SaturatedSvf::process24 (LP24).
void runSvf24(FilterLanes::States& states, FilterLanes::Controls& controls, size_t i, M running)
{
    const D d;
    const auto g = hn::Mul(hn::Set(d, 1.05), hn::Load(d, controls.coefficient + i));
    const auto k = hn::Load(d, controls.feedback + i);
    const auto drive = hn::Load(d, controls.drive + i);
    const auto level = hn::Sub(hn::Set(d, 1.0), hn::Mul(hn::Set(d, 0.25), drive));
    const auto straight = hn::Sub(hn::Set(d, 1.0), drive);
    const auto lowest = hn::Set(d, -1.0);
    const auto highest = hn::Set(d, 1.0);
    auto s0 = hn::Load(d, states.s0 + i);
    auto s1 = hn::Load(d, states.s1 + i);
    auto s2 = hn::Load(d, states.s2 + i);
    auto s3 = hn::Load(d, states.s3 + i);
    for (int step = 0; step < controls.steps; ++step) {
        const auto input = hn::Load(d, controls.input + step * FilterLanes::LANES + i);
        // The first stage is pulled towards the input and pushed away from s1 by half their
        // difference. It has no resonance term; the feedback k enters at s2.
        s0 = flush(hn::Add(s0, hn::Mul(hn::Add(hn::Mul(hn::Sub(s0, s1), hn::Set(d, 0.5)), hn::Sub(input, s0)), g)));
        s1 = flush(hn::Add(s1, hn::Mul(hn::Sub(s0, s1), g)));
        // SaturatedSvf::saturate, with std::clamp's order of tests.
        const auto x = hn::Sub(s2, s3);
        const auto t = tanhEach(hn::Sub(hn::Mul(hn::Set(d, 1.4), x), hn::Set(d, 0.11)));
        auto shaped = hn::Add(hn::Mul(hn::Mul(t, hn::Set(d, 2.9)), drive), hn::Mul(straight, x));
        // At full drive the shaper alone can reach nearly 2.9 either way, so it is limited to -1
        // .. 1: 1.3 becomes 1. A NaN fails both tests and stays NaN, as it does in std::clamp.
        shaped = hn::IfThenElse(hn::Lt(shaped, lowest), lowest, hn::IfThenElse(hn::Lt(highest, shaped), highest, shaped));
        s2 = flush(hn::Add(s2, hn::Mul(hn::Add(hn::Mul(hn::Mul(hn::Set(d, 0.86), shaped), k), hn::Sub(s1, s2)), g)));
        s3 = flush(hn::Add(s3, hn::Mul(hn::Sub(s2, s1), g)));
        hn::Store(hn::Mul(level, s3), d, controls.wet + step * FilterLanes::LANES + i);
    }
    keep(running, s0, states.s0 + i);
    keep(running, s1, states.s1 + i);
    keep(running, s2, states.s2 + i);
    keep(running, s3, states.s3 + i);
}

// SaturatedSvf::processLadder (the BPHP ladder), in float as it runs.
void runSvfLadder(FilterLanes::States& states, FilterLanes::Controls& controls, size_t i, V kind)
{
    const D d;
    const DF df;
    // The states of this ladder are floats, and keep needs a mask of the float tag for them. The
    // mask is therefore rebuilt from `kind` instead of being passed in as a double mask.
    const auto running = hn::Eq(hn::DemoteTo(df, kind), hn::Set(df, float(VoiceFilterSection::bandHighLadder + 1)));
    const auto drive = hn::Load(d, controls.drive + i);
    const auto level = hn::Mul(hn::Sub(hn::Set(d, 1.0), hn::Mul(hn::Set(d, 0.25), drive)), hn::Set(d, 2.1));
    // The product is formed in double and rounded to float once; rounding the coefficient first
    // could give a different f.
    const auto f = hn::DemoteTo(df, hn::Mul(hn::Set(d, 1.1 * 0.28), hn::Load(d, controls.coefficient + i)));
    const auto q = hn::Sub(hn::Set(df, 1.0f), f);
    // With f = 0.5, q is 0.5, p is 0.7 and a is 0.4. Because a = 2p - 1, a stage passes a constant
    // signal at gain 2p / (1 + a) = 1.
    const auto p = hn::Add(f, hn::Mul(hn::Mul(hn::Set(df, 0.8f), f), q));
    const auto a = hn::Sub(hn::Mul(hn::Set(df, 2.0f), p), hn::Set(df, 1.0f));
    // Raises the feedback by an amount that depends on f: at f = 0.5 it is 1 + 0.25 * (1.4 + 0.5)
    // = 1.475, and at f = 1 it is 1.
    const auto compensation = hn::Add(
        hn::Mul(hn::Mul(hn::Set(df, 0.5f), q), hn::Add(hn::Mul(hn::Mul(hn::Set(df, 5.6f), q), q), f)), hn::Set(df, 1.0f));
    const auto feedback = hn::Mul(compensation, hn::Load(df, controls.ladderFeedback + i));
    auto x1 = hn::Load(df, states.x1 + i);
    auto y1 = hn::Load(df, states.y1 + i);
    auto y2 = hn::Load(df, states.y2 + i);
    auto y3 = hn::Load(df, states.y3 + i);
    auto y4 = hn::Load(df, states.y4 + i);
    auto highPass = hn::Load(df, states.ladderHighPass + i);
    for (int step = 0; step < controls.steps; ++step) {
        const auto input = hn::DemoteTo(df, hn::Load(d, controls.input + step * FilterLanes::LANES + i));
        // Both this output and the feedback below use y4 from the previous sub-step, which gives
        // the loop its one-step delay.
        highPass = hn::Sub(input, y4);
        const auto u = hn::Sub(input, hn::Mul(feedback, y4));
        // Each stage needs its previous input and previous output, and y1 to y3 serve as both for
        // neighbouring stages. The new values wait in n1 to n4 until all four are computed;
        // writing y1 early would feed the second stage the wrong history.
        const auto n1 = flush(hn::Sub(hn::Mul(hn::Add(u, x1), p), hn::Mul(a, y1)));
        const auto n2 = flush(hn::Sub(hn::Mul(hn::Add(n1, y1), p), hn::Mul(a, y2)));
        const auto n3 = flush(hn::Sub(hn::Mul(hn::Add(n2, y2), p), hn::Mul(a, y3)));
        const auto n4 = flush(hn::Sub(hn::Mul(hn::Add(n3, y3), p), hn::Mul(a, y4)));
        y1 = n1;
        y2 = n2;
        y3 = n3;
        // The tanh keeps y4 within -1 .. 1, which bounds what the feedback can return to the
        // input.
        y4 = tanhEach(hn::Mul(hn::Set(df, 1.2f), n4));
        x1 = flush(u);
        hn::Store(hn::Mul(level, hn::PromoteTo(d, highPass)), d, controls.wet + step * FilterLanes::LANES + i);
    }
    keep(running, x1, states.x1 + i);
    keep(running, y1, states.y1 + i);
    keep(running, y2, states.y2 + i);
    keep(running, y3, states.y3 + i);
    keep(running, y4, states.y4 + i);
    keep(running, highPass, states.ladderHighPass + i);
}

// Ladder18::process (LP18), fed 0.9 x as the section feeds it.
void runLadder18(FilterLanes::States& states, FilterLanes::Controls& controls, size_t i, M running)
{
    const D d;
    const auto a = hn::Load(d, controls.coefficient + i);
    const auto k = hn::Load(d, controls.feedback + i);
    // Output gain falls as feedback rises: 10.8 at k = 0 and 7.2 at k = 10.
    const auto gain = hn::Mul(hn::Sub(hn::Set(d, 9.0), hn::Mul(hn::Set(d, 0.3), k)), hn::Set(d, 1.2));
    auto s1 = hn::Load(d, states.stage1 + i);
    auto s2 = hn::Load(d, states.stage2 + i);
    auto s3 = hn::Load(d, states.stage3 + i);
    for (int step = 0; step < controls.steps; ++step) {
        const auto input = hn::Mul(hn::Set(d, 0.9), hn::Load(d, controls.input + step * FilterLanes::LANES + i));
        // Uses s2 and s3 from the previous sub-step. The tanh calls limit the feedback to 1.1 k in
        // size, however large the stages grow.
        const auto back = hn::Mul(hn::Add(hn::Mul(hn::Set(d, 0.1), tanhEach(s2)), tanhEach(s3)), k);
        const auto u = toFloatAndBack(hn::Sub(input, back));
        // Here a is the share of the old state that is kept: with a = 0.75, s1 = 0 and u = 1 the
        // stage moves to 0.25. The stages run in order, each fed the new value of the one before.
        s1 = flush(hn::Add(hn::Mul(hn::Sub(s1, u), a), u));
        s2 = flush(hn::Add(hn::Mul(hn::Sub(s2, s1), a), s1));
        s3 = flush(hn::Add(hn::Mul(hn::Sub(s3, s2), a), s2));
        hn::Store(hn::Mul(gain, s3), d, controls.wet + step * FilterLanes::LANES + i);
    }
    keep(running, s1, states.stage1 + i);
    keep(running, s2, states.stage2 + i);
    keep(running, s3, states.stage3 + i);
}

// Ladder24::process (the LP24 ladder), operation by operation in its order.
void runLadder24(FilterLanes::States& states, FilterLanes::Controls& controls, size_t i, M running)
{
    const D d;
    const auto zero = hn::Zero(d);
    const auto one = hn::Set(d, 1.0);
    const auto square = hn::Set(d, 0.0075);
    const auto g = hn::Load(d, controls.coefficient + i);
    const auto q = hn::Load(d, controls.feedback + i);
    const auto cubic = hn::Load(d, controls.cubic + i);
    const auto drive = hn::Load(d, controls.drive + i);
    const auto drivePlusOne = hn::Add(drive, one);
    auto s1 = hn::Load(d, states.firstLow + i);
    auto v1 = hn::Load(d, states.firstBand + i);
    auto s2 = hn::Load(d, states.secondLow + i);
    auto v2 = hn::Load(d, states.secondBand + i);
    auto previous = hn::Load(d, states.previousInput + i);
    auto offset = hn::Load(d, states.offset + i);
    // Two sub-steps of one state-variable stage; the sum of their low-pass outputs.
    const auto stage = [&](V& s, V& v, V in, V damping, bool unitDamping) {
        // The input is held for both sub-steps and their outputs are added, not averaged, so a
        // stage roughly doubles a steady signal.
        auto sum = zero;
        for (int step = 0; step < 2; ++step) {
            // s moves with the old v, and h then reads the new s. Swapping these updates would
            // change the filter's response.
            s = hn::Add(s, hn::Mul(v, g));
            const auto h = hn::Sub(hn::Sub(in, s), unitDamping ? v : hn::Mul(damping, v));
            // The cubic term takes cubic * v^3 off v, which hardly matters for small v and damps
            // large swings strongly.
            v = hn::Add(v, hn::Sub(hn::Mul(h, g), hn::Mul(hn::Mul(hn::Mul(cubic, v), v), v)));
            sum = hn::Add(sum, s);
        }
        return sum;
    };
    for (int step = 0; step < controls.steps; ++step) {
        const auto x = hn::Add(hn::Load(d, controls.input + step * FilterLanes::LANES + i), offset);
        // The offset changes sign at each sub-step, so it cancels in this average of two
        // neighbours, up to rounding. The exception is the first sub-step after rerate, where
        // previous is 0 and half the offset remains as a small kick.
        const auto u = hn::Mul(hn::Add(x, previous), hn::Set(d, 0.5));
        previous = x;
        auto y = stage(s1, v1, u, q, false);
        y = hn::Add(y, hn::Mul(hn::Mul(square, y), y));
        // At drive 0 this gives y back, and y = 1 stays 1 at any drive. At drive 1, y = 3 gives 6
        // / 4 = 1.5.
        const auto driven = hn::Div(hn::Mul(y, drivePlusOne), hn::Add(hn::Mul(hn::Abs(y), drive), one));
        y = stage(s2, v2, driven, one, true);
        y = hn::Add(y, hn::Mul(hn::Mul(square, y), y));
        offset = hn::Neg(offset);
        hn::Store(flush(hn::Div(y, hn::Set(d, 3.0))), d, controls.wet + step * FilterLanes::LANES + i);
    }
    keep(running, s1, states.firstLow + i);
    keep(running, v1, states.firstBand + i);
    keep(running, s2, states.secondLow + i);
    keep(running, v2, states.secondBand + i);
    // Input history and offset must be kept together: the cancellation relies on previous holding
    // the opposite sign of offset.
    keep(running, previous, states.previousInput + i);
    keep(running, offset, states.offset + i);
}

void runFilters(FilterLanes::States& states, FilterLanes::Controls& controls)
{
    const D d;
    const auto zero = hn::Zero(d);
    for (size_t i = 0; i < size_t(FilterLanes::LANES); i += hn::Lanes(d)) {
        const auto kind = hn::Load(d, controls.kind + i);
        // A vector whose slots are all idle costs just this test.
        if (hn::AllTrue(d, hn::Eq(kind, zero)))
            continue;
        const auto is = [&](int type) { return hn::Ne(kindIs(kind, type), zero); };
        const auto svf12 = hn::Or(is(VoiceFilterSection::lowPass12),
            hn::Or(is(VoiceFilterSection::highPass12), is(VoiceFilterSection::bandPass12)));
        // A filter is run when at least one lane of the vector wants it, and then works on the
        // full vector.
        if (!hn::AllFalse(d, svf12))
            runSvf12(states, controls, i, svf12, kind);
        const auto svf24 = is(VoiceFilterSection::lowPass24);
        if (!hn::AllFalse(d, svf24))
            runSvf24(states, controls, i, svf24);
        const auto ladder = is(VoiceFilterSection::bandHighLadder);
        if (!hn::AllFalse(d, ladder))
            runSvfLadder(states, controls, i, kind);
        const auto lp18 = is(VoiceFilterSection::ladder18);
        if (!hn::AllFalse(d, lp18))
            runLadder18(states, controls, i, lp18);
        const auto lp24 = is(VoiceFilterSection::ladder24);
        if (!hn::AllFalse(d, lp24))
            runLadder24(states, controls, i, lp24);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_filter
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_filter {
// Builds the table of per-target versions that HWY_DYNAMIC_DISPATCH reads. It sits under HWY_ONCE
// because the table and the member functions below must be defined a single time, not once per
// target.
HWY_EXPORT(runFilters);
} // namespace quorin_filter

// process writes one row of LANES inputs for each sub-step, so raising the oversampling limit
// means raising MAX_STEPS with it.
static_assert(FilterLanes::MAX_STEPS >= VoiceFilterSection::MAX_OVERSAMPLING, "room for every sub-step");

void FilterLanes::clear() noexcept
{
    for (int slot = 0; slot < LANES; ++slot)
        clear(slot);
}

void FilterLanes::clear(int slot) noexcept
{
    // A slot out of range is ignored.
    if (slot < 0 || slot >= LANES)
        return;
    States& s = m_states;
    s.s0[slot] = s.s1[slot] = s.s2[slot] = s.s3[slot] = s.band[slot] = s.highPass[slot] = 0.0;
    s.x1[slot] = s.y1[slot] = s.y2[slot] = s.y3[slot] = s.y4[slot] = s.ladderHighPass[slot] = 0.0f;
    // Zeroes the ladder18 and ladder24 states too, so together with the lines above the whole slot
    // is reset.
    rerate(slot);
}

void FilterLanes::rerate(int slot) noexcept
{
    if (slot < 0 || slot >= LANES)
        return;
    // Touches only the states of ladder18 and ladder24; those of the SVF filters survive. The
    // offset goes back to its start value because its sign depends on how many sub-steps have run.
    States& s = m_states;
    s.stage1[slot] = s.stage2[slot] = s.stage3[slot] = 0.0;
    s.firstLow[slot] = s.firstBand[slot] = s.secondLow[slot] = s.secondBand[slot] = 0.0;
    s.previousInput[slot] = 0.0;
    s.offset[slot] = Ladder24::startOffset;
}

void FilterLanes::process(VoiceFilterSection* const* sections, const bool* active, int count, float* rows,
    std::ptrdiff_t stride) noexcept
{
    Controls& controls = m_controls;
    // Kinds left by the last call would make idle slots run again. The flag saves the clearing
    // when that call set none.
    if (m_kindsSet) {
        for (double& kind : controls.kind)
            kind = 0.0;
        m_kindsSet = false;
    }
    int steps = 0;
    bool any = false;
    const int slots = count < LANES ? count : LANES;
    for (int v = 0; v < slots; ++v) {
        // Tested before sections[v] is followed, so the pointer of an inactive slot is not read.
        if (!active[v])
            continue;
        VoiceFilterSection& section = *sections[v];
        if (!section.m_on)
            continue;
        const int type = section.m_type;
        if (type < VoiceFilterSection::lowPass12 || type > VoiceFilterSection::bandPass12) {
            // The flanger reads its rings slot by slot; other numbers pass the signal.
            section.processSubSteps(rows + v, stride);
            continue;
        }
        // The smoother moves one step per call, not per sub-step. setUp must follow it and come
        // before the coefficients are copied below, or the lanes would run on old ones.
        const float cutoff = section.m_cutoffSmoother.process(section.m_cutoffTarget);
        section.setUp(cutoff);
        if (type == VoiceFilterSection::ladder24) {
            const Ladder24& ladder = section.m_ladder24;
            controls.coefficient[v] = ladder.coefficient();
            controls.feedback[v] = ladder.damping();
            controls.cubic[v] = double(ladder.cubic());
            controls.drive[v] = ladder.drive();
        } else if (type == VoiceFilterSection::ladder18) {
            controls.coefficient[v] = section.m_ladder18.pole();
            controls.feedback[v] = section.m_ladder18.feedback();
        } else {
            const SaturatedSvf& svf = section.m_svf;
            controls.coefficient[v] = svf.coefficient();
            controls.feedback[v] = svf.feedback();
            controls.drive[v] = svf.drive();
            controls.ladderFeedback[v] = svf.ladderFeedback();
        }
        controls.kind[v] = double(type + 1);
        // One step count serves all slots, so the sections run together need the same
        // m_oversampling.
        steps = section.m_oversampling;
        for (int step = 0; step < steps; ++step)
            controls.input[step * LANES + v] = double(rows[step * stride + v]);
        any = true;
    }
    // The kinds are still all zero here, so m_kindsSet can stay false.
    if (!any)
        return;
    m_kindsSet = true;
    controls.steps = steps;
    HWY_DYNAMIC_DISPATCH(quorin_filter::runFilters)(m_states, controls);
    for (int v = 0; v < slots; ++v) {
        // Kind 0 covers slots that were skipped and those already finished by processSubSteps;
        // mixing the latter here would process them twice.
        if (controls.kind[v] == 0.0)
            continue;
        VoiceFilterSection& section = *sections[v];
        section.updateMix();
        for (int step = 0; step < steps; ++step) {
            // The row still holds the dry input, since the filters wrote to a separate array. With
            // gains 0.25 dry and 0.75 wet, an input of 0.4 and a filtered 0.8 give 0.7.
            float& x = rows[step * stride + v];
            x = section.m_dryGain * x + section.m_wetGain * float(controls.wet[step * LANES + v]);
        }
    }
}
#endif // HWY_ONCE

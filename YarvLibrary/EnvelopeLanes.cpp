// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// The path has to name this very file, since foreach_target.h includes whatever it says; the
// #undef above lets the definition be repeated on each pass.
#define HWY_TARGET_INCLUDE "YarvLibrary/EnvelopeLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "Frameworks/Platform/Assert.h"
#include "YarvLibrary/AdsrEnvelope.h"
#include "YarvLibrary/EnvelopeLanes.h"

#include <algorithm>
#include <cmath>

// Once, not per target.
#ifndef QUORIN_ENVELOPE_LANES
#define QUORIN_ENVELOPE_LANES
namespace quorin_envelopes {
// Bit k of a lane mask, lane by lane.
alignas(64) constexpr uint32_t kLaneBits[32] = {
    1u << 0, 1u << 1, 1u << 2, 1u << 3, 1u << 4, 1u << 5, 1u << 6, 1u << 7,
    1u << 8, 1u << 9, 1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15,
    1u << 16, 1u << 17, 1u << 18, 1u << 19, 1u << 20, 1u << 21, 1u << 22, 1u << 23,
    1u << 24, 1u << 25, 1u << 26, 1u << 27, 1u << 28, 1u << 29, 1u << 30, 1u << 31,
};

// AdsrEnvelope::tick on lane i, statement by statement: a vector with only one
// lane ticking (a voice alone) costs no more than that envelope's own tick.
inline float tickLane(EnvelopeLanes::Ticking& t, int i)
{
    // Both are references into the lane arrays, so every case edits the stored envelope directly.
    // The cases that break share the flush and the two stores after the switch. REATTACK returns
    // early instead, because its cross-fade needs lastLevel and output to stay as they were when
    // it began.
    float& level = t.level[i];
    int32_t& state = t.state[i];
    switch (state) {
    case AdsrEnvelope::ATTACK:
        level += t.attackIncrement[i];
        // The tick that reaches 1 also changes the state, so decay starts on the next tick. With
        // an increment of 0.25 a rise from 0 takes four ticks and the fourth ends in DECAY.
        if (level >= 1.0f) {
            level = 1.0f;
            state = AdsrEnvelope::DECAY;
        }
        // A repeat is counted on the first attack tick after the decay that asked for it. Clearing
        // the armed flag makes the rest of that rise count nothing.
        if (t.repeatPending[i] != 0 && t.repeatArmed[i] != 0) {
            ++t.repeatCount[i];
            t.repeatArmed[i] = 0;
        }
        break;
    case AdsrEnvelope::DECAY: {
        level = level * t.decayCoefficient[i] + t.decayAddend[i];
        const int32_t count = t.repeatCount[i];
        const int32_t mode = t.repeatMode[i];
        // Mode 1 passes while no repeat has been counted, so a note rises twice in all; mode 2
        // gives three rises, and mode 3 goes on without end. Any other mode never repeats.
        const bool pending = mode == 1 ? count < 1 : mode == 2 ? count < 2 : mode == 3;
        t.repeatPending[i] = pending ? 1 : 0;
        if (pending) {
            // The restart level lies 0.01 above the sustain, so a repeating decay normally turns
            // round before it can settle there. With a sustain of 0.5 it turns at 0.51 or below.
            if (level <= t.sustain[i] + 0.01f)
                state = AdsrEnvelope::ATTACK;
            t.repeatArmed[i] = 1;
        }
        // These tests come after the restart and override it. With a repeat pending and a sustain
        // of 0.5, a tick that lands on 0.505 goes back to ATTACK, but one that falls straight to
        // 0.499 goes to SUSTAIN. A sustain of 0 cannot hold, so that decay ends in IDLE.
        if (t.sustain[i] > 0.0f && level <= t.sustain[i]) {
            state = AdsrEnvelope::SUSTAIN;
        } else if (level <= 0.0001f) {
            state = AdsrEnvelope::IDLE;
            level = 0.0f;
        }
        break;
    }
    case AdsrEnvelope::SUSTAIN:
        level = t.sustain[i];
        break;
    case AdsrEnvelope::RELEASE:
        level = level * t.releaseCoefficient[i] + t.releaseAddend[i];
        if (level <= 0.0001f) {
            state = AdsrEnvelope::IDLE;
            level = 0.0f;
        }
        break;
    case AdsrEnvelope::REATTACK: {
        const float increment = t.attackIncrement[i];
        level += increment;
        // The number of ticks the cross-fade lasts: those the attack needs for 98 % of the way
        // from lastLevel to 1. From 0.5 with an increment of 0.01 that is 49 ticks, and the target
        // below is 0.99 times the gain. The floor of 0.0001 keeps the divisions finite; with an
        // increment of 0 the fade is over after one tick.
        const float steps = increment > 0.0f ? std::max((1.0f - t.lastLevel[i]) * 0.98f / increment, 0.0001f)
                                             : 0.0001f;
        const float target = (increment * steps + t.lastLevel[i]) * t.velocityGain[i];
        // The old output is frozen during the fade, so the first value equals it and the envelope
        // moves on without a jump, even if the new note has another gain. Meanwhile level climbs
        // by itself, ready for ATTACK to take over.
        float value = target * t.crossFade[i] + (1.0f - t.crossFade[i]) * t.output[i];
        if (value < 0.0001f)
            value = 0.0001f;
        t.crossFade[i] += 1.0f / steps;
        if (t.crossFade[i] > 1.0f)
            state = AdsrEnvelope::ATTACK;
        return value;
    }
    default:
        level = 0.0f;
        break;
    }
    // This catches negative levels too, which a release can reach because its curve aims slightly
    // below 0.
    if (level < 1e-29f)
        level = 0.0f;
    t.lastLevel[i] = level;
    t.output[i] = level * t.velocityGain[i];
    return t.output[i];
}

// The three-step form on lane i, as the engine's envelopes take it.
inline float tickLaneThrice(EnvelopeLanes::Ticking& t, int i)
{
    // An early return also leaves out the ticks that follow it. A first value below 0 costs the
    // envelope one tick and a second value above 1 costs it two, so the stored state then advances
    // by less than three. The vector form has to skip the same ticks to stay in step with this
    // one.
    const float first = tickLane(t, i);
    if (first < 0.0f)
        return 0.0f;
    const float second = tickLane(t, i);
    if (second > 1.0f)
        return 1.0f;
    return tickLane(t, i);
}
} // namespace quorin_envelopes
#endif

// Everything from here to HWY_AFTER_NAMESPACE is built for one instruction set at a time, in a
// namespace named after it. Code outside reaches it through the dispatch table near the end.
HWY_BEFORE_NAMESPACE();
namespace quorin_envelopes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<float>;
using DI = hn::RebindToSigned<D>;
using DU = hn::RebindToUnsigned<D>;
using V = hn::Vec<D>;
using VI = hn::Vec<DI>;
using M = hn::Mask<D>;

// One vector of lanes held in registers across its ticks.
struct Moving {
    // Working copies of what a tick may change. tickLanes() loads them from the Ticking arrays and
    // has to store every one of them back; a field added here needs both steps.
    V level, output, lastLevel, crossFade;
    VI state, pending, armed, count;
};

struct Settings {
    // What a tick reads but never changes, so none of it is stored back.
    V increment, gain, sustain, decayCoefficient, decayAddend, releaseCoefficient, releaseAddend;
    VI mode;
};

HWY_INLINE M isState(const Moving& m, M run, int state)
{
    const D d;
    const DI di;
    // Integer compares give integer masks, while the lane selection is a float mask, hence the
    // rebinding. Lanes outside `run` come out false whatever their state, which keeps the blends
    // that use this mask away from them.
    return hn::And(run, hn::RebindMask(d, hn::Eq(m.state, hn::Set(di, state))));
}

HWY_INLINE VI blendInt(M mask, VI yes, VI no)
{
    const DI di;
    return hn::IfThenElse(hn::RebindMask(di, mask), yes, no);
}

// std::max(a, b) as the scalar code has it: a unless a < b (a NaN stays).
HWY_INLINE V scalarMax(V a, V b) { return hn::IfThenElse(hn::Lt(a, b), b, a); }

// Where a decay's repeat test passes: mode 1 repeats once, 2 twice, 3 always.
HWY_INLINE M repeatsNow(const Moving& m, const Settings& s)
{
    const D d;
    const DI di;
    const auto modeIs = [&](int mode) { return hn::Eq(s.mode, hn::Set(di, mode)); };
    return hn::RebindMask(d,
        hn::Or(hn::Or(hn::And(modeIs(1), hn::Lt(m.count, hn::Set(di, 1))), hn::And(modeIs(2), hn::Lt(m.count, hn::Set(di, 2)))),
            modeIs(3)));
}

// AdsrEnvelope::tick on the lanes of `run`: each case that some lane is in
// computed and blended into that lane; the other lanes keep their registers.
// kState -1 takes lanes in any state; a state leaves out every other case,
// for a run whose lanes are all in that state.
template <int kState>
HWY_INLINE V tickOnce(Moving& m, const Settings& s, M run)
{
    constexpr bool anyState = kState < 0;
    const D d;
    const DI di;
    const V one = hn::Set(d, 1.0f);
    const V lowest = hn::Set(d, 0.0001f);
    const VI oneInt = hn::Set(di, 1);
    // With a fixed state the whole run is taken without looking at the states, so the caller must
    // have checked that every lane in it is in that state.
    const auto lanesIn = [&](int state) { return anyState ? isState(m, run, state) : run; };
    const auto some = [&](M mask) { return !anyState || !hn::AllFalse(d, mask); };
    // All cases read m.level and m.state, which stay as they were until every case is done, and
    // write to these copies. Otherwise a lane that rises to 1 in the attack case would also be
    // picked up by the decay case below and advance twice in one tick.
    V level = m.level;
    VI state = m.state;
    if constexpr (anyState) {
        // Idle (or anything else) holds 0.
        const M known = hn::Or(hn::Or(isState(m, run, AdsrEnvelope::ATTACK), isState(m, run, AdsrEnvelope::DECAY)),
            hn::Or(hn::Or(isState(m, run, AdsrEnvelope::SUSTAIN), isState(m, run, AdsrEnvelope::RELEASE)),
                isState(m, run, AdsrEnvelope::REATTACK)));
        level = hn::IfThenZeroElse(hn::AndNot(known, run), level);
    } else if constexpr (kState == AdsrEnvelope::IDLE) {
        level = hn::IfThenZeroElse(run, level);
    }

    if constexpr (anyState || kState == AdsrEnvelope::ATTACK) {
        const M attack = lanesIn(AdsrEnvelope::ATTACK);
        if (some(attack)) {
            const V risen = hn::Add(m.level, s.increment);
            const M full = hn::Ge(risen, one);
            level = hn::IfThenElse(attack, hn::IfThenElse(full, one, risen), level);
            state = blendInt(attack,
                blendInt(full, hn::Set(di, AdsrEnvelope::DECAY), hn::Set(di, AdsrEnvelope::ATTACK)), state);
            const M counts = hn::And(attack,
                hn::RebindMask(d, hn::And(hn::Ne(m.pending, hn::Zero(di)), hn::Ne(m.armed, hn::Zero(di)))));
            m.count = blendInt(counts, hn::Add(m.count, oneInt), m.count);
            m.armed = blendInt(counts, hn::Zero(di), m.armed);
        }
    }

    // Decay, with the repeat test of its mode.
    if constexpr (anyState || kState == AdsrEnvelope::DECAY) {
        const M decay = lanesIn(AdsrEnvelope::DECAY);
        if (some(decay)) {
            const V decayed = hn::Add(hn::Mul(m.level, s.decayCoefficient), s.decayAddend);
            const M repeats = repeatsNow(m, s);
            const M restarts = hn::And(repeats, hn::Le(decayed, hn::Add(s.sustain, hn::Set(d, 0.01f))));
            const M sustains = hn::And(hn::Gt(s.sustain, hn::Zero(d)), hn::Le(decayed, s.sustain));
            // The nesting below gives the scalar code's priority: sustain beats the end, and the
            // end beats a restart. A lane at 0.499 with a sustain of 0.5 goes to SUSTAIN even when
            // its repeat test passes.
            const M ends = hn::AndNot(sustains, hn::Le(decayed, lowest));
            const VI decayState = blendInt(sustains, hn::Set(di, AdsrEnvelope::SUSTAIN),
                blendInt(ends, hn::Set(di, AdsrEnvelope::IDLE),
                    blendInt(restarts, hn::Set(di, AdsrEnvelope::ATTACK), hn::Set(di, AdsrEnvelope::DECAY))));
            level = hn::IfThenElse(decay, hn::IfThenZeroElse(ends, decayed), level);
            state = blendInt(decay, decayState, state);
            // Decay sets the armed flag but does not clear it; that is left to the attack that
            // counts the repeat. The pending flag is worked out afresh on every decay tick.
            m.armed = blendInt(hn::And(decay, repeats), oneInt, m.armed);
            m.pending = blendInt(decay, blendInt(repeats, oneInt, hn::Zero(di)), m.pending);
        }
    }

    if constexpr (anyState || kState == AdsrEnvelope::SUSTAIN)
        level = hn::IfThenElse(lanesIn(AdsrEnvelope::SUSTAIN), s.sustain, level);

    if constexpr (anyState || kState == AdsrEnvelope::RELEASE) {
        const M release = lanesIn(AdsrEnvelope::RELEASE);
        if (some(release)) {
            const V released = hn::Add(hn::Mul(m.level, s.releaseCoefficient), s.releaseAddend);
            const M ends = hn::Le(released, lowest);
            level = hn::IfThenElse(release, hn::IfThenZeroElse(ends, released), level);
            state = blendInt(hn::And(release, ends), hn::Set(di, AdsrEnvelope::IDLE), state);
        }
    }

    // The re-attack gives its cross-fade and keeps its last level and output.
    M regular = run;
    V fadeValue = hn::Zero(d);
    if constexpr (anyState) {
        const M reattack = isState(m, run, AdsrEnvelope::REATTACK);
        if (!hn::AllFalse(d, reattack)) {
            const V shortest = hn::Set(d, 0.0001f);
            // Lanes with an increment of 0 divide by zero here, which does no harm: the next line
            // picks the shortest fade for them and drops the quotient.
            const V rest = hn::Div(hn::Mul(hn::Sub(one, m.lastLevel), hn::Set(d, 0.98f)), s.increment);
            const V steps = hn::IfThenElse(hn::Gt(s.increment, hn::Zero(d)), scalarMax(rest, shortest), shortest);
            const V target = hn::Mul(hn::Add(hn::Mul(s.increment, steps), m.lastLevel), s.gain);
            fadeValue = hn::Add(hn::Mul(target, m.crossFade), hn::Mul(hn::Sub(one, m.crossFade), m.output));
            fadeValue = hn::IfThenElse(hn::Lt(fadeValue, shortest), shortest, fadeValue);
            const V faded = hn::Add(m.crossFade, hn::Div(one, steps));
            level = hn::IfThenElse(reattack, hn::Add(m.level, s.increment), level);
            state = blendInt(hn::And(reattack, hn::Gt(faded, one)), hn::Set(di, AdsrEnvelope::ATTACK), state);
            m.crossFade = hn::IfThenElse(reattack, faded, m.crossFade);
            // Re-attacking lanes leave the regular set, so the closing stores skip their lastLevel
            // and output and their level is kept without the flush.
            regular = hn::AndNot(reattack, run);
        }
    }
    m.state = state;

    // The flush, the level kept for a re-attack and the output.
    const V flushed = hn::IfThenZeroElse(hn::Lt(level, hn::Set(d, 1e-29f)), level);
    // For a lane outside `run`, level still holds the value it came with, since each blend above
    // was limited to the run. That is what lets the caller store whole vectors back.
    m.level = hn::IfThenElse(regular, flushed, level);
    m.lastLevel = hn::IfThenElse(regular, flushed, m.lastLevel);
    m.output = hn::IfThenElse(regular, hn::Mul(flushed, s.gain), m.output);
    // Lanes outside `run` get a meaningless value here, so callers have to mask the result.
    return hn::IfThenElse(regular, m.output, fadeValue);
}

// One tick of `run`, by the shorter code of one state where all its lanes
// are in the state of `lane` (most of the time they are).
HWY_INLINE V tick(Moving& m, const Settings& s, M run, int32_t stateOfLane)
{
    const D d;
    const DI di;
    // The state passed in is a guess that this test confirms, so a wrong guess costs speed and not
    // correctness. An empty run passes too and changes nothing. REATTACK has no short form and
    // falls through to the general one.
    const M same = hn::RebindMask(d, hn::Eq(m.state, hn::Set(di, stateOfLane)));
    if (hn::AllFalse(d, hn::AndNot(same, run))) {
        switch (stateOfLane) {
        case AdsrEnvelope::ATTACK: return tickOnce<AdsrEnvelope::ATTACK>(m, s, run);
        case AdsrEnvelope::DECAY: return tickOnce<AdsrEnvelope::DECAY>(m, s, run);
        case AdsrEnvelope::SUSTAIN: return tickOnce<AdsrEnvelope::SUSTAIN>(m, s, run);
        case AdsrEnvelope::RELEASE: return tickOnce<AdsrEnvelope::RELEASE>(m, s, run);
        case AdsrEnvelope::IDLE: return tickOnce<AdsrEnvelope::IDLE>(m, s, run);
        default: break;
        }
    }
    return tickOnce<-1>(m, s, run);
}

// The level one tick of kState gives, before its flush; `leaves` gains the
// lanes that this tick would move to another state.
template <int kState>
HWY_INLINE V nextLevel(const Moving& m, const Settings& s, V level, M run, M& leaves)
{
    const D d;
    const V lowest = hn::Set(d, 0.0001f);
    if constexpr (kState == AdsrEnvelope::ATTACK) {
        const V risen = hn::Add(level, s.increment);
        // The rise is returned without its limit of 1, because a lane that gets there is marked as
        // leaving and the caller then discards the result.
        leaves = hn::Or(leaves, hn::And(run, hn::Ge(risen, hn::Set(d, 1.0f))));
        return risen;
    } else if constexpr (kState == AdsrEnvelope::DECAY) {
        const V decayed = hn::Add(hn::Mul(level, s.decayCoefficient), s.decayAddend);
        const M repeats = repeatsNow(m, s);
        const M restarts = hn::And(repeats, hn::Le(decayed, hn::Add(s.sustain, hn::Set(d, 0.01f))));
        const M sustains = hn::And(hn::Gt(s.sustain, hn::Zero(d)), hn::Le(decayed, s.sustain));
        leaves = hn::Or(leaves, hn::And(run, hn::Or(hn::Or(restarts, sustains), hn::Le(decayed, lowest))));
        return decayed;
    } else {
        const V released = hn::Add(hn::Mul(level, s.releaseCoefficient), s.releaseAddend);
        leaves = hn::Or(leaves, hn::And(run, hn::Le(released, lowest)));
        return released;
    }
}

// Three ticks of lanes that all stay in kState through the first two (the
// usual case): the first two need only their levels, the third is a whole
// tick. False, with nothing changed, where a lane would leave the state or
// a value would be cut short.
template <int kState>
HWY_INLINE bool tickThriceSteady(Moving& m, const Settings& s, M run, V& value)
{
    const D d;
    const V tiny = hn::Set(d, 1e-29f);
    // Comparing 0 < 0 is false in every lane, which gives an empty mask to collect into.
    M leaves = hn::Lt(hn::Zero(d), hn::Zero(d));
    const V first = nextLevel<kState>(m, s, m.level, run, leaves);
    const V firstLevel = hn::IfThenZeroElse(hn::Lt(first, tiny), first);
    const V second = nextLevel<kState>(m, s, firstLevel, run, leaves);
    const V secondLevel = hn::IfThenZeroElse(hn::Lt(second, tiny), second);
    const V firstValue = hn::Mul(firstLevel, s.gain);
    const V secondValue = hn::Mul(secondLevel, s.gain);
    // These are the two cases where the three-step form stops early. They need fewer than three
    // ticks, so such a vector is left to the tick-by-tick path. Nothing in m may be written before
    // this test, as that path starts again from the same registers.
    const M cut = hn::Or(hn::Lt(firstValue, hn::Zero(d)), hn::Gt(secondValue, hn::Set(d, 1.0f)));
    if (!hn::AllFalse(d, hn::Or(leaves, hn::And(run, cut))))
        return false;
    if constexpr (kState == AdsrEnvelope::ATTACK) {
        // The first tick counts a pending repeat; the second finds it counted.
        const DI di;
        const M counts = hn::And(run,
            hn::RebindMask(d, hn::And(hn::Ne(m.pending, hn::Zero(di)), hn::Ne(m.armed, hn::Zero(di)))));
        m.count = blendInt(counts, hn::Add(m.count, hn::Set(di, 1)), m.count);
        m.armed = blendInt(counts, hn::Zero(di), m.armed);
    }
    // A decay's repeat flags come out of every tick alike: the third sets them.
    m.level = hn::IfThenElse(run, secondLevel, m.level);
    // The first two ticks' lastLevel and output were never stored, and need not be: in these three
    // states a whole tick overwrites both. The third tick may also change the state, which is why
    // it has to be a complete one.
    value = tickOnce<kState>(m, s, run);
    return true;
}

// The three-step form's value from its three ticks' values.
HWY_INLINE V threeStepValue(V first, V second, V third)
{
    const D d;
    const V one = hn::Set(d, 1.0f);
    // The test on the first value is outermost, because a negative first step ends the scalar form
    // before its second step is looked at.
    return hn::IfThenZeroElse(hn::Lt(first, hn::Zero(d)), hn::IfThenElse(hn::Gt(second, one), one, third));
}

// Lanes are counted from `first`, but the bits of `active` and the entries of `values` start at 0:
// with first = 8, bit 3 stands for lane 11 and its result goes to values[3]. Lanes that are not
// active keep their envelope and get a value of 0.
void tickLanes(EnvelopeLanes::Ticking& t, int first, int count, uint32_t active, float* values, bool thrice)
{
    const D d;
    const DI di;
    const DU du;
    const V zero = hn::Zero(d);
    const V one = hn::Set(d, 1.0f);
    const int width = int(hn::Lanes(d));
    for (int k = 0; k < count; k += width) {
        // Takes this vector's share of the mask. With four lanes, active = 0x30 gives 0 at k = 0
        // and 3 at k = 4. A full 32-lane vector needs its own case, since shifting a 32-bit value
        // by 32 is undefined.
        const uint32_t bits = (active >> k) & (width < 32 ? (1u << width) - 1u : ~0u);
        if (bits == 0) {
            hn::StoreU(zero, d, values + k);
            continue;
        }
        // Clearing the lowest set bit leaves 0 when there was just one, so a lone lane takes the
        // scalar code.
        if ((bits & (bits - 1)) == 0) {
            const int lane = __builtin_ctz(bits);
            hn::StoreU(zero, d, values + k);
            values[k + lane] = thrice ? tickLaneThrice(t, first + k + lane) : tickLane(t, first + k + lane);
            continue;
        }
        // Spreads the bits over the lanes: 5 switches on lanes 0 and 2.
        const M on = hn::RebindMask(d, hn::Ne(hn::And(hn::Set(du, bits), hn::Load(du, kLaneBits)), hn::Zero(du)));
        // One lane that ticks, whose state picks the code.
        const int lane = __builtin_ctz(bits);
        const int i = first + k;
        const VI state = hn::Load(di, t.state + i);
        const M sustaining = hn::RebindMask(d, hn::Eq(state, hn::Set(di, AdsrEnvelope::SUSTAIN)));
        const M idle = hn::RebindMask(d, hn::Eq(state, hn::Set(di, AdsrEnvelope::IDLE)));
        // Sustaining and idle lanes may be mixed here. Neither state ends by itself, so the state,
        // repeat flags and cross-fade need no store.
        if (hn::AllFalse(d, hn::AndNot(hn::Or(sustaining, idle), on))) {
            // Every lane holds: one tick sets its level to the sustain (0
            // when idle), and the later steps would give the same again.
            const V old = hn::Load(d, t.level + i);
            const V level = hn::IfThenElse(hn::And(on, sustaining), hn::Load(d, t.sustain + i),
                hn::IfThenZeroElse(hn::And(on, idle), old));
            const V flushed = hn::IfThenZeroElse(hn::Lt(level, hn::Set(d, 1e-29f)), level);
            const V output = hn::Mul(flushed, hn::Load(d, t.velocityGain + i));
            hn::Store(hn::IfThenElse(on, flushed, old), d, t.level + i);
            hn::Store(hn::IfThenElse(on, flushed, hn::Load(d, t.lastLevel + i)), d, t.lastLevel + i);
            hn::Store(hn::IfThenElse(on, output, hn::Load(d, t.output + i)), d, t.output + i);
            // The three steps would be equal, but the limits of the three-step form still apply:
            // an output of 1.2 becomes 1.
            const V value = thrice ? threeStepValue(output, output, output) : output;
            hn::StoreU(hn::IfThenElseZero(on, value), d, values + k);
            continue;
        }
        Moving m { hn::Load(d, t.level + i), hn::Load(d, t.output + i), hn::Load(d, t.lastLevel + i),
            hn::Load(d, t.crossFade + i), state, hn::Load(di, t.repeatPending + i),
            hn::Load(di, t.repeatArmed + i), hn::Load(di, t.repeatCount + i) };
        const Settings s { hn::Load(d, t.attackIncrement + i), hn::Load(d, t.velocityGain + i),
            hn::Load(d, t.sustain + i), hn::Load(d, t.decayCoefficient + i),
            hn::Load(d, t.decayAddend + i), hn::Load(d, t.releaseCoefficient + i),
            hn::Load(d, t.releaseAddend + i), hn::Load(di, t.repeatMode + i) };
        // Lanes all in one moving state mostly stay in it for the first two
        // of three ticks.
        const int32_t laneState = t.state[i + lane];
        const bool uniform = hn::AllFalse(
            d, hn::AndNot(hn::RebindMask(d, hn::Eq(m.state, hn::Set(di, laneState))), on));
        V value;
        bool done = false;
        if (thrice && uniform) {
            switch (laneState) {
            case AdsrEnvelope::ATTACK: done = tickThriceSteady<AdsrEnvelope::ATTACK>(m, s, on, value); break;
            case AdsrEnvelope::DECAY: done = tickThriceSteady<AdsrEnvelope::DECAY>(m, s, on, value); break;
            case AdsrEnvelope::RELEASE: done = tickThriceSteady<AdsrEnvelope::RELEASE>(m, s, on, value); break;
            default: break;
            }
        }
        if (!done)
            value = tick(m, s, on, laneState);
        if (thrice && !done) {
            const V firstValue = value;
            // Lanes whose first value is negative are finished, as in tickLaneThrice(), and must
            // not advance again. The states are read anew for each further tick because the one
            // before may have changed them.
            const M second = hn::AndNot(hn::Lt(firstValue, zero), on);
            const V secondValue = tick(m, s, second, hn::ExtractLane(m.state, size_t(lane)));
            const V third
                = tick(m, s, hn::AndNot(hn::Gt(secondValue, one), second), hn::ExtractLane(m.state, size_t(lane)));
            value = threeStepValue(firstValue, secondValue, third);
        }
        // Whole vectors are written, including the lanes that did not tick, which get back the
        // values loaded above.
        hn::Store(m.level, d, t.level + i);
        hn::Store(m.output, d, t.output + i);
        hn::Store(m.lastLevel, d, t.lastLevel + i);
        hn::Store(m.crossFade, d, t.crossFade + i);
        hn::Store(m.state, di, t.state + i);
        hn::Store(m.pending, di, t.repeatPending + i);
        hn::Store(m.armed, di, t.repeatArmed + i);
        hn::Store(m.count, di, t.repeatCount + i);
        hn::StoreU(hn::IfThenElseZero(on, value), d, values + k);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_envelopes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_envelopes {
// Builds the table of the per-target versions of tickLanes(). This part sits under HWY_ONCE so
// that the table and the class methods are defined a single time.
HWY_EXPORT(tickLanes);

void dispatchTick(EnvelopeLanes::Ticking& t, int first, int count, uint32_t active, float* values, bool thrice)
{
    HWY_DYNAMIC_DISPATCH(tickLanes)(t, first, count, active, values, thrice);
}

} // namespace quorin_envelopes

EnvelopeLanes::EnvelopeLanes() noexcept
{
    // A fresh AdsrEnvelope's values.
    for (int k = 0; k < capacity; ++k) {
        m_attackSeconds[k] = 0.001f;
        m_decaySeconds[k] = 0.0f;
        m_tick.sustain[k] = 1.0f;
        m_releaseSeconds[k] = 0.001f;
        // The literal coefficients here are not those of the times above: 0.001 s at 44100 Hz
        // would give an increment of 1 / 44.1, about 0.0227. They last until updateCoefficients()
        // first runs, at the latest in noteOn().
        m_tick.attackIncrement[k] = 0.01f;
        m_tick.velocityGain[k] = 1.27f;
        m_tick.level[k] = m_tick.output[k] = m_tick.lastLevel[k] = m_tick.crossFade[k] = 0.0f;
        m_tick.repeatPending[k] = m_tick.repeatArmed[k] = 0;
        m_tick.repeatMode[k] = m_tick.repeatCount[k] = 0;
        m_tick.state[k] = AdsrEnvelope::IDLE;
        m_velocitySensitivity[k] = 1.0f;
        m_sampleRate[k] = 44100.0f;
        m_reattackOnRetrigger[k] = false;
        m_tick.decayCoefficient[k] = 0.987f;
        m_tick.decayAddend[k] = 0.0f;
        m_tick.releaseCoefficient[k] = 0.987f;
        m_tick.releaseAddend[k] = 0.0f;
        m_hold[k] = m_gate[k] = false;
    }
}

void EnvelopeLanes::prepare(int lane, double sampleRate) noexcept
{
    m_sampleRate[lane] = float(sampleRate);
    updateCoefficients(lane);
}

void EnvelopeLanes::setAttack(int lane, float seconds) noexcept
{
    m_attackSeconds[lane] = seconds;
    updateCoefficients(lane);
}

void EnvelopeLanes::setDecay(int lane, float seconds) noexcept
{
    m_decaySeconds[lane] = seconds;
    updateCoefficients(lane);
}

void EnvelopeLanes::setSustain(int lane, float level) noexcept
{
    // A sustain below 0.001 counts as none, so the decay runs out into IDLE and does not hold an
    // almost silent level.
    m_tick.sustain[lane] = level < 0.001f ? 0.0f : level;
    updateCoefficients(lane);
}

void EnvelopeLanes::setRelease(int lane, float seconds) noexcept
{
    m_releaseSeconds[lane] = seconds;
    updateCoefficients(lane);
}

void EnvelopeLanes::setVelocitySensitivity(int lane, float x) noexcept
{
    // Maps 0..1 to 0.001..0.999, so velocity always has a little influence and never the whole.
    m_velocitySensitivity[lane] = x * 0.998f + 0.001f;
}

void EnvelopeLanes::setRepeat(int lane, bool on, int mode) noexcept
{
    m_tick.repeatPending[lane] = 0;
    m_tick.repeatMode[lane] = on ? mode : 0;
}

void EnvelopeLanes::setHold(int lane, bool on) noexcept
{
    m_hold[lane] = on;
    // With the note already released, the hold was all that kept the envelope up, so letting go of
    // it starts the release. While the gate is on, noteOff() will do that later.
    if (!m_gate[lane] && !on)
        m_tick.state[lane] = m_tick.level[lane] <= 0.0f ? AdsrEnvelope::IDLE : AdsrEnvelope::RELEASE;
}

void EnvelopeLanes::updateCoefficients(int lane) noexcept
{
    const double rate = m_sampleRate[lane];
    const float sustain = m_tick.sustain[lane];
    // The increment covers what is left from the present level to 1 in the whole attack time: from
    // 0.5 over 50 samples it is 0.01. A change of sustain or of a time during an attack therefore
    // spreads the remaining rise over the full time again. The floor keeps an attack of 0 from
    // dividing by zero.
    m_tick.attackIncrement[lane]
        = (1.0f - m_tick.level[lane]) / std::max(float(double(m_attackSeconds[lane]) * rate), 1e-4f);
    m_tick.decayCoefficient[lane] = AdsrEnvelope::elevenfoldCoefficient(m_decaySeconds[lane], rate);
    // The addend sets where the curve settles, here 0.0001 below the sustain. Aiming exactly at
    // the sustain would approach it without surely passing the test that ends the decay. The
    // release below aims at -0.0001 for the same reason, so that it crosses its end level of
    // 0.0001.
    m_tick.decayAddend[lane] = (sustain - 0.0001f) * (1.0f - m_tick.decayCoefficient[lane]);
    m_tick.releaseCoefficient[lane] = AdsrEnvelope::elevenfoldCoefficient(m_releaseSeconds[lane], rate);
    m_tick.releaseAddend[lane] = -0.0001f * (1.0f - m_tick.releaseCoefficient[lane]);
}

void EnvelopeLanes::noteOn(int lane, int velocity) noexcept
{
    // Neither branch resets the level, so a new note rises from wherever the last one was. The
    // re-attack fades from the stored output, starting with none of the new note.
    if (m_reattackOnRetrigger[lane] && m_tick.state[lane] == AdsrEnvelope::RELEASE) {
        m_tick.state[lane] = AdsrEnvelope::REATTACK;
        m_tick.crossFade[lane] = 0.0f;
    } else {
        m_tick.state[lane] = AdsrEnvelope::ATTACK;
    }
    const float v = float(velocity) * 0.007874016f;
    const float sensitivity = m_velocitySensitivity[lane];
    // Blends between squared velocity and a constant 1. Velocity 100 squares to 0.62, which a
    // sensitivity of 0.999 leaves at about 0.62 and one of 0.001 lifts to almost 1.
    float gain = v * v * sensitivity + (1.0f - sensitivity);
    if (gain < 0.001f)
        gain = 0.0f;
    else if (gain > 1.0f)
        gain = 1.0f;
    m_tick.velocityGain[lane] = gain;
    // This has to come before the first tick of the note, as the attack increment depends on the
    // level at this moment.
    updateCoefficients(lane);
    m_tick.repeatCount[lane] = 0;
    m_gate[lane] = true;
}

void EnvelopeLanes::noteOff(int lane) noexcept
{
    // Under hold the gate closes but the envelope carries on, and setHold() starts the release
    // later. The exception is a level below 0.001, which goes straight to IDLE.
    if (!m_hold[lane] && m_gate[lane]) {
        m_gate[lane] = false;
        m_tick.state[lane] = m_tick.level[lane] <= 0.0f ? AdsrEnvelope::IDLE : AdsrEnvelope::RELEASE;
    } else {
        if (m_tick.level[lane] < 0.001f)
            m_tick.state[lane] = AdsrEnvelope::IDLE;
        m_gate[lane] = false;
    }
}

void EnvelopeLanes::reset(int lane) noexcept
{
    m_tick.state[lane] = AdsrEnvelope::IDLE;
    m_tick.level[lane] = m_tick.output[lane] = m_tick.lastLevel[lane] = m_tick.crossFade[lane] = 0.0f;
    m_tick.repeatCount[lane] = 0;
    m_hold[lane] = m_gate[lane] = false;
}

void EnvelopeLanes::run(int first, int count, uint32_t active, float* values, bool thrice) noexcept
{
    // A negative `first` turns into a huge unsigned number and fails the same test as one that is
    // too large. The limit of 32 comes from the bits in `active`, and the multiples of vectorLanes
    // keep the aligned loads on vector boundaries.
    QUORIN_ASSERT(uint32_t(first) <= uint32_t(capacity - count) && uint32_t(count) <= 32u
        && (first | count) % vectorLanes == 0);
    quorin_envelopes::dispatchTick(m_tick, first, count, active, values, thrice);
}

void EnvelopeLanes::tick(int first, int count, uint32_t active, float* values) noexcept
{
    run(first, count, active, values, false);
}

void EnvelopeLanes::tickThrice(int first, int count, uint32_t active, float* values) noexcept
{
    run(first, count, active, values, true);
}
#endif // HWY_ONCE

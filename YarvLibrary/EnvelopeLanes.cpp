// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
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
struct TickLanes {
    float* level;
    float* output;
    float* lastLevel;
    float* crossFade;
    const float* attackIncrement;
    const float* velocityGain;
    const float* sustain;
    const float* decayCoefficient;
    const float* decayAddend;
    const float* releaseCoefficient;
    const float* releaseAddend;
    int32_t* state;
    int32_t* repeatPending;
    int32_t* repeatArmed;
    const int32_t* repeatMode;
    int32_t* repeatCount;
};

// Bit k of a lane mask, lane by lane.
alignas(64) constexpr uint32_t kLaneBits[32] = {
    1u << 0, 1u << 1, 1u << 2, 1u << 3, 1u << 4, 1u << 5, 1u << 6, 1u << 7,
    1u << 8, 1u << 9, 1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15,
    1u << 16, 1u << 17, 1u << 18, 1u << 19, 1u << 20, 1u << 21, 1u << 22, 1u << 23,
    1u << 24, 1u << 25, 1u << 26, 1u << 27, 1u << 28, 1u << 29, 1u << 30, 1u << 31,
};
} // namespace quorin_envelopes
#endif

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
    V level, output, lastLevel, crossFade;
    VI state, pending, armed, count;
};

struct Settings {
    V increment, gain, sustain, decayCoefficient, decayAddend, releaseCoefficient, releaseAddend;
    VI mode;
};

HWY_INLINE M isState(const Moving& m, M run, int state)
{
    const D d;
    const DI di;
    return hn::And(run, hn::RebindMask(d, hn::Eq(m.state, hn::Set(di, state))));
}

HWY_INLINE VI blendInt(M mask, VI yes, VI no)
{
    const DI di;
    return hn::IfThenElse(hn::RebindMask(di, mask), yes, no);
}

// std::max(a, b) as the scalar code has it: a unless a < b (a NaN stays).
HWY_INLINE V scalarMax(V a, V b) { return hn::IfThenElse(hn::Lt(a, b), b, a); }

// AdsrEnvelope::tick on the lanes of `run`, every case computed and the
// lane's own blended in; the other lanes keep their registers.
HWY_INLINE V tickOnce(Moving& m, const Settings& s, M run)
{
    const D d;
    const DI di;
    const V one = hn::Set(d, 1.0f);
    const V lowest = hn::Set(d, 0.0001f);
    const VI oneInt = hn::Set(di, 1);
    const M attack = isState(m, run, AdsrEnvelope::ATTACK);
    const M decay = isState(m, run, AdsrEnvelope::DECAY);
    const M sustain = isState(m, run, AdsrEnvelope::SUSTAIN);
    const M release = isState(m, run, AdsrEnvelope::RELEASE);
    const M reattack = isState(m, run, AdsrEnvelope::REATTACK);
    const M regular = hn::AndNot(reattack, run);

    // Attack (and the re-attack's rise).
    const V risen = hn::Add(m.level, s.increment);
    const M full = hn::Ge(risen, one);
    const V attackLevel = hn::IfThenElse(full, one, risen);
    const VI attackState = blendInt(full, hn::Set(di, AdsrEnvelope::DECAY), hn::Set(di, AdsrEnvelope::ATTACK));
    const M counts = hn::And(attack,
        hn::RebindMask(d, hn::And(hn::Ne(m.pending, hn::Zero(di)), hn::Ne(m.armed, hn::Zero(di)))));

    // Decay, with the repeat test of its mode.
    const V decayed = hn::Add(hn::Mul(m.level, s.decayCoefficient), s.decayAddend);
    const auto modeIs = [&](int mode) { return hn::Eq(s.mode, hn::Set(di, mode)); };
    const M repeats = hn::RebindMask(d,
        hn::Or(hn::Or(hn::And(modeIs(1), hn::Lt(m.count, oneInt)), hn::And(modeIs(2), hn::Lt(m.count, hn::Set(di, 2)))),
            modeIs(3)));
    const M restarts = hn::And(repeats, hn::Le(decayed, hn::Add(s.sustain, hn::Set(d, 0.01f))));
    const M sustains = hn::And(hn::Gt(s.sustain, hn::Zero(d)), hn::Le(decayed, s.sustain));
    const M decayEnds = hn::AndNot(sustains, hn::Le(decayed, lowest));
    const VI decayState = blendInt(sustains, hn::Set(di, AdsrEnvelope::SUSTAIN),
        blendInt(decayEnds, hn::Set(di, AdsrEnvelope::IDLE),
            blendInt(restarts, hn::Set(di, AdsrEnvelope::ATTACK), hn::Set(di, AdsrEnvelope::DECAY))));
    const V decayLevel = hn::IfThenZeroElse(decayEnds, decayed);

    // Release.
    const V released = hn::Add(hn::Mul(m.level, s.releaseCoefficient), s.releaseAddend);
    const M releaseEnds = hn::Le(released, lowest);
    const VI releaseState = blendInt(releaseEnds, hn::Set(di, AdsrEnvelope::IDLE), hn::Set(di, AdsrEnvelope::RELEASE));
    const V releaseLevel = hn::IfThenZeroElse(releaseEnds, released);

    // The re-attack's cross-fade; its divisions only where a lane fades.
    V fadeValue = hn::Zero(d);
    if (!hn::AllFalse(d, reattack)) {
        const V shortest = hn::Set(d, 0.0001f);
        const V rest = hn::Div(hn::Mul(hn::Sub(one, m.lastLevel), hn::Set(d, 0.98f)), s.increment);
        const V steps = hn::IfThenElse(hn::Gt(s.increment, hn::Zero(d)), scalarMax(rest, shortest), shortest);
        const V target = hn::Mul(hn::Add(hn::Mul(s.increment, steps), m.lastLevel), s.gain);
        fadeValue = hn::Add(hn::Mul(target, m.crossFade), hn::Mul(hn::Sub(one, m.crossFade), m.output));
        fadeValue = hn::IfThenElse(hn::Lt(fadeValue, shortest), shortest, fadeValue);
        const V faded = hn::Add(m.crossFade, hn::Div(one, steps));
        const VI fadeState
            = blendInt(hn::Gt(faded, one), hn::Set(di, AdsrEnvelope::ATTACK), hn::Set(di, AdsrEnvelope::REATTACK));
        m.crossFade = hn::IfThenElse(reattack, faded, m.crossFade);
        m.state = blendInt(reattack, fadeState, m.state);
    }

    // Each lane's own case.
    V level = hn::IfThenElse(attack, attackLevel,
        hn::IfThenElse(decay, decayLevel,
            hn::IfThenElse(sustain, s.sustain,
                hn::IfThenElse(release, releaseLevel, hn::IfThenElse(reattack, risen, m.level)))));
    // Idle (or anything else) holds 0.
    const M other = hn::AndNot(hn::Or(hn::Or(attack, decay), hn::Or(hn::Or(sustain, release), reattack)), run);
    level = hn::IfThenZeroElse(other, level);
    m.state = blendInt(attack, attackState,
        blendInt(decay, decayState, blendInt(release, releaseState, m.state)));
    m.count = blendInt(counts, hn::Add(m.count, oneInt), m.count);
    m.armed = blendInt(counts, hn::Zero(di), blendInt(hn::And(decay, repeats), oneInt, m.armed));
    m.pending = blendInt(decay, blendInt(repeats, oneInt, hn::Zero(di)), m.pending);

    // The flush, the level kept for a re-attack and the output.
    const V flushed = hn::IfThenZeroElse(hn::Lt(level, hn::Set(d, 1e-29f)), level);
    m.level = hn::IfThenElse(regular, flushed, level);
    m.lastLevel = hn::IfThenElse(regular, flushed, m.lastLevel);
    m.output = hn::IfThenElse(regular, hn::Mul(flushed, s.gain), m.output);
    return hn::IfThenElse(reattack, fadeValue, m.output);
}

void tickLanes(const TickLanes& lanes, int first, int count, uint32_t active, float* values, bool thrice)
{
    const D d;
    const DI di;
    const DU du;
    const V zero = hn::Zero(d);
    const V one = hn::Set(d, 1.0f);
    const auto activeBits = hn::Set(du, active);
    for (int k = 0; k < count; k += int(hn::Lanes(d))) {
        const M on = hn::RebindMask(d, hn::Ne(hn::And(activeBits, hn::Load(du, kLaneBits + k)), hn::Zero(du)));
        if (hn::AllFalse(d, on)) {
            hn::StoreU(zero, d, values + k);
            continue;
        }
        const int i = first + k;
        Moving m { hn::Load(d, lanes.level + i), hn::Load(d, lanes.output + i), hn::Load(d, lanes.lastLevel + i),
            hn::Load(d, lanes.crossFade + i), hn::Load(di, lanes.state + i), hn::Load(di, lanes.repeatPending + i),
            hn::Load(di, lanes.repeatArmed + i), hn::Load(di, lanes.repeatCount + i) };
        const Settings s { hn::Load(d, lanes.attackIncrement + i), hn::Load(d, lanes.velocityGain + i),
            hn::Load(d, lanes.sustain + i), hn::Load(d, lanes.decayCoefficient + i),
            hn::Load(d, lanes.decayAddend + i), hn::Load(d, lanes.releaseCoefficient + i),
            hn::Load(d, lanes.releaseAddend + i), hn::Load(di, lanes.repeatMode + i) };
        V value = tickOnce(m, s, on);
        if (thrice) {
            const M negative = hn::Lt(value, zero);
            const M second = hn::AndNot(negative, on);
            const V next = tickOnce(m, s, second);
            const M over = hn::Gt(next, one);
            const V third = tickOnce(m, s, hn::AndNot(over, second));
            value = hn::IfThenZeroElse(negative, hn::IfThenElse(over, one, third));
        }
        hn::Store(m.level, d, lanes.level + i);
        hn::Store(m.output, d, lanes.output + i);
        hn::Store(m.lastLevel, d, lanes.lastLevel + i);
        hn::Store(m.crossFade, d, lanes.crossFade + i);
        hn::Store(m.state, di, lanes.state + i);
        hn::Store(m.pending, di, lanes.repeatPending + i);
        hn::Store(m.armed, di, lanes.repeatArmed + i);
        hn::Store(m.count, di, lanes.repeatCount + i);
        hn::StoreU(hn::IfThenElseZero(on, value), d, values + k);
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_envelopes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_envelopes {
HWY_EXPORT(tickLanes);

void dispatchTick(const TickLanes& lanes, int first, int count, uint32_t active, float* values, bool thrice)
{
    HWY_DYNAMIC_DISPATCH(tickLanes)(lanes, first, count, active, values, thrice);
}

} // namespace quorin_envelopes

EnvelopeLanes::EnvelopeLanes() noexcept
{
    // A fresh AdsrEnvelope's values.
    for (int k = 0; k < capacity; ++k) {
        m_attackSeconds[k] = 0.001f;
        m_decaySeconds[k] = 0.0f;
        m_sustain[k] = 1.0f;
        m_releaseSeconds[k] = 0.001f;
        m_attackIncrement[k] = 0.01f;
        m_velocityGain[k] = 1.27f;
        m_level[k] = m_output[k] = m_lastLevel[k] = m_crossFade[k] = 0.0f;
        m_repeatPending[k] = m_repeatArmed[k] = 0;
        m_repeatMode[k] = m_repeatCount[k] = 0;
        m_state[k] = AdsrEnvelope::IDLE;
        m_velocitySensitivity[k] = 1.0f;
        m_sampleRate[k] = 44100.0f;
        m_reattackOnRetrigger[k] = false;
        m_decayCoefficient[k] = 0.987f;
        m_decayAddend[k] = 0.0f;
        m_releaseCoefficient[k] = 0.987f;
        m_releaseAddend[k] = 0.0f;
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
    m_sustain[lane] = level < 0.001f ? 0.0f : level;
    updateCoefficients(lane);
}

void EnvelopeLanes::setRelease(int lane, float seconds) noexcept
{
    m_releaseSeconds[lane] = seconds;
    updateCoefficients(lane);
}

void EnvelopeLanes::setVelocitySensitivity(int lane, float x) noexcept
{
    m_velocitySensitivity[lane] = x * 0.998f + 0.001f;
}

void EnvelopeLanes::setRepeat(int lane, bool on, int mode) noexcept
{
    m_repeatPending[lane] = 0;
    m_repeatMode[lane] = on ? mode : 0;
}

void EnvelopeLanes::setHold(int lane, bool on) noexcept
{
    m_hold[lane] = on;
    if (!m_gate[lane] && !on)
        m_state[lane] = m_level[lane] <= 0.0f ? AdsrEnvelope::IDLE : AdsrEnvelope::RELEASE;
}

void EnvelopeLanes::updateCoefficients(int lane) noexcept
{
    const double rate = m_sampleRate[lane];
    const float sustain = m_sustain[lane];
    m_attackIncrement[lane]
        = (1.0f - m_level[lane]) / std::max(float(double(m_attackSeconds[lane]) * rate), 1e-4f);
    m_decayCoefficient[lane] = AdsrEnvelope::elevenfoldCoefficient(m_decaySeconds[lane], rate);
    m_decayAddend[lane] = (sustain - 0.0001f) * (1.0f - m_decayCoefficient[lane]);
    m_releaseCoefficient[lane] = AdsrEnvelope::elevenfoldCoefficient(m_releaseSeconds[lane], rate);
    m_releaseAddend[lane] = -0.0001f * (1.0f - m_releaseCoefficient[lane]);
}

void EnvelopeLanes::noteOn(int lane, int velocity) noexcept
{
    if (m_reattackOnRetrigger[lane] && m_state[lane] == AdsrEnvelope::RELEASE) {
        m_state[lane] = AdsrEnvelope::REATTACK;
        m_crossFade[lane] = 0.0f;
    } else {
        m_state[lane] = AdsrEnvelope::ATTACK;
    }
    const float v = float(velocity) * 0.007874016f;
    const float sensitivity = m_velocitySensitivity[lane];
    float gain = v * v * sensitivity + (1.0f - sensitivity);
    if (gain < 0.001f)
        gain = 0.0f;
    else if (gain > 1.0f)
        gain = 1.0f;
    m_velocityGain[lane] = gain;
    updateCoefficients(lane);
    m_repeatCount[lane] = 0;
    m_gate[lane] = true;
}

void EnvelopeLanes::noteOff(int lane) noexcept
{
    if (!m_hold[lane] && m_gate[lane]) {
        m_gate[lane] = false;
        m_state[lane] = m_level[lane] <= 0.0f ? AdsrEnvelope::IDLE : AdsrEnvelope::RELEASE;
    } else {
        if (m_level[lane] < 0.001f)
            m_state[lane] = AdsrEnvelope::IDLE;
        m_gate[lane] = false;
    }
}

void EnvelopeLanes::reset(int lane) noexcept
{
    m_state[lane] = AdsrEnvelope::IDLE;
    m_level[lane] = m_output[lane] = m_lastLevel[lane] = m_crossFade[lane] = 0.0f;
    m_repeatCount[lane] = 0;
    m_hold[lane] = m_gate[lane] = false;
}

void EnvelopeLanes::run(int first, int count, uint32_t active, float* values, bool thrice) noexcept
{
    QUORIN_ASSERT(first >= 0 && count >= 0 && count <= 32 && first + count <= capacity);
    QUORIN_ASSERT(first % vectorLanes == 0 && count % vectorLanes == 0);
    const quorin_envelopes::TickLanes lanes = { m_level, m_output, m_lastLevel, m_crossFade, m_attackIncrement,
        m_velocityGain, m_sustain, m_decayCoefficient, m_decayAddend, m_releaseCoefficient, m_releaseAddend, m_state,
        m_repeatPending, m_repeatArmed, m_repeatMode, m_repeatCount };
    quorin_envelopes::dispatchTick(lanes, first, count, active, values, thrice);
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

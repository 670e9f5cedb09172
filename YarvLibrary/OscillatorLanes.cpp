// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "YarvLibrary/OscillatorLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/OscillatorLanes.h"

#include <algorithm>
#include <cmath>

HWY_BEFORE_NAMESPACE();
namespace quorin_oscillators {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using State = OscillatorLanes::State;
// Double lanes, and float lanes as many: the state is kept in both, as the
// scalar classes keep it.
using D = hn::ScalableTag<double>;
using F = hn::Rebind<float, D>;
using VD = hn::Vec<D>;
using VF = hn::Vec<F>;
using MD = hn::Mask<D>;
using MF = hn::Mask<F>;

// The widest vector of doubles any target has.
constexpr int kMostLanes = 16;

// Float and double masks are different types, so the mask travels as 1.0 or 0.0 per lane through a
// demotion and is rebuilt by comparing with zero.
HWY_INLINE MF narrow(MD m)
{
    const D d;
    const F f;
    return hn::Ne(hn::DemoteTo(f, hn::IfThenElseZero(m, hn::Set(d, 1.0))), hn::Zero(f));
}

HWY_INLINE MD widen(MF m)
{
    const D d;
    const F f;
    return hn::Ne(hn::PromoteTo(d, hn::IfThenElseZero(m, hn::Set(f, 1.0f))), hn::Zero(d));
}

// A NaN fails the comparison and is kept, so only true small values become zero.
HWY_INLINE VD flush(VD x)
{
    const D d;
    return hn::IfThenZeroElse(hn::Le(hn::Abs(x), hn::Set(d, kFlushThresholdDouble)), x);
}

HWY_INLINE VF flush(VF x)
{
    const F f;
    return hn::IfThenZeroElse(hn::Le(hn::Abs(x), hn::Set(f, kFlushThreshold)), x);
}

// std::max(x, 1.0)
HWY_INLINE VD atLeastOne(VD x)
{
    const D d;
    const VD one = hn::Set(d, 1.0);
    // The test is false for a NaN, which therefore passes through, as it does in std::max(x, 1.0).
    return hn::IfThenElse(hn::Lt(x, one), one, x);
}

// std::clamp(x, low, high)
template <class V, class DT>
HWY_INLINE V clampTo(DT tag, V x, double low, double high)
{
    using T = hn::TFromD<DT>;
    const V lo = hn::Set(tag, T(low));
    const V hi = hn::Set(tag, T(high));
    return hn::IfThenElse(hn::Lt(x, lo), lo, hn::IfThenElse(hn::Lt(hi, x), hi, x));
}

// PolynomialSine's psin, factor by factor.
template <class V, class DT>
HWY_INLINE V polynomialSine(DT tag, V x)
{
    using T = hn::TFromD<DT>;
    // Valid for x in -0.5..0.5 cycles, with zeros at -0.5, 0 and 0.5. At x = 0.25 the factors are
    // 17.149, 0.483, -0.25 and -0.483, whose product is about 1. Regrouping them would change the
    // rounding.
    const V a = hn::Abs(x);
    return hn::Mul(hn::Mul(hn::Mul(hn::Mul(hn::Set(tag, T(68.5949)), x), hn::Add(a, hn::Set(tag, T(0.232963)))),
                       hn::Sub(a, hn::Set(tag, T(0.5)))),
        hn::Sub(a, hn::Set(tag, T(0.732963))));
}

// BlepOscillator's frac: the phase back into 0..1, 0 for no number.
HWY_INLINE VD wrapPhase(VD x)
{
    const D d;
    const VD zero = hn::Zero(d);
    const VD one = hn::Set(d, 1.0);
    const VD two = hn::Set(d, 2.0);
    // The two common ranges avoid the rounding of the floor path: a phase already in 0..1 comes
    // back bit for bit, and one below 2 just loses 1.
    const MD inUnit = hn::And(hn::Ge(x, zero), hn::Lt(x, one));
    const MD inNext = hn::And(hn::Ge(x, one), hn::Lt(x, two));
    const VD f = hn::Sub(x, hn::Floor(x));
    // The difference can still round up to 1: for x = -1e-20 the floor is -1 and x + 1 is exactly
    // 1.0. Such a lane, like an infinite or NaN one, gets 0, so the result stays below 1.
    const MD valid = hn::And(hn::Ge(f, zero), hn::Lt(f, one));
    return hn::IfThenElse(inUnit, x, hn::IfThenElse(inNext, hn::Sub(x, one), hn::IfThenElseZero(valid, f)));
}

// BlepOscillator's two-sample polynomial step; mostly no lane is near a
// step, and then nothing is divided.
HWY_INLINE VD blep(VD t, VD dt)
{
    const D d;
    const VD one = hn::Set(d, 1.0);
    const MD before = hn::Lt(t, dt);
    const MD after = hn::AndNot(before, hn::Gt(t, hn::Sub(one, dt)));
    // With dt = 0 neither mask is set for a phase in 0..1. If another lane forces the divisions,
    // what they give in this lane is dropped by the masks below.
    if (hn::AllFalse(d, hn::Or(before, after)))
        return hn::Zero(d);
    // With dt = 0.1, a phase of 0.02 gives u0 = -0.8 and a correction of -0.64; a phase of 0.98
    // gives u1 = 0.8 and +0.64. Both fade to 0 one step away from the edge.
    const VD u0 = hn::Sub(hn::Div(t, dt), one);
    const VD u1 = hn::Add(hn::Div(hn::Sub(t, one), dt), one);
    return hn::IfThenElse(before, hn::Mul(hn::Neg(u0), u0), hn::IfThenElseZero(after, hn::Mul(u1, u1)));
}

// BlepOscillator::saw on the lanes of `on`; the others' phase and state are
// stepped no further than their plain increment.
HWY_INLINE VD sawStep(VD& phase, VD& sawState, VD dt, MD on)
{
    const D d;
    const VD zero = hn::Zero(d);
    const VD one = hn::Set(d, 1.0);
    const VD half = hn::Set(d, 0.5);
    phase = hn::Add(phase, dt);
    // The output lags by one step: it is the value left by the previous call, which can still be
    // corrected if the phase wraps during this one.
    VD out = sawState;
    VD next = zero;
    // The upper limit on dt bounds the number of passes of the loop below, which takes off one
    // cycle at a time. A dt that is zero, negative, NaN or above 1024 gets no correction and is
    // wrapped by wrapPhase instead.
    const MD corrected = hn::And(on, hn::And(hn::Gt(dt, zero), hn::Le(dt, hn::Set(d, 1024.0))));
    for (MD wraps = hn::And(corrected, hn::Ge(phase, one)); !hn::AllFalse(d, wraps);
         wraps = hn::And(corrected, hn::Ge(phase, one))) {
        const VD wrapped = hn::Sub(phase, one);
        // e is the part of the step that lies after the wrap. With phase 0.9, state 0.9 and dt
        // 0.25, the phase wraps to 0.15, so e = 0.6: out becomes 0.9 - 0.18 = 0.72 and next gains
        // 0.08. The state left is 0.23 and the result is (1.44 - 1) x 1.2 = 0.528.
        const VD e = hn::Div(wrapped, dt);
        const VD rest = hn::Sub(one, e);
        phase = hn::IfThenElse(wraps, wrapped, phase);
        out = hn::IfThenElse(wraps, hn::Sub(out, hn::Mul(hn::Mul(half, e), e)), out);
        next = hn::IfThenElse(wraps, hn::Add(next, hn::Mul(hn::Mul(half, rest), rest)), next);
    }
    phase = hn::IfThenElse(corrected, phase, wrapPhase(phase));
    sawState = hn::Add(next, phase);
    return hn::Mul(hn::Sub(hn::Mul(hn::Set(d, 2.0), out), one), hn::Set(d, 1.2));
}

// BlepOscillator::pulse.
HWY_INLINE VD pulseStep(VD& phase, VD dt, double width)
{
    const D d;
    const VD one = hn::Set(d, 1.0);
    const VD w = hn::Set(d, width);
    // The pulse is read at the phase before the step, unlike the saw and the sine, which step
    // first.
    const VD p = phase;
    const VD naive = hn::IfThenElse(hn::Le(w, p), hn::Set(d, -1.0), one);
    const VD rising = blep(p, dt);
    // Moves the falling edge at w to phase 0, so that the same correction serves both edges. The
    // added 1 keeps the argument from going negative: with w = 0.25, p = 0.1 gives 0.85 and p =
    // 0.25 gives 1, wrapped to 0.
    const VD falling = blep(wrapPhase(hn::Sub(hn::Add(p, one), w)), dt);
    phase = wrapPhase(hn::Add(p, dt));
    return hn::Mul(hn::Sub(hn::Add(naive, rising), falling), hn::Set(d, 0.8));
}

// BlepOscillator::saturatedSine; the tanh is the C library's, lane by lane,
// on the lanes flagged in `stepped`.
HWY_INLINE VD saturatedSineStep(VD& phase, VD dt, const float* stepped)
{
    const D d;
    phase = wrapPhase(hn::Add(phase, dt));
    // Subtracting 0.5 brings the phase into the polynomial's range, so phase 0 reads a zero
    // crossing and phase 0.25 reads -1.
    const VD sine = flush(polynomialSine(d, hn::Sub(phase, hn::Set(d, 0.5))));
    HWY_ALIGN double values[kMostLanes];
    hn::Store(hn::Mul(hn::Set(d, 1.2), sine), d, values);
    // Calling tanh only for flagged lanes saves its cost in the others. Those keep the unsaturated
    // value, so callers must mask the result.
    for (size_t lane = 0; lane < hn::Lanes(d); ++lane)
        if (stepped[lane] != 0.0f)
            values[lane] = std::tanh(values[lane]);
    return hn::Load(d, values);
}

// ModuleFMop::tick: the phase steps by pitch x frequency / rate (times the
// ratio where the operator has one), the sine is read at phase + modulation.
HWY_INLINE VF operatorTick(VF& phase, VF step, VF modulation)
{
    const F f;
    phase = hn::Add(phase, step);
    // Rounding to the nearest whole cycle leaves -0.5..0.5: a phase of 0.4 with a step of 0.25
    // goes to 0.65 and then to -0.35. The modulation is in radians, hence its factor of 1 / 2 pi
    // before it joins the phase.
    phase = hn::Sub(phase, hn::Round(phase));
    VF a = hn::Add(phase, hn::Mul(modulation, hn::Set(f, 0.15915507f)));
    a = hn::Sub(a, hn::Round(a));
    return polynomialSine(f, a);
}

// Glide, the increments and the main wave with its sync and the duo, for the
// flagged lanes of the block at i: the first half of SynthVoice::oscillatorStage.
// Each sub-step's mix of the oscillators and the noise is left in subSteps.
template <int wave, int factor>
HWY_INLINE void stepBlockWaves(State& s, int i, MF steppedF)
{
    const D d;
    const F f;
    const VD zero = hn::Zero(d);
    const VF zeroF = hn::Zero(f);

    // Glide, in cycles per oversampled sample.
    const VD rate = hn::Load(d, s.rate + i);
    const VD oversampledRate = hn::Load(d, s.oversampledRate + i);
    const VF glideRate = hn::Load(f, s.glideRate + i);
    const VF glideState = hn::Load(f, s.glideState + i);
    const VF target = hn::Load(f, s.target + i);
    const VF lastFrequency = hn::Load(f, s.frequency + i);
    // A glide rate of 100 or more, or NaN, means no glide: the state then sits on the target and
    // the frequency stays as setNoteFrequency left it. Below 100 the rate acts as a one-pole
    // corner in Hz, so 10 at 44100 Hz covers about 0.14 % of the distance per sample.
    const MF glides = hn::Lt(glideRate, hn::Set(f, 100.0f));
    const VF glided = flush(hn::Add(
        glideState, hn::Mul(hn::Mul(hn::Sub(target, glideState), hn::Load(f, s.twoPiOverRate + i)), glideRate)));
    const VF frequency = hn::IfThenElse(
        glides, hn::DemoteTo(f, hn::Mul(hn::PromoteTo(d, glided), oversampledRate)), lastFrequency);
    // Stored before the level is tested, so a glide goes on while the oscillators are silent.
    hn::Store(hn::IfThenElse(steppedF, hn::IfThenElse(glides, glided, target), glideState), f, s.glideState + i);
    hn::Store(hn::IfThenElse(steppedF, frequency, lastFrequency), f, s.frequency + i);

    // The increments are set afresh before every use (the duo's whenever
    // it runs): what a lane does not use this sample is not worked out.
    const VD hz = hn::PromoteTo(d, frequency);
    const VF harmonicFactor = hn::Load(f, s.harmonicFactor + i);
    const VD mainHz = hn::Mul(hz, hn::PromoteTo(d, harmonicFactor));
    const VF duoRatio = hn::Load(f, s.duoRatio + i);

    // The wave sub-steps: only where the oscillators are heard.
    const VF level = hn::Load(f, s.level + i);
    const VF noise = hn::Load(f, s.noise + i);
    const MF runsF = hn::And(steppedF, hn::Gt(level, zeroF));
    // With no lane heard, the later stage still needs its input, so each sub-step gets the noise
    // alone. The phases and wave state of the whole block stay where they are.
    if (hn::AllFalse(f, runsF)) {
        for (int subStep = 0; subStep < factor; ++subStep)
            hn::Store(noise, f, s.subSteps[subStep] + i);
        return;
    }
    const MD runs = widen(runsF);
    // A harmonic factor of exactly 1 makes master and main run at the same pitch, so sync is left
    // out. Otherwise the master runs at the note's frequency and the main wave at the factor times
    // that.
    const MF syncsF = hn::And(runsF, hn::Not(hn::Eq(harmonicFactor, hn::Set(f, 1.0f))));
    const MF duoRunsF = hn::And(runsF, hn::Not(hn::Le(duoRatio, zeroF)));
    const bool anySync = !hn::AllFalse(f, syncsF);
    const bool anyDuo = !hn::AllFalse(f, duoRunsF);
    // 0 < 0 is false in every lane, which gives an empty mask without the cost of widening one.
    const MD none = hn::Lt(zero, zero);
    const MD syncs = anySync ? widen(syncsF) : none;
    const MD duoRuns = anyDuo ? widen(duoRunsF) : none;

    const VF pitch = hn::Load(f, s.pitch + i);
    const VD pitchWide = hn::PromoteTo(d, pitch);
    // The floor of 1 Hz applies before the pitch factor, so a pitch below 1 can still take the
    // increment under 1 Hz.
    const VD mainDt = hn::Mul(hn::Div(atLeastOne(mainHz), oversampledRate), pitchWide);
    const VD masterDt = anySync ? hn::Mul(hn::Div(atLeastOne(hz), oversampledRate), pitchWide) : zero;
    const VD duoRatioWide = hn::PromoteTo(d, duoRatio);
    const VD duoDt
        = anyDuo ? hn::Mul(hn::Div(atLeastOne(hn::Mul(duoRatioWide, hz)), oversampledRate), pitchWide) : zero;

    // The FM wave's operators and FmWave::smoothingCoefficient
    VD k = zero;
    VF step1 = zeroF;
    VF step2 = zeroF;
    VD amount = zero;
    if (wave == OscillatorLanes::fm) {
        // The corner falls as the note rises: 440 Hz gives 7700 Hz, limited to 5512.5 at a rate of
        // 44100, so k is about 0.785. From 1400 Hz upwards the lower limit of 2300 holds.
        VD corner = hn::Sub(hn::Set(d, 10175.0), hn::Mul(hn::Set(d, 5.625), hn::PromoteTo(d, frequency)));
        const VD highest = hn::Div(rate, hn::Set(d, 8.0));
        const VD lowest = hn::Set(d, 2300.0);
        corner = hn::IfThenElse(
            hn::Lt(corner, lowest), lowest, hn::IfThenElse(hn::Lt(highest, corner), highest, corner));
        // Going down to float and back rounds k to single precision before it is used in double.
        k = hn::PromoteTo(d, hn::DemoteTo(f, hn::Div(hn::Mul(corner, hn::Set(d, 6.283185307179586)), rate)));
        const VF mainOperatorHz = hn::DemoteTo(f, mainHz);
        const VF reciprocal = hn::Load(f, s.reciprocal12 + i);
        step1 = hn::Mul(hn::Mul(pitch, mainOperatorHz), reciprocal);
        step2 = hn::Mul(hn::Mul(hn::Mul(pitch, hn::Load(f, s.ratio2 + i)), mainOperatorHz), reciprocal);
        amount = hn::PromoteTo(d, hn::Load(f, s.fmAmount + i));
    }

    // Only the state this wave, the sync and the duo touch is loaded and
    // stored back.
    const bool fmWave = wave == OscillatorLanes::fm;
    const bool sawWave = wave == OscillatorLanes::saw;
    const bool operators = fmWave || anySync;
    // The arithmetic below runs in every lane of the vector, so the loaded values are kept beside
    // the working copies and put back in lanes that do not run.
    const VD lastMainPhase = hn::Load(d, s.mainPhase + i);
    const VD lastMainSaw = sawWave ? hn::Load(d, s.mainSaw + i) : zero;
    const VD lastFm1 = fmWave ? hn::Load(d, s.fm1 + i) : zero;
    const VD lastFm2 = fmWave ? hn::Load(d, s.fm2 + i) : zero;
    const VF lastModulatorOut = fmWave ? hn::Load(f, s.modulatorOut + i) : zeroF;
    const VF lastPhase1 = operators ? hn::Load(f, s.phase1 + i) : zeroF;
    const VF lastPhase2 = operators ? hn::Load(f, s.phase2 + i) : zeroF;
    const VF lastWaveValue = hn::Load(f, s.waveValue + i);
    VD mainPhase = lastMainPhase;
    VD mainSaw = lastMainSaw;
    VD fm1 = lastFm1;
    VD fm2 = lastFm2;
    VF modulatorOut = lastModulatorOut;
    VF phase1 = lastPhase1;
    VF phase2 = lastPhase2;
    VF waveValue = lastWaveValue;
    // Stepped only in their own lanes, so stored back as they end.
    VD masterPhase = anySync ? hn::Load(d, s.masterPhase + i) : zero;
    VD masterSaw = anySync ? hn::Load(d, s.masterSaw + i) : zero;
    // The flag is stored as 1.0 or 0.0 in a double array so that it loads like the other lane
    // state.
    MD armed = hn::Ne(anySync ? hn::Load(d, s.syncArmed + i) : zero, zero);
    VD syncLast = anySync ? hn::Load(d, s.syncLast + i) : zero;
    VD duoPhase = anyDuo ? hn::Load(d, s.duoPhase + i) : zero;
    VD duoSaw = anyDuo ? hn::Load(d, s.duoSaw + i) : zero;

    for (int subStep = 0; subStep < factor; ++subStep) {
        switch (wave) {
        case OscillatorLanes::fm: {
            const VD sine = saturatedSineStep(mainPhase, mainDt, s.stepped + i);
            // Operator 2 feeds itself: this line must read modulatorOut before the next one
            // replaces it, so the feedback is one sub-step old.
            fm2 = flush(hn::Add(fm2, hn::Mul(hn::Sub(hn::Mul(hn::PromoteTo(d, modulatorOut), amount), fm2), k)));
            modulatorOut = operatorTick(phase2, step2, hn::DemoteTo(f, fm2));
            // The fresh operator 2 output and the saturated sine together modulate operator 1,
            // whose output is the wave. With an amount of 0 both filters decay to zero and
            // operator 1 ends as a plain sine.
            fm1 = flush(hn::Add(
                fm1, hn::Mul(hn::Sub(hn::Mul(hn::Add(hn::PromoteTo(d, modulatorOut), sine), amount), fm1), k)));
            waveValue = operatorTick(phase1, step1, hn::DemoteTo(f, fm1));
            break;
        }
        case OscillatorLanes::saw:
            waveValue = hn::DemoteTo(f, sawStep(mainPhase, mainSaw, mainDt, runs));
            break;
        case OscillatorLanes::square:
            waveValue = hn::DemoteTo(f, pulseStep(mainPhase, mainDt, 0.5));
            break;
        case OscillatorLanes::pulse25:
            waveValue = hn::DemoteTo(f, pulseStep(mainPhase, mainDt, 0.25));
            break;
        case OscillatorLanes::pulse12:
            waveValue = hn::DemoteTo(f, pulseStep(mainPhase, mainDt, 0.12));
            break;
        // A held wave keeps its waveValue, and its main phase does not advance.
        default:
            break;
        }

        // HardSync::process
        if (anySync) {
            // sawStep also moves the lanes it is not asked for, so it works on copies and only the
            // syncing lanes take the result.
            VD phase = masterPhase;
            VD state = masterSaw;
            const VD v = sawStep(phase, state, masterDt, syncs);
            masterPhase = hn::IfThenElse(syncs, phase, masterPhase);
            masterSaw = hn::IfThenElse(syncs, state, masterSaw);
            // A restart needs the master to rise through zero: from at or below it to at or above
            // it. The armed flag stops one crossing from counting twice. Going -0.1, 0, 0.1, the
            // step to 0 restarts and leaves the flag set; the step to 0.1 also meets the test but
            // is blocked.
            const MD restarts = hn::AndNot(armed,
                hn::And(syncs, hn::And(hn::And(hn::Gt(v, syncLast), hn::Ge(v, zero)), hn::Le(syncLast, zero))));
            armed = hn::Or(armed, restarts);
            // The wave value of this sub-step is already taken, so the restart is heard from the
            // next one. Phase 0 for the main wave and 0.5 for the operators both lie on a zero
            // crossing of their sine.
            mainPhase = hn::IfThenZeroElse(restarts, mainPhase);
            const MF restartsF = narrow(restarts);
            phase1 = hn::IfThenElse(restartsF, hn::Set(f, 0.5f), phase1);
            phase2 = hn::IfThenElse(restartsF, hn::Set(f, 0.5f), phase2);
            syncLast = hn::IfThenElse(syncs, v, syncLast);
            // Cleared only once the master is above zero, and after the restart test, so the next
            // rise can trigger again.
            armed = hn::AndNot(hn::And(syncs, hn::Gt(v, zero)), armed);
        }

        VF duo = zeroF;
        if (anyDuo) {
            VD phase = duoPhase;
            VD state = duoSaw;
            // The duo follows the FM wave as a saturated sine; for the other waves, the pulses
            // included, it is a saw.
            const VD v = wave == OscillatorLanes::fm ? saturatedSineStep(phase, duoDt, s.stepped + i)
                                                     : sawStep(phase, state, duoDt, duoRuns);
            duoPhase = hn::IfThenElse(duoRuns, phase, duoPhase);
            duoSaw = hn::IfThenElse(duoRuns, state, duoSaw);
            duo = hn::IfThenElseZero(duoRunsF, hn::DemoteTo(f, v));
        }
        // The level scales the wave and the duo but not the noise: duo 1, wave 0.5, level 0.5 and
        // no noise give 0.599.
        const VF mixed = hn::Add(hn::Mul(hn::Add(hn::Mul(duo, hn::Set(f, 0.698f)), waveValue), level), noise);
        hn::Store(hn::IfThenElse(runsF, mixed, noise), f, s.subSteps[subStep] + i);
    }

    hn::Store(hn::IfThenElse(runs, mainPhase, lastMainPhase), d, s.mainPhase + i);
    hn::Store(hn::IfThenElse(runsF, waveValue, lastWaveValue), f, s.waveValue + i);
    if (sawWave)
        hn::Store(hn::IfThenElse(runs, mainSaw, lastMainSaw), d, s.mainSaw + i);
    if (fmWave) {
        hn::Store(hn::IfThenElse(runs, fm1, lastFm1), d, s.fm1 + i);
        hn::Store(hn::IfThenElse(runs, fm2, lastFm2), d, s.fm2 + i);
        hn::Store(hn::IfThenElse(runsF, modulatorOut, lastModulatorOut), f, s.modulatorOut + i);
    }
    // Sync restarts the operator phases under the other waves too, so they are stored whenever a
    // lane syncs and not just for FM.
    if (operators) {
        hn::Store(hn::IfThenElse(runsF, phase1, lastPhase1), f, s.phase1 + i);
        hn::Store(hn::IfThenElse(runsF, phase2, lastPhase2), f, s.phase2 + i);
    }
    if (anySync) {
        hn::Store(masterPhase, d, s.masterPhase + i);
        hn::Store(masterSaw, d, s.masterSaw + i);
        hn::Store(hn::IfThenElseZero(armed, hn::Set(d, 1.0)), d, s.syncArmed + i);
        hn::Store(syncLast, d, s.syncLast + i);
    }
    if (anyDuo) {
        hn::Store(duoPhase, d, s.duoPhase + i);
        hn::Store(duoSaw, d, s.duoSaw + i);
    }
}

// The rest of SynthVoice::oscillatorStage: the sub (at the base rate), then
// on each sub-step AM, the high-pass, the sub and burst mix and the bit
// reducer, in place in subSteps.
template <int factor>
HWY_INLINE void finishBlock(State& s, int i, MF steppedF, bool squareSub)
{
    const D d;
    const F f;
    const VF zeroF = hn::Zero(f);

    const VF frequency = hn::Load(f, s.frequency + i);
    const VF twoPiOverRate = hn::Load(f, s.twoPiOverRate + i);
    const MF keyTracked = hn::Ne(hn::Load(f, s.keyTrackedHighPass + i), zeroF);
    // A tracked cut-off follows the gliding frequency, which stepBlockWaves has already stored for
    // this sample; an untracked one stays at 20 Hz.
    const VF highPassHz = hn::IfThenElse(keyTracked, clampTo(f, frequency, 0.5, 7200.0), hn::Set(f, 20.0f));
    // Divided by the factor: by 1 that is the product itself.
    const VF product = hn::Mul(twoPiOverRate, highPassHz);
    // The filter runs once per sub-step, so its coefficient shrinks with the factor: 7200 Hz at a
    // rate of 44100 gives about 1.026 at factor 1 and 0.256 at factor 4.
    const VF coefficient = factor == 1 ? product : hn::Div(product, hn::Set(f, float(factor)));
    const VF level = hn::Load(f, s.level + i);

    VF sub;
    if (squareSub) {
        // The phase is a local copy because pulseStep advances every lane; only stepped lanes are
        // stored back. The increment divides by the base rate, so the one sub value serves all
        // sub-steps.
        VD phase = hn::Load(d, s.subPhase + i);
        const VD subHz = hn::Mul(hn::PromoteTo(d, frequency), hn::Load(d, s.subOctave + i));
        const VD increment = hn::Div(atLeastOne(subHz), hn::Load(d, s.rate + i));
        const VD dt = hn::Mul(increment, hn::PromoteTo(d, hn::Load(f, s.pitch + i)));
        sub = hn::DemoteTo(f, pulseStep(phase, dt, 0.5));
        hn::Store(hn::IfThenElse(widen(steppedF), phase, hn::Load(d, s.subPhase + i)), d, s.subPhase + i);
    } else {
        const VF subHz = hn::DemoteTo(f, hn::Mul(hn::PromoteTo(d, frequency), hn::Load(d, s.subOctave + i)));
        const VF step = hn::Mul(hn::Mul(hn::Load(f, s.pitch + i), subHz), hn::Load(f, s.reciprocal3 + i));
        const VF lastPhase = hn::Load(f, s.phase3 + i);
        const VF lastModulation = hn::Load(f, s.modulation3 + i);
        VF phase = lastPhase;
        // The modulation read here is the one stored by an earlier sample. With subSelf on, 0.798
        // of this output becomes the phase offset, in radians, of the next sample.
        sub = operatorTick(phase, step, lastModulation);
        hn::Store(hn::IfThenElse(steppedF, phase, lastPhase), f, s.phase3 + i);
        const MF modulates = hn::And(steppedF, hn::Ne(hn::Load(f, s.subSelf + i), zeroF));
        hn::Store(hn::IfThenElse(modulates, hn::Mul(hn::Set(f, 0.798f), sub), lastModulation), f, s.modulation3 + i);
    }

    const MF am = hn::Ne(hn::Load(f, s.am + i), zeroF);
    const VF subLevel = hn::Load(f, s.subLevel + i);
    // The oscillators give way as the sub comes up: at a sub level of 1 they keep 0.75 of their
    // share.
    const VF oscillatorShare = hn::Sub(hn::Set(f, 1.0f), hn::Mul(hn::Set(f, 0.25f), subLevel));
    const VF subShare = hn::Mul(subLevel, sub);
    const VF burst = hn::Load(f, s.burst + i);
    const MF reducing = hn::Ne(hn::Load(f, s.bitsOn + i), zeroF);
    const VF steps = hn::Load(f, s.bitSteps + i);
    const VF lastBand = hn::Load(f, s.highPassBand + i);
    const VF lastLow = hn::Load(f, s.highPassLow + i);
    VF band = lastBand;
    VF low = lastLow;
    for (int subStep = 0; subStep < factor; ++subStep) {
        VF o = hn::Load(f, s.subSteps[subStep] + i);
        // The signal multiplies a modulator made from itself and the sub. With o = 0.5, sub = 1
        // and level = 0.5 this is (2 x 0.5 + 1) x 1 x 0.5 x 0.5 = 0.5.
        o = hn::IfThenElse(am,
            hn::Mul(hn::Mul(hn::Mul(hn::Add(hn::Mul(hn::Set(f, 2.0f), o), hn::Set(f, 1.0f)), sub), level), o), o);

        // The high-pass is what remains of the input after both filter states. low must be updated
        // from the new band, so the order of the two lines below matters.
        const VF highPass = hn::Sub(hn::Sub(o, band), low);
        band = flush(hn::Add(band, hn::Mul(coefficient, highPass)));
        low = flush(hn::Add(low, hn::Mul(coefficient, band)));

        // The sub and the burst join after the high-pass, so it does not thin them out, but they
        // do go through the bit reducer.
        VF x = hn::Add(hn::Add(hn::Mul(oscillatorShare, highPass), subShare), burst);
        // Near-silence skips the reducer because floor would push a tiny negative value down a
        // whole step: -1e-9 with 8 steps would become -0.125. With 4 steps, 0.3 becomes floor(1.2)
        // / 4 = 0.25.
        const MF reduces = hn::And(reducing, hn::Gt(hn::Abs(x), hn::Set(f, 1e-8f)));
        if (!hn::AllFalse(f, reduces)) {
            const VF reduced = clampTo(f, hn::Div(hn::Floor(hn::Mul(x, steps)), steps), -1.4, 1.5);
            x = hn::IfThenElse(reduces, reduced, x);
        }
        hn::Store(x, f, s.subSteps[subStep] + i);
    }
    hn::Store(hn::IfThenElse(steppedF, band, lastBand), f, s.highPassBand + i);
    hn::Store(hn::IfThenElse(steppedF, low, lastLow), f, s.highPassLow + i);
}

// One sample of the lanes flagged in `stepped`, all of one wave, factor and
// sub wave; compiled for each wave and factor, so each runs only its own code.
template <int wave, int factor>
HWY_NOINLINE void stepLanesOf(State& s, bool squareSub)
{
    const F f;
    // Load and Store are the aligned forms, so i moves by whole vectors and the arrays of State
    // need vector alignment. A float vector here has as many lanes as a double one, so i serves
    // both.
    for (int i = 0; i < OscillatorLanes::capacity; i += int(hn::Lanes(f))) {
        const MF steppedF = hn::Ne(hn::Load(f, s.stepped + i), hn::Zero(f));
        if (hn::AllFalse(f, steppedF))
            continue;
        // This order is required: finishBlock reads the frequency and the subSteps that
        // stepBlockWaves has just stored.
        stepBlockWaves<wave, factor>(s, i, steppedF);
        finishBlock<factor>(s, i, steppedF, squareSub);
    }
}

// Turns the run-time factor into a template argument. Anything but 4 runs as 1, which matches the
// two values setOversampling can set.
template <int wave>
void stepLanesOfWave(State& s, int factor, bool squareSub)
{
    if (factor == 4)
        stepLanesOf<wave, 4>(s, squareSub);
    else
        stepLanesOf<wave, 1>(s, squareSub);
}

void stepLanes(State& s, int wave, int factor, bool squareSub)
{
    switch (wave) {
    case OscillatorLanes::fm: stepLanesOfWave<OscillatorLanes::fm>(s, factor, squareSub); break;
    case OscillatorLanes::saw: stepLanesOfWave<OscillatorLanes::saw>(s, factor, squareSub); break;
    case OscillatorLanes::square: stepLanesOfWave<OscillatorLanes::square>(s, factor, squareSub); break;
    case OscillatorLanes::pulse25: stepLanesOfWave<OscillatorLanes::pulse25>(s, factor, squareSub); break;
    case OscillatorLanes::pulse12: stepLanesOfWave<OscillatorLanes::pulse12>(s, factor, squareSub); break;
    default: stepLanesOfWave<OscillatorLanes::held>(s, factor, squareSub); break;
    }
}

} // namespace HWY_NAMESPACE
} // namespace quorin_oscillators
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_oscillators {
// Builds the table of the per-target versions of stepLanes from which HWY_DYNAMIC_DISPATCH picks
// in process.
HWY_EXPORT(stepLanes);
} // namespace quorin_oscillators

namespace {
constexpr double kTwoPi = 6.283185307179586;

// The rate is rounded to float before the division. A rate of zero or less, or NaN, gives 0, and
// the operator's phase then stands still.
float operatorReciprocal(double sampleRate) noexcept
{
    // ModuleFMop::prepare
    const float rate = float(sampleRate);
    return rate > 0.0f ? 1.0f / rate : 0.0f;
}
} // namespace

OscillatorLanes::OscillatorLanes() noexcept
    : m_state {}
{
    State& s = m_state;
    // The state starts as all zeros, so only defaults other than zero are set here. m_factor must
    // come before prepare, which derives the oversampled rates from it. The glide rate of 101
    // means no glide, and 9 bits leaves the reducer off.
    for (int lane = 0; lane < capacity; ++lane) {
        s.frequency[lane] = 440.0f;
        s.target[lane] = 0.1f;
        s.glideRate[lane] = 101.0f;
        s.rate[lane] = 44100.0;
        s.pitch[lane] = 1.0f;
        s.harmonicFactor[lane] = 1.0f;
        s.subOctave[lane] = 1.0;
        s.ratio2[lane] = 1.0f;
        s.level[lane] = 1.0f;
        m_factor[lane] = 1;
        m_wave[lane] = saw;
        m_squareSub[lane] = false;
        m_hasPitch[lane] = false;
        setBits(lane, 9.0f);
        prepare(lane, 44100.0);
    }
}

void OscillatorLanes::prepare(int lane, double sampleRate) noexcept
{
    State& s = m_state;
    const float rate = float(sampleRate);
    // A rate of 1 or less, or NaN, falls back to 44100, so the divisions by it below stay finite.
    // It must be set first, because reset and rateOscillators read it.
    s.rate[lane] = rate > 1.0f ? double(rate) : 44100.0;
    s.twoPiOverRate[lane] = float(kTwoPi / s.rate[lane]);
    s.frequency[lane] = 440.0f;
    s.target[lane] = 0.1f;
    // Makes the next setNoteFrequency start on its pitch instead of gliding from the old one.
    m_hasPitch[lane] = false;
    s.fm1[lane] = s.fm2[lane] = 0.0;
    s.modulatorOut[lane] = 0.0f;
    reset(lane);
    rateOscillators(lane);
}

void OscillatorLanes::prepareOperators(int lane) noexcept
{
    State& s = m_state;
    // Operators 1 and 2 step once per sub-step and so use the oversampled rate, while the sub's
    // operator uses the base rate.
    s.reciprocal12[lane] = operatorReciprocal(double(m_factor[lane]) * s.rate[lane]);
    s.phase1[lane] = s.phase2[lane] = 0.5f;
}

// Restarts the three operators only; the main, master and duo phases, the glide and the high-pass
// state carry on.
void OscillatorLanes::reset(int lane) noexcept
{
    State& s = m_state;
    prepareOperators(lane);
    s.reciprocal3[lane] = operatorReciprocal(s.rate[lane]);
    s.phase3[lane] = 0.5f;
    s.modulation3[lane] = 0.0f;
}

// Restarts all that steps at the oversampled rate. The sub phases are left alone, since they run
// at the base rate and do not depend on the factor.
void OscillatorLanes::rateOscillators(int lane) noexcept
{
    State& s = m_state;
    s.oversampledRate[lane] = double(m_factor[lane]) * s.rate[lane];
    s.mainPhase[lane] = s.mainSaw[lane] = 0.0;
    s.masterPhase[lane] = s.masterSaw[lane] = 0.0;
    s.duoPhase[lane] = s.duoSaw[lane] = 0.0;
    prepareOperators(lane);
    s.fm1[lane] = s.fm2[lane] = 0.0;
    s.modulatorOut[lane] = 0.0f;
    s.syncArmed[lane] = s.syncLast[lane] = 0.0;
}

void OscillatorLanes::setOversampling(int lane, float value) noexcept
{
    const int factor = value >= 0.5f ? 4 : 1;
    // Setting the same factor again must not restart the oscillators.
    if (factor == m_factor[lane])
        return;
    State& s = m_state;
    // The glide state is in cycles per oversampled sample, so it is rescaled to keep the same
    // pitch: 441 Hz at 44100 is 0.01 at factor 1 and 0.0025 at factor 4. This has to happen before
    // m_factor is overwritten.
    s.glideState[lane] *= float(m_factor[lane]) / float(factor);
    m_factor[lane] = factor;
    rateOscillators(lane);
    s.target[lane] = float(double(s.frequency[lane]) / (double(factor) * s.rate[lane]));
}

void OscillatorLanes::setNoteFrequency(int lane, float hz) noexcept
{
    State& s = m_state;
    s.frequency[lane] = hz;
    s.target[lane] = float(double(hz) / (double(m_factor[lane]) * s.rate[lane]));
    // The first note after prepare has nothing to glide from, so the state jumps to the target;
    // later notes move only the target.
    if (!m_hasPitch[lane]) {
        s.glideState[lane] = s.target[lane];
        m_hasPitch[lane] = true;
    }
}

void OscillatorLanes::setPitchFactor(int lane, float pitchFactor) noexcept
{
    m_state.pitch[lane] = pitchFactor;
}

void OscillatorLanes::setWave(int lane, float wave) noexcept
{
    // The wave number as int(wave + 0.5) gives it; anything else holds the
    // last value.
    const float rounded = wave + 0.5f;
    // The range test comes before the conversion because int of a NaN or a huge float is
    // undefined. A wave of 2.4 gives 2, and 4.5 reaches 5 and is held.
    m_wave[lane] = rounded > -1.0f && rounded < 5.0f ? uint8_t(int(rounded)) : uint8_t(held);
}

void OscillatorLanes::setFm(int lane, float ratio, float amount) noexcept
{
    m_state.ratio2[lane] = ratio;
    m_state.fmAmount[lane] = std::clamp(amount, 0.0f, 1.0f);
}

void OscillatorLanes::resetFmOperators(int lane) noexcept
{
    prepareOperators(lane);
}

void OscillatorLanes::setSubWave(int lane, float wave) noexcept
{
    // Up to 0.5 the sub is the sine operator, and at exactly 0.5 it also modulates itself; above
    // 0.5, or for NaN, it is the square.
    m_squareSub[lane] = !(wave <= 0.5f);
    m_state.subSelf[lane] = wave == 0.5f ? 1.0f : 0.0f;
}

void OscillatorLanes::setBits(int lane, float bits) noexcept
{
    State& s = m_state;
    s.bitsOn[lane] = bits <= 8.0f ? 1.0f : 0.0f;
    // 1 << int(bits + 0.5), at most 256; a count of 0 or less keeps one step.
    const float rounded = bits + 0.5f;
    // 3.6 bits round to 4 and give 16 steps. The tests before the shift keep NaN and negative
    // counts away from the conversion and the shift.
    s.bitSteps[lane] = rounded < 1.0f || !(bits <= 8.0f) ? 1.0f : float(1 << std::min(int(rounded), 8));
}

void OscillatorLanes::process(const bool* stepped, int count, float* out, std::ptrdiff_t stride) noexcept
{
    State& s = m_state;
    count = std::min(count, capacity);
    // Lanes with the same wave, factor and sub wave step together; nearly
    // always that is all of them.
    uint32_t pending = 0;
    // One bit stands for each lane, so capacity must not exceed 32. Flags beyond capacity are
    // ignored.
    for (int lane = 0; lane < count; ++lane)
        pending |= uint32_t(stepped[lane]) << lane;
    while (pending != 0) {
        const int first = __builtin_ctz(pending);
        // The lowest waiting lane sets the kind and always belongs to its own group, so pending
        // shrinks on every pass. If lanes 0, 1 and 3 wait and lane 1 differs, lanes 0 and 3 step
        // first and lane 1 in a second pass.
        const uint32_t kind = kindOf(first);
        uint32_t group = 0;
        for (uint32_t rest = pending; rest != 0; rest &= rest - 1) {
            const int lane = __builtin_ctz(rest);
            group |= uint32_t(kindOf(lane) == kind) << lane;
        }
        pending &= ~group;
        // The flags stay from the last call while the same lanes step.
        if (group != m_steppedGroup) {
            for (int lane = 0; lane < capacity; ++lane)
                s.stepped[lane] = float((group >> lane) & 1u);
            m_steppedGroup = group;
        }

        const int factor = m_factor[first];
        HWY_DYNAMIC_DISPATCH(quorin_oscillators::stepLanes)(s, m_wave[first], factor, m_squareSub[first]);
        // Copied out before the next group steps, because a step overwrites subSteps in whole
        // vectors, unflagged lanes included. Lanes that did not step leave out untouched, and at
        // factor 1 only the first row is written; at factor 4 out needs four rows, stride apart.
        for (uint32_t rest = group; rest != 0; rest &= rest - 1) {
            const int lane = __builtin_ctz(rest);
            for (int step = 0; step < factor; ++step)
                out[step * stride + lane] = s.subSteps[step][lane];
        }
    }
}
#endif // HWY_ONCE

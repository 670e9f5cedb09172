// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// The name must be this file's own path: foreach_target.h includes whatever it says once per
// target.
#define HWY_TARGET_INCLUDE "YarvLibrary/VoiceControlLanes.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/VoiceControlLanes.h"

HWY_BEFORE_NAMESPACE();
namespace quorin_controls {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// std::min(std::max(x, 0), 1) with the scalar form's answers for NaN and -0:
// compares and blends, not the vector min and max.
template <class D, class V>
V limitToUnit(D d, V x)
{
    const auto zero = hn::Zero(d);
    const auto one = hn::Set(d, 1.0f);
    // Both compares are false for NaN, so it passes through both blends; -0 is not below 0 and
    // stays -0.
    const auto low = hn::IfThenElse(hn::Lt(x, zero), zero, x);
    return hn::IfThenElse(hn::Lt(one, low), one, low);
}

// The noise colour's flush: |x| < 1e-25 to 0, NaN kept.
template <class D, class V>
V flushTiny(D d, V x)
{
    const auto tiny = hn::Set(d, 1e-25f);
    return hn::IfThenZeroElse(hn::And(hn::Gt(x, hn::Neg(tiny)), hn::Lt(x, tiny)), x);
}

// Each lane: the expressions of one voice's controls, term by term.
template <class D>
void steerLanes(D d, VoiceControlLanes::Frame& f, const VoiceControlLanes::Settings& s,
    const VoiceControlLanes::Moves& m, int count)
{
    // The products and sums every voice starts from, in the voices' order.
    const auto pitchShared = hn::Set(d, s.pitch * m.lfoPitch);
    const auto harmonicsShared = hn::Set(d, s.harmonics + m.lfoHarmonics);
    // The dither reaches the output only through the noise colour; the direct share below is taken
    // from the noise without it.
    const auto noiseIn = hn::Set(d, m.noise + m.dither);
    const auto noiseDirect = hn::Set(d, m.noise * 0.14f);
    const auto amplitude = hn::Set(d, 1.0f - m.tremolo);
    const auto zero = hn::Zero(d);
    const auto one = hn::Set(d, 1.0f);
    const auto flushThreshold = hn::Set(d, kFlushThreshold);
    // Steps by whole vectors, so lanes past count are computed too: with 8 lanes a count of 10
    // runs slots 0 to 15. The loads and stores need aligned addresses, which the 64-byte aligned
    // arrays give at each such step.
    for (int i = 0; i < count; i += int(hn::Lanes(d))) {
        const auto sounding = hn::Ne(hn::Load(d, f.sounding + i), zero);
        const auto e1 = hn::Load(d, f.e1 + i);
        const auto e2 = hn::Load(d, f.e2 + i);
        const auto e3 = hn::Load(d, f.e3 + i);

        // The order of the products is part of the result: regrouping them rounds differently and
        // breaks the bit-for-bit match with a voice computed alone.
        const auto pitch = hn::Mul(hn::Mul(hn::Mul(pitchShared, hn::Load(d, f.pitchEnvelope + i)),
                                       hn::Set(d, s.touchPitch)),
            hn::Set(d, m.vibrato));
        hn::Store(pitch, d, f.pitch + i);

        const auto source = s.fmFromFilterEnvelope ? hn::Mul(e2, hn::Set(d, 1.2f)) : e1;
        const auto fm = hn::Add(hn::Set(d, s.fmBase), hn::Mul(hn::Set(d, s.fmEnvelope), source));
        hn::Store(limitToUnit(d, fm), d, f.fmAmount + i);

        // A positive LFO amount closes that share of the gap to 1, a negative one scales towards
        // 0. From 0.6, an amount of 0.5 gives 0.8 and -0.5 gives 0.3.
        auto cutoff = hn::Load(d, f.cutoffBase + i);
        if (m.lfoFilter > 0.0f)
            cutoff = hn::Add(hn::Mul(hn::Sub(one, cutoff), hn::Set(d, m.lfoFilter)), cutoff);
        else if (m.lfoFilter < 0.0f)
            cutoff = hn::Mul(hn::Set(d, m.lfoFilter + 1.0f), cutoff);
        // Wobble scales what the LFO left and the envelope is added last, so the sum can leave
        // 0..1 and is limited only here.
        cutoff = hn::Add(hn::Mul(hn::Set(d, m.wobble + 1.0f), cutoff), hn::Mul(hn::Set(d, s.cutoffEnvelope), e2));
        hn::Store(limitToUnit(d, cutoff), d, f.cutoff + i);

        auto h = harmonicsShared;
        // The envelope multiplies the knob and LFO sum alone. Wheel and aftertouch are added
        // afterwards, so they still act when the envelope is at 0.
        if (s.harmonicEnvelope != 0) {
            const auto envelope = s.harmonicEnvelope == 1 ? e1 : e2;
            h = hn::Mul(h, s.harmonicEnvelopeInverted ? hn::Sub(one, envelope) : envelope);
        }
        if (s.wheelOnHarmonics)
            h = hn::Add(h, hn::Set(d, s.wheelHarmonics));
        if (s.touchOnHarmonics)
            h = hn::Add(h, hn::Set(d, s.touchHarmonics));
        h = limitToUnit(d, hn::Mul(h, hn::Load(d, f.harmonicsKeyTrack + i)));
        const auto held = hn::Load(d, f.harmonics + i);
        // One smoothing step from the state given to enter(): held 0.2, target 0.6 and coefficient
        // 0.25 give 0.3. Lanes not entered are stepped and overwritten as well.
        auto smoothed = hn::Add(held, hn::Mul(hn::Sub(h, held), hn::Load(d, f.harmonicSmoothing + i)));
        smoothed = hn::IfThenZeroElse(hn::Le(hn::Abs(smoothed), flushThreshold), smoothed);
        hn::Store(smoothed, d, f.harmonics + i);

        const auto feedback = hn::Mul(hn::Mul(hn::Mul(hn::Set(d, s.feedback), e3), hn::Set(d, 1.6f)),
            hn::Set(d, m.lfoFeedback));
        // Limited before the factor 5, so the result lies in 0..5: feedback 0.5, e3 0.5 and an LFO
        // factor of 1 make 0.4, stored as 2.
        hn::Store(hn::Mul(hn::Set(d, 5.0f), limitToUnit(d, feedback)), d, f.feedbackAmount + i);

        // The noise colour's two stages; a voice not sounding keeps its state.
        const auto g = hn::Load(d, f.g + i);
        const auto k = hn::Load(d, f.k + i);
        auto u = noiseIn;
        float* bands[2] = { f.band1 + i, f.band2 + i };
        float* lows[2] = { f.low1 + i, f.low2 + i };
        for (int stage = 0; stage < 2; ++stage) {
            const auto band = hn::Load(d, bands[stage]);
            const auto low = hn::Load(d, lows[stage]);
            // The band takes the old low, and the low then takes the new band before any flush, in
            // the order of VoiceNoiseFilter::process. From rest, with input 1, g 0.5 and k 1, the
            // band becomes 0.5 and the low 0.25.
            const auto nextBand = hn::Add(band, hn::Mul(hn::Sub(u, hn::Add(hn::Mul(band, k), low)), g));
            const auto nextLow = hn::Add(low, hn::Mul(nextBand, g));
            hn::Store(hn::IfThenElse(sounding, flushTiny(d, nextBand), band), d, bands[stage]);
            // The second stage is fed the flushed low in every lane; only the stored state depends
            // on the mask, so a silent lane still writes a noise value.
            u = flushTiny(d, nextLow);
            hn::Store(hn::IfThenElse(sounding, u, low), d, lows[stage]);
        }
        hn::Store(hn::Mul(hn::Add(u, noiseDirect), hn::Set(d, m.lfoNoise)), d, f.noise + i);

        hn::Store(hn::Mul(e1, amplitude), d, f.amplitude + i);
    }
}

// All slots, whole vectors at a time.
void steer(VoiceControlLanes::Frame& frame, const VoiceControlLanes::Settings& settings,
    const VoiceControlLanes::Moves& moves, int count)
{
    steerLanes(hn::ScalableTag<float>(), frame, settings, moves, count);
}

// One voice alone (mono) costs no more than its own arithmetic.
void steerOne(VoiceControlLanes::Frame& frame, const VoiceControlLanes::Settings& settings,
    const VoiceControlLanes::Moves& moves, int count)
{
    // A tag of one lane makes the same template step slot by slot, so both entry points share one
    // set of expressions.
    steerLanes(hn::CappedTag<float, 1>(), frame, settings, moves, count);
}

} // namespace HWY_NAMESPACE
} // namespace quorin_controls
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_controls {
HWY_EXPORT(steer);
HWY_EXPORT(steerOne);

void dispatchSteer(VoiceControlLanes::Frame& frame, const VoiceControlLanes::Settings& settings,
    const VoiceControlLanes::Moves& moves, int count)
{
    // A count of 1 means slot 0 alone, not any single voice in a higher slot.
    if (count == 1)
        HWY_DYNAMIC_DISPATCH(steerOne)(frame, settings, moves, count);
    else
        HWY_DYNAMIC_DISPATCH(steer)(frame, settings, moves, count);
}
} // namespace quorin_controls

VoiceControlLanes::VoiceControlLanes() noexcept
{
    // Copies the default g and k into the lanes, which start at 0. k gets there only through
    // resetNoise().
    for (int voice = 0; voice < slots; ++voice)
        resetNoise(voice);
}

void VoiceControlLanes::prepareNoise(int voice, double sampleRate) noexcept
{
    m_noiseSettings[voice].prepare(sampleRate);
    // Only the coefficient is mirrored into the lanes; band and low keep their values, so a new
    // rate or cut-off does not restart the filter.
    m_frame.g[voice] = m_noiseSettings[voice].g;
}

void VoiceControlLanes::setNoiseCutoff(int voice, float hz) noexcept
{
    m_noiseSettings[voice].setCutoff(hz);
    m_frame.g[voice] = m_noiseSettings[voice].g;
}

void VoiceControlLanes::resetNoise(int voice) noexcept
{
    m_frame.g[voice] = m_noiseSettings[voice].g;
    m_frame.k[voice] = m_noiseSettings[voice].k;
    m_frame.band1[voice] = m_frame.low1[voice] = m_frame.band2[voice] = m_frame.low2[voice] = 0.0f;
}

VoiceNoiseFilter VoiceControlLanes::noiseFilter(int voice) const noexcept
{
    // The stages inside m_noiseSettings are never run. The live state is in the lanes and replaces
    // them in the copy.
    VoiceNoiseFilter filter = m_noiseSettings[voice];
    filter.stages[0] = { m_frame.band1[voice], m_frame.low1[voice] };
    filter.stages[1] = { m_frame.band2[voice], m_frame.low2[voice] };
    return filter;
}

void VoiceControlLanes::setVoice(int voice, float cutoff, float harmonicsKeyTrack, float harmonicSmoothing) noexcept
{
    m_frame.cutoffBase[voice] = cutoff;
    m_frame.harmonicsKeyTrack[voice] = harmonicsKeyTrack;
    m_frame.harmonicSmoothing[voice] = harmonicSmoothing;
}

void VoiceControlLanes::begin() noexcept
{
    // Without this, a voice entered for the last sample would still count as sounding, and its
    // noise state would move on.
    for (float& sounding : m_frame.sounding)
        sounding = 0.0f;
}

void VoiceControlLanes::enter(int voice, float e1, float e2, float e3, float pitchEnvelope, float harmonics) noexcept
{
    m_frame.sounding[voice] = 1.0f;
    m_frame.e1[voice] = e1;
    m_frame.e2[voice] = e2;
    m_frame.e3[voice] = e3;
    m_frame.pitchEnvelope[voice] = pitchEnvelope;
    m_frame.harmonics[voice] = harmonics;
}

void VoiceControlLanes::run(const Settings& settings, const Moves& moves, int voices) noexcept
{
    if (voices <= 0)
        return;
    // Counts above the frame's width are cut to it, as the lanes have no room beyond. A slot
    // entered at or past `voices` may not be computed, and then its getters return older results.
    quorin_controls::dispatchSteer(m_frame, settings, moves, voices < width ? voices : width);
}
#endif // HWY_ONCE

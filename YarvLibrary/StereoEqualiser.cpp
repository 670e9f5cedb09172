// Compiled once per vector target (hwy/foreach_target.h includes this file
// again for each); the dispatch at the end picks the best the processor runs.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again, so it must keep naming this very file.
#define HWY_TARGET_INCLUDE "YarvLibrary/StereoEqualiser.cpp"
#include "hwy/foreach_target.h" // IWYU pragma: keep
#include "hwy/highway.h"

#include "YarvLibrary/StereoEqualiser.h"

// Code from here to HWY_AFTER_NAMESPACE is compiled with the current target's instructions
// enabled.
HWY_BEFORE_NAMESPACE();
namespace quorin_equaliser {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// One lane only: each channel on its own, as the sections do it.
void equalise(BiquadFilter* lowpass, BiquadFilter* reject, BiquadFilter* rejectSecond, BiquadFilter* highpass,
    float* left, float* right, const float* dither, float mix, int count)
{
    float* channels[2] = { left, right };
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < count; ++i) {
            // A reference, so the result replaces the input sample in place.
            float& x = channels[side][i];
            const float y = lowpass[side].process(x + dither[i]);
            const float r = rejectSecond[side].process(reject[side].process(y));
            x = highpass[side].process(y * mix + (1.0f - mix) * r);
        }
}
#else
// Lanes: left, right. Histories are floats held in doubles (exactly).
const hn::FixedTag<double, 2> d;
const hn::Rebind<float, decltype(d)> df;
using Doubles = decltype(hn::Zero(d));
using Floats = decltype(hn::Zero(df));

// One filter stage for both channels: its coefficients and its last two inputs and outputs.
struct Lanes {
    Doubles b0, b1, b2, a1, a2, x1, x2, y1, y2;
};

Doubles pair(double left, double right)
{
    const double values[2] = { left, right };
    return hn::LoadU(d, values);
}

Lanes load(const BiquadFilter* s)
{
    return { pair(s[0].b0, s[1].b0), pair(s[0].b1, s[1].b1), pair(s[0].b2, s[1].b2), pair(s[0].a1, s[1].a1),
        pair(s[0].a2, s[1].a2), pair(s[0].x1, s[1].x1), pair(s[0].x2, s[1].x2), pair(s[0].y1, s[1].y1),
        pair(s[0].y2, s[1].y2) };
}

// Only the histories go back, since step() leaves the coefficients alone. Narrowing loses nothing:
// each history value was a float before it was widened.
void store(const Lanes& lanes, BiquadFilter* s)
{
    const auto put = [](Doubles v, float& left, float& right) {
        double values[2];
        hn::StoreU(v, d, values);
        left = float(values[0]);
        right = float(values[1]);
    };
    put(lanes.x1, s[0].x1, s[1].x1);
    put(lanes.x2, s[0].x2, s[1].x2);
    put(lanes.y1, s[0].y1, s[1].y1);
    put(lanes.y2, s[0].y2, s[1].y2);
}

Floats flush(Floats x)
{
    return hn::IfThenZeroElse(hn::Le(hn::Abs(x), hn::Set(df, kFlushThreshold)), x);
}

// BiquadFilter::process, both channels.
Floats step(Lanes& s, Floats input)
{
    const Doubles x = hn::PromoteTo(d, input);
    // Separate multiplies and adds, in this order: a fused multiply-add or another grouping would
    // round differently and break the bit match with the scalar filter.
    const Doubles y = hn::Sub(hn::Sub(hn::Add(hn::Add(hn::Mul(s.b0, x), hn::Mul(s.b1, s.x1)), hn::Mul(s.b2, s.x2)),
                                  hn::Mul(s.a1, s.y1)),
        hn::Mul(s.a2, s.y2));
    const Floats out = hn::DemoteTo(df, y);
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    // Only the history is flushed; the caller receives the unflushed output.
    s.y1 = hn::PromoteTo(d, flush(out));
    return out;
}

void equalise(BiquadFilter* lowpass, BiquadFilter* reject, BiquadFilter* rejectSecond, BiquadFilter* highpass,
    float* left, float* right, const float* dither, float mix, int count)
{
    // During the loop the histories live in these copies, and the sections hold old values until
    // the stores at the end.
    Lanes low = load(lowpass), first = load(reject), second = load(rejectSecond), high = load(highpass);
    const Floats keep = hn::Set(df, mix);
    // A mix of 0.25 keeps a quarter of the low-passed signal and takes three quarters from the
    // reject stages.
    const Floats cut = hn::Set(df, 1.0f - mix);
    for (int i = 0; i < count; ++i) {
        // Both channels get the same dither value, added in float as the scalar path does.
        const float in[2] = { left[i] + dither[i], right[i] + dither[i] };
        const Floats y = step(low, hn::LoadU(df, in));
        // The reject stages are stepped even at mix 1, so their histories stay current when the
        // mix moves.
        const Floats r = step(second, step(first, y));
        float out[2];
        hn::StoreU(step(high, hn::Add(hn::Mul(y, keep), hn::Mul(cut, r))), df, out);
        left[i] = out[0];
        right[i] = out[1];
    }
    store(low, lowpass);
    store(first, reject);
    store(second, rejectSecond);
    store(high, highpass);
}
#endif

} // namespace HWY_NAMESPACE
} // namespace quorin_equaliser
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quorin_equaliser {
// Builds the table of per-target versions that the dispatch below picks from.
HWY_EXPORT(equalise);
} // namespace quorin_equaliser

void equaliseStereo(BiquadFilter* lowpass, BiquadFilter* reject, BiquadFilter* rejectSecond, BiquadFilter* highpass,
    float* left, float* right, const float* dither, float mix, int count) noexcept
{
    // With no samples to process, the histories stay untouched as well.
    if (count > 0)
        HWY_DYNAMIC_DISPATCH(quorin_equaliser::equalise)
        (lowpass, reject, rejectSecond, highpass, left, right, dither, mix, count);
}
#endif // HWY_ONCE

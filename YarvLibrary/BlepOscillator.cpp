#include "YarvLibrary/BlepOscillator.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/PolynomialSine.h"

#include <cmath>

namespace {

// Back into 0..1. A phase that is not a number (an infinite or NaN pitch
// upstream) restarts at 0 instead of staying NaN for the rest of the note, and
// the rounding of a tiny negative phase to exactly 1 is caught as well.
double frac(double x) noexcept
{
    // A phase one step past 0..1 is by far the usual case, and these are
    // exactly what the floor form gives for it.
    if (x >= 0.0 && x < 1.0)
        return x;
    if (x >= 1.0 && x < 2.0)
        return x - 1.0;
    const double f = x - std::floor(x);
    return f >= 0.0 && f < 1.0 ? f : 0.0;
}

// No note the voice asks for steps this many cycles per sample; a larger
// (or infinite) step must not keep the wrap loop running.
constexpr double kMostCyclesPerStep = 1024.0;

// Two-sample polynomial band-limited step around a discontinuity at phase 0.
double blep(double t, double dt) noexcept
{
    if (t < dt) {
        const double u = t / dt - 1.0;
        return -u * u;
    }
    if (t > 1.0 - dt) {
        const double u = (t - 1.0) / dt + 1.0;
        return u * u;
    }
    return 0.0;
}

} // namespace

double BlepOscillator::saw() noexcept
{
    const double dt = increment * pitchFactor;
    phase += dt;
    double out = sawState;
    double next = 0.0;
    if (dt > 0.0 && dt <= kMostCyclesPerStep) {
        while (phase >= 1.0) {
            phase -= 1.0;
            const double e = phase / dt;
            out -= 0.5 * e * e;
            next += 0.5 * (1.0 - e) * (1.0 - e);
        }
    } else {
        // A pitch factor of 0 or below (or a wild step): no wraps to correct,
        // only keep the phase in range.
        phase = frac(phase);
    }
    sawState = next + phase;
    return (2.0 * out - 1.0) * 1.2;
}

double BlepOscillator::pulse(double width) noexcept
{
    const double dt = increment * pitchFactor;
    const double p = phase;
    const double naive = width <= p ? -1.0 : 1.0;
    const double rising = blep(p, dt);
    const double falling = blep(frac(p + 1.0 - width), dt);
    phase = frac(p + dt);
    return (naive + rising - falling) * 0.8;
}

double BlepOscillator::saturatedSine() noexcept
{
    phase = frac(phase + increment * pitchFactor);
    // psin(phase - 0.5) is -sin(2 pi phase): the sine starts falling from 0.
    sineValue = flushDenormal(psin(phase - 0.5));
    return std::tanh(1.2 * sineValue);
}

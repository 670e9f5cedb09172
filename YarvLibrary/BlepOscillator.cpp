#include "YarvLibrary/BlepOscillator.h"

#include "YarvLibrary/DenormalFlush.h"
#include "YarvLibrary/PolynomialSine.h"

#include <cmath>

namespace {

double frac(double x) noexcept { return x - std::floor(x); }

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
    if (dt > 0.0) {
        while (phase >= 1.0) {
            phase -= 1.0;
            const double e = phase / dt;
            out -= 0.5 * e * e;
            next += 0.5 * (1.0 - e) * (1.0 - e);
        }
    } else {
        // A pitch factor of 0 or below: no wraps to correct, only keep the phase in range.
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

/*
 * Turns cut-off and bandwidth settings in hertz into the five coefficients that process() runs on.
 * The setters share one coefficient set, so the latest call decides which filter is in force,
 * while the stored frequencies let prepare() design again at a new rate. A setter leaves the
 * histories alone, so the next sample continues from the old ones.
 */
#include "YarvLibrary/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kSqrt2 = 1.4142135623730951;
} // namespace

double BiquadFilter::designRate() const noexcept
{
    // A rate above 1 also keeps the upper limit in halfAngle() above its lower one, as std::clamp
    // requires.
    return sampleRate > 1.0f ? double(sampleRate) : 44100.0;
}

double BiquadFilter::halfAngle(float hz) const noexcept
{
    const double rate = designRate();
    const double f = std::clamp(double(hz), 0.01, 0.49 * rate);
    return kPi * f / rate;
}

void BiquadFilter::prepare(double rate) noexcept
{
    reset();
    sampleRate = float(rate);
    setLowpass(lowpassHz);
    setHighpass(highpassHz);
    setBandpass(bandpassCentreHz, bandpassWidthHz);
    setBandReject(bandRejectCentreHz, bandRejectWidthHz);
}

void BiquadFilter::setHighpass(float hz) noexcept
{
    highpassHz = hz;
    const double c = std::tan(halfAngle(hz));
    const double a0 = 1.0 / (1.0 + kSqrt2 * c + c * c);
    b0 = a0;
    b1 = -2.0 * a0;
    b2 = a0;
    a1 = 2.0 * (c * c - 1.0) * a0;
    a2 = (1.0 - kSqrt2 * c + c * c) * a0;
}

void BiquadFilter::setLowpass(float hz) noexcept
{
    lowpassHz = hz;
    // At a cut-off of a quarter of the rate c is 1, which gives a0 = 0.293, a1 = 0 and a2 = 0.172.
    const double c = 1.0 / std::tan(halfAngle(hz));
    const double a0 = 1.0 / (1.0 + kSqrt2 * c + c * c);
    b0 = a0;
    b1 = 2.0 * a0;
    b2 = a0;
    a1 = 2.0 * (1.0 - c * c) * a0;
    a2 = (1.0 - kSqrt2 * c + c * c) * a0;
}

void BiquadFilter::setBandpass(float centreHz, float widthHz) noexcept
{
    bandpassCentreHz = centreHz;
    bandpassWidthHz = widthHz;
    const double rate = designRate();
    const double c = 1.0 / std::tan(halfAngle(widthHz));
    const double d = 2.0 * std::cos(2.0 * kPi * double(centreHz) / rate);
    const double a0 = 1.0 / (1.0 + c);
    b0 = a0;
    b1 = 0.0;
    b2 = -a0;
    a1 = -c * d * a0;
    a2 = (c - 1.0) * a0;
}

void BiquadFilter::setBandReject(float centreHz, float widthHz) noexcept
{
    bandRejectCentreHz = centreHz;
    bandRejectWidthHz = widthHz;
    const double rate = designRate();
    const double c = std::tan(halfAngle(widthHz));
    const double d = 2.0 * std::cos(2.0 * kPi * double(centreHz) / rate);
    const double a0 = 1.0 / (1.0 + c);
    b0 = a0;
    // With b1 equal to a1, b0 + b1 + b2 equals 1 + a1 + a2: the gain at 0 Hz is 1.
    b1 = -d * a0;
    b2 = a0;
    a1 = -d * a0;
    a2 = (1.0 - c) * a0;
}

/*
 * Holds a DC blocker and a one-pole low-pass to first-order theory, comparing sine gains measured
 * through the running filter with the transfer function's magnitude, and checks step and impulse
 * runs for their exact values and for tails that reach zero.
 */
#include "YarvLibrary/TDcBlocker.h"
#include "YarvLibrary/TOnePoleLpFilter.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

double measuredGain(TFirstrOrderFilterKernel& filter, double rate, double hz)
{
    // Clears the tail of the previous frequency; the low-pass test sets its pole once before its
    // loop, so it relies on the pole outliving this reset.
    filter.reset();
    return AudioMeasure::sineGain([&](float x) { return filter.process(x); }, rate, hz, 4096, 16384);
}

// |b0 + b1 z^-1| / |1 - a1 z^-1| on the unit circle.
double theory(double b0, double b1, double a1, double w)
{
    const std::complex<double> z1 = std::polar(1.0, -w);
    return std::abs(b0 + b1 * z1) / std::abs(1.0 - a1 * z1);
}

} // namespace

TEST(TDcBlocker, RemovesAnOffsetCompletely)
{
    TDcBlocker blocker;
    float y = 0.0f;
    // After 2000 samples the offset has shrunk to about 0.7 x 0.95^1999, or 2e-45, which a
    // denormal float can still hold, so the exact zero below depends on the flush.
    for (int i = 0; i < 2000; ++i)
        y = blocker.process(0.7f);
    EXPECT_EQ(y, 0.0f); // decays as 0.95^n and is flushed at the end
    // A step comes through at once and then falls with the pole at 0.95.
    blocker.reset();
    EXPECT_FLOAT_EQ(blocker.process(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(blocker.process(1.0f), 0.95f);
    EXPECT_FLOAT_EQ(blocker.process(1.0f), 0.9025f);
}

TEST(TDcBlocker, PassesHighFrequenciesWithTheFirstOrderGain)
{
    TDcBlocker blocker;
    for (double hz : {50.0, 350.0, 2000.0, 10000.0}) {
        SCOPED_TRACE(hz);
        const double w = 2.0 * M_PI * hz / 44100.0;
        EXPECT_NEAR(measuredGain(blocker, 44100, hz), theory(1, -1, 0.95, w), 0.003);
    }
}

TEST(TOnePoleLpFilter, PassesUnchangedUntilThePoleIsSet)
{
    TOnePoleLpFilter filter;
    for (float x : {0.3f, -1.0f, 0.25f})
        EXPECT_EQ(filter.process(x), x);
    const float pole = std::exp(-2.0f * float(M_PI) * 0.02f); // the reverb's damping at size 0
    filter.setPole(pole);
    for (double hz : {20.0, 500.0, 5000.0, 15000.0}) {
        SCOPED_TRACE(hz);
        const double w = 2.0 * M_PI * hz / 44100.0;
        EXPECT_NEAR(measuredGain(filter, 44100, hz), theory(1 - pole, 0, pole, w), 0.003);
    }
}

TEST(TFirstrOrderFilterKernel, ImpulseTailsEndInExactZero)
{
    TDcBlocker blocker;
    TOnePoleLpFilter lowpass;
    // The response starts near 1e-4 and shrinks by 0.9999 a sample, so it reaches the denormal
    // range near 1e-38 after roughly 780,000 samples, well inside the run.
    lowpass.setPole(0.9999f);
    std::vector<float> out;
    for (int i = 0; i < 2000000; ++i) {
        const float x = i == 0 ? 1.0f : 0.0f;
        out.push_back(blocker.process(x));
        out.push_back(lowpass.process(x));
    }
    EXPECT_TRUE(AudioMeasure::allFinite(out));
    EXPECT_FALSE(AudioMeasure::hasDenormal(out));
    // The outputs are interleaved: the last value is the low-pass's, the one before it the
    // blocker's.
    EXPECT_EQ(out[out.size() - 1], 0.0f);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
}

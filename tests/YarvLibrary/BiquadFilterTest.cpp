/*
 * Measures the gain of the biquad's four designs with sine waves and compares it with the analogue
 * prototypes they come from. The theory functions move each frequency through the tangent mapping
 * of the bilinear transform before evaluating the prototype's magnitude. Tests prepare a filter
 * with its rate, choose a design and pass the filter to measuredGain, which works on a copy. Other
 * tests check band edges by search, re-rating, the coefficients of the decimator design and
 * behaviour at extreme frequencies.
 */
#include "YarvLibrary/BiquadFilter.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The filter is taken by value, so the reset and the test tone leave the caller's filter and its
// history untouched. One filter can be measured at many frequencies.
double measuredGain(BiquadFilter filter, double rate, double hz)
{
    filter.reset();
    return AudioMeasure::sineGain([&](float x) { return filter.process(x); }, rate, hz, 8192, 32768);
}

// Prewarped analogue frequency of a digital one: the bilinear transform maps
// the analogue prototype's response at tan(pi f / rate) to f.
double warped(double hz, double rate) { return std::tan(M_PI * hz / rate); }

double butterworthLowpass(double hz, double cutoff, double rate)
{
    // At the cut-off the ratio is 1 and the gain 1 / sqrt(2), or -3.01 dB. At twice the warped
    // cut-off it is 1 / sqrt(17), about -12.3 dB.
    return 1.0 / std::sqrt(1.0 + std::pow(warped(hz, rate) / warped(cutoff, rate), 4.0));
}

double butterworthHighpass(double hz, double cutoff, double rate)
{
    // The lowpass formula with the ratio turned over, so the gain falls below the cut-off instead
    // of above it.
    return 1.0 / std::sqrt(1.0 + std::pow(warped(cutoff, rate) / warped(hz, rate), 4.0));
}

// Analogue prototypes s B / (s^2 + s B + w0^2) and (s^2 + w0^2) / (s^2 + s B + w0^2)
// with w0 = tan(pi centre / rate) and B = tan(pi width / rate) / cos^2(pi centre / rate).
double bandpass(double hz, double centre, double width, double rate)
{
    const double w = warped(hz, rate), w0 = warped(centre, rate);
    const double b = std::tan(M_PI * width / rate) / std::pow(std::cos(M_PI * centre / rate), 2.0);
    // The magnitude at s = jw: the numerator is b * w, and the denominator has real part w0^2 -
    // w^2 and imaginary part b * w. At the centre the real part vanishes and the gain is 1.
    return b * w / std::hypot(w0 * w0 - w * w, b * w);
}

double bandReject(double hz, double centre, double width, double rate)
{
    const double w = warped(hz, rate), w0 = warped(centre, rate);
    const double b = std::tan(M_PI * width / rate) / std::pow(std::cos(M_PI * centre / rate), 2.0);
    // Shares its denominator with the bandpass, so the squares of the two gains add up to 1 at
    // each frequency.
    return std::fabs(w0 * w0 - w * w) / std::hypot(w0 * w0 - w * w, b * w);
}

// Here a is the cut-off or centre in Hz, and b is the band width, left at 0 for lowpass and
// highpass, which ignore it.
struct GainCase {
    const char* design;
    double rate, a, b, probeHz;
};

class BiquadGain : public testing::TestWithParam<GainCase> {};

} // namespace

TEST_P(BiquadGain, MatchesTheBilinearButterworthTheory)
{
    const GainCase c = GetParam();
    BiquadFilter filter;
    filter.prepare(float(c.rate));
    double expected = 0.0;
    // Held as a std::string so that the comparisons below test the text; comparing the const char*
    // with a literal would compare addresses.
    const std::string design = c.design;
    if (design == "lowpass") {
        filter.setLowpass(float(c.a));
        expected = butterworthLowpass(c.probeHz, c.a, c.rate);
    } else if (design == "highpass") {
        filter.setHighpass(float(c.a));
        expected = butterworthHighpass(c.probeHz, c.a, c.rate);
    } else if (design == "bandpass") {
        filter.setBandpass(float(c.a), float(c.b));
        expected = bandpass(c.probeHz, c.a, c.b, c.rate);
    } else {
        filter.setBandReject(float(c.a), float(c.b));
        expected = bandReject(c.probeHz, c.a, c.b, c.rate);
    }
    const double measured = measuredGain(filter, c.rate, c.probeHz);
    // Decibels suit only gains clearly above zero. At the centre of a band reject the expected
    // gain is 0, whose logarithm is not finite, so gains up to 0.01 just need to measure small.
    if (expected > 0.01)
        EXPECT_NEAR(AudioMeasure::toDecibels(measured), AudioMeasure::toDecibels(expected), 0.05);
    else
        EXPECT_LT(measured, 0.012);
}

// Warping makes slopes steeper near Nyquist: the 8000 Hz lowpass at 44100 is about 21.3 dB down at
// 16000 Hz, against 12.3 dB for the unwarped prototype.
INSTANTIATE_TEST_SUITE_P(Designs, BiquadGain, testing::Values(
    // Butterworth: -3.01 dB at the cut-off, flat below, 12 dB per octave beyond.
    GainCase{"lowpass", 44100, 8000, 0, 8000}, GainCase{"lowpass", 44100, 8000, 0, 1000},
    GainCase{"lowpass", 44100, 8000, 0, 16000}, GainCase{"lowpass", 48000, 1580, 0, 3160},
    GainCase{"lowpass", 44100, 19000, 0, 19000}, GainCase{"lowpass", 192000, 20000, 0, 40000},
    GainCase{"highpass", 44100, 111, 0, 111}, GainCase{"highpass", 44100, 111, 0, 55.5},
    GainCase{"highpass", 44100, 111, 0, 2000}, GainCase{"highpass", 96000, 1600, 0, 400},
    // Unity at the centre, -3 dB band edges `width` apart.
    GainCase{"bandpass", 44100, 1500, 1500, 1500}, GainCase{"bandpass", 44100, 1500, 1500, 400},
    GainCase{"bandpass", 44100, 1500, 300, 1800}, GainCase{"bandpass", 96000, 5000, 2000, 9000},
    // A zero at the centre.
    GainCase{"bandreject", 44100, 2000, 280, 2000}, GainCase{"bandreject", 44100, 2000, 280, 2140},
    GainCase{"bandreject", 44100, 2000, 280, 500}, GainCase{"bandreject", 192000, 12000, 6800, 15000}));

TEST(BiquadFilter, BandEdgesAreWidthApart)
{
    // Independent of the theory above: find the -3 dB points by measurement.
    const double rate = 44100, centre = 3000, width = 800;
    BiquadFilter filter;
    filter.prepare(float(rate));
    filter.setBandpass(float(centre), float(width));
    auto gainAt = [&](double hz) { return measuredGain(filter, rate, hz); };
    auto edge = [&](double lo, double hi) {
        // The same search serves both edges: the gain rises towards the centre on the lower side
        // and falls away from it on the upper side.
        const bool rising = gainAt(lo) < gainAt(hi);
        // 30 halvings narrow even the 5000 Hz upper range to about 5e-6 Hz, far inside the 3 Hz
        // tolerance.
        for (int i = 0; i < 30; ++i) {
            const double mid = 0.5 * (lo + hi);
            const bool below = gainAt(mid) < M_SQRT1_2;
            // On the rising side a gain below -3 dB means the edge lies higher, so the lower bound
            // moves up; on the falling side the same result moves the upper bound down.
            if (below == rising) lo = mid; else hi = mid;
        }
        return 0.5 * (lo + hi);
    };
    const double lower = edge(1000, centre), upper = edge(centre, 8000);
    EXPECT_NEAR(upper - lower, width, 3.0);
    EXPECT_NEAR(gainAt(centre), 1.0, 0.002);
}

TEST(BiquadFilter, ReRatingClearsAndLeavesTheBandRejectDesign)
{
    BiquadFilter filter;
    filter.setLowpass(8000);
    filter.setBandReject(2000, 280);
    // Puts a sample into the filter's history, so that the zeros expected after prepare show a
    // real clearing.
    filter.process(1.0f);
    filter.prepare(96000);
    EXPECT_EQ(filter.x1, 0.0f);
    EXPECT_EQ(filter.y1, 0.0f);
    EXPECT_EQ(filter.lowpassHz, 8000.0f);
    // The 8000 Hz lowpass would pass 2000 Hz almost unchanged. A notch there shows that the band
    // reject, the later design, is still in force and was recomputed for the new rate.
    EXPECT_LT(measuredGain(filter, 96000, 2000), 0.01);
    EXPECT_NEAR(measuredGain(filter, 96000, 200), 1.0, 0.01);
}

TEST(BiquadFilter, DecimatorDesignIsStableAndCutsAtTheBaseNyquist)
{
    for (double base : {44100.0, 48000.0, 96000.0, 192000.0}) {
        SCOPED_TRACE(base);
        const double rate = 4 * base;
        BiquadFilter filter;
        filter.prepare(float(rate));
        // The cut-off is an eighth of the filter's rate at each base rate, so pi * cutoff / rate
        // is pi / 8 throughout and all four passes expect the same coefficients.
        filter.setLowpass(float(base / 2));
        // The voice's own statement of the design: c = 1 / tan(pi / 8).
        const double c = 1.0 / std::tan(M_PI / 8.0);
        const double a0 = 1.0 / (1.0 + M_SQRT2 * c + c * c);
        // With c about 2.414 the values are b0 = 0.0976, a1 = -0.943 and a2 = 0.333. The tight
        // tolerance needs coefficients kept in double.
        EXPECT_NEAR(filter.b0, a0, 1e-12);
        EXPECT_NEAR(filter.a1, 2.0 * (1.0 - c * c) * a0, 1e-12);
        EXPECT_NEAR(filter.a2, (1.0 - M_SQRT2 * c + c * c) * a0, 1e-12);
        // a2 is the product of the two poles. They form a complex pair here, so each has radius
        // sqrt(1/3), about 0.577.
        EXPECT_LT(std::fabs(filter.a2), 1.0); // both poles inside the unit circle
        EXPECT_NEAR(AudioMeasure::toDecibels(measuredGain(filter, rate, base / 2)), -3.01, 0.05);
    }
}

TEST(BiquadFilter, ExtremeSettingsStayFiniteAndDenormalFree)
{
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
        // The list includes 0, half the rate, the rate itself and far beyond, where the tangent is
        // zero, huge or wraps round and cannot give a usable design by itself.
        for (double hz : {0.0, 1e-6, 1.0, rate / 2, rate, 1e6}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz rate, " << hz << " Hz");
            for (int design = 0; design < 4; ++design) {
                BiquadFilter filter;
                filter.prepare(float(rate));
                switch (design) {
                case 0: filter.setLowpass(float(hz)); break;
                case 1: filter.setHighpass(float(hz)); break;
                case 2: filter.setBandpass(float(hz), float(hz)); break;
                default: filter.setBandReject(float(hz), float(hz)); break;
                }
                std::vector<float> out;
                // First 1000 samples alternate between -1 and 1, the fastest signal the rate can
                // carry. A single impulse follows, then 18999 zeros, giving the tail time to decay
                // towards the denormal range.
                for (int i = 0; i < 20000; ++i)
                    out.push_back(filter.process(i < 1000 ? ((i & 1) ? 1.0f : -1.0f) : (i == 1000 ? 1.0f : 0.0f)));
                ASSERT_TRUE(AudioMeasure::allFinite(out)) << "design " << design;
                ASSERT_FALSE(AudioMeasure::hasDenormal(out)) << "design " << design;
                // A generous bound: it allows for ringing but catches an output that keeps growing
                // while still finite.
                ASSERT_LT(AudioMeasure::peak(out), 1e3) << "design " << design;
            }
        }
    }
}

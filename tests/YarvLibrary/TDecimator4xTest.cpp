#include "YarvLibrary/TDecimator4x.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBaseRate = 44100.0;

// A sine at four times the base rate through the decimator; the output after
// the filters have filled, at the base rate.
std::vector<float> decimatedSine(double hz, double seconds = 0.5)
{
    TDecimator4x decimator;
    const int outputs = int(seconds * kBaseRate);
    const int skip = 256;
    std::vector<float> out;
    out.reserve(size_t(outputs));
    for (int n = 0; n < skip + outputs; ++n) {
        float in[4];
        for (int k = 0; k < 4; ++k)
            in[k] = float(std::sin(2.0 * kPi * hz * double(4 * n + k) / (4.0 * kBaseRate)));
        const float y = decimator.process(in);
        if (n >= skip)
            out.push_back(y);
    }
    return out;
}

double gainDb(double hz)
{
    // A unit sine's RMS is 1/sqrt(2); whatever folds back lands elsewhere but
    // still counts here, so this is the worst case for the stop band.
    return AudioMeasure::toDecibels(AudioMeasure::rms(decimatedSine(hz)) * std::sqrt(2.0));
}

} // namespace

TEST(TDecimator4x, KeepsTheAudibleBandFlat)
{
    for (const double hz : {50.0, 440.0, 1000.0, 4000.0, 8000.0, 12000.0, 14000.0, 16000.0}) {
        SCOPED_TRACE(hz);
        EXPECT_NEAR(gainDb(hz), 0.0, 0.5);
        // The tone stays at its own frequency.
        EXPECT_NEAR(AudioMeasure::peakFrequency(decimatedSine(hz), kBaseRate), hz, 3.0);
    }
}

TEST(TDecimator4x, RejectsEverythingThatWouldFoldBackBySixtyDecibels)
{
    // From just above the base rate's Nyquist up to the oversampled Nyquist.
    for (double hz = 22100.0; hz < 2.0 * kBaseRate; hz += 1370.0) {
        SCOPED_TRACE(hz);
        EXPECT_LT(gainDb(hz), -60.0);
    }
    for (const double hz : {22050.0 + 1.0, 44100.0, 66150.0, 88199.0}) {
        SCOPED_TRACE(hz);
        EXPECT_LT(gainDb(hz), -60.0);
    }
}

TEST(TDecimator4x, PassesDcExactlyAndForgetsItsPastOnReset)
{
    TDecimator4x decimator;
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float y = 0.0f;
    for (int n = 0; n < 64; ++n)
        y = decimator.process(ones);
    EXPECT_NEAR(y, 1.0f, 1e-6f);

    decimator.reset();
    const float zeros[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(decimator.process(zeros), 0.0f);
}

TEST(TDecimator4x, DelaysByFourteenAndAQuarterBaseSamplesAfterItsLastInput)
{
    // Both filters are symmetric: (19 - 1) / 2 samples at 4R and
    // (49 - 1) / 2 at 2R, 14.25 base samples in all, counted from the last
    // of the four inputs, which lies 0.75 samples after the first.
    const double hz = 200.0;
    const std::vector<float> out = decimatedSine(hz, 0.2);
    // Index n of the output is base sample n + 256 of the input.
    const double lag = 14.25 - 0.75;
    double worst = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double expected = std::sin(2.0 * kPi * hz * (double(n + 256) - lag) / kBaseRate);
        worst = std::max(worst, std::fabs(double(out[n]) - expected));
    }
    EXPECT_LT(worst, 1e-3);
}

TEST(TDecimator4x, AHistoryCarriedOverGoesOnAsItWould)
{
    // A decimator that takes another's history mid-way (its write positions
    // elsewhere) gives, from then on, exactly what the other gives.
    TDecimator4x original;
    TDecimator4x carrier;
    float halfBand[TDecimator4x::kHalfBandTaps];
    float lowpass[TDecimator4x::kLowpassTaps];
    for (int n = 0; n < 200; ++n) {
        float in[4];
        for (int k = 0; k < 4; ++k)
            in[k] = float(std::sin(0.37 * double(4 * n + k)) + 0.1 * double(k));
        if (n == 123) {
            original.saveHistory(halfBand, lowpass);
            carrier.loadHistory(halfBand, lowpass);
        }
        const float expected = original.process(in);
        const float carried = carrier.process(in);
        if (n >= 123) {
            ASSERT_EQ(carried, expected) << "sample " << n;
        }
    }
}

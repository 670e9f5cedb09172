/*
 * Feeds sines and noise through VoiceNoiseFilter and compares the results with a z-domain formula
 * for two equal low-pass stages in a row. The formula takes the filter's own g, so the first test
 * ties g to 2 pi cutoff / rate separately. The last test covers what the formula can't: cut-offs
 * outside the limits, loud noise, and the decay into silence.
 */
#include "YarvLibrary/VoiceNoiseFilter.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

// The filter comes by value: the reset and the sine change only this copy, so one configured
// filter can be measured at several frequencies.
double measuredGain(VoiceNoiseFilter filter, double rate, double hz)
{
    filter.reset();
    return AudioMeasure::sineGain([&](float x) { return filter.process(x); }, rate, hz);
}

// One stage of the state-variable low-pass, solved in z: with b' = b + g (u - k b - l)
// and l' = l + g b', L/U = g^2 z / (z^2 - z (2 - g k - g^2) + (1 - g k)).
double stageGain(double g, double k, double w)
{
    const std::complex<double> z = std::polar(1.0, w);
    // At w = 0, z is 1 and the denominator shrinks to g * g, so the gain is exactly 1 whatever g
    // and k are.
    return std::abs(g * g * z / (z * z - z * (2.0 - g * k - g * g) + (1.0 - g * k)));
}

} // namespace

TEST(VoiceNoiseFilter, StartsAt6500HzAndLimitsTheCutoff)
{
    VoiceNoiseFilter filter;
    EXPECT_NEAR(filter.g, 2.0 * M_PI * 6500 / 44100, 1e-6);
    filter.setCutoff(10000.0f);
    EXPECT_EQ(filter.cutoffHz, 7200.0f);
    EXPECT_NEAR(filter.g, 2.0 * M_PI * 7200 / 44100, 1e-6);
    filter.setCutoff(0.0f);
    EXPECT_EQ(filter.cutoffHz, 0.5f);
    // The cut-off is set before the rate here: prepare must keep the 2100 Hz and work out g again
    // for 96 kHz, about 0.137.
    filter.setCutoff(2100.0f);
    filter.prepare(96000.0f);
    EXPECT_NEAR(filter.g, 2.0 * M_PI * 2100 / 96000, 1e-6);
}

TEST(VoiceNoiseFilter, CascadeHasTheSquaredStageResponse)
{
    for (double rate : {44100.0, 192000.0}) {
        for (double cutoff : {300.0, 2320.0, 7200.0}) {
            VoiceNoiseFilter filter;
            filter.prepare(float(rate));
            filter.setCutoff(float(cutoff));
            for (double hz : {100.0, cutoff, 2.0 * cutoff, 15000.0}) {
                SCOPED_TRACE(testing::Message() << rate << " " << cutoff << " " << hz);
                const double expected = std::pow(stageGain(filter.g, 1.0, 2.0 * M_PI * hz / rate), 2.0);
                const double measured = measuredGain(filter, rate, hz);
                // Below -40 dB a tiny absolute error is a large one in dB, so only a ceiling is
                // checked. A 300 Hz cut-off at 15 kHz, for instance, expects less than 1e-6.
                if (expected > 0.01)
                    EXPECT_NEAR(AudioMeasure::toDecibels(measured), AudioMeasure::toDecibels(expected), 0.05);
                else
                    EXPECT_LT(measured, 0.012);
            }
        }
    }
    // Low frequencies pass at unity: a low-pass of the noise, not a band.
    VoiceNoiseFilter filter;
    filter.setCutoff(2000.0f);
    EXPECT_NEAR(measuredGain(filter, 44100, 50), 1.0, 0.005);
}

TEST(VoiceNoiseFilter, FullScaleNoiseAtEveryCutoffAndRateStaysBounded)
{
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
        for (float cutoff : {0.0f, 0.5f, 1000.0f, 7200.0f, 1e9f}) {
            SCOPED_TRACE(testing::Message() << rate << " " << cutoff);
            VoiceNoiseFilter filter;
            filter.prepare(float(rate));
            filter.setCutoff(cutoff);
            RandomGenerator random;
            std::vector<float> out;
            for (int i = 0; i < 100000; ++i) {
                // The second half is silence, so the states decay towards zero, where denormals
                // would appear.
                const float x = i < 50000 ? float(random.next()) / 16384.0f - 1.0f : 0.0f;
                out.push_back(filter.process(x));
            }
            ASSERT_TRUE(AudioMeasure::allFinite(out));
            ASSERT_FALSE(AudioMeasure::hasDenormal(out));
            ASSERT_LT(AudioMeasure::peak(out), 4.0);
        }
    }
}

/*
 * Checks the envelope followers and the compressor built on them against closed-form results. The
 * follower tests feed a step and count samples until the state has covered 1 - 1/e of it, which by
 * definition takes one time constant. The compressor tests feed constant levels until the gain
 * settles, then compare output decibels with the static curve. The follower's state is held by the
 * caller, while the compressor keeps its own between process calls until initRuntime clears it.
 */
#include "Sdk/simplecomp/SimpleComp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using chunkware_simple::AttRelEnvelope;
using chunkware_simple::EnvelopeDetector;
using chunkware_simple::SimpleComp;

namespace {

double toDb(double linear) { return 20.0 * std::log10(linear); }
double fromDb(double dB) { return std::pow(10.0, dB / 20.0); }

// Samples until a follower starting at 0 has covered 1 - 1/e of a unit step.
int samplesToTimeConstant(const EnvelopeDetector& detector)
{
    // The state belongs to this function, so one detector can be measured repeatedly. The cap on n
    // ends the loop for a follower that never reaches about 0.632, and the caller's comparison
    // then fails.
    double state = 0.0;
    int n = 0;
    while (state < 1.0 - std::exp(-1.0) && n < 10000000) {
        detector.run(1.0, state);
        ++n;
    }
    return n;
}

} // namespace

TEST(EnvelopeDetector, ReachesOneMinusOneOverEAfterItsTimeConstant)
{
    struct Case { double ms; double rate; };
    for (const Case c : {Case{1.0, 44100.0}, Case{10.0, 48000.0}, Case{200.0, 96000.0},
             Case{2000.0, 192000.0}}) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.rate << " Hz");
        const EnvelopeDetector detector(c.ms, c.rate);
        // 10 ms at 48000 Hz is 480 samples. The tolerance of one sample covers products that
        // aren't whole, such as 44.1 for the first case, and the rounding of the threshold
        // crossing.
        const double expectedSamples = c.ms * c.rate / 1000.0;
        EXPECT_NEAR(samplesToTimeConstant(detector), expectedSamples, 1.0);
    }
}

TEST(EnvelopeDetector, SettersRecomputeTheTimeAtOnce)
{
    EnvelopeDetector detector(5.0, 44100.0);
    detector.setSampleRate(88200.0);
    // 5 ms at the new rate is 441 samples; a coefficient kept from 44100 Hz would give about 220.
    EXPECT_NEAR(samplesToTimeConstant(detector), 441.0, 1.0);
    detector.setTc(50.0);
    EXPECT_NEAR(samplesToTimeConstant(detector), 4410.0, 1.0);
}

TEST(EnvelopeDetector, ZeroTimeOrRateFollowsAtOnceWithoutDividingByZero)
{
    // Zero time, zero rate, negative time and NaN must all end in a coefficient of 0, with which a
    // single run lands exactly on the input.
    for (const auto& [ms, rate] : {std::pair{0.0, 44100.0}, std::pair{10.0, 0.0},
             std::pair{-3.0, 44100.0}, std::pair{std::numeric_limits<double>::quiet_NaN(), 44100.0}}) {
        SCOPED_TRACE(testing::Message() << ms << " ms at " << rate << " Hz");
        const EnvelopeDetector detector(ms, rate);
        EXPECT_EQ(detector.getCoef(), 0.0);
        double state = 0.0;
        detector.run(0.7, state);
        EXPECT_EQ(state, 0.7);
    }
}

TEST(AttRelEnvelope, RisesWithTheAttackTimeAndFallsWithTheReleaseTime)
{
    const double rate = 48000.0;
    AttRelEnvelope envelope(2.0, 50.0, rate);
    double state = 0.0;
    int rise = 0;
    while (state < 1.0 - std::exp(-1.0)) {
        envelope.run(1.0, state);
        ++rise;
    }
    // 2 ms at 48000 Hz is 96 samples; using the release time by mistake would give 2400.
    EXPECT_NEAR(rise, 2.0 * rate / 1000.0, 1.0);

    // Starts the fall from a full step, so reaching 1/e again marks one time constant.
    state = 1.0;
    int fall = 0;
    while (state > std::exp(-1.0)) {
        envelope.run(0.0, state);
        ++fall;
    }
    EXPECT_NEAR(fall, 50.0 * rate / 1000.0, 1.0);
}

struct CurveCase { double thresholdDb; double ratio; };

class SimpleCompStaticCurve : public testing::TestWithParam<CurveCase> {};

// A constant input settles the follower on the excess, so the output level
// lies on the static curve: unity below the threshold, slope `ratio` above it.
TEST_P(SimpleCompStaticCurve, OutputLevelFollowsThresholdAndRatio)
{
    const auto [thresholdDb, ratio] = GetParam();
    SimpleComp comp;
    comp.setSampleRate(44100.0);
    comp.setAttack(1.0);
    comp.setRelease(20.0);
    comp.setThreshold(thresholdDb);
    comp.setRatio(ratio);
    for (double inputDb = -60.0; inputDb <= 0.0; inputDb += 6.0) {
        SCOPED_TRACE(testing::Message() << "input " << inputDb << " dB");
        // Clears the gain reduction of the previous, quieter level so that each level settles from
        // the same start.
        comp.initRuntime();
        double left = 0.0, right = 0.0;
        // 20000 samples are about 450 ms, many times the 1 ms attack. The input is written anew on
        // each pass because process replaces it with the output.
        for (int n = 0; n < 20000; ++n) {
            left = fromDb(inputDb);
            // The inverted right channel has the same magnitude, so both channels must show the
            // same level whatever their sign.
            right = -left;
            comp.process(left, right);
        }
        // With threshold -12 and ratio 0.5, an input of 0 dB is 12 dB over and comes out at -12 +
        // 0.5 * 12 = -6 dB.
        const double expectedDb = inputDb <= thresholdDb
            ? inputDb
            : thresholdDb + ratio * (inputDb - thresholdDb);
        EXPECT_NEAR(toDb(std::fabs(left)), expectedDb, 0.01);
        EXPECT_NEAR(toDb(std::fabs(right)), expectedDb, 0.01);
    }
}

// The ratio is the slope above the threshold, so 1.0 leaves every level unchanged and 0.0 holds
// the output at the threshold.
INSTANTIATE_TEST_SUITE_P(ThresholdsAndRatios, SimpleCompStaticCurve, testing::Values(
    CurveCase{-26.0, 0.1}, CurveCase{-12.0, 0.5}, CurveCase{-40.0, 0.25},
    CurveCase{-6.0, 1.0}, CurveCase{-20.0, 0.0}));

TEST(SimpleComp, LinksTheChannelsOnTheLouderOne)
{
    SimpleComp comp;
    comp.setAttack(0.01);
    comp.setThreshold(-20.0);
    comp.setRatio(0.5);
    double left = 0.0, right = 0.0;
    for (int n = 0; n < 100; ++n) {
        left = 1.0;    // 20 dB over: 10 dB of gain reduction
        right = 0.01;  // far below the threshold on its own
        comp.process(left, right);
    }
    // Left falls from 0 to -10 dB, and right takes the same 10 dB of reduction, from -40 to -50
    // dB.
    EXPECT_NEAR(toDb(left), -10.0, 0.01);
    EXPECT_NEAR(toDb(right), -50.0, 0.01);
}

TEST(SimpleComp, InitRuntimeForgetsThePastCompression)
{
    SimpleComp comp;
    comp.setAttack(0.01);
    // The long release would keep nearly all of the reduction into the next sample, so only
    // initRuntime can explain an untouched quiet input.
    comp.setRelease(2000.0);
    comp.setThreshold(-30.0);
    comp.setRatio(0.1);
    double left = 1.0, right = 1.0;
    for (int n = 0; n < 10; ++n) {
        left = right = 1.0;
        comp.process(left, right);
    }
    // The input is 30 dB over the threshold; the follower must have got nearly there, or there
    // would be nothing to forget.
    ASSERT_GT(comp.overThresholdDb(), 29.0);

    comp.initRuntime();
    left = 0.001;
    right = 0.001;  // -60 dB, below the threshold
    comp.process(left, right);
    EXPECT_DOUBLE_EQ(left, 0.001);
    EXPECT_DOUBLE_EQ(right, 0.001);
}

TEST(SimpleComp, SilenceAndBadInputLeaveTheStateFinite)
{
    SimpleComp comp;
    comp.setAttack(0.01);
    comp.setRelease(5.0);
    comp.setThreshold(-10.0);
    comp.setRatio(0.2);
    // A NaN that entered the follower would stay in its feedback for good, so the excess must
    // still read 0 after this sample.
    double left = std::numeric_limits<double>::quiet_NaN(), right = 0.0;
    comp.process(left, right);
    EXPECT_EQ(comp.overThresholdDb(), 0.0);

    // Puts a real 10 dB excess in the follower, so that the silence that follows has something to
    // release.
    left = 1.0;
    right = 1.0;
    comp.process(left, right);
    for (int n = 0; n < 200000; ++n) {
        left = right = 0.0;
        comp.process(left, right);
    }
    // The released excess ends at exactly 0, never in the denormal range.
    EXPECT_EQ(comp.overThresholdDb(), 0.0);
}

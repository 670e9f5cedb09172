/*
 * Measures how fast the smoother approaches its target and what it does at the edges of its
 * settings. The time in milliseconds is the time to cover 99.9 % of a step, and prepare() supplies
 * the sample rate needed to turn it into a coefficient.
 */
#include "YarvLibrary/Smoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Samples a smoother needs to cover 99.9 % of a unit step.
int stepsToSettle(Smoother& smoother)
{
    smoother.reset(0.0f);
    int steps = 0;
    while (smoother.process(1.0f) < 0.999f && steps < 10000000)
        ++steps;
    // The call that crosses the threshold ends the loop uncounted, hence the extra one.
    return steps + 1;
}

} // namespace

TEST(Smoother, CoversNinetyNinePointNinePercentOfAStepInItsTime)
{
    struct Case { float rate; float timeMs; };
    for (const Case c : {Case{44100, 57}, Case{48000, 43}, Case{96000, 120}, Case{192000, 100}, Case{44100, 22}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.timeMs << " ms");
        Smoother smoother;
        smoother.prepare(c.rate);
        smoother.setTimeMs(c.timeMs);
        const double expected = c.rate * c.timeMs / 1000.0;
        EXPECT_NEAR(stepsToSettle(smoother), expected, expected * 0.002 + 1.0);
        EXPECT_NEAR(smoother.twoPiOverRate(), 2.0 * M_PI / c.rate, 1e-9);
    }
}

TEST(Smoother, FiftySevenMillisecondsAt44kHz)
{
    Smoother smoother;
    smoother.prepare(44100.0f);
    smoother.setTimeMs(57.0f);
    // 57 ms at 44100 Hz is 2513.7 samples, after which 0.001 of a step remains.
    EXPECT_NEAR(smoother.coefficient(), 1.0 - std::pow(0.001, 1.0 / 2513.7), 1e-6);
    EXPECT_NEAR(smoother.coefficient(), 0.00275, 0.00001);
}

TEST(Smoother, ZeroTimeOrRateFollowsAtOnceAndSettlesToExactZero)
{
    Smoother smoother;
    smoother.setTimeMs(0.0f);
    EXPECT_EQ(smoother.coefficient(), 1.0f);
    smoother.setTimeMs(57.0f);
    smoother.prepare(0.0f);
    EXPECT_EQ(smoother.coefficient(), 1.0f);
    EXPECT_TRUE(std::isfinite(smoother.twoPiOverRate()));

    smoother.prepare(192000.0f);
    smoother.reset(1.0f);
    float value = 1.0f;
    for (int i = 0; i < 20000000 && value != 0.0f; ++i) {
        value = smoother.process(0.0f);
        // On its way down the value may be a normal float or exactly zero, but never a denormal in
        // between.
        ASSERT_FALSE(value != 0.0f && std::fabs(value) < std::numeric_limits<float>::min());
    }
    EXPECT_EQ(value, 0.0f);
}

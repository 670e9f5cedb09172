/*
 * Checks a smoother whose coefficient is 2 pi x frequency / rate, held between 0.5 and 1, and
 * whose state moves by that fraction of the distance to the input. Frequency and rate may be set
 * in either order.
 */
#include "YarvLibrary/OnePoleSmoother.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(OnePoleSmoother, CoefficientHasAFloorOfOneHalf)
{
    struct Case { float rate; float hz; float expected; };
    const Case cases[] = {
        {44100, 5, 0.5f},     // the voice's cut-off smoothing
        {44100, 2500, 0.5f},  // the brightness filter: 0.356 lifted to 0.5
        {44100, 3500, 0.5f},
        {44100, 5000, float(2 * M_PI * 5000 / 44100)},
        {192000, 20000, float(2 * M_PI * 20000 / 192000)},
        {44100, 0, 0.5f},
        {44100, 20000, 1.0f}, // kept at 1: never overshoots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.hz << " Hz");
        OnePoleSmoother smoother;
        smoother.prepare(c.rate);
        smoother.setFrequency(c.hz);
        EXPECT_NEAR(smoother.coefficient, c.expected, 1e-6);
    }
}

TEST(OnePoleSmoother, HalvesTheDistanceEachStep)
{
    OnePoleSmoother smoother;
    smoother.setFrequency(5.0f);
    EXPECT_FLOAT_EQ(smoother.process(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(smoother.process(1.0f), 0.75f);
    EXPECT_FLOAT_EQ(smoother.process(1.0f), 0.875f);
    // 0.875 halved 200 times lies far below the smallest float, so the state must come to exactly
    // zero and not stick at a tiny remainder.
    for (int i = 0; i < 200; ++i)
        smoother.process(0.0f);
    EXPECT_EQ(smoother.state, 0.0f);
}

TEST(OnePoleSmoother, ARateChangeKeepsTheFrequency)
{
    // 12 kHz gives 0.785 at 96 kHz and 0.628 at 120 kHz. Both lie between the limits, so neither
    // clamp can hide a rate change that was missed.
    OnePoleSmoother smoother;
    smoother.setFrequency(12000.0f);
    smoother.prepare(96000.0f);
    EXPECT_NEAR(smoother.coefficient, float(2 * M_PI * 12000 / 96000), 1e-6);
    smoother.prepare(120000.0f);
    EXPECT_NEAR(smoother.coefficient, float(2 * M_PI * 12000 / 120000), 1e-6);
}

TEST(OnePoleSmoother, ANanFrequencyTakesTheFloorNotTheState)
{
    // The sample processed afterwards shows that the NaN has not reached the state, where it would
    // stay for good.
    OnePoleSmoother smoother;
    smoother.setFrequency(std::nanf(""));
    EXPECT_EQ(smoother.coefficient, 0.5f);
    EXPECT_FLOAT_EQ(smoother.process(1.0f), 0.5f);
}

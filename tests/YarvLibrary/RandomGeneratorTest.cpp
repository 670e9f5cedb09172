#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/HermiteInterpolation.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RandomGenerator, FollowsTheWindowsRuntimeSequence)
{
    // The first values of the Windows C runtime's rand() after srand(1).
    RandomGenerator random;
    EXPECT_EQ(random.next(), 41);
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);
    EXPECT_EQ(random.next(), 26500);
    for (int i = 0; i < 100000; ++i) {
        const int value = random.next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, RandomGenerator::maxValue);
    }
}

TEST(HermiteInterpolation, HitsSamplesAndFollowsACubicBetweenThem)
{
    float ring[16];
    for (int i = 0; i < 16; ++i)
        ring[i] = float(std::sin(0.3 * i));
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(hermiteRead(ring, 15, double(i)), ring[i]);
    // Catmull-Rom reproduces straight lines exactly, across the wrap too.
    float line[8];
    for (int i = 0; i < 8; ++i)
        line[i] = float(i);
    EXPECT_NEAR(hermiteRead(line, 7, 3.25), 3.25f, 1e-6f);
    // Halfway between sin samples the error is that of a cubic: small.
    EXPECT_NEAR(hermiteRead(ring, 15, 5.5), std::sin(0.3 * 5.5), 2e-4);
    // A position that is not a number reads the ring's start instead of leaving it.
    EXPECT_FLOAT_EQ(hermiteRead(ring, 15, std::nan("")), ring[0]);
    EXPECT_FLOAT_EQ(hermiteRead(ring, 15, 1e300), ring[0]);
}

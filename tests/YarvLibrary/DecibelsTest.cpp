/*
 * Checks the two decibel conversions against the logarithmic law, against each other, and for
 * silent or negative gains.
 */
#include "YarvLibrary/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Decibels, MatchTwentyLogTen)
{
    for (float db : {-120.0f, -26.0f, -6.0206f, 0.0f, 1.0f, 6.0f, 26.0f}) {
        SCOPED_TRACE(db);
        // The tolerance scales with the gain, which runs from 1e-6 to about 20.
        EXPECT_NEAR(decibelsToGain(db), std::pow(10.0, db / 20.0), std::pow(10.0, db / 20.0) * 1e-5);
        EXPECT_NEAR(gainToDecibels(decibelsToGain(db)), db, 1e-4);
    }
    EXPECT_NEAR(decibelsToGain(-6.0206f), 0.5f, 1e-5);
    EXPECT_NEAR(0.5f * decibelsToGain(26.0f), 9.976f, 1e-3); // the echo compressor's make-up
}

TEST(Decibels, SilenceIsAFiniteFloor)
{
    EXPECT_EQ(gainToDecibels(0.0f), -600.0f);
    EXPECT_EQ(gainToDecibels(-1.0f), -600.0f);
    EXPECT_TRUE(std::isfinite(gainToDecibels(1e-25f)));
}

/*
 * Measures a single-precision tanh in units in the last place against the double-precision one,
 * and pins down its saturated, zero and not-a-number results.
 */
#include "YarvLibrary/TanhOfFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Against the double-precision tanh over the whole range a signal meets,
// tiny values and saturation included.
TEST(TanhOfFloat, IsWithinAUnitInTheLastPlaceOfTheExactValue)
{
    double worstUlps = 0.0;
    for (double x = -25.0; x <= 25.0; x += 0.000731) {
        // The scaled copies bring the sweep close to zero, down to magnitudes where tanh(x) is
        // practically x.
        for (const double v : {x, x * 1e-3, x * 1e-7}) {
            const float f = float(v);
            const double exact = std::tanh(double(f));
            const float got = tanhOfFloat(f);
            // Stepping towards 2 keeps the unit positive even where the result rounds to 1; there
            // it is 2^-23.
            const double ulp = std::nextafter(float(std::fabs(exact)), 2.0f) - float(std::fabs(exact));
            const double ulps = std::fabs(double(got) - exact) / ulp;
            worstUlps = std::max(worstUlps, ulps);
            ASSERT_LE(ulps, 1.0) << "x = " << f;
        }
    }
    // A double reference must differ somewhere from a float result, so a worst error of zero would
    // mean nothing was really compared.
    EXPECT_GT(worstUlps, 0.0);
}

TEST(TanhOfFloat, SaturatesExactlyAndKeepsNotANumber)
{
    for (const float x : {12.0f, 100.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(tanhOfFloat(x), 1.0f);
        EXPECT_EQ(tanhOfFloat(-x), -1.0f);
    }
    EXPECT_EQ(tanhOfFloat(0.0f), 0.0f);
    EXPECT_TRUE(std::isnan(tanhOfFloat(std::numeric_limits<float>::quiet_NaN())));
}

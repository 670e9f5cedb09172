#include "YarvLibrary/VectorTanh.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST_P(OnEveryVectorTarget, FollowsTheHyperbolicTangentEverywhere)
{
    // A sweep over the whole range the matrix feeds it, at counts from a
    // single value to many vectors, plus the values at the ends of the float
    // range.
    std::vector<float> inputs;
    for (int i = -4000; i <= 4000; ++i)
        inputs.push_back(0.005f * float(i) * std::fabs(0.005f * float(i)));
    for (float x : {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-7f, 9.0f, -9.0f, 18.0f, 19.0f, 100.0f, -1e30f,
             std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity()})
        inputs.push_back(x);
    for (int count : {1, 3, 7, 8, 17, int(inputs.size())}) {
        SCOPED_TRACE(count);
        int same = 0;
        std::vector<float> values(inputs.begin(), inputs.begin() + count);
        values.resize(size_t(count + kVectorTanhPadding), 0.0f);
        vectorTanh(values.data(), count);
        for (int i = 0; i < count; ++i) {
            const double expected = std::tanh(double(inputs[size_t(i)]));
            // Within one unit in the last place of the true value.
            ASSERT_NEAR(values[size_t(i)], expected, std::numeric_limits<float>::epsilon() * std::fabs(expected) + 1e-38)
                << "tanh(" << inputs[size_t(i)] << ")";
            same += values[size_t(i)] == std::tanh(inputs[size_t(i)]) ? 1 : 0;
            ASSERT_EQ(std::signbit(values[size_t(i)]), std::signbit(inputs[size_t(i)])) << inputs[size_t(i)];
        }
        // And nearly always (95 % and more) the very float the C library gives.
        EXPECT_GE(same * 20, count * 19);
    }
    float notANumber[1 + kVectorTanhPadding] = { std::numeric_limits<float>::quiet_NaN() };
    vectorTanh(notANumber, 1);
    EXPECT_TRUE(std::isnan(notANumber[0]));
}

INSTANTIATE_TEST_SUITE_P(VectorTanh, OnEveryVectorTarget, VECTOR_TARGETS);

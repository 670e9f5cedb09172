#include "YarvLibrary/StereoEqualiser.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

float uniform(RandomGenerator& random) { return float(random.next()) / 32768.0f; }

// Four section pairs, the two channels designed differently so that a lane
// taking the other channel's coefficients or states shows.
struct Sections {
    BiquadFilter lowpass[2], reject[2], rejectSecond[2], highpass[2];

    explicit Sections(RandomGenerator& random)
    {
        for (int side = 0; side < 2; ++side) {
            for (BiquadFilter* s : { &lowpass[side], &reject[side], &rejectSecond[side], &highpass[side] })
                s->prepare(44100.0);
            lowpass[side].setLowpass(1580.0f + 18000.0f * uniform(random));
            reject[side].setBandReject(50.0f + 12000.0f * uniform(random), 10.0f + 6000.0f * uniform(random));
            rejectSecond[side] = reject[side];
            highpass[side].setHighpass(20.0f + 1500.0f * uniform(random));
        }
    }
};

} // namespace

// Both channels side by side give bit for bit what each channel's sections
// give one sample at a time, on every vector target: loud and faint signals
// (down through the flush level), every mix, runs of any length with the
// histories carried from one run to the next.
TEST_P(OnEveryVectorTarget, StereoEqualiserMatchesEachChannelsSections)
{
    RandomGenerator random;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Sections alone(random);
        Sections paired = alone;
        const float mix = round % 4 == 0 ? 1.0f : round % 4 == 1 ? 0.0000126f : uniform(random);
        const float level = round % 3 == 0 ? 1e-27f : round % 3 == 1 ? 4.0f : 1e-3f;
        for (const int count : { 1, 31, 32, 7, 200, 3 }) {
            std::vector<float> left(static_cast<size_t>(count)), right(static_cast<size_t>(count));
            std::vector<float> dither(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                left[size_t(i)] = level * (2.0f * uniform(random) - 1.0f);
                right[size_t(i)] = i % 5 == 0 ? 0.0f : level * (uniform(random) - 0.5f);
                dither[size_t(i)] = (uniform(random) - 0.5f) * 1e-12f;
            }
            std::vector<float> expected[2] = { left, right };
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < count; ++i) {
                    float& x = expected[side][size_t(i)];
                    const float y = alone.lowpass[side].process(x + dither[size_t(i)]);
                    const float r = alone.rejectSecond[side].process(alone.reject[side].process(y));
                    x = alone.highpass[side].process(y * mix + (1.0f - mix) * r);
                }
            equaliseStereo(paired.lowpass, paired.reject, paired.rejectSecond, paired.highpass, left.data(),
                right.data(), dither.data(), mix, count);
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(left[size_t(i)], expected[0][size_t(i)]) << "left sample " << i << " of " << count;
                ASSERT_EQ(right[size_t(i)], expected[1][size_t(i)]) << "right sample " << i << " of " << count;
            }
        }
        for (int side = 0; side < 2; ++side)
            for (int s = 0; s < 4; ++s) {
                const BiquadFilter& a = (&alone.lowpass[0])[2 * s + side];
                const BiquadFilter& b = (&paired.lowpass[0])[2 * s + side];
                EXPECT_EQ(a.x1, b.x1);
                EXPECT_EQ(a.x2, b.x2);
                EXPECT_EQ(a.y1, b.y1);
                EXPECT_EQ(a.y2, b.y2);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(StereoEqualiser, OnEveryVectorTarget, VECTOR_TARGETS);

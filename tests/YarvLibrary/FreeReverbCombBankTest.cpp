/*
 * Runs the vector forms of the reverb beside their one-at-a-time forms and demands equal output.
 * The first test feeds a FreeReverbCombBank whole stretches while separate FreeReverbComb objects
 * take the same input sample by sample; the second does the same with two FreeReverb objects. Both
 * sides get each setting, clear and input alike and in the same order, because their delay lines
 * carry over from round to round and one missed step would make all later comparisons meaningless.
 */
#include "YarvLibrary/FreeReverb.h"
#include "YarvLibrary/FreeReverbCombBank.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/VectorTargets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

float uniform(RandomGenerator& random) { return float(random.next()) / 32768.0f; }

} // namespace

// Every lane gives bit for bit what a FreeReverbComb set up alike gives, and
// the sums add the lanes in their order, on every vector target: lengths
// from the clamp at 1 to past the longest, lengths changed and buffers
// cleared while running, faint inputs through the flush level.
TEST_P(OnEveryVectorTarget, CombLanesSoundAsTheirOwnCombs)
{
    auto bank = std::make_unique<FreeReverbCombBank>();
    std::vector<FreeReverbComb> combs(FreeReverbCombBank::lanes);
    // The first half of the lanes feeds the left sum, the second half the right. Lengths 1, 2 and
    // 37 are shorter than most stretches, so those lanes must read back samples written earlier in
    // the same process call.
    const int lengths[FreeReverbCombBank::lanes]
        = { 1115, 1188, 1, 1355, 1422, 2, 1556, 1639, 1138, 5000, 1300, 0, 1445, 1514, 37, 1639 };
    for (int k = 0; k < FreeReverbCombBank::lanes; ++k) {
        bank->setLength(k, lengths[k]);
        combs[size_t(k)].setLength(lengths[k]);
        EXPECT_EQ(bank->length(k), combs[size_t(k)].length());
    }
    RandomGenerator random;
    // Counts on through all rounds, so a failure names the position in the whole run.
    int n = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        if (round % 5 == 0) {
            const float feedback = 0.7f + 0.3f * uniform(random);
            // Rounds 0, 10, 20 and 30 run undamped; rounds 5, 15, 25 and 35 draw a damping.
            const float damping = round % 10 == 0 ? 0.0f : uniform(random);
            bank->setFeedback(feedback);
            bank->setDamping(damping);
            for (FreeReverbComb& comb : combs) {
                comb.setFeedback(feedback);
                comb.setDamping(damping);
            }
        }
        if (round % 7 == 6) {
            // The count is drawn at random, not taken from what was really played, so whatever a
            // partial clear leaves behind must match too.
            const int written = int(random.next() % 2000);
            bank->clear(written);
            for (FreeReverbComb& comb : combs)
                comb.clear(written);
        }
        if (round % 9 == 8) {
            const int lane = int(random.next() % FreeReverbCombBank::lanes);
            const int length = 1 + int(random.next() % 1700);
            bank->setLength(lane, length);
            combs[size_t(lane)].setLength(length);
        }
        const int count = 1 + int(random.next() % 300);
        // Rounds 3, 7, 11 and so on feed at most 5e-31, while the louder tails of earlier rounds
        // are still in the buffers.
        const float level = round % 4 == 3 ? 1e-30f : 1.0f;
        const size_t frames = static_cast<size_t>(count);
        std::vector<float> input(frames), left(frames), right(frames);
        for (float& x : input)
            x = (random.next() % 3 == 0 ? 0.0f : level * (uniform(random) - 0.5f));
        bank->process(input.data(), left.data(), right.data(), count);
        for (int i = 0; i < count; ++i, ++n) {
            float expectedLeft = 0.0f, expectedRight = 0.0f;
            // Float sums depend on their order, so the lanes are added upwards from zero. Each
            // comb advances exactly once per sample.
            for (int k = 0; k < FreeReverbCombBank::lanes / 2; ++k) {
                expectedLeft += combs[size_t(k)].process(input[size_t(i)]);
                expectedRight += combs[size_t(k + FreeReverbCombBank::lanes / 2)].process(input[size_t(i)]);
            }
            ASSERT_EQ(left[size_t(i)], expectedLeft) << "sample " << n;
            ASSERT_EQ(right[size_t(i)], expectedRight) << "sample " << n;
        }
    }
}

// The reverb over a stretch, its wet and dry levels moving every sample,
// gives what it gives sample by sample with the levels set before each.
TEST_P(OnEveryVectorTarget, ReverbStretchesSoundAsTheirSamplesOneByOne)
{
    // Only the single reverb is given update(), before every sample. The stretched one must reach
    // the same sound without that call.
    auto single = std::make_unique<FreeReverb>();
    auto stretched = std::make_unique<FreeReverb>();
    RandomGenerator random;
    float q = 0.0f;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        if (round % 6 == 0) {
            const float size = uniform(random);
            for (FreeReverb* reverb : { single.get(), stretched.get() }) {
                // A size of 0.5 gives room size 0.84 and damping 0.6.
                reverb->setRoomSize(0.28f * size + 0.7f);
                reverb->setDamping(0.4f * (2.0f - size));
            }
        }
        // The tails are still ringing here, and one reverb has counted its samples singly, the
        // other by stretches; both must forget the same.
        if (round == 17)
            for (FreeReverb* reverb : { single.get(), stretched.get() })
                reverb->mute();
        const int count = 1 + int(random.next() % 600);
        const size_t frames = static_cast<size_t>(count);
        std::vector<float> left(frames), right(frames), wet(frames), dry(frames);
        for (int i = 0; i < count; ++i) {
            // Moves 1% of the way to a new random target each sample, so the levels differ within
            // a stretch. At q = 0.5 wet is 1.5 and dry 0.5.
            q += (uniform(random) - q) * 0.01f;
            wet[size_t(i)] = 3.0f * q;
            dry[size_t(i)] = 1.0f - q;
            // Every fifth round is silent on input, leaving the tail alone to be compared.
            left[size_t(i)] = round % 5 == 4 ? 0.0f : uniform(random) - 0.5f;
            right[size_t(i)] = round % 5 == 4 ? 0.0f : 0.5f * left[size_t(i)] + 1e-12f;
        }
        // Both forms overwrite their input with the output, so the copies are taken before either
        // runs.
        std::vector<float> expectedLeft = left, expectedRight = right;
        for (int i = 0; i < count; ++i) {
            single->setWet(wet[size_t(i)]);
            single->setDry(dry[size_t(i)]);
            single->update();
            single->process(expectedLeft[size_t(i)], expectedRight[size_t(i)]);
        }
        stretched->process(left.data(), right.data(), wet.data(), dry.data(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(left[size_t(i)], expectedLeft[size_t(i)]) << "sample " << i;
            ASSERT_EQ(right[size_t(i)], expectedRight[size_t(i)]) << "sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FreeReverbCombBank, OnEveryVectorTarget, VECTOR_TARGETS);

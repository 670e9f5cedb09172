// The master chain on its own: the silence detector decides at its window's
// end, and a sample that is not a number leaves as silence and is counted.

#include "source/MasterChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

MasterChain::Settings plainSettings()
{
    MasterChain::Settings settings {};
    settings.reverbGainTarget = 1.0f;
    settings.fadeStep = 1.0f / 280.0f;
    settings.dcCoefficient = float(87.96466 / 44100.0);
    settings.brightness = 0.5f;
    settings.masterGain = 1.0f;
    settings.echoDry = 1.0f;
    settings.pan = 0.5f;
    return settings;
}

std::unique_ptr<MasterChain> preparedChain()
{
    auto chain = std::make_unique<MasterChain>(nullptr);
    chain->prepare(44100.0f);
    chain->init();
    return chain;
}

// Runs count samples of a tone at the highest frequency (which the DC blocker
// leaves alone) through the chain in the chunks it allows; the sample number
// (from 1) at which it first reports silence, or 0.
int firstSilentSample(MasterChain& chain, int count, float level)
{
    const MasterChain::Moves moves { false, false, 0.0f, 0.5f };
    int done = 0;
    while (done < count) {
        const int n = chain.chunkLength(count - done);
        for (int i = 0; i < n; ++i) {
            chain.chunk().left[i] = chain.chunk().right[i] = (done + i) % 2 ? level : -level;
            chain.chunk().dither[i] = 0.0f;
        }
        const MasterChain::Outcome outcome = chain.process(plainSettings(), moves, n);
        done += n;
        if (outcome.silent)
            return done;
    }
    return 0;
}

} // namespace

TEST(MasterChain, SilenceIsDecidedAtTheEndOfEachWindowAndNeverWhileItSounds)
{
    const struct {
        float level;
        int silentAt;
    } cases[] = { { 0.0f, MasterChain::SILENCE_WINDOW }, { 1e-9f, MasterChain::SILENCE_WINDOW }, { 0.01f, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto chain = preparedChain();
        EXPECT_EQ(firstSilentSample(*chain, 4 * MasterChain::SILENCE_WINDOW, c.level), c.silentAt);
    }
}

TEST(MasterChain, ASampleThatIsNotANumberLeavesAsSilenceAndIsCounted)
{
    auto chain = preparedChain();
    const MasterChain::Moves moves { false, false, 0.0f, 0.5f };
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < MasterChain::CHUNK; ++i) {
            chain->chunk().left[i] = chain->chunk().right[i] = 0.25f * std::sin(0.05f * float(i));
            chain->chunk().dither[i] = 0.0f;
        }
        const int bad = 40 + round;
        chain->chunk().left[bad] = round % 2 ? std::numeric_limits<float>::infinity()
                                             : std::numeric_limits<float>::quiet_NaN();
        const MasterChain::Outcome outcome = chain->process(plainSettings(), moves, MasterChain::CHUNK);
        // The filters carry the fault on, so every sample from it on is silenced.
        EXPECT_GE(outcome.faults, 1u);
        EXPECT_EQ(chain->chunk().left[bad], 0.0f);
        EXPECT_EQ(chain->chunk().right[bad], 0.0f);
        for (int i = 0; i < MasterChain::CHUNK; ++i) {
            ASSERT_TRUE(std::isfinite(chain->chunk().left[i])) << i;
            ASSERT_TRUE(std::isfinite(chain->chunk().right[i])) << i;
        }
        chain->clearMemories(false, true);
    }
}

// The reverb is faded in and out linearly over 1/(0.05 s) samples (5600 at
// 44.1 kHz). Measured where the type 1 reverb is still silent (its nearest
// tap lies 137 samples back after a clear): there the chain gives the dry
// signal times 1 - fade, against a chain without reverb fed alike.
TEST(MasterChain, ReverbCrossFadesOverOneTwentiethOfASecond)
{
    auto reverbed = preparedChain();
    auto dry = preparedChain();
    reverbed->setReverbSize(0.0f);
    reverbed->setReverbMix(1.0f);
    const MasterChain::Moves moves { false, false, 0.0f, 0.5f };
    const float step = 0.05f / 280.0f;
    int n = 0;
    // Runs `count` samples of a steady tone through both chains; `expected`
    // gives the reverbed chain's share of the dry output at each sample
    // (from 0 within the run), or below 0 where it is not checked.
    const auto run = [&](float reverbOn, int count, auto expected) {
        for (int done = 0; done < count;) {
            const int chunk = std::min(count - done, 100);
            for (MasterChain* chain : { reverbed.get(), dry.get() })
                for (int i = 0; i < chunk; ++i) {
                    chain->chunk().left[i] = chain->chunk().right[i] = 0.3f * std::sin(2.0f * float(n + i));
                    chain->chunk().dither[i] = 0.0f;
                }
            MasterChain::Settings settings = plainSettings();
            settings.reverbOn = reverbOn;
            reverbed->process(settings, moves, chunk);
            dry->process(plainSettings(), moves, chunk);
            for (int i = 0; i < chunk; ++i) {
                const double share = expected(done + i);
                if (share < 0.0)
                    continue;
                ASSERT_NEAR(reverbed->chunk().left[i], share * dry->chunk().left[i], 2e-5) << "sample " << done + i;
                ASSERT_NEAR(reverbed->chunk().right[i], share * dry->chunk().right[i], 2e-5) << "sample " << done + i;
            }
            done += chunk;
            n += chunk;
        }
    };
    const auto clearBoth = [&] {
        reverbed->clearMemories(false, false);
        dry->clearMemories(false, false);
    };
    // Switched on: the fade rises from the first sample.
    run(0.5f, 130, [&](int k) { return 1.0 - double(k + 1) * step; });
    run(0.5f, 5600, [](int) { return -1.0; });
    // Faded in: only the (still silent) reverb is heard.
    clearBoth();
    run(0.5f, 130, [](int) { return 0.0; });
    // Switched off: the tail fades out, then the dry signal is back whole.
    clearBoth();
    run(0.0f, 130, [&](int k) { return double(k + 1) * step; });
    run(0.0f, 5600, [](int) { return -1.0; });
    run(0.0f, 300, [](int) { return 1.0; });
}

// The output gain (the square of its target) glides in 100 ms: a settled
// gain holds still, and a new target is reached, 99.9 % of the way, 100 ms
// after it was set, from whatever level the gain had settled at.
TEST(MasterChain, OutputGainSettlesAndFollowsANewTarget)
{
    auto chain = preparedChain();
    const auto level = [&](float target, int samples) {
        const MasterChain::Moves moves { false, false, 0.0f, target };
        float last = 0.0f;
        for (int done = 0; done < samples;) {
            const int n = std::min(samples - done, chain->chunkLength(samples - done));
            for (int i = 0; i < n; ++i) {
                chain->chunk().left[i] = chain->chunk().right[i] = (done + i) % 2 ? 0.25f : -0.25f;
                chain->chunk().dither[i] = 0.0f;
            }
            chain->process(plainSettings(), moves, n);
            last = std::fabs(chain->chunk().left[n - 1]);
            done += n;
        }
        return last;
    };
    const float settled = level(0.5f, 44100);
    EXPECT_GT(settled, 0.0f);
    EXPECT_FLOAT_EQ(level(0.5f, 10000), settled);
    for (const float target : { 1.0f, 0.25f, 0.5f }) {
        SCOPED_TRACE(target);
        const float before = level(target, 1);
        const float reached = level(target, 4410);
        const float expected = settled * target * target / 0.25f;
        EXPECT_NEAR(reached, expected, std::fabs(expected - before) * 0.0015 + 1e-6);
        EXPECT_NEAR(level(target, 20000), expected, expected * 1e-4);
    }
}

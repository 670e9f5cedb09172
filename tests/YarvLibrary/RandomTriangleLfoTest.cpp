/*
 * Runs the oscillator sample by sample and judges the collected output by its frequency, slope,
 * peak heights and range. Settings are applied before the first tick, and the phase carries on
 * from call to call, so consecutive ticks form one unbroken wave. The wave lies between 0 and 1,
 * and a random depth lowers the tops of its cycles.
 */
#include "YarvLibrary/RandomTriangleLfo.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The peak of every full cycle; the phase starts at a trough, so each window
// runs from one trough to the next.
std::vector<float> cyclePeaks(RandomTriangleLfo& lfo, int cycles, int periodSamples)
{
    std::vector<float> peaks;
    // Nothing resets between windows, so periodSamples must be the exact period; a rounded one
    // would let the windows drift off the troughs.
    for (int c = 0; c < cycles; ++c) {
        float peak = 0.0f;
        for (int i = 0; i < periodSamples; ++i)
            peak = std::max(peak, lfo.tick());
        peaks.push_back(peak);
    }
    return peaks;
}

} // namespace

TEST(RandomTriangleLfo, PlainTriangleAtTheRate)
{
    for (float rate : {44100.0f, 192000.0f}) {
        for (float hz : {5.0f, 6.8f}) {
            SCOPED_TRACE(testing::Message() << rate << " " << hz);
            RandomTriangleLfo lfo;
            lfo.prepare(rate);
            lfo.setRate(hz);
            std::vector<float> out(size_t(rate / hz * 10.5));
            for (float& x : out)
                x = lfo.tick() - 0.5f;
            EXPECT_NEAR(AudioMeasure::zeroCrossingFrequency(out, rate), hz, hz * 0.002);
            EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.5f, 2.0f * hz / rate);
            EXPECT_NEAR(*std::min_element(out.begin(), out.end()), -0.5f, 2.0f * hz / rate);
            // Straight lines: the slope is 2 x increment everywhere but the turns.
            int bends = 0;
            for (size_t i = 1; i < out.size(); ++i)
                if (std::fabs(std::fabs(out[i] - out[i - 1]) - 2.0f * hz / rate) > 1e-4f)
                    ++bends;
            // Ten and a half cycles hold about 21 turns, two per cycle, and only a step across a
            // turn may miss the slope.
            EXPECT_LE(bends, 2 * 11);
        }
    }
}

TEST(RandomTriangleLfo, FullDepthPeaksAreEitherHighOrLowNeverBetween)
{
    struct Case { float depth; float lowTop; float highBottom; };
    // Each band is a quarter of the depth wide. At depth 0.5 the low peaks span 1 - 0.5 = 0.5 to
    // 0.625 and the high ones 0.875 to 1, leaving the middle empty.
    for (const Case c : {Case{1.0f, 0.25f, 0.75f}, Case{0.5f, 0.625f, 0.875f}, Case{0.9f, 0.325f, 0.775f}}) {
        SCOPED_TRACE(c.depth);
        RandomTriangleLfo lfo;
        lfo.prepare(44100.0f);
        lfo.setRate(5.0f);
        lfo.setRandomDepth(c.depth);
        const auto peaks = cyclePeaks(lfo, 400, 44100 / 5);
        int low = 0, high = 0;
        for (float p : peaks) {
            const bool isLow = p <= c.lowTop + 1e-3f && p >= 1.0f - c.depth - 1e-3f;
            const bool isHigh = p >= c.highBottom - 1e-3f && p <= 1.0f;
            EXPECT_TRUE(isLow || isHigh) << p;
            low += isLow;
            high += isHigh;
        }
        EXPECT_GT(low, 100);
        EXPECT_GT(high, 100);
    }
}

TEST(RandomTriangleLfo, FadingStepMatchesThePlainStepOnceFaded)
{
    RandomTriangleLfo a, b;
    a.setRate(6.8f);
    b.setRate(6.8f);
    a.setRandomDepth(0.5f);
    b.setRandomDepth(0.5f);
    // The outputs must agree exactly from the first sample, so both steps have to draw the same
    // random peaks and the fade may not alter the returned value.
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(a.tick(), b.tickWithFade());
    EXPECT_EQ(b.fadeLevel(), 1.0f);
}

TEST(RandomTriangleLfo, ExtremeSettingsStayInRange)
{
    for (float rate : {0.0f, 44100.0f, 192000.0f}) {
        // The list runs from a standstill to rates far above the sample rate: 1e6 / 44100 is more
        // than 22 cycles per sample.
        for (float hz : {0.0f, 1e-6f, 20.0f, 20000.0f, 1e6f}) {
            for (float depth : {0.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << rate << " " << hz << " " << depth);
                RandomTriangleLfo lfo;
                lfo.prepare(rate);
                lfo.setRate(hz);
                lfo.setRandomDepth(depth);
                std::vector<float> out(20000);
                for (float& x : out)
                    x = lfo.tickWithFade();
                ASSERT_TRUE(AudioMeasure::allFinite(out));
                ASSERT_FALSE(AudioMeasure::hasDenormal(out));
                ASSERT_LE(AudioMeasure::peak(out), 1.0);
                ASSERT_GE(*std::min_element(out.begin(), out.end()), 0.0f);
            }
        }
    }
}

#include "YarvLibrary/LimiterP1.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <limits>
#include <vector>

namespace {

// One stereo sample through the limiter.
std::pair<float, float> run(LimiterP1& limiter, float left, float right)
{
    limiter.process(left, right);
    return {left, right};
}

// The make-up factor for a threshold, as the product defines it.
double makeupFor(double threshold) { return 0.978 * std::pow(threshold, -0.8991406) - 0.025; }

// Steady-state output peak of a loud signal: the smoothed half-peak with 1 dB
// of headroom is pulled down to the threshold, then the make-up applies.
double ceilingFor(double threshold) { return 2.0 * threshold * makeupFor(threshold) / 1.122; }

std::vector<float> renderSine(LimiterP1& limiter, double rate, double hz, double amplitude,
    double seconds)
{
    std::vector<float> out;
    const int count = int(seconds * rate);
    out.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        const float x = float(amplitude * std::sin(2.0 * M_PI * hz * n / rate));
        out.push_back(run(limiter, x, -x).first);
    }
    return out;
}

std::vector<float> tail(const std::vector<float>& samples, double share)
{
    return {samples.end() - std::ptrdiff_t(double(samples.size()) * share), samples.end()};
}

} // namespace

TEST(LimiterP1, QuietSignalsPassWithTheMakeupGain)
{
    for (const double threshold : {1.0, 0.3, 0.02, 0.0025}) {
        SCOPED_TRACE(testing::Message() << "threshold " << threshold);
        LimiterP1 limiter;
        limiter.prepare(48000.0f);
        limiter.setThreshold(float(threshold));
        // Half-peak well below threshold / 1.122: no reduction at all.
        const double amplitude = threshold * 0.8;
        const auto out = renderSine(limiter, 48000.0, 440.0, amplitude, 0.5);
        const double gain = AudioMeasure::peak(tail(out, 0.5)) / amplitude;
        EXPECT_NEAR(gain, makeupFor(threshold), makeupFor(threshold) * 1e-3);
    }
    EXPECT_NEAR(makeupFor(1.0), 0.953, 1e-9);
}

struct CeilingCase { double rate; double threshold; double amplitude; };

class LimiterCeiling : public testing::TestWithParam<CeilingCase> {};

TEST_P(LimiterCeiling, LoudSignalsSettleAtTheCeiling)
{
    const auto [rate, threshold, amplitude] = GetParam();
    LimiterP1 limiter;
    limiter.prepare(float(rate));
    limiter.setThreshold(float(threshold));
    const auto out = renderSine(limiter, rate, 220.0, amplitude, 1.0);
    const double settledPeak = AudioMeasure::peak(tail(out, 0.5));
    // The peak follower droops a little between the sine's peaks, so the
    // smoothed level sits just under the true half-peak.
    EXPECT_NEAR(settledPeak, ceilingFor(threshold), ceilingFor(threshold) * 0.015);
}

INSTANTIATE_TEST_SUITE_P(RatesThresholdsLevels, LimiterCeiling, testing::Values(
    CeilingCase{44100.0, 1.0, 4.0}, CeilingCase{44100.0, 0.1, 1.0}, CeilingCase{48000.0, 0.0025, 1.0},
    CeilingCase{96000.0, 0.3, 10.0}, CeilingCase{192000.0, 0.05, 100.0},
    CeilingCase{192000.0, 0.0025, 0.5}));

// A step is let through at first and pulled to the ceiling as the 120 Hz
// smoothing catches up with the instant peak: within 5 % after
// ln(20) / (2 pi 120) = 3.97 ms, at every rate.
TEST(LimiterP1, StepOvershootDecaysWithTheSmoothingTime)
{
    for (const double rate : {44100.0, 96000.0, 192000.0}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        LimiterP1 limiter;
        limiter.prepare(float(rate));
        limiter.setThreshold(0.1f);
        const double ceiling = ceilingFor(0.1);
        int lastAbove = -1;
        float first = 0.0f;
        for (int n = 0; n < int(0.05 * rate); ++n) {
            const float y = run(limiter, 1.0f, 1.0f).first;
            if (n == 0)
                first = y;
            if (y > ceiling * 1.05)
                lastAbove = n;
        }
        EXPECT_GT(first, ceiling * 2.0);  // no attack smoothing of the peak itself
        const double settleMs = 1000.0 * (lastAbove + 1) / rate;
        EXPECT_NEAR(settleMs, 1000.0 * std::log(20.0) / (2.0 * M_PI * 120.0), 0.1);
    }
}

// With a constant input below the threshold the output is linear in the boost
// mix, so its progress shows the mix's glide: 99.9 % of the change in 120 ms.
TEST(LimiterP1, BoostGlidesToItsTargetIn120Milliseconds)
{
    for (const double rate : {44100.0, 192000.0}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        LimiterP1 limiter;
        limiter.prepare(float(rate));
        limiter.setThreshold(1.0f);
        const float input = 0.3f;
        const float before = run(limiter, input, input).first;
        limiter.setBoostTarget(1.0f);
        std::vector<float> out;
        for (int n = 0; n < int(rate); ++n)
            out.push_back(run(limiter, input, input).first);
        const double after = out.back();
        auto progressAt = [&](double seconds) {
            return (out[size_t(seconds * rate) - 1] - before) / (after - before);
        };
        EXPECT_NEAR(progressAt(0.060), 1.0 - std::sqrt(0.001), 2e-3);
        EXPECT_NEAR(progressAt(0.120), 0.999, 3e-4);
    }
}

TEST(LimiterP1, ExtremeSettingsGiveFiniteNormalOutput)
{
    const float inputs[] = {0.0f, 1e-35f, -1e-35f, 1e-20f, 1.0f, -1.0f, 1e6f, -1e6f};
    for (const float rate : {44100.0f, 96000.0f, 192000.0f}) {
        for (const float threshold : {0.0025f, 1.0f, 0.0f, 5.0f,
                 std::numeric_limits<float>::quiet_NaN()}) {
            for (const float boost : {0.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << rate << " Hz, threshold " << threshold
                                                << ", boost " << boost);
                LimiterP1 limiter;
                limiter.prepare(rate);
                limiter.setThreshold(threshold);
                limiter.setBoostTarget(boost);
                std::vector<float> out;
                for (int n = 0; n < int(rate); ++n) {
                    // Loud bursts, then a long silence for the states to decay.
                    const float x = n < int(rate) / 4 ? inputs[n % 8] : 0.0f;
                    const auto [l, r] = run(limiter, x, -x);
                    out.push_back(l);
                    out.push_back(r);
                }
                EXPECT_TRUE(AudioMeasure::allFinite(out));
                EXPECT_FALSE(AudioMeasure::hasDenormal(out));
            }
        }
    }
    LimiterP1 limiter;
    limiter.prepare(0.0f);
    EXPECT_TRUE(std::isfinite(run(limiter, 1.0f, 1.0f).first));
}

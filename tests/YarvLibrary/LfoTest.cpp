/*
 * Renders LFO waves sample by sample and holds them against values worked out independently:
 * period, slope, level, fade curve and behaviour at extreme settings. The helpers build an
 * oscillator with its fade switched off, collect its ticks and measure the spacing of wraps or
 * zeros. Random waves draw from a generator passed in by reference, so their output depends on
 * what was drawn from it before. Tests that need two matching oscillators copy one or build both
 * with the same settings, then tick them equally often.
 */
#include "YarvLibrary/Lfo.h"
#include "YarvLibrary/RandomGenerator.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Advances the caller's oscillator, so a second call continues where the first one stopped.
std::vector<float> render(Lfo& lfo, RandomGenerator& random, size_t count)
{
    std::vector<float> out(count);
    for (float& x : out)
        x = lfo.tick(random);
    return out;
}

// The delay is set to zero here so that no fade shapes the level; tests of the fade set their own
// delay afterwards.
Lfo makeLfo(float rate, float hz, int wave)
{
    Lfo lfo;
    lfo.prepare(rate);
    lfo.setRate(hz);
    lfo.setDelay(0.0f);
    lfo.setWave(wave);
    return lfo;
}

// Distance between successive wraps (a jump larger than `jump`), averaged.
double meanPeriodOfJumps(const std::vector<float>& x, float jump)
{
    std::vector<size_t> at;
    for (size_t i = 1; i < x.size(); ++i)
        if (std::fabs(x[i] - x[i - 1]) > jump)
            at.push_back(i);
    if (at.size() < 2)
        return 0.0;
    // Averaging over the whole span keeps the one-sample rounding of each position small: wraps at
    // 100, 300 and 500 give 400 / 2 = 200. With fewer than two wraps the result is 0, which fails
    // the caller's comparison.
    return double(at.back() - at.front()) / double(at.size() - 1);
}

// Distance between the exact zeros the square wave gives at its wrap.
double meanPeriodOfZeros(const std::vector<float>& x)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] == 0.0f)
            at.push_back(i);
    if (at.size() < 2)
        return 0.0;
    return double(at.back() - at.front()) / double(at.size() - 1);
}

struct PeriodCase { int wave; float rate; float hz; };

class LfoPeriod : public testing::TestWithParam<PeriodCase> {};

} // namespace

TEST_P(LfoPeriod, EveryRampRepeatsAtTheRate)
{
    const PeriodCase c = GetParam();
    RandomGenerator random;
    Lfo lfo = makeLfo(c.rate, c.hz, c.wave);
    // Eight and a half periods give several full intervals to average, whatever the starting
    // phase; 2 Hz at 44100 Hz makes 187425 samples.
    const auto out = render(lfo, random, size_t(c.rate / c.hz * 8.5));
    const double expected = c.rate / c.hz;
    if (c.wave == Lfo::TRIANGLE || c.wave == Lfo::SINE) {
        EXPECT_NEAR(AudioMeasure::zeroCrossingFrequency(out, c.rate), c.hz, c.hz * 0.002);
    } else if (c.wave == Lfo::SQUARE) {
        EXPECT_NEAR(meanPeriodOfZeros(out), expected, expected * 0.002);
    } else if (c.wave == Lfo::SAMPLE_HOLD1) {
        // This wave takes a new value twice per period: 6 Hz at 44100 Hz has a period of 7350
        // samples and a jump every 3675.
        EXPECT_NEAR(meanPeriodOfJumps(out, 1e-7f), expected / 2.0, expected * 0.002);
    } else {
        // Held values may differ by very little, so nearly any change counts; a ramp moves
        // slightly on every sample, so only its wrap of about 2 may pass the threshold.
        EXPECT_NEAR(meanPeriodOfJumps(out, c.wave == Lfo::SAMPLE_HOLD2 ? 1e-7f : 0.5f), expected,
            expected * 0.002);
    }
}

INSTANTIATE_TEST_SUITE_P(Waves, LfoPeriod, testing::Values(
    PeriodCase{Lfo::TRIANGLE, 44100, 2}, PeriodCase{Lfo::TRIANGLE, 192000, 12},
    PeriodCase{Lfo::RAMP_UP, 44100, 3}, PeriodCase{Lfo::RAMP_UP, 96000, 0.5f},
    PeriodCase{Lfo::SQUARE, 44100, 5}, PeriodCase{Lfo::SQUARE, 48000, 1},
    PeriodCase{Lfo::RAMP_DOWN, 44100, 7}, PeriodCase{Lfo::SINE, 44100, 4},
    PeriodCase{Lfo::SINE, 192000, 0.25f}, PeriodCase{Lfo::SAMPLE_HOLD1, 44100, 6},
    PeriodCase{Lfo::SAMPLE_HOLD2, 44100, 6}, PeriodCase{Lfo::SAMPLE_HOLD2, 192000, 12}));

TEST(Lfo, TriangleAndRampsAreStraightLinesOverTheFullRange)
{
    RandomGenerator random;
    const float hz = 2.0f, rate = 48000.0f;
    // A triangle covers 4 units per cycle, from -1 to 1 and back, while a ramp covers 2, hence
    // half the slope below.
    const float step = 4.0f * hz / rate;
    for (int wave : {Lfo::TRIANGLE, Lfo::RAMP_UP, Lfo::RAMP_DOWN}) {
        SCOPED_TRACE(wave);
        Lfo lfo = makeLfo(rate, hz, wave);
        const auto out = render(lfo, random, 60000);
        const float slope = wave == Lfo::TRIANGLE ? step : step / 2.0f;
        int turns = 0;
        for (size_t i = 1; i < out.size(); ++i) {
            const float d = std::fabs(out[i] - out[i - 1]);
            if (std::fabs(d - slope) > 1e-4f)
                ++turns; // the turn of the triangle, the wrap of a ramp
        }
        // 60000 samples are 2.5 cycles of 24000, so about five triangle turns or three wraps are
        // due; the bounds leave room for a turn that spreads over two differences.
        EXPECT_LE(turns, wave == Lfo::TRIANGLE ? 2 * 5 + 2 : 5 + 1);
        EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 1.0f, 2 * step);
        EXPECT_NEAR(*std::min_element(out.begin(), out.end()), -1.0f, 2 * step);
    }
}

TEST(Lfo, SineIsTheSineOfTheTriangle)
{
    RandomGenerator random;
    Lfo triangle = makeLfo(44100, 3, Lfo::TRIANGLE);
    Lfo sine = makeLfo(44100, 3, Lfo::SINE);
    const auto t = render(triangle, random, 30000);
    const auto s = render(sine, random, 30000);
    // The factor 1.6 lies just past pi / 2, so the sine reaches 1 shortly before the triangle's
    // tip and dips to 0.9996 at the tip itself. The peak check below has to allow for that
    // difference.
    for (size_t i = 0; i < t.size(); ++i)
        ASSERT_NEAR(s[i], std::sin(1.6f * t[i]), 1e-6f) << i;
    EXPECT_NEAR(AudioMeasure::peak(s), std::sin(1.6), 1e-3);
}

TEST(Lfo, SquareHasRoundedPlateausAndOneZeroPerCycle)
{
    RandomGenerator random;
    Lfo lfo = makeLfo(44100, 10, Lfo::SQUARE);
    // This discards 4410 samples, one whole cycle, so the next 44100 hold ten settled cycles.
    render(lfo, random, 44100 / 10); // the first half cycle rises from -1
    const auto out = render(lfo, random, 44100);
    int zeros = 0, high = 0, low = 0;
    for (float x : out) {
        if (x == 0.0f)
            ++zeros;
        else if (x >= 0.8f - 1e-6f && x <= 1.0f)
            ++high;
        else if (x <= -0.8f + 1e-6f && x >= -1.0f)
            ++low;
        else
            ADD_FAILURE() << x;
    }
    EXPECT_NEAR(zeros, 10, 1);
    EXPECT_NEAR(high, low, 60); // within the window edges of a half cycle of 2205
}

TEST(Lfo, SampleAndHoldValuesAreUniformOverTheRange)
{
    RandomGenerator random;
    Lfo lfo = makeLfo(44100, 400, Lfo::SAMPLE_HOLD2);
    std::vector<float> held;
    // Starting outside the range of the wave makes the first held value count as a change.
    float last = 2.0f;
    for (int i = 0; i < 44100 * 20; ++i) {
        const float x = lfo.tick(random);
        if (x != last)
            held.push_back(x);
        last = x;
    }
    // 20 seconds at 400 Hz give about 8000 held values, enough for the mean to scatter by only
    // some 0.0065, well inside the tolerance of 0.03.
    ASSERT_GT(held.size(), 7000u);
    double mean = 0.0, square = 0.0;
    for (float x : held) {
        mean += x;
        square += double(x) * x;
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
    }
    mean /= double(held.size());
    square /= double(held.size());
    EXPECT_NEAR(mean, 0.0, 0.03);
    EXPECT_NEAR(square, 1.0 / 3.0, 0.02); // variance of a uniform -1..1
}

TEST(Lfo, SmoothedNoiseHasTheLevelOfAOnePoleOverUniformNoise)
{
    // A one-pole with coefficient k over white noise of variance 1/3 has the
    // variance k / (2 - k) / 3; the noise gain then scales it.
    for (float hz : {0.5f, 1.0f, 4.0f}) {
        SCOPED_TRACE(hz);
        RandomGenerator random;
        Lfo lfo = makeLfo(44100, hz, Lfo::NOISE1);
        const auto out = render(lfo, random, 44100 * 20);
        const double k = lfo.noiseCoefficient();
        const double expected = std::sqrt(k / (2.0 - k) / 3.0) * lfo.noiseGain();
        EXPECT_NEAR(AudioMeasure::rms(out), expected, expected * 0.1);
        EXPECT_LE(AudioMeasure::peak(out), 1.0);
    }
    // noise2 is the same generator.
    RandomGenerator a, b;
    // Two fresh generators yield the same sequence; a shared one would hand the second oscillator
    // different draws and the exact comparison would fail.
    Lfo one = makeLfo(44100, 1, Lfo::NOISE1), two = makeLfo(44100, 1, Lfo::NOISE2);
    EXPECT_EQ(render(one, a, 1000), render(two, b, 1000));
}

TEST(Lfo, RestartFadesOutOverFiftyStepsThenFadesInOverTheDelay)
{
    RandomGenerator random;
    const float rate = 44100.0f, delay = 0.1f;
    Lfo plain = makeLfo(rate, 0.05f, Lfo::SQUARE); // nearly constant 0.8..1
    // Copied before the first tick, so both run in step and differ only by the fade.
    Lfo faded = plain;
    faded.setDelay(delay);
    faded.restart();
    // Here this is 0.1 * 44100 + 50 = 4460 steps. The factor is 0.8 at n = 10, reaches 0 at n =
    // 50, is 0.25 at n = 2280 and 1 from n = 4510 on, so the 200 extra steps let the fade finish.
    const double rampSteps = delay * rate + 50.0;
    for (int n = 0; n < int(rampSteps) + 200; ++n) {
        const float reference = plain.tick(random);
        const float x = faded.tick(random);
        double factor;
        if (n < 50)
            factor = 1.0 - 0.02 * n;
        else
            factor = std::min(1.0, std::pow((n - 50) / rampSteps, 2.0));
        ASSERT_NEAR(x, reference * factor, 2e-3) << "step " << n;
        if (n == 10) {
            EXPECT_TRUE(faded.fading());
        }
    }
    EXPECT_FALSE(faded.fading());
}

TEST(Lfo, ZeroDelaySwitchesTheFadeOff)
{
    RandomGenerator random;
    Lfo lfo = makeLfo(44100, 1, Lfo::SQUARE);
    EXPECT_FLOAT_EQ(lfo.fadeIncrement(), 0.02f);
    Lfo reference = lfo;
    lfo.restart();
    // The comparison is exact from the first tick: with no delay, a restart must not even begin
    // the fade-out.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(lfo.tick(random), reference.tick(random));
    EXPECT_FALSE(lfo.fading());
}

TEST(Lfo, ExtremeSettingsStayFiniteBoundedAndDenormalFree)
{
    RandomGenerator random;
    for (float rate : {44100.0f, 48000.0f, 96000.0f, 192000.0f}) {
        for (float hz : {0.0f, 1e-3f, 1.0f, 12.0f, 1000.0f, 20000.0f}) {
            for (int wave = 0; wave <= 10; ++wave) {
                SCOPED_TRACE(testing::Message() << rate << " " << hz << " wave " << wave);
                Lfo lfo = makeLfo(rate, hz, wave);
                // A delay of one second makes the fade-in last at least 44150 steps, so all 20000
                // rendered samples fall within the fade.
                lfo.setDelay(1.0f);
                lfo.restart();
                const auto out = render(lfo, random, 20000);
                ASSERT_TRUE(AudioMeasure::allFinite(out));
                ASSERT_FALSE(AudioMeasure::hasDenormal(out));
                ASSERT_LE(AudioMeasure::peak(out), 1.0);
            }
        }
    }
    // setRate(0) stops the ramps instead of dividing by zero.
    Lfo stopped = makeLfo(44100, 0, Lfo::RAMP_UP);
    EXPECT_GT(stopped.increment(), 0.0f);
    // The increment is tiny but not zero; at 44100 steps per second, a whole day would move the
    // ramp by less than 4e-5.
    EXPECT_LT(stopped.increment(), 1e-14f);
    // A rate of 0 from the host gives no step at all.
    Lfo noRate;
    noRate.prepare(0.0f);
    noRate.setRate(1.0f);
    noRate.setDelay(1.0f);
    EXPECT_EQ(noRate.increment(), 0.0f);
    EXPECT_TRUE(std::isfinite(noRate.fadeIncrement()));
}

TEST(Lfo, ARateChangeKeepsTheDelayAndThePeriodInSeconds)
{
    Lfo lfo = makeLfo(44100, 2, Lfo::TRIANGLE);
    lfo.setDelay(0.5f);
    // Only the sample rate is given again, so prepare itself has to recompute both increments from
    // the stored settings: 1 / 48050 for the fade and 8 / 96000 for the wave.
    lfo.prepare(96000.0f);
    EXPECT_FLOAT_EQ(lfo.fadeIncrement(), 1.0f / (0.5f * 96000.0f + 50.0f));
    EXPECT_FLOAT_EQ(lfo.increment(), 4.0f * 2.0f / 96000.0f);
}

TEST(Lfo, NanRateOrDelayNeverReachesTheOutput)
{
    RandomGenerator random;
    for (int wave = 0; wave <= 8; ++wave) {
        SCOPED_TRACE(wave);
        Lfo lfo = makeLfo(44100, 1, wave);
        lfo.setRate(std::nanf(""));
        lfo.setDelay(std::nanf(""));
        // Restarting after the NaN settings brings the fade into play, so a bad delay would show
        // in the output as well as a bad rate.
        lfo.restart();
        EXPECT_TRUE(AudioMeasure::allFinite(render(lfo, random, 2000)));
    }
}

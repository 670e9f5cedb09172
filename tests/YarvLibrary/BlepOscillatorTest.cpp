/*
 * Checks the oscillator's saw, pulse and saturated sine, and the polynomial sine, against formulas
 * and plainly sampled waves. Some tests render a block from a fresh oscillator through the
 * helpers; others set its fields and call it directly, one call giving one sample. Frequency is
 * increment times pitchFactor, in cycles per sample, and phase carries the position from one call
 * to the next. Pitch, level and alias checks measure whole blocks, while the ramp, phase and soft
 * sine checks look at single samples.
 */
#include "YarvLibrary/BlepOscillator.h"
#include "YarvLibrary/PolynomialSine.h"

#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

enum class Wave { SAW, SQUARE, PULSE25, PULSE12, SINE };

// SINE is reached through default, so a new Wave value without its own case would play as the
// sine.
double step(BlepOscillator& osc, Wave wave)
{
    switch (wave) {
    case Wave::SAW: return osc.saw();
    case Wave::SQUARE: return osc.pulse(0.5);
    case Wave::PULSE25: return osc.pulse(0.25);
    case Wave::PULSE12: return osc.pulse(0.12);
    default: return osc.saturatedSine();
    }
}

std::vector<float> render(Wave wave, double rate, double hz, size_t count, double pitchFactor = 1.0)
{
    // A fresh oscillator for each block makes renders repeatable. At 44100 Hz a 440 Hz tone gets
    // an increment of about 0.00998 cycles per sample.
    BlepOscillator osc;
    osc.sampleRate = rate;
    osc.increment = hz / rate;
    osc.pitchFactor = pitchFactor;
    std::vector<float> out(count);
    for (float& x : out)
        x = float(step(osc, wave));
    return out;
}

// The trivially sampled waves, for comparison.
std::vector<float> naiveSaw(double rate, double hz, size_t count)
{
    std::vector<float> out(count);
    double phase = 0.0;
    for (float& x : out) {
        // The phase moves before the sample is taken, so the first value belongs to hz / rate and
        // not to 0. The ramp comparison below depends on this order.
        phase += hz / rate;
        phase -= std::floor(phase);
        x = float((2.0 * phase - 1.0) * 1.2);
    }
    return out;
}

std::vector<float> naiveSquare(double rate, double hz, size_t count)
{
    std::vector<float> out(count);
    double phase = 0.0;
    for (float& x : out) {
        // Here the sample is taken before the phase moves, so the wave starts on its high half.
        x = phase < 0.5 ? 0.8f : -0.8f;
        phase += hz / rate;
        phase -= std::floor(phase);
    }
    return out;
}

std::vector<float> withoutDc(std::vector<float> x)
{
    double mean = 0.0;
    for (float v : x)
        mean += v;
    mean /= double(x.size());
    for (float& v : x)
        v = float(v - mean);
    return x;
}

struct PitchCase { Wave wave; double rate; double hz; };
class BlepPitch : public testing::TestWithParam<PitchCase> {};

} // namespace

TEST_P(BlepPitch, SoundsAtIncrementTimesRate)
{
    const PitchCase c = GetParam();
    const auto out = withoutDc(render(c.wave, c.rate, c.hz, 1 << 16));
    // The tolerance is fine: one cent at 440 Hz is about 0.25 Hz, while 65536 samples at 44100 Hz
    // resolve bins of about 0.67 Hz.
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::peakFrequency(out, c.rate), c.hz), 0.0, 1.0);
    // The pitch factor multiplies the frequency.
    const auto bent = withoutDc(render(c.wave, c.rate, c.hz, 1 << 16, 1.059463094));
    // The factor 1.059463094 is the twelfth root of 2, so the bent tone must lie 100 cents above
    // the unbent c.hz.
    EXPECT_NEAR(AudioMeasure::cents(AudioMeasure::peakFrequency(bent, c.rate), c.hz), 100.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Waves, BlepPitch, testing::Values(
    PitchCase{Wave::SAW, 44100, 440}, PitchCase{Wave::SAW, 4 * 48000, 97.9},
    PitchCase{Wave::SQUARE, 44100, 1234.5}, PitchCase{Wave::PULSE25, 96000, 261.6},
    PitchCase{Wave::PULSE12, 44100, 3000}, PitchCase{Wave::SINE, 44100, 440},
    PitchCase{Wave::SINE, 4 * 192000, 8000}));

TEST(BlepOscillator, LevelsMatchTheIdealWaves)
{
    // A low note has about 401 samples per period, so the few corrected ones at the edges hardly
    // move the levels.
    const double rate = 44100, hz = 110;
    // A saw of peak 1.2: rms 1.2 / sqrt(3), fundamental 2 x 1.2 / pi.
    const auto saw = render(Wave::SAW, rate, hz, 1 << 16);
    EXPECT_NEAR(AudioMeasure::rms(saw), 1.2 / std::sqrt(3.0), 0.005);
    EXPECT_NEAR(AudioMeasure::toneAmplitude(saw, rate, hz), 2.4 / M_PI, 0.005);
    // Harmonic k of a saw has 1/k of the fundamental.
    for (int k = 2; k <= 6; ++k)
        EXPECT_NEAR(AudioMeasure::toneAmplitude(saw, rate, k * hz), 2.4 / M_PI / k, 0.004) << k;
    // Square of +-0.8: rms 0.8, fundamental 4 x 0.8 / pi, no even harmonics.
    const auto square = render(Wave::SQUARE, rate, hz, 1 << 16);
    EXPECT_NEAR(AudioMeasure::rms(square), 0.8, 0.005);
    EXPECT_NEAR(AudioMeasure::toneAmplitude(square, rate, hz), 3.2 / M_PI, 0.005);
    // The two halves of a square mirror each other, which cancels the even harmonics. A duty cycle
    // slightly off 0.5 would show up here first.
    EXPECT_LT(AudioMeasure::toneAmplitude(square, rate, 2 * hz), 0.002);
    EXPECT_NEAR(AudioMeasure::toneAmplitude(square, rate, 3 * hz), 3.2 / M_PI / 3, 0.003);
    // Soft sine: peak tanh(1.2).
    const auto sine = render(Wave::SINE, rate, hz, 1 << 16);
    EXPECT_NEAR(AudioMeasure::peak(sine), std::tanh(1.2), 1e-4);
}

TEST(BlepOscillator, PulseDutyCycleFollowsTheWidth)
{
    for (double width : {0.5, 0.25, 0.12}) {
        SCOPED_TRACE(width);
        BlepOscillator osc;
        osc.increment = 100.0 / 44100.0;
        double mean = 0.0;
        // 441000 samples at 100 / 44100 cycles each make 1000 whole periods, so no partial period
        // tilts the mean.
        const int n = 441000;
        for (int i = 0; i < n; ++i)
            mean += osc.pulse(width);
        mean /= n;
        // High for width and low for the rest gives 0.8 x width - 0.8 x (1 - width). Width 0.25
        // gives -0.4.
        EXPECT_NEAR(mean, 0.8 * (2.0 * width - 1.0), 0.002);
    }
    // Widths at or beyond the ends: a constant apart from the corrections.
    for (double width : {0.0, -0.3, 1.0, 1.5}) {
        SCOPED_TRACE(width);
        const double expected = width <= 0.0 ? -0.8 : 0.8;
        BlepOscillator osc;
        osc.increment = 300.0 / 44100.0;
        int far = 0;
        for (int i = 0; i < 44100; ++i)
            far += std::fabs(osc.pulse(width) - expected) > 1e-12;
        // At exactly 0 or 1 no sample may differ from the constant. Beyond the ends corrections
        // may remain: 300 periods, plus one to spare, with two edges of two samples each.
        EXPECT_LE(far, width == 0.0 || width == 1.0 ? 0 : 4 * 301); // two samples per edge
    }
}

TEST(BlepOscillator, SawIsTheNaiveRampOneStepLateAwayFromTheWraps)
{
    const double rate = 44100, hz = 441.3;
    const auto blep = render(Wave::SAW, rate, hz, 5000);
    const auto naive = naiveSaw(rate, hz, 5000);
    int compared = 0;
    // The bounds leave room for the reads at n - 2 and n + 1.
    for (size_t n = 2; n + 1 < blep.size(); ++n) {
        // An ordinary step rises by 2.4 x 441.3 / 44100, about 0.024, and a wrap falls by nearly
        // 2.4, so a jump above 1 marks a wrap. Neighbours on both sides are skipped too, since the
        // correction reaches beyond one sample.
        const bool nearWrap = std::fabs(naive[n] - naive[n - 1]) > 1.0f || std::fabs(naive[n - 1] - naive[n - 2]) > 1.0f
            || std::fabs(naive[n + 1] - naive[n]) > 1.0f;
        if (nearWrap)
            continue;
        ASSERT_NEAR(blep[n], naive[n - 1], 1e-5) << n;
        ++compared;
    }
    // Guards against a loop that skips nearly everything. About 50 wraps fall in 5000 samples, so
    // some 4850 comparisons should remain.
    EXPECT_GT(compared, 4000);
}

TEST(BlepOscillator, BandLimitingCutsTheAliasesOfTheNaiveWaves)
{
    for (double rate : {44100.0, 96000.0}) {
        // None of these divides either rate evenly, so harmonics folded back at half the rate land
        // between the true ones, where they can be told apart.
        for (double hz : {1234.5, 3345.6, 5001.3}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz rate, " << hz << " Hz");
            const size_t n = 1 << 16;
            const double sawRatio = AudioMeasure::inharmonicFraction(render(Wave::SAW, rate, hz, n), rate, hz)
                / AudioMeasure::inharmonicFraction(naiveSaw(rate, hz, n), rate, hz);
            const double squareRatio = AudioMeasure::inharmonicFraction(render(Wave::SQUARE, rate, hz, n), rate, hz)
                / AudioMeasure::inharmonicFraction(naiveSquare(rate, hz, n), rate, hz);
            EXPECT_LT(AudioMeasure::toDecibels(std::sqrt(sawRatio)), -13.0); // measured 15 to 17 dB
            EXPECT_LT(AudioMeasure::toDecibels(std::sqrt(squareRatio)), -13.0);
        }
    }
}

TEST(BlepOscillator, IncrementsAboveOneWrapSeveralTimesAndStayBounded)
{
    // At 1.0 the phase comes back to the same place on each step; at 3.25 it passes three or four
    // wraps in one step.
    for (double increment : {1.0, 1.7, 3.25, 9.0}) {
        SCOPED_TRACE(increment);
        BlepOscillator osc;
        osc.increment = increment;
        for (int i = 0; i < 1000; ++i) {
            const double x = osc.saw();
            ASSERT_TRUE(std::isfinite(x));
            // The allowance grows with the increment because several wraps can add their
            // corrections to one sample. At 9.0 the limit is 12.
            ASSERT_LE(std::fabs(x), 1.2 * (1.0 + increment) + 1e-9);
            ASSERT_GE(osc.phase, 0.0);
            ASSERT_LT(osc.phase, 1.0);
        }
    }
}

TEST(BlepOscillator, ExtremeSettingsStayFiniteAndInRange)
{
    for (double rate : {44100.0, 4 * 192000.0}) {
        for (double hz : {0.0, 1.0, 20000.0, rate / 2, rate}) {
            // Zero stops the phase, -0.5 runs it backwards, and 9.0 at hz equal to rate gives nine
            // cycles per sample.
            for (double pitch : {0.0, 1.0, -0.5, 9.0}) {
                for (Wave wave : {Wave::SAW, Wave::SQUARE, Wave::PULSE12, Wave::SINE}) {
                    SCOPED_TRACE(testing::Message() << rate << " " << hz << " " << pitch << " " << int(wave));
                    const auto out = render(wave, rate, hz, 4000, pitch);
                    ASSERT_TRUE(AudioMeasure::allFinite(out));
                    ASSERT_FALSE(AudioMeasure::hasDenormal(out));
                    // The same limit as 1.2 x (1 + 9) for the largest increment used here.
                    ASSERT_LE(AudioMeasure::peak(out), 12.0);
                }
            }
        }
    }
}

// A pitch gone wild upstream (infinite, NaN, absurdly high) must neither stall
// the audio thread in the wrap loop nor leave the phase NaN once it is sane again.
TEST(BlepOscillator, AWildPitchNeitherHangsNorPoisonsThePhase)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double wild : {inf, -inf, std::nan(""), 1e12}) {
        for (Wave wave : {Wave::SAW, Wave::SQUARE, Wave::SINE}) {
            SCOPED_TRACE(testing::Message() << wild << " " << int(wave));
            BlepOscillator osc;
            osc.increment = 0.01;
            // Ten sane steps bring the phase to about 0.1, so the wild pitch meets a running
            // oscillator.
            for (int i = 0; i < 10; ++i)
                step(osc, wave);
            osc.pitchFactor = wild;
            for (int i = 0; i < 10; ++i)
                step(osc, wave);
            osc.pitchFactor = 1.0;
            std::vector<float> out(1000);
            for (float& x : out)
                x = float(step(osc, wave));
            // From the second step on, once the wild step's value has passed.
            out.erase(out.begin());
            ASSERT_TRUE(AudioMeasure::allFinite(out));
            EXPECT_GE(osc.phase, 0.0);
            EXPECT_LT(osc.phase, 1.0);
            // With a rate of 1.0 the frequency is in cycles per sample, so the tone must be back
            // at its increment of 0.01 within one percent.
            EXPECT_NEAR(AudioMeasure::zeroCrossingFrequency(out, 1.0), 0.01, 1e-4);
        }
    }
}

TEST(PolynomialSine, IsExactAtTheQuartersAndWithinOnePointOnePercent)
{
    // The argument counts in cycles, with one period from -0.5 to 0.5.
    for (double x : {-0.5, -0.25, 0.0, 0.25, 0.5})
        EXPECT_NEAR(psin(x), std::sin(2.0 * M_PI * x), 1e-5) << x;
    double worst = 0.0;
    for (int i = -5000; i <= 5000; ++i) {
        const double x = i / 10000.0;
        worst = std::max(worst, std::fabs(psin(x) - std::sin(2.0 * M_PI * x)));
        ASSERT_NEAR(psin(float(x)), psin(x), 1e-5);
    }
    EXPECT_LT(worst, 0.0115);
    // The lower bound pins the polynomial's character: an exact sine put in its place would fail
    // here.
    EXPECT_GT(worst, 0.005);
}

TEST(BlepOscillator, SoftSineIsTheSaturatedPolynomialSine)
{
    BlepOscillator osc;
    osc.increment = 0.0123;
    for (int i = 0; i < 500; ++i) {
        const double y = osc.saturatedSine();
        // psin(phase - 0.5) = -sin(2 pi phase), within the polynomial's error.
        ASSERT_NEAR(osc.sineValue, -std::sin(2.0 * M_PI * osc.phase), 0.0115);
        ASSERT_NEAR(y, std::tanh(1.2 * osc.sineValue), 1e-12);
    }
}

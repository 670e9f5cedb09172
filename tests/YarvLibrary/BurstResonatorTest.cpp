/*
 * Drives a feedback resonator through its public calls and checks what can be read back, then what
 * it does to samples. The tests build it with makeResonator, which fixes rate and mode, and tune
 * it by a period in milliseconds where the length matters. The first ones compare length, feedback
 * and input gain; the later ones feed in noise, a constant or a single pulse and judge the output.
 */
#include "YarvLibrary/BurstResonator.h"

#include "YarvLibrary/RandomGenerator.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The engine's period for a note frequency.
double periodMilliseconds(double frequencyHz) { return 1000.0 / (frequencyHz + 0.0001); }

// Rate and mode are in place before the caller tunes, so a length read after tune() reflects both.
// No tuning is done here.
std::unique_ptr<BurstResonator> makeResonator(double sampleRate, int mode)
{
    auto resonator = std::make_unique<BurstResonator>();
    resonator->prepare(sampleRate);
    resonator->setMode(mode);
    return resonator;
}

// Expected lengths are in samples: rate over frequency, less the mode's compensation. At 44100 Hz,
// 440 Hz is 100.227 samples; mode 1 takes off 1 and mode 3 takes off 2, while modes 0, 2 and 4
// take off nothing.
struct LengthCase {
    double sampleRate;
    double frequencyHz;
    int mode;
    double expectedLength;
};

class BurstResonatorLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BurstResonatorLength, IsOnePeriodLessTheModesCompensationWithinTheRingsLimits)
{
    const auto [sampleRate, frequencyHz, mode, expected] = GetParam();
    auto resonator = makeResonator(sampleRate, mode);
    resonator->tune(periodMilliseconds(frequencyHz));
    // The engine's 0.0001 Hz guard shows at low notes: 2204.989 for 2205.
    EXPECT_NEAR(resonator->baseLength(), expected, 1e-3 + expected * 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Periods, BurstResonatorLength, ::testing::Values(
    LengthCase{44100.0, 20.0, 0, 2205.0},
    LengthCase{44100.0, 10000.0, 0, 4.41},         // still above the lower limit
    LengthCase{44100.0, 20000.0, 0, 4.0},          // 2.205 is raised to the limit
    LengthCase{44100.0, 2.0, 0, 16383.0},          // 22050 is cut
    LengthCase{44100.0, 440.0, 1, 44100.0 / 440.0 - 1.0},
    LengthCase{44100.0, 440.0, 3, 44100.0 / 440.0 - 2.0},
    LengthCase{44100.0, 440.0, 2, 44100.0 / 440.0},
    LengthCase{44100.0, 440.0, 4, 44100.0 / 440.0},
    LengthCase{96000.0, 440.0, 0, 96000.0 / 440.0},
    LengthCase{192000.0, 20.0, 0, 9600.0}));

TEST(BurstResonator, BadPeriodsKeepTheLengthInsideTheRing)
{
    auto resonator = makeResonator(44100.0, 0);
    // NaN fails every ordered comparison, so a careless clamp would let it through; it has to end
    // at the lower limit like the negative and zero periods.
    for (double ms : {std::nan(""), -5.0, 0.0}) {
        resonator->tune(ms);
        EXPECT_EQ(resonator->baseLength(), BurstResonator::minLength) << ms;
    }
    resonator->tune(std::numeric_limits<double>::infinity());
    EXPECT_EQ(resonator->baseLength(), BurstResonator::maxLength);
}

TEST(BurstResonator, ModesSetFeedbackAndInputGainAndModeFourKeepsThem)
{
    auto resonator = makeResonator(44100.0, 2);
    EXPECT_TRUE(resonator->isActive());
    EXPECT_FLOAT_EQ(resonator->feedback(), 0.75f);
    EXPECT_FLOAT_EQ(resonator->inputGain(), 0.9f);

    // Starting from mode 2 matters: its gains differ from those of modes 0 and 3, so finding them
    // unchanged shows that mode 4 only switches off.
    resonator->setMode(4);
    EXPECT_FALSE(resonator->isActive());
    EXPECT_FLOAT_EQ(resonator->feedback(), 0.75f);
    EXPECT_FLOAT_EQ(resonator->inputGain(), 0.9f);

    resonator->setMode(0);
    EXPECT_TRUE(resonator->isActive());
    EXPECT_FLOAT_EQ(resonator->feedback(), 0.986f);
    EXPECT_FLOAT_EQ(resonator->inputGain(), 0.51f);

    resonator->setMode(3);
    EXPECT_FLOAT_EQ(resonator->feedback(), 0.55f);
    EXPECT_FLOAT_EQ(resonator->inputGain(), 1.0f);
}

TEST(BurstResonator, OffPassesTheInputThroughUntouched)
{
    auto resonator = makeResonator(44100.0, 4);
    resonator->tune(periodMilliseconds(440.0));
    RandomGenerator random(7);
    for (int i = 0; i < 1000; ++i) {
        const float x = float(random.next() - 16384) / 16384.0f;
        // Exact equality, so even a rounding error from a gain of nearly 1 would fail.
        ASSERT_EQ(resonator->process(x), x);
    }
}

TEST(BurstResonator, AConstantInputLeavesNoOffset)
{
    auto resonator = makeResonator(44100.0, 0);
    resonator->tune(periodMilliseconds(220.0));
    std::vector<float> out(44100);
    for (float& y : out)
        y = resonator->process(0.5f);
    double tailMean = 0.0;
    // The last 4410 samples are 0.1 s, 22 whole periods of 220 Hz, so leftover ringing averages
    // out and only an offset remains.
    for (size_t i = out.size() - 4410; i < out.size(); ++i)
        tailMean += out[i];
    EXPECT_LT(std::fabs(tailMean / 4410.0), 1e-3);
}

TEST(BurstResonator, ARateChangeSilencesTheRinging)
{
    auto resonator = makeResonator(48000.0, 0);
    resonator->tune(periodMilliseconds(300.0));
    resonator->process(1.0f);
    float ringing = 0.0f;
    for (int i = 0; i < 2000; ++i)
        ringing = std::max(ringing, std::fabs(resonator->process(0.0f)));
    // Without audible ringing first, the silence checked below would prove nothing.
    ASSERT_GT(ringing, 0.1f);

    // The rate is the same as before, so prepare() has to clear the ring even when nothing
    // changes.
    resonator->prepare(48000.0);
    resonator->tune(periodMilliseconds(300.0));
    // 20000 samples is more than the longest length, 16383, so old samples get time to surface.
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(resonator->process(0.0f), 0.0f) << i;
}

// Any tuning, vibrato factor, rate or mode: the ringing stays finite, bounded
// and free of denormals.
TEST(BurstResonator, ExtremeSettingsGiveNoNan)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // One generator runs through all combinations, so the noise a combination gets depends on its
    // place in the loops.
    RandomGenerator random(3);
    for (double rate : {0.0, nan, -1.0, 44100.0, 192000.0, 1e9}) {
        for (int mode : {-3, 0, 1, 2, 3, 4, 99}) {
            for (double ms : {nan, -1.0, 0.0, 0.01, 1.0, 1e9, inf}) {
                for (double factor : {nan, -1.0, 0.0, 1e-30, 1.0, 4.0, 1e30, inf}) {
                    SCOPED_TRACE(testing::Message() << "rate " << rate << " mode " << mode << " ms " << ms
                                                    << " factor " << factor);
                    const auto resonator = makeResonator(rate, mode);
                    BurstResonator& r = *resonator;
                    r.tune(ms);
                    r.setTuningFactor(factor);
                    std::vector<float> out(3000);
                    // 500 samples of noise, then 2500 of silence, where a decaying tail could sink
                    // into denormals.
                    for (size_t i = 0; i < out.size(); ++i)
                        out[i] = r.process(i < 500 ? float(random.next() - 16384) / 16384.0f : 0.0f);
                    ASSERT_TRUE(AudioMeasure::allFinite(out));
                    ASSERT_FALSE(AudioMeasure::hasDenormal(out));
                    ASSERT_LT(AudioMeasure::peak(out), 200.0);
                }
            }
        }
    }
}

} // namespace

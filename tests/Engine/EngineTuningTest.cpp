#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTest;

namespace {

double measuredPitch(Rig& rig, int key, int32_t settle = 8192, int32_t length = 65536)
{
    const auto stereo = rig.render(settle + length, { noteOn(0, key) });
    return AudioMeasure::zeroCrossingFrequency(tail(rig.mono(stereo), size_t(settle)), rig.engine->getSampleRate());
}

} // namespace

class EngineTuningAtRate : public ::testing::TestWithParam<double> {};

TEST_P(EngineTuningAtRate, Note69SoundsAt440Hz)
{
    Rig rig(GetParam(), plainSine());
    EXPECT_EQ(rig.engine->getSampleRate(), GetParam());
    const double hz = measuredPitch(rig, 69);
    EXPECT_NEAR(AudioMeasure::cents(hz, 440.0), 0.0, 0.5) << hz;
}

INSTANTIATE_TEST_SUITE_P(Rates, EngineTuningAtRate, ::testing::Values(44100.0, 48000.0, 96000.0));

TEST(EngineTuning, ALowHostRateRunsTheEngineAt44100)
{
    Rig rig(22050.0, plainSine());
    EXPECT_EQ(rig.engine->getSampleRate(), 44100.0);
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0), 0.0, 0.5);
}

TEST(EngineTuning, MasterTuningMovesEveryNoteByUpToTwoAndAHalfSemitones)
{
    for (const float value : { 0.0f, 0.25f, 1.0f }) {
        SCOPED_TRACE(value);
        Values values = plainSine();
        values[3] = value;
        Rig rig(44100.0, values);
        const double expected = 440.0 * std::pow(2.0, (5.0 * value - 2.5) / 12.0);
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), expected), 0.0, 0.5);
    }
}

TEST(EngineTuning, MicrotuningRetunesOnePitchClassInEveryOctave)
{
    Values values = plainSine();
    values[110 + 9] = 1.0f; // "A" one semitone up
    values[110 + 0] = 0.25f; // "C" half a semitone down
    Rig rig(44100.0, values);
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * std::pow(2.0, 1.0 / 12.0)), 0.0, 0.5);
    rig.render(44100, { controller(0, 123, 0) });
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 57), 220.0 * std::pow(2.0, 1.0 / 12.0)), 0.0, 0.5);
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 60), 261.6255653 * std::pow(2.0, -0.5 / 12.0)), 0.0, 0.5);
    EXPECT_NEAR(AudioMeasure::cents(rig.engine->noteFrequency(64), 329.6275569), 0.0, 0.01);
}

TEST(EngineTuning, OctaveSwitchHalvesOrDoublesThePitch)
{
    for (const auto& [value, factor] : { std::pair { 0.0f, 0.5 }, { 0.5f, 1.0 }, { 1.0f, 2.0 } }) {
        SCOPED_TRACE(value);
        Values values = plainSine();
        values[2] = value;
        Rig rig(44100.0, values);
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * factor), 0.0, 0.5);
    }
}

TEST(EngineTuning, PitchBendFollowsTheBendRange)
{
    for (const auto& [range, semitones] : { std::pair { 0.5f, 12 }, { 1.0f, 24 }, { 0.0f, 0 } }) {
        SCOPED_TRACE(range);
        Values values = plainSine();
        values[48] = range;
        Rig rig(44100.0, values);
        const auto stereo = rig.render(8192 + 65536, { { 0, 0xE0, 0, 0 }, noteOn(0, 69) });
        const double hz
            = AudioMeasure::zeroCrossingFrequency(tail(rig.mono(stereo), 8192), rig.engine->getSampleRate());
        EXPECT_NEAR(AudioMeasure::cents(hz, 440.0 * std::pow(2.0, -semitones / 12.0)), 0.0, 0.5);
    }
}

TEST(EngineTuning, FullAftertouchOnPitchBendsDownASemitoneAtEveryOctave)
{
    for (const auto& [octave, factor] : { std::pair { 0.0f, 0.5 }, { 0.5f, 1.0 }, { 1.0f, 2.0 } }) {
        SCOPED_TRACE(octave);
        Values values = plainSine();
        values[ParameterId::OCTAVE] = octave;
        Rig rig(44100.0, values);
        rig.set(ParameterId::AT_TARGETS, 0.5f); // aftertouch on "pitch"
        rig.render(64, { { 0, 0xD0, 127, 0 } });
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * factor), -100.0, 1.0);
        rig.render(64, { { 0, 0xD0, 0, 0 } });
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * factor), 0.0, 1.0);
    }
}

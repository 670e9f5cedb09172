/*
 * Plays notes on a near-pure sine, measures the pitch of the rendered audio and compares it in
 * cents with the equal-tempered value. Tests change a few values of plainSine, build a Rig from
 * them and pass it to measuredPitch, which renders and measures at the host's rate. A Rig keeps
 * its notes, controllers and rate between calls, so the order of renders within a test matters.
 */
#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace EngineTest;

namespace {

// Strikes the key at frame 0, throws away the first settle frames so that the onset does not
// count, and measures the rest. Both lengths are in host frames: at 44.1 kHz the defaults are
// about 0.19 s and 1.5 s. No note-off is sent, so the key is still held when this returns.
double measuredPitch(Rig& rig, int key, int32_t settle = 8192, int32_t length = 65536)
{
    const auto stereo = rig.render(settle + length, { noteOn(0, key) });
    return AudioMeasure::zeroCrossingFrequency(tail(rig.mono(stereo), size_t(settle)), rig.hostRate);
}

} // namespace

class EngineTuningAtRate : public ::testing::TestWithParam<double> {};

TEST_P(EngineTuningAtRate, Note69SoundsAt440Hz)
{
    Rig rig(GetParam(), plainSine());
    EXPECT_EQ(rig.engine->getSampleRate(), GetParam());
    const double hz = measuredPitch(rig, 69);
    // Half a cent at 440 Hz is about 0.13 Hz.
    EXPECT_NEAR(AudioMeasure::cents(hz, 440.0), 0.0, 0.5) << hz;
}

INSTANTIATE_TEST_SUITE_P(Rates, EngineTuningAtRate, ::testing::Values(44100.0, 48000.0, 96000.0));

// Outside 44.1-192 kHz the engine runs at a whole multiple or fraction of the
// host's rate; the host hears its blocks at its own rate all the same.
struct HostRateCase {
    double hostRate;
    // What getSampleRate must report once the host's rate is set: 8000 Hz runs at six times the
    // rate, 384000 Hz at half.
    double engineRate;
};

class EngineAtHostRate : public ::testing::TestWithParam<HostRateCase> {};

TEST_P(EngineAtHostRate, PitchAndEnvelopeTimesHoldAtTheHostsRate)
{
    const auto [hostRate, engineRate] = GetParam();
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 0.0f;
    Rig rig(hostRate, values);
    EXPECT_EQ(rig.engine->getSampleRate(), engineRate);
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69, 2048, int32_t(hostRate)), 440.0), 0.0, 1.0);
    // The key from the pitch check is still held. All sound off (controller 120) and a second of
    // rendering come first, so that it does not mix into the attack measured next.
    rig.render(int32_t(hostRate), { controller(0, 120, 0) });

    // A linear attack of (0.8^2 x 2 + 0.001) s, heard in a third of that: from
    // half to nine tenths of the level takes 0.4 of it, whatever the
    // converter's delay.
    rig.set(ParameterId::ATTACK1, 0.8f);
    // (1.28 + 0.001) / 3 is about 0.427 s, so the stretch from half to nine tenths should last
    // about 0.171 s. The 0.8 s rendered below leaves time at full level after the attack.
    const double attackSeconds = (0.8 * 0.8 * 2.0 + 0.001) / 3.0;
    const double carrierHz = 880.0;
    const auto stereo = rig.render(int32_t(hostRate * 0.8), { noteOn(0, 81) });
    const std::vector<float> sound = rig.mono(stereo);
    // The level per carrier period, at the period's centre.
    const size_t period = size_t(hostRate / carrierHz) + 1;
    std::vector<double> times, levels;
    for (size_t start = 0; start + period < sound.size(); start += period) {
        double peak = 0.0;
        for (size_t i = start; i < start + period; ++i)
            peak = std::max(peak, double(std::fabs(sound[i])));
        times.push_back((double(start) + 0.5 * double(period)) / hostRate);
        levels.push_back(peak);
    }
    // The last window stands for the full level, which holds only while the render outlasts the
    // attack and the sustain is full, as plainSine sets it.
    const double full = levels.back();
    // Finds the first window at or above the share and interpolates linearly from the one before.
    // With levels 0.48 and 0.52 and a full level of 1, the half-level crossing lies midway between
    // the two times. Windows are over a millisecond apart and the tolerance below is about 1.7 ms,
    // so whole windows would be too coarse.
    auto crossing = [&](double share) {
        for (size_t i = 1; i < levels.size(); ++i)
            if (levels[i] >= share * full)
                return times[i - 1]
                    + (share * full - levels[i - 1]) / (levels[i] - levels[i - 1]) * (times[i] - times[i - 1]);
        return 0.0;
    };
    EXPECT_NEAR((crossing(0.9) - crossing(0.5)) / (0.4 * attackSeconds), 1.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rates, EngineAtHostRate,
    ::testing::Values(HostRateCase { 8000.0, 48000.0 }, HostRateCase { 16000.0, 48000.0 },
        HostRateCase { 22050.0, 44100.0 }, HostRateCase { 32000.0, 64000.0 }, HostRateCase { 44100.0, 44100.0 },
        HostRateCase { 384000.0, 192000.0 }));

TEST(EngineTuning, SwitchingRatesWhileANoteSoundsKeepsThePitch)
{
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 0.0f;
    Rig rig(44100.0, values);
    rig.render(4096, { noteOn(0, 69) });
    for (const double rate : { 22050.0, 384000.0, 8000.0, 96000.0, 32000.0, 44100.0 }) {
        SCOPED_TRACE(rate);
        // Updates the engine and the rig's hostRate together; measuredPitch converts crossings to
        // Hz with hostRate, so a stale one would scale the result.
        rig.setHostRate(rate);
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69, 2048, int32_t(rate / 2)), 440.0), 0.0, 1.0);
    }
}

TEST(EngineTuning, MasterTuningMovesEveryNoteByUpToTwoAndAHalfSemitones)
{
    for (const float value : { 0.0f, 0.25f, 1.0f }) {
        SCOPED_TRACE(value);
        Values values = plainSine();
        values[ParameterId::MASTER_TUNING] = value;
        Rig rig(44100.0, values);
        // The value maps linearly to semitones: 0 gives -2.5 (about 380.8 Hz), 0.25 gives -1.25
        // and 1 gives +2.5 (about 508.4 Hz).
        const double expected = 440.0 * std::pow(2.0, (5.0 * value - 2.5) / 12.0);
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), expected), 0.0, 0.5);
    }
}

TEST(EngineTuning, MicrotuningRetunesOnePitchClassInEveryOctave)
{
    Values values = plainSine();
    values[ParameterId::TUNE_A] = 1.0f; // "A" one semitone up
    values[ParameterId::TUNE_C] = 0.25f; // "C" half a semitone down
    Rig rig(44100.0, values);
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * std::pow(2.0, 1.0 / 12.0)), 0.0, 0.5);
    rig.render(44100, { controller(0, 123, 0) });
    // Key 57 is twelve below 69, so the same pitch class and the same shift apply an octave down.
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 57), 220.0 * std::pow(2.0, 1.0 / 12.0)), 0.0, 0.5);
    EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 60), 261.6255653 * std::pow(2.0, -0.5 / 12.0)), 0.0, 0.5);
    // Key 64 is an E, which neither setting touches. The engine is asked for the frequency
    // directly, hence the much tighter tolerance.
    EXPECT_NEAR(AudioMeasure::cents(rig.engine->noteFrequency(64), 329.6275569), 0.0, 0.01);
}

TEST(EngineTuning, OctaveSwitchHalvesOrDoublesThePitch)
{
    for (const auto& [value, factor] : { std::pair { 0.0f, 0.5 }, { 0.5f, 1.0 }, { 1.0f, 2.0 } }) {
        SCOPED_TRACE(value);
        Values values = plainSine();
        values[ParameterId::OCTAVE] = value;
        Rig rig(44100.0, values);
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * factor), 0.0, 0.5);
    }
}

TEST(EngineTuning, PitchBendFollowsTheBendRange)
{
    for (const auto& [range, semitones] : { std::pair { 0.5f, 12 }, { 1.0f, 24 }, { 0.0f, 0 } }) {
        SCOPED_TRACE(range);
        Values values = plainSine();
        values[ParameterId::PB_RANGE] = range;
        Rig rig(44100.0, values);
        // Both data bytes at zero are the lowest bend position, so the pitch drops by the whole
        // range: 0.5 gives 220 Hz, 1 gives 110 Hz and 0 leaves 440 Hz. The bend stands before the
        // note at the same frame.
        const auto stereo = rig.render(8192 + 65536, { { 0, 0xE0, 0, 0 }, noteOn(0, 69) });
        const double hz
            = AudioMeasure::zeroCrossingFrequency(tail(rig.mono(stereo), 8192), rig.hostRate);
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
        // Channel pressure goes out in a short render of its own and stays in force for the note
        // that follows. The later message with pressure 0 must bring the same key back to its
        // unbent pitch.
        rig.render(64, { { 0, 0xD0, 127, 0 } });
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * factor), -100.0, 1.0);
        rig.render(64, { { 0, 0xD0, 0, 0 } });
        EXPECT_NEAR(AudioMeasure::cents(measuredPitch(rig, 69), 440.0 * factor), 0.0, 1.0);
    }
}

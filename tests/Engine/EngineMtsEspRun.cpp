// The engine with a tuning master present (the stand-in master library).

#include "tests/Engine/EngineRig.h"
#include "tests/mtsesp/MtsTestMaster.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace EngineTest;

namespace {

// Gives each test a connected master with a known scale name. No rig is ever handed the master:
// the two meet through state outside both objects, so what a test sets there would otherwise reach
// the next one.
class EngineMtsEsp : public ::testing::Test {
protected:
    void SetUp() override
    {
        master.reset();
        master.setConnected(true);
        master.setScaleName("Pythagorean");
    }
    void TearDown() override
    {
        // Disconnected as well as reset, so that a rig built later does not find a master.
        master.setConnected(false);
        master.reset();
    }
    // Skips the first 8192 samples to leave the attack out; the 65536 after them are long enough
    // to resolve half a cent.
    double pitchOf(Rig& rig, int key)
    {
        const auto stereo = rig.render(8192 + 65536, { noteOn(0, key) });
        return AudioMeasure::zeroCrossingFrequency(tail(rig.mono(stereo), 8192), rig.hostRate);
    }

    MtsTestMaster master;
};

std::string status(const Rig& rig)
{
    char text[DspCurveBuffer::STATUS_SIZE];
    rig.curve.copyMtsStatus(text);
    return text;
}

} // namespace

TEST_F(EngineMtsEsp, TheMasterRetunesTheNoteAtNoteOn)
{
    // 432 Hz lies about 32 cents below 440, far outside the tolerance of 0.5.
    master.setFrequency(69, 432.0);
    Rig rig(48000.0, plainSine());
    EXPECT_NEAR(AudioMeasure::cents(pitchOf(rig, 69), 432.0), 0.0, 0.5);
    EXPECT_TRUE(rig.curve.m_mtsConnected.load());
    EXPECT_EQ(status(rig), "MTS-ESP :Pythagorean");
}

TEST_F(EngineMtsEsp, WithTheMasterGoneTheNextNotePlaysItsTableFrequency)
{
    master.setFrequency(69, 432.0);
    Rig rig(44100.0, plainSine());
    // The engine first runs with the master present, so the test covers losing a master and not
    // merely never having had one.
    rig.render(64);
    master.setConnected(false);
    EXPECT_NEAR(AudioMeasure::cents(pitchOf(rig, 69), 440.0), 0.0, 0.5);
    EXPECT_EQ(status(rig), "MTS-ESP - not connected -");
}

TEST_F(EngineMtsEsp, AFrequencyThatCannotTuneANoteLeavesItUntuned)
{
    // The master stays connected here; only its frequency for the key is unusable, and the note
    // must fall back to 440 Hz.
    for (const double bad : { std::numeric_limits<double>::quiet_NaN(), 0.0, -440.0,
             std::numeric_limits<double>::infinity() }) {
        SCOPED_TRACE(bad);
        master.setFrequency(69, bad);
        Rig rig(44100.0, plainSine());
        const double hz = pitchOf(rig, 69);
        EXPECT_NEAR(AudioMeasure::cents(hz, 440.0), 0.0, 0.5);
    }
}

TEST_F(EngineMtsEsp, ALongScaleNameIsCutToTheStatusLine)
{
    const std::string name(300, 'x');
    master.setScaleName(name.c_str());
    Rig rig;
    rig.render(16);
    const std::string text = status(rig);
    // One place of the buffer is kept for the terminating zero. The prefix must survive, so the
    // cut falls on the name.
    EXPECT_EQ(text.size(), DspCurveBuffer::STATUS_SIZE - 1);
    EXPECT_EQ(text.substr(0, 9), "MTS-ESP :");
}

TEST_F(EngineMtsEsp, MicrotuningAndTheMasterMultiply)
{
    master.setFrequency(69, 432.0);
    Values values = plainSine();
    // The table gives 466.16 Hz for the key; times 432 / 440 that is 457.69 Hz.
    values[ParameterId::TUNE_A] = 1.0f; // "A" one semitone up in the table
    Rig rig(44100.0, values);
    // The master's ratio (432 / 440) applies to the engine's own table frequency.
    EXPECT_NEAR(AudioMeasure::cents(pitchOf(rig, 69), 432.0 * std::pow(2.0, 1.0 / 12.0)), 0.0, 0.5);
}

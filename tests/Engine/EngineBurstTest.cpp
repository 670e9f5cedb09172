// The burst exciter as the engine plays it: every note gets its burst, from
// the first after loading on, and a change of burst slot stops the old one.

#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace {

// Only the burst sounds: the oscillator and the noise are off.
Values burstOnly()
{
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 0.0f;
    values[ParameterId::OSC1_MIX] = 0.0f;
    values[ParameterId::BURST_GAIN] = 1.0f;
    values[ParameterId::BURST_FILE_SELECTOR] = 7.0f / 11.0f; // the longest burst
    values[ParameterId::RELEASE1] = 0.1f;
    return values;
}

} // namespace

TEST(EngineBurst, TheFirstNoteAfterLoadingHasItsBurst)
{
    Rig rig(44100.0, burstOnly());
    rig.render(2048); // past the program's fade-in
    const auto first = rig.render(4096, { noteOn(0, 60), noteOff(4000, 60) });
    rig.render(44100);
    const auto second = rig.render(4096, { noteOn(0, 60), noteOff(4000, 60) });
    const double firstLevel = AudioMeasure::rms(rig.mono(first));
    const double secondLevel = AudioMeasure::rms(rig.mono(second));
    EXPECT_GT(secondLevel, 1e-3);
    // The output gain still glides in from silence on the first note; without
    // its burst that note would be silent.
    EXPECT_GT(firstLevel / secondLevel, 0.7);
}

// Three voices play their bursts; the slot is switched away and back within a
// few milliseconds. The bursts of the old slot were stopped on every voice, so
// nothing of them comes back.
TEST(EngineBurst, ASlotSwitchStopsTheOldSlotOnEveryVoice)
{
    Rig rig(44100.0, burstOnly());
    rig.render(2048);
    const auto playing = rig.render(441, { noteOn(0, 60), noteOn(0, 64), noteOn(0, 67) });
    const double playingPeak = AudioMeasure::peak(rig.mono(playing));
    EXPECT_GT(playingPeak, 1e-3);
    rig.set(ParameterId::BURST_FILE_SELECTOR, 0.0f);
    rig.render(441);
    rig.set(ParameterId::BURST_FILE_SELECTOR, 7.0f / 11.0f);
    const auto back = rig.render(4096);
    EXPECT_LT(AudioMeasure::peak(tail(rig.mono(back), 64)), 0.01 * playingPeak);
    // The next chord plays its bursts in the slot selected again.
    const auto next = rig.render(4096, { noteOn(0, 60), noteOn(0, 64), noteOn(0, 67) });
    EXPECT_GT(AudioMeasure::peak(rig.mono(next)), 1e-3);
}

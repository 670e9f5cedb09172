// A third-party plug-in through our host: Debian's amsynth renders a chord.

#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include "tests/Host/HostTestSupport.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Host;

namespace {

const char* const kAmsynth = "/usr/lib/vst/amsynth_vst.so";

} // namespace

TEST(Amsynth, RendersAChordThroughTheHost)
{
    ASSERT_TRUE(std::filesystem::exists(kAmsynth)) << kAmsynth << " is missing: install the package amsynth";
    // amsynth keeps its settings and banks under HOME; give it a scratch one.
    const TemporaryFolder home;
    std::filesystem::create_directories(home.path() + "/.local/share");
    std::filesystem::create_directories(home.path() + "/.config");
    // The last argument replaces a HOME that is already set. This comes before load so that the
    // plug-in's code already sees the scratch folder when it first runs.
    setenv("HOME", home.path().c_str(), 1);

    VstHost host;
    ASSERT_TRUE(host.load(kAmsynth)) << host.error();
    EXPECT_TRUE(host.hasFlag(effFlagsIsSynth));
    EXPECT_EQ(host.numOutputs(), 2);
    prepareForProcessing(host, 44100.0, 512);

    RenderSettings settings;
    settings.sampleRate = 44100.0;
    settings.blockSize = 512;
    settings.lengthSeconds = 1.5;
    std::vector<TimedMidiEvent> chord;
    // A chord from 0.1 s to 1.0 s in a render of 1.5 s. The list is not in time order: the
    // note-off of 60 at 1.0 s stands before the note-on of 64 at 0.1 s.
    for (const int note : {60, 64, 67}) {
        chord.push_back(TimedMidiEvent::noteOn(0.1, 1, note, 100));
        chord.push_back(TimedMidiEvent::noteOff(1.0, 1, note));
    }
    const RenderResult result = renderEvents(host, chord, settings);
    finishProcessing(host);
    host.close();

    ASSERT_EQ(result.channels.size(), 2u);
    for (const auto& channel : result.channels) {
        EXPECT_TRUE(AudioMeasure::allFinite(channel));
        // Frames 8820 to 44099, or 0.2 s to 1.0 s: the first 0.1 s after the note-on is left out
        // for the attack, and the range ends where the note-offs fall.
        const std::vector<float> held(channel.begin() + 4410 * 2, channel.begin() + 44100);
        EXPECT_GT(AudioMeasure::toDecibels(AudioMeasure::rms(held)), -40.0);
        // The notes start at 0.1 * 44100 = frame 4410, so these frames must be silent; 1e-4 is -80
        // dB.
        const std::vector<float> before(channel.begin(), channel.begin() + 4410);
        EXPECT_LT(AudioMeasure::peak(before), 1e-4) << "sound before the first note";
    }
}

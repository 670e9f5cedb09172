// The host library and our VST 2 base classes, against the probe plug-in
// (ProbePlugin.cpp), whose outputs show what the host delivered.

#include "tools/ElfSymbols.h"
#include "tools/EventList.h"
#include "tools/MidiFile.h"
#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include "tests/Host/HostTestSupport.h"
#include "tests/Host/HostedPluginTest.h"
#include "tests/support/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace Host;

namespace {

// Starts the probe at 48 kHz with blocks of 256 frames before each test. The tests that render
// through this fixture repeat both numbers in their RenderSettings, so a change here has to be
// made there too.
class ProbeHost : public HostedPluginTest {
protected:
    void SetUp() override { startPlugin(PROBE_PLUGIN, 48000.0, 256); }
};

// Compares with exactly zero and applies no threshold, so even the faintest stray sample is
// listed. This suits the probe's left output, which is zero except at the frame of a note-on.
std::vector<size_t> impulseFrames(const std::vector<float>& samples)
{
    std::vector<size_t> frames;
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0.0f)
            frames.push_back(i);
    return frames;
}

} // namespace

TEST_F(ProbeHost, ReadsTheEffectRecordAndIdentity)
{
    EXPECT_EQ(host.uniqueID(), vstFourCC('p', 'r', 'o', 'b'));
    EXPECT_EQ(host.numParams(), 4);
    EXPECT_EQ(host.numPrograms(), 1);
    EXPECT_EQ(host.numInputs(), 0);
    EXPECT_EQ(host.numOutputs(), 2);
    EXPECT_TRUE(host.hasFlag(effFlagsIsSynth));
    EXPECT_TRUE(host.hasFlag(effFlagsProgramChunks));
    EXPECT_TRUE(host.hasFlag(effFlagsCanReplacing));
    EXPECT_FALSE(host.hasFlag(effFlagsHasEditor));
    EXPECT_EQ(host.vstVersion(), 2400);
    EXPECT_EQ(host.plugCategory(), kPlugCategSynth);
    EXPECT_EQ(host.effectName(), "Probe");
    EXPECT_EQ(host.vendorString(), "Quorin tests");
    // canDo has three answers in VST 2: 1 for yes, -1 for a definite no and 0 for not known. The
    // host has to pass the sign through.
    EXPECT_EQ(host.canDo("receiveVstEvents"), 1);
    EXPECT_EQ(host.canDo("bypass"), -1);
    VstPinProperties pin;
    // With two outputs, index 1 is the last valid pin and index 2 the first one past the end.
    EXPECT_TRUE(host.outputProperties(1, pin));
    EXPECT_STREQ(pin.label, "Probe out");
    EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_FALSE(host.outputProperties(2, pin));
}

TEST_F(ProbeHost, TextsAreBoundedEvenWhenThePluginForgetsTheTerminator)
{
    EXPECT_EQ(host.parameterName(0), "Gain");
    EXPECT_EQ(host.parameterName(1), "VeryLong"); // vst_strncpy keeps the 8-character limit
    // These 20 characters go past the 8-character limit and carry no terminating zero, so the host
    // has to find the end of the text itself.
    EXPECT_EQ(host.parameterName(2), "UnterminatedNameXYZW");
    EXPECT_EQ(host.parameterLabel(0), "dB");
    EXPECT_EQ(host.parameterDisplay(1), "0.250000");
}

TEST_F(ProbeHost, BadParameterIndicesAreAnsweredEmptyAtTheBoundary)
{
    // The probe has parameters 0 to 3, so these are the index just below the range, the one just
    // above it and one far outside.
    for (const VstInt32 index : {-1, 4, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(host.parameterName(index), "");
        EXPECT_EQ(host.parameterLabel(index), "");
        EXPECT_EQ(host.parameterDisplay(index), "");
        EXPECT_EQ(host.getParameter(index), 0.0f);
        host.setParameter(index, 1.0f);
        EXPECT_FALSE(host.canBeAutomated(index));
    }
    EXPECT_TRUE(host.canBeAutomated(3));
    host.setParameter(3, 0.75f);
    EXPECT_EQ(host.getParameter(3), 0.75f);
}

TEST_F(ProbeHost, NullBuffersAreRefused)
{
    // For these opcodes the pointer is where the plug-in writes its answer or finds its input.
    // With null there is nothing to work on, and the answer has to be 0.
    EXPECT_EQ(host.dispatch(effGetParamName, 0, 0, nullptr), 0);
    EXPECT_EQ(host.dispatch(effGetEffectName, 0, 0, nullptr), 0);
    EXPECT_EQ(host.dispatch(effCanDo, 0, 0, nullptr), 0);
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, nullptr), 0);
    EXPECT_EQ(host.dispatch(effGetChunk, 0, 0, nullptr), 0);
}

TEST_F(ProbeHost, ResumeAsksForMidi)
{
    // The test sends nothing itself: the request for MIDI must already have come while the fixture
    // started the plug-in.
    EXPECT_TRUE(host.wantsMidi());
}

class ProbeBlockSize : public ::testing::TestWithParam<VstInt32> {};

// Every note-on must sound at the frame of its time, whatever the block size
// and wherever the block boundaries fall.
TEST_P(ProbeBlockSize, NoteOnsArriveAtTheirExactFrames)
{
    const double rate = 44100.0;
    VstHost host;
    ASSERT_TRUE(host.load(PROBE_PLUGIN)) << host.error();
    prepareForProcessing(host, rate, GetParam());
    // At 44100 Hz these times fall on frames 0, 44, 441, 11025, 11026 and 21609. The third is
    // 441.498 before rounding, just under the half, and the fourth and fifth are neighbouring
    // samples.
    const double times[] = {0.0, 0.001, 0.0100113, 0.25, 0.2500227, 0.49};
    std::vector<TimedMidiEvent> events;
    for (double t : times)
        events.push_back(TimedMidiEvent::noteOn(t, 1, 60, 127));
    RenderSettings settings;
    settings.sampleRate = rate;
    settings.blockSize = GetParam();
    settings.lengthSeconds = 0.5;
    // A sample that is never written keeps the 9 and shows up in impulseFrames as an extra
    // impulse, which breaks the comparison below.
    settings.prefill = 9.0f; // the probe writes every sample
    const RenderResult result = renderEvents(host, events, settings);
    finishProcessing(host);

    std::vector<size_t> expected;
    for (double t : times)
        expected.push_back(size_t(std::llround(t * rate)));
    EXPECT_EQ(impulseFrames(result.channels[0]), expected);
    EXPECT_EQ(result.deliveredEvents, 6);
    // The length is 22050 frames, which is no multiple of most block sizes. With 4096, five full
    // blocks give 20480 frames and the last block may add only 1570.
    EXPECT_EQ(result.frames, std::llround(0.5 * rate));
}
// Size 1 gives every sample its own block. With 441, the events at 441, 11025 and 21609 each fall
// on the first frame of a block; with 4096, the first three events share one block.
INSTANTIATE_TEST_SUITE_P(BlockSizes, ProbeBlockSize, ::testing::Values(1, 64, 100, 441, 512, 4096));

TEST_F(ProbeHost, EventsAfterTheEndAreNotDelivered)
{
    RenderSettings settings;
    settings.sampleRate = 48000.0;
    settings.blockSize = 256;
    settings.lengthSeconds = 0.1;
    // The render is 4800 frames long. The first note falls on frame 2400, which is offset 96 in
    // the block starting at 2304; the second would be frame 9600 and counts as dropped. The
    // impulse's height is the velocity over 127.
    const RenderResult result = renderEvents(
        host, {TimedMidiEvent::noteOn(0.05, 1, 60, 100), TimedMidiEvent::noteOn(0.2, 1, 62, 100)}, settings);
    EXPECT_EQ(result.deliveredEvents, 1);
    EXPECT_EQ(result.droppedEvents, 1);
    EXPECT_EQ(impulseFrames(result.channels[0]), std::vector<size_t>{2400});
    EXPECT_NEAR(result.channels[0][2400], 100.0f / 127.0f, 1e-6);
}

// The song position the plug-in reads must advance with the samples at the host's tempo.
TEST_F(ProbeHost, TimeInfoGivesTempoAndSongPositionWhilePlaying)
{
    RenderSettings settings;
    settings.sampleRate = 48000.0;
    settings.blockSize = 256;
    settings.lengthSeconds = 2.0;
    settings.tempoBpm = 90.0;
    const RenderResult result = renderEvents(host, {}, settings);
    const std::vector<float>& quarters = result.channels[1];
    // 90 bpm is 1.5 quarters per second, so frame 48000 reads 1.5. Frames 255 and 256 lie on
    // either side of the first block boundary, and 95999 is the last frame. The tolerance equals
    // about three frames of movement.
    for (size_t frame : {size_t(0), size_t(255), size_t(256), size_t(48000), size_t(95999)})
        EXPECT_NEAR(quarters[frame], frame / 48000.0 * 90.0 / 60.0, 1e-4) << "frame " << frame;
    EXPECT_GE(host.timeInfoRequests(), result.blocks);

    // Stopped: the probe sees no playing transport.
    float* outputs[2];
    std::vector<float> left(16), right(16);
    outputs[0] = left.data();
    outputs[1] = right.data();
    // The probe has no inputs, so null is passed for them. This call bypasses renderEvents, so the
    // transport is no longer running, and the probe writes -1 in place of a position.
    host.processReplacing(nullptr, outputs, 16);
    EXPECT_EQ(right[0], -1.0f);
}

TEST_F(ProbeHost, RecordsAutomationGesturesWindowAndDisplayRequests)
{
    // Drops what was recorded while the plug-in started, since the list below is compared whole.
    host.clearCalls();
    RenderSettings settings;
    settings.sampleRate = 48000.0;
    settings.blockSize = 256;
    settings.lengthSeconds = 0.1;
    renderEvents(host,
                 {TimedMidiEvent::controller(0.01, 1, 20, 127), TimedMidiEvent::controller(0.02, 1, 21, 0),
                  TimedMidiEvent::controller(0.03, 1, 22, 0)},
                 settings);
    std::vector<VstInt32> opcodes;
    // Time requests do not appear in this list although the probe makes them while rendering;
    // timeInfoRequests counts them.
    for (const HostCall& call : host.calls())
        opcodes.push_back(call.opcode);
    const std::vector<VstInt32> expected = {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit,
                                            audioMasterCanDo,     audioMasterSizeWindow, audioMasterUpdateDisplay};
    EXPECT_EQ(opcodes, expected);

    const auto automate = host.callsWithOpcode(audioMasterAutomate);
    ASSERT_EQ(automate.size(), 1u);
    EXPECT_EQ(automate[0].index, 0);
    EXPECT_FLOAT_EQ(automate[0].opt, 1.0f);
    EXPECT_EQ(host.callsWithOpcode(audioMasterCanDo)[0].text, "sizeWindow");
    const auto size = host.callsWithOpcode(audioMasterSizeWindow);
    // In this opcode the index carries the width and the value the height.
    EXPECT_EQ(size[0].index, 300);
    EXPECT_EQ(size[0].value, 200);
    EXPECT_FLOAT_EQ(host.getParameter(0), 1.0f);
}

TEST_F(ProbeHost, ChunksGoBothWays)
{
    const std::vector<std::uint8_t> initial = host.getChunk(false);
    EXPECT_EQ(std::string(initial.begin(), initial.end()), "probe-chunk");
    // The zero byte in the middle shows that the chunk travels by its length: handled as C text it
    // would end after the 'a'.
    const std::vector<std::uint8_t> state = {'a', 0, 'b', 255, 'c'};
    EXPECT_EQ(host.setChunk(state, true), 1);
    EXPECT_EQ(host.getChunk(true), state);
}

TEST(VstHostLoading, FallsBackToTheLegacyMainEntry)
{
    VstHost host;
    ASSERT_TRUE(host.load(PROBE_PLUGIN_MAIN_ONLY)) << host.error();
    EXPECT_EQ(host.uniqueID(), vstFourCC('p', 'r', 'o', 'b'));
}

TEST(VstHostLoading, ReportsWhyALibraryIsNoPlugin)
{
    VstHost host;
    EXPECT_FALSE(host.load("/nonexistent/plugin.so"));
    EXPECT_NE(host.error().find("cannot load"), std::string::npos);
    // The same host is used again after a failed load, so the second message has to replace the
    // first.
    EXPECT_FALSE(host.load(PROBE_WITHOUT_ENTRY));
    EXPECT_NE(host.error().find("exports neither"), std::string::npos) << host.error();
    EXPECT_FALSE(host.isLoaded());
}

TEST(VstHostLoading, ABareFileNameMeansTheFileInTheCurrentFolder)
{
    const std::filesystem::path probe = PROBE_PLUGIN;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The dynamic loader looks up a name without a slash in its library search path, not in the
    // current folder, so the host has to turn it into a path. The current folder belongs to the
    // whole process and is restored before the result is checked.
    std::filesystem::current_path(probe.parent_path());
    VstHost host;
    const bool loaded = host.load(probe.filename().string());
    std::filesystem::current_path(previous);
    EXPECT_TRUE(loaded) << host.error();
}

TEST(VstHostLoading, CallbackWithoutAnInstanceAnswersTheVersion)
{
    // A plug-in may ask for the version inside its entry function, before its AEffect exists, so
    // this has to work with a null effect.
    EXPECT_EQ(VstHost::hostCallback(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f), 2400);
    char feature[] = "sendVstTimeInfo";
    EXPECT_EQ(VstHost::hostCallback(nullptr, audioMasterCanDo, 0, 0, feature, 0.0f), 1);
    char unknown[] = "openFileSelector";
    EXPECT_EQ(VstHost::hostCallback(nullptr, audioMasterCanDo, 0, 0, unknown, 0.0f), 0);
    // An effect record the host never registered is not taken for one.
    AEffect stranger{};
    // A non-zero value in the field reserved for the host must not be enough to pass as one of its
    // own effects.
    stranger.resvd1 = 12345;
    EXPECT_EQ(VstHost::hostCallback(&stranger, audioMasterWantMidi, 0, 1, nullptr, 0.0f), 0);
}

TEST(ElfSymbols, ListsOnlyTheEntryPointsOfTheProbes)
{
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(readDefinedDynamicSymbols(PROBE_PLUGIN, names, error)) << error;
    EXPECT_EQ(names, std::vector<std::string>{"VSTPluginMain"});
    // The vector still holds the name from the first call, so the reader has to replace its
    // contents and not append to them.
    ASSERT_TRUE(readDefinedDynamicSymbols(PROBE_PLUGIN_MAIN_ONLY, names, error)) << error;
    EXPECT_EQ(names, std::vector<std::string>{"main"});
    EXPECT_FALSE(readDefinedDynamicSymbols(__FILE__, names, error));
}

TEST(EventList, BuildsAListWithEveryEventInOrder)
{
    EventList list;
    for (int i = 0; i < 5; ++i) {
        // The bytes are gone after each turn of the loop, so the list must keep its own copy.
        const std::uint8_t bytes[3] = {0x90, std::uint8_t(60 + i), 100};
        list.addMidi(i * 10, bytes, 3);
    }
    VstEvents* events = list.events();
    // VstEvents is declared with room for two pointers; five events make sure that the list
    // allocates beyond that.
    ASSERT_EQ(events->numEvents, 5);
    for (int i = 0; i < 5; ++i) {
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(events->events[i]);
        EXPECT_EQ(midi->type, kVstMidiType);
        EXPECT_EQ(midi->byteSize, int(sizeof(VstMidiEvent)));
        EXPECT_EQ(midi->deltaFrames, i * 10);
        EXPECT_EQ(midi->midiData[1], 60 + i);
    }
    list.clear();
    EXPECT_EQ(list.events()->numEvents, 0);
}

// The program itself, as a user runs it: a MIDI file in, a WAV file and a chunk out.
TEST(VstHostProgram, RendersAMidiFileAndSavesAndLoadsChunks)
{
    const TemporaryFolder folder;
    const std::string midi = folder.path() + "/notes.mid";
    const std::string wav = folder.path() + "/out.wav";
    const std::string chunk = folder.path() + "/state.bin";
    const std::string reloaded = folder.path() + "/state2.bin";
    ASSERT_TRUE(MidiFile::write(midi,
                                {TimedMidiEvent::noteOn(0.0, 1, 60, 127), TimedMidiEvent::noteOn(0.5, 1, 64, 127),
                                 TimedMidiEvent::noteOff(0.75, 1, 60)},
                                120.0));
    const ProgramRun run = runProgram(
        {VSTHOST, PROBE_PLUGIN, "--midi", midi, "--rate", "32000", "--block", "100", "--out", wav, "--save-chunk", chunk});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    WavFile::Audio audio;
    ASSERT_TRUE(WavFile::read(wav, audio));
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.sampleRate, 32000);
    std::vector<float> left;
    for (size_t i = 0; i < audio.interleaved.size(); i += 2)
        left.push_back(audio.interleaved[i]);
    EXPECT_EQ(impulseFrames(left), (std::vector<size_t>{0, 16000}));
    // The tail is counted from the note-off at 0.75 s, not from the last note-on: 1.75 s at 32000
    // Hz is 56000 frames.
    EXPECT_EQ(left.size(), size_t(32000 * 1.75)); // last event plus the default one-second tail

    std::ifstream saved(chunk, std::ios::binary);
    const std::string savedText((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(savedText, "probe-chunk");

    {
        // The inner scope closes the stream, so the text is on disk before the second run reads
        // the file.
        std::ofstream custom(chunk, std::ios::binary | std::ios::trunc);
        custom << "custom state";
    }
    // The state is loaded and saved again in one run, so the new file shows what the plug-in
    // itself held.
    const ProgramRun second =
        runProgram({VSTHOST, PROBE_PLUGIN, "--load-chunk", chunk, "--program-chunk", "--save-chunk", reloaded});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::ifstream again(reloaded, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), "custom state");
}

TEST(VstHostProgram, PrintsTheReportAndRefusesBadArguments)
{
    const ProgramRun info = runProgram({VSTHOST, PROBE_PLUGIN, "--info"});
    ASSERT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("Unique ID:      'prob'"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("VeryLong"), std::string::npos);
    EXPECT_NE(info.output.find("Exports:        VSTPluginMain"), std::string::npos) << info.output;

    // Only a non-zero exit code is required, not a particular one. Parameter 7 fails because the
    // probe's last index is 3.
    EXPECT_NE(runProgram({VSTHOST, PROBE_PLUGIN, "--note", "60,100"}).exitCode, 0);
    EXPECT_NE(runProgram({VSTHOST, "/nonexistent.so", "--info"}).exitCode, 0);
    EXPECT_NE(runProgram({VSTHOST, PROBE_PLUGIN, "--param", "7=0.5"}).exitCode, 0);
}

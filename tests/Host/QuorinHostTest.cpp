// Quorin.so as a host sees it: loaded from its plug-in folder, driven only
// through the VST 2.4 interface.

#include "tools/ElfSymbols.h"
#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include "tests/Host/HostedPluginTest.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace Host;

namespace {

// Valid indices run from 0 to 132. The number is a literal, so a plug-in that gains or loses a
// parameter fails here until it is changed too.
constexpr VstInt32 kParameterCount = 133;

// SetUp runs before each TEST_F, so every one of them starts its own instance at 44.1 kHz with
// blocks of 512. The library tests at the end use plain TEST and load the file themselves.
class QuorinHost : public HostedPluginTest {
protected:
    void SetUp() override { startPlugin(QUORIN_PLUGIN, 44100.0, 512); }
};

// Answers 0 to everything, the version query included.
VstIntPtr refusingHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
    // In VST 2 a zero version means the host is too old or no host at all, so an entry point is
    // expected to give up.
    return 0;
}

} // namespace

TEST_F(QuorinHost, DescribesItselfAsAStereoSynthWithChunks)
{
    EXPECT_EQ(host.numParams(), kParameterCount);
    EXPECT_EQ(host.numPrograms(), 1);
    EXPECT_EQ(host.uniqueID(), vstFourCC('q', 'x', 'v', 'p'));
    // The same ID as a number fixes the byte order: q is 0x71, x 0x78, v 0x76 and p 0x70, with the
    // first character in the highest byte. Hosts find a saved plug-in by this ID.
    EXPECT_EQ(host.uniqueID(), 0x71787670);
    EXPECT_EQ(host.numInputs(), 0);
    EXPECT_EQ(host.numOutputs(), 2);
    EXPECT_TRUE(host.hasFlag(effFlagsIsSynth));
    EXPECT_TRUE(host.hasFlag(effFlagsProgramChunks));
    EXPECT_TRUE(host.hasFlag(effFlagsCanReplacing));
    EXPECT_EQ(host.plugCategory(), kPlugCategSynth);
    EXPECT_EQ(host.version(), 1);
    EXPECT_EQ(host.vstVersion(), 2400);
    EXPECT_EQ(host.vendorVersion(), 1);
    EXPECT_EQ(host.effectName(), "Quorin by Brevantic");
    EXPECT_EQ(host.productString(), "Quorin by Brevantic");
    const std::string vendor = host.vendorString();
    EXPECT_FALSE(vendor.empty());
    EXPECT_LE(vendor.size(), 64u);
    EXPECT_EQ(host.numMidiInputChannels(), 1);
    EXPECT_EQ(host.numMidiOutputChannels(), 0);
    EXPECT_TRUE(host.wantsMidi()) << "resume must ask the host for MIDI";
}

TEST_F(QuorinHost, ParameterTextsKeepTheHostLimits)
{
    struct Case {
        VstInt32 index;
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {0, "Wave", ""},       {11, "ADSR2har", ""}, // "ADSR2harm" cut to eight characters
        {12, "Speed1", "Hz"},  {13, "Range1", "ms"}, {24, "Stereo", "%"},
        {41, "Pan", ""},       {53, "HighPass", ""}, // "HighPassFixedFilter"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(host.parameterName(c.index), c.name);
        EXPECT_EQ(host.parameterLabel(c.index), c.label);
    }
    for (VstInt32 index = 0; index < kParameterCount; ++index) {
        SCOPED_TRACE(index);
        const std::string name = host.parameterName(index);
        EXPECT_FALSE(name.empty());
        // A name may fill all eight characters, as "ADSR2har" does, while the display text below
        // must stop at seven.
        EXPECT_LE(name.size(), size_t(kVstMaxParamStrLen));
        EXPECT_LE(host.parameterLabel(index).size(), size_t(kVstMaxParamStrLen));
        // The display text arrives in eight bytes with its terminator.
        EXPECT_LE(host.parameterDisplay(index).size(), size_t(kVstMaxParamStrLen - 1));
        const float value = host.getParameter(index);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

TEST_F(QuorinHost, IndicesBeyondTheLastParameterAnswerEmptyAndZero)
{
    // 133 is the first index past the end, and -1 catches a range check that looks only at the
    // upper bound.
    for (const VstInt32 index : {kParameterCount, kParameterCount + 1, 100000, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(host.parameterName(index), "");
        EXPECT_EQ(host.parameterLabel(index), "");
        EXPECT_EQ(host.parameterDisplay(index), "");
        EXPECT_EQ(host.getParameter(index), 0.0f);
        // This call returns nothing to compare; a stray write would show as a crash or in the
        // parameter count checked after the loop.
        host.setParameter(index, 0.5f);
    }
    EXPECT_EQ(host.numParams(), kParameterCount); // still alive and unchanged
}

TEST_F(QuorinHost, CanDoAnswersOnlyTheThreeReceiveFeatures)
{
    for (const char* feature : {"receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo"})
        EXPECT_EQ(host.canDo(feature), 1) << feature;
    // The first three differ from supported names only in case, so matching must be exact. In VST
    // 2, -1 is a definite no, while 0 would mean "don't know".
    for (const char* feature : {"ReceiveVstEvents", "receivevstmidievent", "receiveVstTimeinfo", "sendVstEvents",
                                "bypass", "offline", "receiveVstSysexEvent", ""})
        EXPECT_EQ(host.canDo(feature), -1) << '"' << feature << '"';
}

TEST_F(QuorinHost, OutputPinsAreTwoStereoPairsThenMonoUpToSix)
{
    for (VstInt32 pin = 0; pin < 8; ++pin) {
        SCOPED_TRACE(pin);
        VstPinProperties properties;
        const bool known = host.outputProperties(pin, properties);
        // Pins 0 and 1 are stereo, 2 to 5 only active, and 6 and 7 are refused, although the
        // effect declares just two outputs.
        if (pin >= 6) {
            EXPECT_FALSE(known);
            continue;
        }
        ASSERT_TRUE(known);
        EXPECT_STREQ(properties.label, "QVX");
        const VstInt32 expected = pin < 2 ? (kVstPinIsActive | kVstPinIsStereo) : kVstPinIsActive;
        EXPECT_EQ(properties.flags, expected);
    }
}

TEST_F(QuorinHost, ProcessesSilenceWithoutNotesAndAsksForTheTransport)
{
    RenderSettings settings;
    settings.sampleRate = 44100.0;
    settings.blockSize = 512;
    settings.lengthSeconds = 0.5;
    settings.prefill = 1.0f; // every sample must be written
    const RenderResult result = renderEvents(host, {}, settings);
    // Without this stop, a result with no channels would pass the loop below unchecked.
    ASSERT_EQ(result.channels.size(), 2u);
    for (const auto& channel : result.channels) {
        EXPECT_TRUE(AudioMeasure::allFinite(channel));
        EXPECT_FALSE(AudioMeasure::hasDenormal(channel));
        // 1e-6 is -120 dB, so a single sample left at the prefill of 1.0 fails.
        EXPECT_LT(AudioMeasure::peak(channel), 1e-6);
    }
    EXPECT_GE(host.timeInfoRequests(), result.blocks);
}

TEST_F(QuorinHost, RendersNotesWithFiniteOutput)
{
    RenderSettings settings;
    settings.sampleRate = 48000.0;
    // Blocks of 100 put events inside a block: the note-ons at 0.01 s fall on sample 480, which is
    // 80 samples into the fifth block.
    settings.blockSize = 100;
    settings.lengthSeconds = 0.5;
    // SetUp started the plug-in at 44.1 kHz and 512, so it has to be told the rate and block size
    // that the render settings use.
    host.setSampleRate(48000.0);
    host.setBlockSize(100);
    std::vector<TimedMidiEvent> chord;
    for (const int note : {48, 55, 60, 64}) {
        chord.push_back(TimedMidiEvent::noteOn(0.01, 1, note, 110));
        chord.push_back(TimedMidiEvent::noteOff(0.3, 1, note));
    }
    chord.push_back(TimedMidiEvent::pitchBend(0.1, 1, 4000));
    chord.push_back(TimedMidiEvent::controller(0.15, 1, 1, 100));
    const RenderResult result = renderEvents(host, chord, settings);
    for (const auto& channel : result.channels) {
        EXPECT_TRUE(AudioMeasure::allFinite(channel));
        EXPECT_FALSE(AudioMeasure::hasDenormal(channel));
        // A peak of 4.0 is about 12 dB over full scale: the limit catches a runaway signal, not
        // ordinary overshoot.
        EXPECT_LE(AudioMeasure::peak(channel), 4.0);
    }
}

TEST(QuorinLibrary, ExportsOnlyTheTwoEntryPoints)
{
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(readDefinedDynamicSymbols(QUORIN_PLUGIN, names, error)) << error;
    // The whole list is compared, order included, so one extra exported symbol fails the test.
    EXPECT_EQ(names, (std::vector<std::string>{"VSTPluginMain", "main"}));
}

TEST(QuorinLibrary, BothEntriesRefuseAHostWithoutAVersion)
{
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call, RTLD_LOCAL keeps
    // the library's "main" out of global lookup, and RTLD_NODELETE leaves the code mapped after
    // dlclose.
    void* library = dlopen(QUORIN_PLUGIN, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* entryName : {"VSTPluginMain", "main"}) {
        SCOPED_TRACE(entryName);
        auto entry = reinterpret_cast<VstPluginMainProc>(dlsym(library, entryName));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry(refusingHost), nullptr);
    }
    auto legacy = reinterpret_cast<VstPluginMainProc>(dlsym(library, "main"));
    // The refusals above must not stop the same loaded library from creating an effect once a
    // callback answers properly.
    AEffect* effect = legacy(VstHost::hostCallback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numParams, kParameterCount);
    // effClose ends the effect's life, so it comes after the last read of its fields and before
    // the library handle is released.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    dlclose(library);
}

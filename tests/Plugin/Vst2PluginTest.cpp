/*
 * Drives the product's plug-in through the C interface of a VST 2 host: createEffect with a
 * callback, then opcodes sent to the effect's dispatcher and direct calls of its function
 * pointers. The fixture creates the effect on a fake host inside a temporary home and ends it with
 * effClose. Answers come back as return values or through the pointer argument, while the fake
 * host records what the plug-in asked of it.
 */
#include "Frameworks/Core/Vst2Plugin.h"
#include "Plugin/VstEffectInstance.h"
#include "tests/Plugin/FakeHost.h"
#include "tests/Plugin/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class VstAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = createEffect(&FakeHost::callback);
        // After a fatal failure in SetUp googletest skips the test body but still runs TearDown,
        // hence the null check there.
        ASSERT_NE(effect, nullptr);
    }
    void TearDown() override
    {
        // On effClose a VST 2 effect frees itself, so there is no delete here and the pointer must
        // not be used afterwards.
        if (effect)
            dispatch(effClose);
    }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0)
    {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    std::string text(VstInt32 opcode, VstInt32 index = 0)
    {
        char buffer[256];
        // A buffer the plug-in left alone would start with 'x', so an empty result shows that it
        // did write a terminator.
        std::memset(buffer, 'x', sizeof buffer);
        dispatch(opcode, index, 0, buffer);
        return buffer;
    }

    TemporaryHome home;
    FakeHost host;
    AEffect* effect = nullptr;
};

} // namespace

TEST_F(VstAdapter, AnnouncesAStereoSynthWithChunks)
{
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numParams, 133);
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(effect->numInputs, 0);
    EXPECT_EQ(effect->numOutputs, 2);
    // The characters are packed with the first one in the highest byte.
    EXPECT_EQ(effect->uniqueID, ('q' << 24) | ('x' << 16) | ('v' << 8) | 'p');
    EXPECT_TRUE(effect->flags & effFlagsIsSynth);
    EXPECT_TRUE(effect->flags & effFlagsProgramChunks);
    EXPECT_TRUE(effect->flags & effFlagsCanReplacing);
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(dispatch(effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ(dispatch(effGetVendorVersion), 1);
    EXPECT_EQ(dispatch(effGetNumMidiInputChannels), 1);
    EXPECT_EQ(dispatch(effGetNumMidiOutputChannels), 0);
}

TEST_F(VstAdapter, NamesAreCutToTheHostLimits)
{
    // Parameter names are cut to 8 characters, as "Matrix 8va Shift" becomes "Matrix 8", while the
    // effect name comes through whole with 19. The display is held to 7, which is 8 bytes with its
    // terminator.
    EXPECT_EQ(text(effGetParamName, 11), "ADSR2har");
    EXPECT_EQ(text(effGetParamName, 0), "Wave");
    EXPECT_EQ(text(effGetParamName, 111), "C#");
    EXPECT_EQ(text(effGetParamName, 132), "Matrix 8");
    EXPECT_EQ(text(effGetParamLabel, 12), "Hz");
    EXPECT_EQ(text(effGetParamLabel, 24), "%");
    EXPECT_EQ(text(effGetParamLabel, 0), "");
    EXPECT_EQ(text(effGetEffectName), "Quorin by Brevantic");
    EXPECT_EQ(text(effGetProductString), "Quorin by Brevantic");
    EXPECT_EQ(text(effGetVendorString), "Brevantic");
    EXPECT_EQ(text(effGetProgramName), "Init");
    EXPECT_LE(text(effGetParamDisplay, 0).size(), 7u);
}

TEST_F(VstAdapter, BadIndexAnswersEmptyTextOrZero)
{
    // 133 is the first index past the end; -1 catches a check that looks at the upper bound alone.
    for (VstInt32 index : { 133, 134, 1000, -1 }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(text(effGetParamName, index), "");
        EXPECT_EQ(text(effGetParamLabel, index), "");
        EXPECT_EQ(text(effGetParamDisplay, index), "");
        EXPECT_EQ(effect->getParameter(effect, index), 0.0f);
        effect->setParameter(effect, index, 0.7f);
    }
}

TEST_F(VstAdapter, CanDoAnswersExactlyThreeTexts)
{
    // The dispatcher takes a non-const pointer, so the cast relies on the plug-in not writing to
    // these literals.
    for (const char* yes : { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo" })
        EXPECT_EQ(dispatch(effCanDo, 0, 0, const_cast<char*>(yes)), 1) << yes;
    // -1 is a firm no in VST 2, where 0 would mean "don't know". The first two texts differ from
    // supported ones only in case, so the comparison has to be exact.
    for (const char* no : { "ReceiveVstEvents", "receivevstmidievent", "sendVstEvents", "offline", "", "bypass" })
        EXPECT_EQ(dispatch(effCanDo, 0, 0, const_cast<char*>(no)), -1) << no;
}

TEST_F(VstAdapter, OutputPinsFollowTheTable)
{
    for (VstInt32 index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        // Zeroed for each index, so that flags or a label cannot carry over from the pin before.
        // Indices 0 to 5 are known, two of them stereo, although the effect announces just two
        // outputs.
        VstPinProperties pin {};
        const VstIntPtr known = dispatch(effGetOutputProperties, index, 0, &pin);
        if (index >= 6) {
            EXPECT_EQ(known, 0);
            continue;
        }
        EXPECT_EQ(known, 1);
        EXPECT_TRUE(pin.flags & kVstPinIsActive);
        EXPECT_EQ(bool(pin.flags & kVstPinIsStereo), index < 2);
        EXPECT_STREQ(pin.label, "QVX");
    }
}

TEST_F(VstAdapter, SetProgramChangesNothing)
{
    // The program number travels in the value argument. Both 5 here and index 7 below lie outside
    // the single program, and the name is still "Init".
    dispatch(effSetProgram, 0, 5);
    EXPECT_EQ(text(effGetProgramName), "Init");
    char name[64] = {};
    EXPECT_EQ(dispatch(effGetProgramNameIndexed, 7, 0, name), 1);
    EXPECT_STREQ(name, "Init");
    EXPECT_EQ(dispatch(effCopyProgram, 0), 0);
}

TEST_F(VstAdapter, RendersSilenceAndAsksForTimeOnlyWhileTheTransportMoves)
{
    // Filled with 1, so the zeros found later must have been written by the plug-in.
    std::vector<float> left(256, 1.0f), right(256, 1.0f);
    float* outputs[] = { left.data(), right.data() };
    dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(host.count(audioMasterWantMidi), 1u);

    effect->processReplacing(effect, nullptr, outputs, 256);
    for (size_t i = 0; i < 256; ++i)
        ASSERT_TRUE(left[i] == 0.0f && right[i] == 0.0f);
    EXPECT_EQ(host.timeFilters, (std::vector<VstInt32> { kVstTransportChanged | kVstTransportPlaying }));

    host.giveTime = true;
    // The host now answers but reports a stopped transport, so the one question about movement is
    // all that is asked.
    host.time.flags = 0;
    host.timeFilters.clear();
    effect->processReplacing(effect, nullptr, outputs, 256);
    EXPECT_EQ(host.timeFilters.size(), 1u);

    host.time.flags = kVstTransportPlaying | kVstTempoValid;
    host.time.tempo = 90.0;
    host.timeFilters.clear();
    effect->processReplacing(effect, nullptr, outputs, 256);
    // 3 is the same filter as in the first block, changed | playing; the second question follows
    // only because the answer had the playing flag set.
    EXPECT_EQ(host.timeFilters, (std::vector<VstInt32> { 3, 0x600 }));
}

TEST(VstEntry, HostAnsweringVersionZeroGetsNoInstance)
{
    TemporaryHome home;
    FakeHost host;
    // Uses no fixture, since the SetUp of VstAdapter requires an effect. A null callback, which
    // cannot be asked for its version, gives no instance either.
    host.version = 0;
    EXPECT_EQ(createEffect(&FakeHost::callback), nullptr);
    EXPECT_EQ(createEffect(nullptr), nullptr);
}

// Our VST 2 base classes in-process: the dispatcher's translation, its
// boundary checks, and the bounded text helpers.

#include "Sdk/vst2/AudioEffectX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records which requests get through the dispatcher to the plug-in. With 2 programs and 3
// parameters, the valid indices are 0 to 1 and 0 to 2. The destructor counts into an int owned by
// the test, because the object itself is gone when the test looks.
class CountingEffect : public AudioEffectX {
public:
    CountingEffect(audioMasterCallback host, int* closed) : AudioEffectX(host, 2, 3), m_closed(closed) {}
    ~CountingEffect() override { ++*m_closed; }
    void processReplacing(float**, float**, VstInt32) override {}
    void getParameterName(VstInt32 index, char* text) override
    {
        ++nameCalls;
        // The first name has 16 characters, twice the limit, so the copy must cut it.
        vst_strncpy(text, index == 0 ? "Cutoff frequency" : "Q", kVstMaxParamStrLen);
    }
    void setProgram(VstInt32 program) override { lastProgram = program; }
    void setProgramName(const char* name) override { programName = name; }
    bool getEffectName(char*) override { return false; } // writes nothing
    void resume() override { ++resumes; }
    void suspend() override { ++suspends; }
    VstInt32 nameCalls = 0;
    // No valid program has this number, so an unchanged -1 shows that setProgram was not called.
    VstInt32 lastProgram = -1;
    std::string programName;
    int resumes = 0;
    int suspends = 0;

private:
    int* m_closed;
};

// The smallest host that gives an answer: it reports its version and returns 0 to every other
// opcode.
VstIntPtr versionOnlyHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

// Goes through the function pointer in the record, as a host does, and not through the C++ class.
VstIntPtr call(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
               float opt = 0.0f)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

} // namespace

TEST(AudioEffect, TheRecordStartsAsTheInterfaceExpects)
{
    int closed = 0;
    // A plain pointer, since effClose destroys the object; a smart pointer here would delete it a
    // second time.
    auto* plugin = new CountingEffect(versionOnlyHost, &closed);
    AEffect* effect = plugin->getAeffect();
    EXPECT_EQ(effect->magic, 0x56737450);
    EXPECT_EQ(effect->object, plugin);
    EXPECT_EQ(effect->numPrograms, 2);
    EXPECT_EQ(effect->numParams, 3);
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(effect->ioRatio, 1.0f);
    EXPECT_NE(effect->process, nullptr);
    EXPECT_NE(effect->processReplacing, nullptr);
    // The flags start empty and each setter changes its own bit only, so programsAreChunks(false)
    // below must leave the synth and replacing bits set.
    EXPECT_EQ(effect->flags, 0);
    plugin->isSynth();
    plugin->programsAreChunks();
    plugin->canProcessReplacing();
    EXPECT_EQ(effect->flags, effFlagsIsSynth | effFlagsProgramChunks | effFlagsCanReplacing);
    plugin->programsAreChunks(false);
    EXPECT_EQ(effect->flags, effFlagsIsSynth | effFlagsCanReplacing);
    plugin->setEditor(new AEffEditor(plugin));
    EXPECT_TRUE(effect->flags & effFlagsHasEditor);
    EXPECT_EQ(plugin->getMasterVersion(), 2400);
    EXPECT_EQ(call(effect, effClose), 1);
    EXPECT_EQ(closed, 1); // effClose deletes the plug-in (and its editor)
}

TEST(AudioEffect, DispatcherKeepsBadIndicesAndLongTextsAwayFromThePlugin)
{
    int closed = 0;
    auto* plugin = new CountingEffect(nullptr, &closed);
    AEffect* effect = plugin->getAeffect();
    char text[64];
    // Filled without a terminator, so a short string read back afterwards proves that the call
    // wrote its own end.
    std::memset(text, 'x', sizeof text);
    call(effect, effGetParamName, 0, 0, text);
    EXPECT_STREQ(text, "Cutoff f");
    std::memset(text, 'x', sizeof text);
    // Index 3 is one past the last parameter and -1 below the first. Both must give an empty text
    // without asking the plug-in, so nameCalls stays at 1 from the valid request above.
    call(effect, effGetParamName, 3, 0, text);
    EXPECT_STREQ(text, "");
    call(effect, effGetParamDisplay, -1, 0, text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(plugin->nameCalls, 1);
    EXPECT_EQ(effect->getParameter(effect, 3), 0.0f);

    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(call(effect, effGetEffectName, 0, 0, text), 0);
    EXPECT_STREQ(text, ""); // cleared although the plug-in wrote nothing

    // Only programs 0 and 1 exist: 5 is dropped and lastProgram keeps its -1, while 1, the last
    // valid one, gets through.
    call(effect, effSetProgram, 0, 5);
    EXPECT_EQ(plugin->lastProgram, -1);
    call(effect, effSetProgram, 0, 1);
    EXPECT_EQ(plugin->lastProgram, 1);
    char longName[40];
    std::memset(longName, 'n', sizeof longName); // no terminator at all
    // The dispatcher must stop reading by itself: of the 40 characters the plug-in receives 24 and
    // a terminator.
    call(effect, effSetProgramName, 0, 0, longName);
    EXPECT_EQ(plugin->programName, std::string(24, 'n'));

    // The value selects the call: 1 resumes the plug-in, 0 suspends it.
    call(effect, effMainsChanged, 0, 1);
    call(effect, effMainsChanged, 0, 0);
    EXPECT_EQ(plugin->resumes, 1);
    EXPECT_EQ(plugin->suspends, 1);
    EXPECT_EQ(call(effect, effGetVstVersion), 2400);
    EXPECT_EQ(call(effect, effGetPlugCategory), kPlugCategUnknown);
    // Without a host every host call answers nothing.
    EXPECT_EQ(plugin->getTimeInfo(kVstTempoValid), nullptr);
    EXPECT_EQ(plugin->canHostDo("sizeWindow"), 0);
    call(effect, effClose);
    EXPECT_EQ(closed, 1);
}

TEST(VstText, CopiesAreBoundedAndTerminated)
{
    // Eight characters and the terminator: the limit given to the copy functions does not count
    // the terminator, so a buffer needs one byte more than the limit.
    char buffer[9];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ(vst_strncpy(buffer, "ADSR2harm", 8), "ADSR2har");
    EXPECT_STREQ(vst_strncpy(buffer, "Pan", 8), "Pan");
    EXPECT_STREQ(vst_strncpy(buffer, nullptr, 8), "");
    vst_strncpy(buffer, "Gain", 8);
    // The limit holds for the whole result, not for the added part: 4 characters are there, so
    // only 4 of " out dB" fit.
    EXPECT_STREQ(vst_strncat(buffer, " out dB", 8), "Gain out");
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(vst_strnlen(unterminated, 4), 4u);
}

TEST(VstText, NumbersUseTheClassicLocaleAndFitTheLimit)
{
    struct Case {
        float value;
        const char* text;
    };
    // The sign and the point count towards the eight characters, so larger or negative numbers
    // lose decimals: 1234.5 keeps three, -0.25 keeps five and 12345678 has no room for a point.
    const Case floats[] = {{0.5f, "0.500000"}, {-0.25f, "-0.25000"}, {1234.5f, "1234.500"},
                           {12345678.0f, "12345678"}, {0.0f, "0.000000"}};
    for (const Case& c : floats) {
        SCOPED_TRACE(c.text);
        char text[9];
        AudioEffect::float2string(c.value, text);
        EXPECT_STREQ(text, c.text);
    }
    char text[9];
    AudioEffect::int2string(-1234567890, text);
    // Whole numbers are simply cut at eight characters, which here loses the last three digits.
    EXPECT_STREQ(text, "-1234567");
    AudioEffect::dB2string(1.0f, text);
    EXPECT_STREQ(text, "0.00");
    // Zero amplitude has no finite logarithm, so it gets a text of its own.
    AudioEffect::dB2string(0.0f, text);
    EXPECT_STREQ(text, "-oo");
    // 4410 frames at 44100 Hz last 0.1 s, or 100 ms. Below, the value is a period in frames: 44100
    // / 100 = 441 Hz.
    AudioEffect::ms2string(4410.0f, text, 44100.0f);
    EXPECT_STREQ(text, "100.00");
    AudioEffect::Hz2string(100.0f, text, 44100.0f);
    EXPECT_STREQ(text, "441.00");
}

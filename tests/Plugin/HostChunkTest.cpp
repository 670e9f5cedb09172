// The host chunk and the product's composition, through the interface a host uses.

#include "Frameworks/Core/Modulations.h"
#include "Frameworks/Core/PluginCore.h"
#include "Frameworks/Core/Vst2Plugin.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/YamlErrorContext.h"
#include "Frameworks/PresetManager/YamlParser.h"
#include "Plugin/QuorinPlugin.h"
#include "Plugin/QuorinPluginFactory.h"
#include "Plugin/VstEffectInstance.h"
#include "YarvLibrary/RandomGenerator.h"
#include "tests/Plugin/FakeHost.h"
#include "tests/Plugin/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <pthread.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds one effect from creation to `effClose` and wraps its raw dispatcher calls. Apart from the
// destructor, the helpers use `effect` without a null check, so it must have been created
// successfully before any of them is called.
class Instance {
public:
    Instance() : effect(createEffect(&FakeHost::callback)) {}
    ~Instance()
    {
        if (effect)
            dispatch(effClose);
    }
    // A copy would hold the same `effect`, and both destructors would then send it `effClose`.
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0)
    {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    // The effect answers with a pointer to memory of its own, so the text is copied at once and a
    // later save cannot change what a test has kept. If no pointer comes back, the text "(null)"
    // makes a comparison fail readably instead of building a string from null.
    std::string chunk(VstInt32 index = 0)
    {
        void* data = nullptr;
        const VstIntPtr size = dispatch(effGetChunk, index, 0, &data);
        return data ? std::string(static_cast<const char*>(data), size_t(size)) : std::string("(null)");
    }
    // Returns the effect's own answer: the tests expect 1 for a chunk taken and 0 for one refused.
    // The cast is there only because the dispatcher takes a plain `void*`. The length travels in
    // `value`, so an empty text is passed on as size 0.
    VstIntPtr setChunk(const std::string& text, VstInt32 index = 0)
    {
        return dispatch(effSetChunk, index, VstIntPtr(text.size()), const_cast<char*>(text.data()));
    }
    // The buffer is zeroed and one byte longer than `kVstMaxProgNameLen`, so a name that fills the
    // whole length still ends in a zero.
    std::string programName()
    {
        char name[kVstMaxProgNameLen + 1] = {};
        dispatch(effGetProgramName, 0, 0, name);
        return name;
    }
    float get(VstInt32 index) { return effect->getParameter(effect, index); }
    void set(VstInt32 index, float value) { effect->setParameter(effect, index, value); }
    // The downcast is unchecked. It holds as long as `createEffect` builds a `Vst2Plugin`.
    PluginCore& core() { return *static_cast<Vst2Plugin*>(AudioEffect::fromAeffect(effect))->getCore(); }
    const MessageList& log() { return core().getMessages(); }
    size_t projectPrograms()
    {
        return core().getPresetManager().getProgramsInCategory(PresetManager::PROJECT_CATEGORY).size();
    }

    AEffect* effect;
};

// Compares whole lines, not parts of them, so an expected line must include its indentation and
// any trailing blank.
bool logHas(const MessageList& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

size_t countLines(const std::string& text)
{
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

// The fixture's members exist before the test body runs and outlive its locals. Each `Instance`
// made in a body therefore starts with the temporary home in place and is closed before that home
// goes away.
class HostChunk : public ::testing::Test {
protected:
    TemporaryHome home;
    FakeHost host;
};

} // namespace

TEST_F(HostChunk, WithoutPresetsTheProgramIsInitAndTheChunkItsDocument)
{
    Instance instance;
    ASSERT_NE(instance.effect, nullptr);
    EXPECT_EQ(instance.programName(), "Init");
    const std::string text = instance.chunk();
    EXPECT_EQ(text.compare(0, 4, "---\n"), 0);
    // `countLines` counts only newlines, so a last line without one is added here. The 140 lines
    // match 133 parameters at one line each plus seven others: `---`, `Preset:`, product, version,
    // format, name and `Params:`.
    EXPECT_EQ(countLines(text) + (text.back() == '\n' ? 0 : 1), 140u) << text;
    EXPECT_NE(text.find("  product: Quorin\n"), std::string::npos);
    EXPECT_NE(text.find("  version: 1.0.2\n"), std::string::npos);
    EXPECT_NE(text.find("  FM Wave 1: 0.09090909\n"), std::string::npos) << "1/11, in the digits that read back";
    EXPECT_NE(text.find("  Releasef: 0.5\n"), std::string::npos);
    EXPECT_NE(text.find("  Releasef: 0.98"), std::string::npos);
    // The key `Releasef` occurs more than once in a document, so only the order of the lines tells
    // those parameters apart. `find` gives the first match of each text, which pins the 0.5 entry
    // before the 0.98 one. Reordering parameters would break this.
    EXPECT_LT(text.find("  Releasef: 0.5\n"), text.find("  Releasef: 0.98"));
    // The host reads the defaults.
    EXPECT_FLOAT_EQ(instance.get(59), 0.98f);
    EXPECT_FLOAT_EQ(instance.get(97), 0.4f);
}

TEST_F(HostChunk, RoundTripIsByteForByteStableWhateverTheIndex)
{
    Instance instance;
    instance.set(57, 0.25f);
    instance.set(59, 0.75f);
    instance.set(3, 2.5f); // stored as given
    const std::string first = instance.chunk(0);
    EXPECT_EQ(instance.chunk(1), first);

    Instance restored;
    EXPECT_EQ(restored.setChunk(first, 1), 1);
    EXPECT_FLOAT_EQ(restored.get(57), 0.25f);
    EXPECT_FLOAT_EQ(restored.get(59), 0.75f);
    EXPECT_FLOAT_EQ(restored.get(3), 2.5f);
    EXPECT_EQ(restored.chunk(), first);
    // `chunk()` returns a copy, so the instance is not reading from its own save buffer while it
    // loads.
    EXPECT_EQ(restored.setChunk(restored.chunk(), 0), 1);
    EXPECT_EQ(restored.chunk(), first);
    // Every restore overwrites the one project program, made current.
    EXPECT_EQ(restored.projectPrograms(), 1u);
    EXPECT_EQ(restored.core().getCurrentProgram().getCategory(), PresetManager::PROJECT_CATEGORY);
}

// Stepped parameters decode from the stored float, so a value that comes
// back one float away can land on another step.
TEST_F(HostChunk, EveryValueComesBackAsTheSameFloat)
{
    Instance instance;
    uint32_t state = 12345u;
    std::vector<float> values;
    for (VstInt32 index = 0; index < instance.effect->numParams; ++index) {
        // Unsigned arithmetic wraps, so the sequence is the same on every run and a failure can be
        // repeated.
        state = state * 1664525u + 1013904223u;
        // Keeps the top 24 bits, which a float holds exactly, and scales them into 0 up to but not
        // including 1. The first state is 87628868; shifted by 8 it is 342300, and divided by
        // 16777216 it gives about 0.0204.
        values.push_back(float(state >> 8) / float(1u << 24));
        instance.set(index, values.back());
    }
    instance.set(0, 0.4897958f);
    values[0] = 0.4897958f;

    Instance restored;
    ASSERT_EQ(restored.setChunk(instance.chunk()), 1);
    // Mismatches are counted with plain `==` because `EXPECT_FLOAT_EQ` accepts values up to four
    // floats apart and would hide the very drift this test looks for.
    int differing = 0;
    for (VstInt32 index = 0; index < instance.effect->numParams; ++index)
        differing += restored.get(index) == values[size_t(index)] ? 0 : 1;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(restored.chunk(), instance.chunk());
}

// A host that restores chunks all session long keeps one project program.
TEST_F(HostChunk, RepeatedRestoresKeepOneProjectProgram)
{
    Instance instance;
    Instance restored;
    for (int load = 0; load < 50; ++load) {
        // Sixty-fourths are exact in binary, so the strict comparison below is fair. The last load
        // sends 49/64, which is 0.765625.
        instance.set(1, float(load) / 64.0f);
        ASSERT_EQ(restored.setChunk(instance.chunk()), 1);
        EXPECT_EQ(restored.get(1), float(load) / 64.0f);
    }
    EXPECT_EQ(restored.projectPrograms(), 1u);
    EXPECT_EQ(restored.core().getPresetManager().getCategoryNames().size(), 2u) << "«Init» and «Project presets»";
}

// Hosts get at most 23 bytes of the name; the cut falls between characters.
TEST_F(HostChunk, TheProgramNameIsCutBetweenCharacters)
{
    Instance instance;
    const std::string document = instance.chunk();
    const size_t nameAt = document.find("  name: Init\n");
    ASSERT_NE(nameAt, std::string::npos);
    // Byte counts against the limit of 23: 1 + 22 fits exactly; 21 + 2 + 2 keeps the first
    // two-byte character and drops the second; 22 + 2 would split the character, so 22 remain; 21
    // + 3 likewise leaves 21; 20 + 3 fits; 4 + 16 + 4 is 24, so the last character goes and 20
    // remain.
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"A" + std::string(11 * 2, 'x'), "A" + std::string(22, 'x')},
        {std::string(21, 'a') + "\xC3\xA9\xC3\xA9", std::string(21, 'a') + "\xC3\xA9"},
        {std::string(22, 'a') + "\xC3\xA9", std::string(22, 'a')},
        {std::string(21, 'a') + "\xE2\x82\xAC", std::string(21, 'a')},
        {std::string(20, 'a') + "\xE2\x82\xAC", std::string(20, 'a') + "\xE2\x82\xAC"},
        {"\xF0\x9F\x8E\xB9" + std::string(16, 'k') + "\xF0\x9F\x8E\xB9", "\xF0\x9F\x8E\xB9" + std::string(16, 'k')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case starts again from the untouched document, which keeps `nameAt` valid whatever
        // the length of the previous name.
        std::string named = document;
        named.replace(nameAt, std::strlen("  name: Init\n"), "  name: \"" + c.name + "\"\n");
        ASSERT_EQ(instance.setChunk(named), 1);
        EXPECT_EQ(instance.programName(), c.shown);
    }
}

// A 209 KB chunk with a 100,000-character name and 10,000 unknown keys once
// cost a gigabyte of log per load.
TEST_F(HostChunk, AChunkFullOfProblemsLeavesAFewShortLogLines)
{
    Instance instance;
    std::string chunk = "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: "
        + std::string(100000, 'n') + "\nParams:\n";
    for (int i = 0; i < 10000; ++i)
        chunk += "  unknown" + std::to_string(i) + ": 0.5\n";
    // Creating the instance may already have logged something, so only lines after this point
    // count towards the limits.
    const size_t before = instance.log().size();
    for (int load = 0; load < 3; ++load)
        ASSERT_EQ(instance.setChunk(chunk), 1);
    const std::vector<std::string> lines = instance.log().copyLines();
    size_t bytes = 0;
    for (size_t line = before; line < lines.size(); ++line)
        bytes += lines[line].size();
    EXPECT_LE(lines.size() - before, 3 * (YamlErrorContext::MAX_WARNINGS * 3 + 1));
    // The allowance is 1500 bytes for each of the three loads. A single line quoting the
    // 100,000-character name in full would break it.
    EXPECT_LT(bytes, 3 * 1500u);
    // 9995 is 10,000 less 5: a few warnings are written out and the rest are folded into one
    // counted line.
    EXPECT_TRUE(logHas(instance.log(), "    ... and 9995 more warnings"));
}

TEST_F(HostChunk, AChunkOverOneMegabyteIsRefusedAndChangesNothing)
{
    Instance instance;
    instance.set(10, 0.125f);
    const std::string before = instance.chunk();
    std::string big = before;
    // The padding is a YAML comment, so the document stays well formed and its size is the reason
    // left for refusing it. The padding alone is as long as the limit, so the whole is certainly
    // over it.
    big.insert(big.find("Params:"), "# " + std::string(YamlParser::MAX_DOCUMENT_BYTES, 'x') + "\n");
    // The changed value would show up in the comparison below if any part of the refused chunk
    // were applied.
    big.replace(big.find("  Wave: 0.5"), 11, "  Wave: 0.7");
    EXPECT_EQ(instance.setChunk(big), 0);
    EXPECT_EQ(instance.chunk(), before);
    EXPECT_FLOAT_EQ(instance.get(10), 0.125f);
    EXPECT_TRUE(logHas(instance.log(), "Host chunk of " + std::to_string(big.size()) + " bytes refused: more than 1048576 bytes"));
}

// Hosts may call effSetChunk on a thread with a small stack.
TEST_F(HostChunk, ADeeplyNestedChunkIsRefusedOnASmallStack)
{
    Instance instance;
    const std::string before = instance.chunk();
    // A pthread takes a single pointer, so the arguments and the answer travel together. The
    // answer starts at -1, which is neither accepted nor refused, so a call that never ran cannot
    // pass for a refusal.
    struct Call {
        Instance* instance;
        std::string text;
        VstIntPtr answer = -1;
    } call{&instance, "---\nPreset: " + std::string(20000, '[')};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 160 KiB shared among 20,000 open brackets is about 8 bytes a level, so a parser that
    // recursed all the way down would overflow this stack. The nesting limit has to stop it long
    // before that.
    pthread_attr_setstacksize(&attributes, 160 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, [](void* argument) -> void* {
        auto* c = static_cast<Call*>(argument);
        c->answer = c->instance->setChunk(c->text);
        return nullptr;
    }, &call), 0);
    // `call` lives on this stack frame and the thread writes to it, so the join must come before
    // the answer is read.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(call.answer, 0);
    EXPECT_EQ(instance.chunk(), before);
    EXPECT_TRUE(logHas(instance.log(), "Refused: the document nests deeper than 32 levels"));
}

TEST_F(HostChunk, SavingTwiceGivesEqualTexts)
{
    Instance instance;
    void* firstData = nullptr;
    const VstIntPtr firstSize = instance.dispatch(effGetChunk, 0, 0, &firstData);
    const std::string first(static_cast<const char*>(firstData), size_t(firstSize));
    EXPECT_EQ(instance.chunk(), first);
}

TEST_F(HostChunk, RefusedChunkAnswersZeroAndLeavesTheInstanceAsItWas)
{
    Instance instance;
    instance.set(10, 0.125f);
    const std::string good = instance.chunk();
    std::string notANumber = good;
    const size_t at = notANumber.find("  Wave: 0.5");
    ASSERT_NE(at, std::string::npos);
    notANumber.replace(at, 11, "  Wave: abc");

    struct Case {
        const char* what;
        std::string text;
        const char* logLine;
    };
    // The cases fail at two different stages. The first five do not start with the `---` line, and
    // the log shows up to three leading bytes separated by blanks: cutting four bytes off `good`
    // leaves "Pre", logged as `P r e`. The last three pass that check and fail in the conversion.
    const Case cases[] = {
        { "no document start", good.substr(4), "Host chunk apparently does not contain a YAML header: P r e" },
        { "two dashes", "--", "Host chunk apparently does not contain a YAML header: - -" },
        { "leading blank", " " + good, "Host chunk apparently does not contain a YAML header:   - -" },
        { "byte-order mark", "\xEF\xBB\xBF" + good, "Host chunk apparently does not contain a YAML header: \xEF \xBB \xBF" },
        { "empty", "", "Host chunk apparently does not contain a YAML header: " },
        { "bad YAML", "---\nPreset: [\n  name: x\n", "Failed to convert host YAML chunk to program" },
        { "no Preset header", "---\nSomething:\n  a: 1\n", "Failed to convert host YAML chunk to program" },
        { "value not a number", notANumber, "Failed to convert host YAML chunk to program" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t programsBefore = instance.projectPrograms();
        EXPECT_EQ(instance.setChunk(c.text), 0);
        EXPECT_TRUE(logHas(instance.log(), c.logLine)) << c.logLine;
        EXPECT_EQ(instance.chunk(), good);
        EXPECT_EQ(instance.programName(), "Init");
        EXPECT_FLOAT_EQ(instance.get(10), 0.125f);
        EXPECT_EQ(instance.projectPrograms(), programsBefore);
    }
}

TEST_F(HostChunk, BrokenPresetFilesAreLoggedAndTheRestLoads)
{
    // Made before any preset file is written, so it still starts on Init and its chunk can serve
    // as a template. `instance` below is made afterwards and finds the files.
    Instance reference;
    std::string good = reference.chunk();
    const size_t name = good.find("  name: Init");
    ASSERT_NE(name, std::string::npos);
    good.replace(name, 12, "  name: Warm Pad");
    home.writeFactoryPreset("Pads/Warm Pad.yaml", good);
    home.writeFactoryPreset("Pads/Empty.yaml", "");
    home.writeFactoryPreset("Pads/Broken.yaml", "---\nPreset: [\n");

    Instance instance;
    EXPECT_EQ(instance.programName(), "Warm Pad");
    EXPECT_FALSE(instance.core().getPresetManager().allFilesLoaded());
    bool mentionsBroken = false;
    for (const std::string& line : instance.log())
        mentionsBroken |= line.find("Broken.yaml") != std::string::npos;
    EXPECT_TRUE(mentionsBroken);
}

TEST_F(HostChunk, ProgramNameReachesTheHostCutTo23Characters)
{
    Instance reference;
    std::string text = reference.chunk();
    const size_t name = text.find("  name: Init");
    ASSERT_NE(name, std::string::npos);
    text.replace(name, 12, "  name: A Very Long Preset Name Indeed");
    EXPECT_EQ(reference.setChunk(text), 1);
    EXPECT_EQ(reference.programName(), "A Very Long Preset Name");
    char indexed[kVstMaxProgNameLen + 1] = {};
    // Index 3 is answered with the current program's name, cut in the same way.
    EXPECT_EQ(reference.dispatch(effGetProgramNameIndexed, 3, 0, indexed), 1);
    EXPECT_STREQ(indexed, "A Very Long Preset Name");
}

TEST(QuorinComposition, CoreIsMadeOnceAndSetsUpTheModulationRoutes)
{
    TemporaryHome home;
    QuorinPluginFactory* factory = static_cast<QuorinPluginFactory*>(createPlugin(createPluginFactory()));
    PluginCore* core = factory->getPluginCore();
    EXPECT_EQ(factory->getPluginCore(), core);
    EXPECT_EQ(factory->getModulations().getAllowedTargetNames(2),
        (std::vector<std::string> { "off", "harmonics", "noise", "fdbk amnt", "LFO depth", "filter" }));
    EXPECT_EQ(factory->getModulations().getNumTargets(), 12u);
    EXPECT_EQ(factory->parameters.getNumParameters(), 133u);
    // No effect is created in this test, so there is no `effClose` to end things; the factory is
    // deleted by hand.
    delete factory;
}

namespace {

class Randomiser : public ::testing::Test {
protected:
    void SetUp() override
    {
        instance = std::make_unique<Instance>();
        for (VstInt32 i = 0; i < 133; ++i)
            instance->set(i, 0.5f);
        // Setting the start values may itself reach the host, so the record is emptied last. The
        // automation counts in the tests then belong to the command alone.
        host.calls.clear();
    }
    QuorinPlugin& core() { return static_cast<QuorinPlugin&>(instance->core()); }

    TemporaryHome home;
    FakeHost host;
    // Declared last and so destroyed first: the effect closes while the host and the temporary
    // home still exist.
    std::unique_ptr<Instance> instance;
};

// The shaping in total, as the randomiser applies it twice.
float shaped(size_t index, float x)
{
    // The factors are squares of a single pass: 0.55 twice is 0.3025 and 0.89 twice is 0.7921. For
    // index 10, 0.2x + 0.4 applied twice gives 0.04x + 0.48, which squeezes 0..1 into 0.48..0.52
    // and leaves 0.5 where it is.
    switch (index) {
    case 10:
        return 0.04f * x + 0.48f;
    case 67:
    case 92:
        return 0.3025f * x;
    case 89:
        return 0.7921f * x;
    default:
        return x;
    }
}

} // namespace

TEST_F(Randomiser, AmountZeroResendsTheStoredValuesShaped)
{
    // With amount 0 no draw shows in the result, but the shaping still applies: from 0.5, index 67
    // goes to 0.15125 and index 89 to 0.39605.
    core().processCommand(RANDOMISE_COMMAND, 0);
    size_t automated = 0;
    for (size_t i = 0; i < 133; ++i) {
        SCOPED_TRACE(i);
        const float expected = QuorinPlugin::isFixedForRandomiser(i) ? 0.5f : shaped(i, 0.5f);
        EXPECT_NEAR(instance->get(VstInt32(i)), expected, 1e-6f);
        automated += !QuorinPlugin::isFixedForRandomiser(i);
    }
    EXPECT_NEAR(instance->get(10), 0.04f * 0.5f + 0.48f, 1e-6f);
    EXPECT_NEAR(instance->get(67), 0.5f * 0.3025f, 1e-6f);
    EXPECT_NEAR(instance->get(89), 0.5f * 0.7921f, 1e-6f);
    // Each parameter outside the fixed set is sent to the host exactly once, even where its value
    // did not change.
    EXPECT_EQ(host.count(audioMasterAutomate), automated);
}

TEST_F(Randomiser, FullAmountTakesTheDrawsAndLeavesTheFixedSetAlone)
{
    core().processCommand(RANDOMISE_COMMAND, 1000);
    // A fresh generator repeats the draws of the plug-in's own, provided that one has not been
    // used before the command.
    RandomGenerator draws;
    for (size_t i = 0; i < 133; ++i) {
        SCOPED_TRACE(i);
        if (QuorinPlugin::isFixedForRandomiser(i)) {
            EXPECT_FLOAT_EQ(instance->get(VstInt32(i)), 0.5f);
            // Skips without drawing, since fixed parameters use up no random number. A draw here
            // would shift the expected value of every later parameter.
            continue;
        }
        const float r = float(draws.next()) / 32768.0f;
        EXPECT_NEAR(instance->get(VstInt32(i)), shaped(i, r), 1e-6f);
    }
}

TEST_F(Randomiser, OtherCommandsAreIgnored)
{
    // The full amount is used so that a command wrongly taken for the randomiser would visibly
    // move the values. The automation count also catches values that are resent unchanged.
    core().processCommand(RANDOMISE_COMMAND + 1, 1000);
    for (VstInt32 i = 0; i < 133; ++i)
        EXPECT_FLOAT_EQ(instance->get(i), 0.5f);
    EXPECT_EQ(host.count(audioMasterAutomate), 0u);
}

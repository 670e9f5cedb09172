// The host chunk and the product's composition, through the interface a host uses.

#include "Frameworks/Core/Modulations.h"
#include "Frameworks/Core/PluginCore.h"
#include "Frameworks/Core/Vst2Plugin.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Plugin/QuorinPlugin.h"
#include "Plugin/QuorinPluginFactory.h"
#include "Plugin/VstEffectInstance.h"
#include "YarvLibrary/RandomGenerator.h"
#include "tests/Plugin/FakeHost.h"
#include "tests/Plugin/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <string>

namespace {

class Instance {
public:
    Instance() : effect(createEffect(&FakeHost::callback)) {}
    ~Instance()
    {
        if (effect)
            dispatch(effClose);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0)
    {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    std::string chunk(VstInt32 index = 0)
    {
        void* data = nullptr;
        const VstIntPtr size = dispatch(effGetChunk, index, 0, &data);
        return data ? std::string(static_cast<const char*>(data), size_t(size)) : std::string("(null)");
    }
    VstIntPtr setChunk(const std::string& text, VstInt32 index = 0)
    {
        return dispatch(effSetChunk, index, VstIntPtr(text.size()), const_cast<char*>(text.data()));
    }
    std::string programName()
    {
        char name[kVstMaxProgNameLen + 1] = {};
        dispatch(effGetProgramName, 0, 0, name);
        return name;
    }
    float get(VstInt32 index) { return effect->getParameter(effect, index); }
    void set(VstInt32 index, float value) { effect->setParameter(effect, index, value); }
    PluginCore& core() { return *static_cast<Vst2Plugin*>(AudioEffect::fromAeffect(effect))->getCore(); }
    const MessageList& log() { return core().getMessages(); }
    size_t projectPrograms()
    {
        return core().getPresetManager().getProgramsInCategory(PresetManager::PROJECT_CATEGORY).size();
    }

    AEffect* effect;
};

bool logHas(const MessageList& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

size_t countLines(const std::string& text)
{
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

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
    EXPECT_EQ(countLines(text) + (text.back() == '\n' ? 0 : 1), 140u) << text;
    EXPECT_NE(text.find("  product: Quorin\n"), std::string::npos);
    EXPECT_NE(text.find("  version: 1.0.2\n"), std::string::npos);
    EXPECT_NE(text.find("  FM Wave 1: 0.0909091"), std::string::npos);
    EXPECT_NE(text.find("  Releasef: 0.5\n"), std::string::npos);
    EXPECT_NE(text.find("  Releasef: 0.98"), std::string::npos);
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
    EXPECT_EQ(restored.setChunk(restored.chunk(), 0), 1);
    EXPECT_EQ(restored.chunk(), first);
    // Every restore adds one project program, made current.
    EXPECT_EQ(restored.projectPrograms(), 2u);
    EXPECT_EQ(restored.core().getCurrentProgram().getCategory(), PresetManager::PROJECT_CATEGORY);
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
        host.calls.clear();
    }
    QuorinPlugin& core() { return static_cast<QuorinPlugin&>(instance->core()); }

    TemporaryHome home;
    FakeHost host;
    std::unique_ptr<Instance> instance;
};

// The shaping in total, as the randomiser applies it twice.
float shaped(size_t index, float x)
{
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
    EXPECT_EQ(host.count(audioMasterAutomate), automated);
}

TEST_F(Randomiser, FullAmountTakesTheDrawsAndLeavesTheFixedSetAlone)
{
    core().processCommand(RANDOMISE_COMMAND, 1000);
    RandomGenerator draws;
    for (size_t i = 0; i < 133; ++i) {
        SCOPED_TRACE(i);
        if (QuorinPlugin::isFixedForRandomiser(i)) {
            EXPECT_FLOAT_EQ(instance->get(VstInt32(i)), 0.5f);
            continue;
        }
        const float r = float(draws.next()) / 32768.0f;
        EXPECT_NEAR(instance->get(VstInt32(i)), shaped(i, r), 1e-6f);
    }
}

TEST_F(Randomiser, OtherCommandsAreIgnored)
{
    core().processCommand(RANDOMISE_COMMAND + 1, 1000);
    for (VstInt32 i = 0; i < 133; ++i)
        EXPECT_FLOAT_EQ(instance->get(i), 0.5f);
    EXPECT_EQ(host.count(audioMasterAutomate), 0u);
}

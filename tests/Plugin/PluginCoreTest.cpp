// The core's routing by origin, its value texts, and the composition of the
// product through the host's interface.

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/Core/EditorCore.h"
#include "Frameworks/Core/PluginCore.h"
#include "Frameworks/Core/PluginFactory.h"
#include "Frameworks/Core/Vst2Plugin.h"
#include "Frameworks/PresetManager/Program.h"
#include "tests/Plugin/FakeHost.h"
#include "tests/Plugin/TemporaryHome.h"
#include "tests/Plugin/TestInstance.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace testing_instance;

// Builds a core from a TestFactory and, only when a test asks for it, a Vst2Plugin on the fake
// host. A test that has not called attach therefore sees the core as it is before a host exists.
// Ownership runs in a chain: the plugin, once created, owns the factory, and the factory owns the
// core.
class CoreRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creation needs no host: the engine is initialised and the first program is in place
        // while `plugin` is still null.
        factory = new TestFactory;
        createPlugin(factory);
    }
    void TearDown() override
    {
        // Exactly one branch may run, because deleting the factory after the plugin would free it
        // twice.
        if (plugin)
            delete plugin; // deletes the factory
        else
            delete factory;
    }
    // Attaching applies the program, which by itself sends 133 values to the engine and to the
    // editor, one program change and one menu update. These records are cleared afterwards, so a
    // test counts only what its own actions cause. The engine's `values` are kept and go on
    // holding the program's values.
    void attach()
    {
        plugin = createEffectInstance(factory, &FakeHost::callback);
        engine().programChanges.clear();
        engine().valuesReceived = 0;
        editor().values.clear();
        editor().menus.clear();
    }
    TestCore& core() { return factory->core(); }
    RecordingEngine& engine() { return factory->engine; }
    RecordingEditor& editor() { return core().editor; }
    // Asks the core on each call rather than keeping a reference, since loading a chunk or
    // selecting a program can change which program is current.
    Program& current() { return core().getCurrentProgram(); }

    // The members outlive TearDown, where the plugin is deleted, so the folders and the fake host
    // are still there while it is destroyed.
    TemporaryHome home;
    FakeHost host;
    TestFactory* factory = nullptr;
    Vst2Plugin* plugin = nullptr;
};

} // namespace

TEST_F(CoreRouting, CreationInitialisesTheEngineOnceAndStartsWithInit)
{
    EXPECT_EQ(engine().inits, 1);
    EXPECT_EQ(core().getPresetManager().getCurrentProgramName(), "Init");
    EXPECT_EQ(core().getEditorCore(), &editor());
    // Two calls have to give the same pointer: the factory creates its core once and hands it out
    // again.
    EXPECT_EQ(factory->getPluginCore(), factory->getPluginCore());
}

TEST_F(CoreRouting, AttachAppliesTheProgramToEngineAndEditorThenKeepsTheAdapter)
{
    // Calls createEffectInstance directly, because attach would clear the very records this test
    // reads.
    plugin = createEffectInstance(factory, &FakeHost::callback);
    EXPECT_EQ(engine().programChanges, (std::vector<ApplyMode> { APPLY_ON_ATTACH }));
    EXPECT_EQ(engine().valuesReceived, NUM_PARAMS);
    EXPECT_EQ(editor().values.size(), size_t(NUM_PARAMS));
    EXPECT_EQ(editor().menus.size(), 1u);
    EXPECT_EQ(core().getPlugin(), plugin);
    EXPECT_NE(plugin->getEditor(), nullptr);
    // Nothing reached the host during construction.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(CoreRouting, HostValueAtTheLastIndexIsStoredSentAndShown)
{
    attach();
    core().setParameter(132, 0.75f, PARAM_FROM_HOST);
    EXPECT_FLOAT_EQ(current().getValue(132), 0.75f);
    EXPECT_FLOAT_EQ(engine().values[132], 0.75f);
    // Fatal, as the next line reads entry 0. One entry also means the value was shown once, not
    // repeated.
    ASSERT_EQ(editor().values.size(), 1u);
    EXPECT_EQ(editor().values[0].first, 132u);
    EXPECT_TRUE(current().isModified());
}

TEST_F(CoreRouting, HostValueBeyondTheLastIndexChangesNothing)
{
    attach();
    const std::vector<float> before = engine().values;
    AEffect* effect = plugin->getAeffect();
    // The index goes in through the host's function pointer and again straight into the core, so a
    // bound check in the adapter alone would not pass. If 133 got through to the recording engine,
    // its values.at would throw.
    effect->setParameter(effect, 133, 0.9f);
    core().setParameter(133, 0.9f, PARAM_FROM_HOST);
    EXPECT_EQ(engine().values, before);
    EXPECT_TRUE(editor().values.empty());
    EXPECT_FALSE(current().isModified());
    EXPECT_EQ(effect->getParameter(effect, 133), 0.0f);
}

TEST_F(CoreRouting, EditorChangeBeforeAttachReachesNobody)
{
    core().setParameterFromEditor(3, 0.9f);
    // The engine still holds its fill value and the program its default, so the change was dropped
    // rather than kept for later.
    EXPECT_FLOAT_EQ(engine().values[3], -1.0f);
    EXPECT_FLOAT_EQ(current().getValue(3), 0.25f);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(CoreRouting, EditorChangeTellsTheHostStoresAndSendsButNotBackToTheEditor)
{
    attach();
    core().setParameterFromEditor(3, 0.9f);
    // Has to be fatal, since calls.back() below needs at least one recorded call.
    ASSERT_EQ(host.count(audioMasterAutomate), 1u);
    EXPECT_EQ(host.calls.back().index, 3);
    EXPECT_FLOAT_EQ(host.calls.back().opt, 0.9f);
    EXPECT_FLOAT_EQ(engine().values[3], 0.9f);
    EXPECT_FLOAT_EQ(current().getValue(3), 0.9f);
    EXPECT_TRUE(editor().values.empty());
    AEffect* effect = plugin->getAeffect();
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 3), 0.9f);

    // Back to the initial value: the program stays modified.
    core().setParameterFromEditor(3, 0.25f);
    EXPECT_TRUE(current().isModified());
}

TEST_F(CoreRouting, HostReadsTheActiveValueSetNotTheEngine)
{
    attach();
    AEffect* effect = plugin->getAeffect();
    effect->setParameter(effect, 5, 0.8f);
    // Changing the engine's copy behind the core's back makes the two differ, 0.1 against 0.8, so
    // the answer shows which one the host reads.
    engine().values[5] = 0.1f;
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 5), 0.8f);
    // The tool bar's compare shows the initial values.
    current().setValueType(VALUE_INITIAL);
    // The 0.8 went into the edited values while the initial ones still hold the default 0.25;
    // switching the type changes the host's answer without another set call.
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 5), 0.25f);
}

TEST_F(CoreRouting, RefreshSendsValuesWithoutAProgramChange)
{
    attach();
    core().refreshParameters();
    EXPECT_TRUE(engine().programChanges.empty());
    EXPECT_EQ(engine().valuesReceived, NUM_PARAMS);
    EXPECT_EQ(editor().values.size(), size_t(NUM_PARAMS));
    EXPECT_TRUE(editor().menus.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(CoreRouting, ProgramChangedAppliesOnceAndRefreshesTheHostDisplay)
{
    attach();
    core().programChanged();
    EXPECT_EQ(engine().programChanges, (std::vector<ApplyMode> { APPLY_REFRESH }));
    EXPECT_EQ(host.count(audioMasterUpdateDisplay), 1u);
    // This refresh leaves the menus alone, unlike attaching or selecting a program, which add one
    // entry each.
    EXPECT_TRUE(editor().menus.empty());
}

TEST_F(CoreRouting, RateChangeResendsEveryValueToTheEngineOnly)
{
    attach();
    // The new rate travels in the dispatcher's float argument. The recording engine answers it by
    // calling reapplyProgramToDsp, and the core then sends the program change and the 133 values
    // back to the engine, leaving out the editor.
    plugin->getAeffect()->dispatcher(plugin->getAeffect(), effSetSampleRate, 0, 0, nullptr, 96000.0f);
    EXPECT_EQ(engine().programChanges, (std::vector<ApplyMode> { APPLY_DSP_ONLY }));
    EXPECT_EQ(engine().valuesReceived, NUM_PARAMS);
    EXPECT_TRUE(editor().values.empty());
    EXPECT_DOUBLE_EQ(engine().getSampleRate(), 96000.0);
}

TEST_F(CoreRouting, MainsChangesReachTheEngineAndAskForMidi)
{
    attach();
    AEffect* effect = plugin->getAeffect();
    // The value argument gives the direction: 1 resumes, 0 suspends. MIDI is asked for on the way
    // up only, hence one request for the two calls.
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0);
    EXPECT_EQ(engine().resumes, 1);
    EXPECT_EQ(engine().suspends, 1);
    EXPECT_EQ(host.count(audioMasterWantMidi), 1u);
}

TEST_F(CoreRouting, EditGesturesAndWindowSizeNeedTheAttachedHost)
{
    // Of three beginEdit calls just one reaches the host: this one comes before there is a host,
    // and the last one has an index past 132.
    core().beginEdit(4);
    EXPECT_FALSE(core().sizeWindow(800, 600));
    attach();
    core().beginEdit(4);
    core().endEdit(4);
    core().beginEdit(133);
    EXPECT_EQ(host.count(audioMasterBeginEdit), 1u);
    EXPECT_EQ(host.count(audioMasterEndEdit), 1u);
    // The attached host's default answers still give false; the request succeeds once the canDo
    // question and the sizing both answer 1.
    EXPECT_FALSE(core().sizeWindow(800, 600));
    host.canDoAnswer = 1;
    host.sizeWindowAnswer = 1;
    EXPECT_TRUE(core().sizeWindow(800, 600));
    // -1 is a host's "no": it is not asked to size the window.
    host.canDoAnswer = -1;
    // Forgets the size request of the successful call above, so the count below covers the refused
    // one alone.
    host.calls.clear();
    EXPECT_FALSE(core().sizeWindow(800, 600));
    EXPECT_EQ(host.count(audioMasterSizeWindow), 0u);
}

TEST_F(CoreRouting, ValueTextGetsTheUnitOnlyWhenItFits)
{
    struct Case {
        const char* display;
        const char* expected;
    };
    // Parameter 12 is the one the recording engine defines with a unit, "ms". In the 8-byte buffer
    // "1234" needs 4 + 1 blank + 2 + terminator = 8 and just fits; "12345" would need 9, so its
    // text stays as it was instead of getting a cut unit.
    const Case cases[] = {
        { "123456", "123456" }, // text + 2 reaches maxLen: unchanged
        { "12345", "12345" },   // no room for the unit: no blank either
        { "1234", "1234 ms" },  // an exact fit, terminator included
        { "123", "123 ms" },
        { "", " ms" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        engine().display = c.display;
        char text[8];
        core().getParameterText(12, text, sizeof text);
        EXPECT_STREQ(text, c.expected);
    }
    engine().display = "123";
    char text[8];
    core().getParameterText(0, text, sizeof text);
    EXPECT_STREQ(text, "123");
    // The recording engine passes no default for parameter 12, so 0.5 is what addParameterWithUnit
    // fills in; parameter 0 was given 0.25.
    EXPECT_FLOAT_EQ(core().getParameterDefault(12), 0.5f);
    EXPECT_FLOAT_EQ(core().getParameterDefault(0), 0.25f);
}

TEST_F(CoreRouting, EditorRequestsGoToTheEditorObject)
{
    attach();
    AEffect* effect = plugin->getAeffect();
    EXPECT_TRUE(effect->flags & effFlagsHasEditor);
    // The host passes the address of a pointer, which the plug-in sets to a rectangle of its own.
    // With top and left at 0, right and bottom equal the recording editor's width and height.
    ERect* rect = nullptr;
    EXPECT_EQ(effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->right, 1111);
    EXPECT_EQ(rect->bottom, 725);
    // The address of a local int stands for the parent window; the recording editor stores the
    // pointer and does not use it.
    int window = 0;
    EXPECT_EQ(effect->dispatcher(effect, effEditOpen, 0, 0, &window, 0), 1);
    EXPECT_EQ(editor().openedWith, &window);
    EXPECT_TRUE(plugin->getEditor()->isOpen());
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0);
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0);
    EXPECT_EQ(editor().idles, 1);
    EXPECT_EQ(editor().closes, 1);
    EXPECT_FALSE(plugin->getEditor()->isOpen());
}

TEST_F(CoreRouting, TimeInfoIsAskedOnlyWhileTheTransportMovesAndTakenWhenValid)
{
    attach();
    AEffect* effect = plugin->getAeffect();
    // The buffers can start uninitialised, because the engine writes 32 zeros to each and does not
    // read them.
    float left[32], right[32];
    float* outputs[] = { left, right };
    effect->processReplacing(effect, nullptr, outputs, 32);
    EXPECT_EQ(engine().untimedBlocks, 1);

    host.giveTime = true;
    host.time.flags = kVstTransportPlaying | kVstTempoValid | kVstPpqPosValid;
    host.time.tempo = 90.0;
    host.time.ppqPos = 12.5;
    effect->processReplacing(effect, nullptr, outputs, 32);
    EXPECT_EQ(engine().timedBlocks, 1);
    EXPECT_DOUBLE_EQ(engine().getTempo(), 90.0);
    EXPECT_DOUBLE_EQ(engine().getPpqPos(), 12.5);

    // Playing, but neither value flagged valid: both stay.
    host.time.flags = kVstTransportPlaying;
    // Values unlike the stored 90 and 12.5 would show up below if they were taken without their
    // flags.
    host.time.tempo = 150.0;
    host.time.ppqPos = 99.0;
    effect->processReplacing(effect, nullptr, outputs, 32);
    EXPECT_EQ(engine().timedBlocks, 2);
    EXPECT_DOUBLE_EQ(engine().getTempo(), 90.0);
    EXPECT_DOUBLE_EQ(engine().getPpqPos(), 12.5);

    // Stopped and unchanged: untimed again.
    host.time.flags = kVstTempoValid;
    effect->processReplacing(effect, nullptr, outputs, 32);
    EXPECT_EQ(engine().untimedBlocks, 2);
}

TEST_F(CoreRouting, SelectingByIndexAppliesThatProgramAndTheMenusFollow)
{
    attach();
    void* data = nullptr;
    core().setParameter(7, 0.1f, PARAM_FROM_HOST);
    // Each chunk is copied into a string at once, so nothing depends on the pointer staying valid
    // over the next getChunk. The copy ends at the first zero byte, which works because the chunk
    // is text.
    core().getChunk(&data);
    const std::string first = static_cast<const char*>(data);
    core().setParameter(7, 0.9f, PARAM_FROM_HOST);
    core().getChunk(&data);
    const std::string second = static_cast<const char*>(data);
    ASSERT_TRUE(core().setChunk(first.data(), first.size()));
    // Copied now, while parameter 7 is 0.1: loading the second chunk puts 0.9 into the current
    // program.
    auto earlier = std::make_unique<Program>(current());
    ASSERT_TRUE(core().setChunk(second.data(), second.size()));
    EXPECT_EQ(engine().programChanges, (std::vector<ApplyMode> { APPLY_HOST_CHUNK, APPLY_HOST_CHUNK }));
    EXPECT_FLOAT_EQ(engine().values[7], 0.9f);
    // Chunks share one project program; the first one's values go in beside it.
    earlier->setName("Earlier");
    core().getPresetManager().addProgram(std::move(earlier), false);
    editor().menus.clear();

    // The engine's way back selects in the current category.
    DspToPluginCoreInterface* back = engine().getDspToPlugin();
    ASSERT_NE(back, nullptr);
    // Does not assume where the manager put the added program: a current index of 0 makes the
    // other 1, and a different one makes it 0. The value 0.1 below confirms that the selection hit
    // the earlier program.
    const size_t otherIndex = core().getPresetManager().getCurrentProgramIndex() == 0 ? 1 : 0;
    back->selectProgram(otherIndex);
    EXPECT_EQ(engine().programChanges.back(), APPLY_PROGRAM_SELECTED);
    EXPECT_FLOAT_EQ(engine().values[7], 0.1f);
    ASSERT_EQ(editor().menus.size(), 1u);
    EXPECT_EQ(editor().menus[0].second, otherIndex);
}

TEST(CoreCreation, EngineWithTooFewParametersStopsCreation)
{
    class ShortEngine : public RecordingEngine {
    public:
        void defineParameters(Parameters& parameters) override
        {
            // Defines indices 0 to 131 while pp.numParams stays at 133 from the base constructor,
            // so the two counts cannot match.
            for (uint64_t i = 0; i < 132; ++i)
                parameters.addParameter(i, "P" + std::to_string(i), 0.0f);
        }
    };
    class ShortFactory : public TestFactory {
    public:
        DspEngine* getDsp() override { return &shortEngine; }
        ShortEngine shortEngine;
    };
    // The statement runs in a child process, so the abort does not end the test program, and the
    // factory goes away with that process. The pattern has to match the text of the failed
    // condition, not just any abort.
    EXPECT_DEATH(createPlugin(new ShortFactory), "parameters.getNumParameters\\(\\) == .*pp.numParams");
}

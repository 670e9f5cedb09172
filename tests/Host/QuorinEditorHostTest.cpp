// Quorin.so's editor as a host drives it: a private X server, a window of the
// test's own as the parent, and only the VST 2.4 editor requests. Settings
// live in a folder of the test's own.

#include "Frameworks/Platform/UserSettings.h"
#include "tools/VstHost.h"

#include "tests/Host/HostedPluginTest.h"
#include "tests/Platform/TemporaryFolder.h"
#include "tests/vstgui/TestXDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <thread>

using namespace Host;

namespace {

constexpr VstInt32 kParameterCount = 133;

struct StepSize {
    float step;
    int width, height;
};
const StepSize kSteps[] = { { 0, 988, 645 }, { 1, 1111, 725 }, { 2, 1355, 884 }, { 3, 1555, 1014 },
    { 4, 1888, 1232 }, { 5, 2199, 1435 } };

class QuorinEditor : public HostedPluginTest {
protected:
    void SetUp() override
    {
        if (!x.available())
            GTEST_SKIP() << "Xvfb is not available";
        ::setenv("XDG_CONFIG_HOME", settingsHome.path().c_str(), 1);
        // User presets saved by a test go to its own folder.
        ::setenv("XDG_DATA_HOME", settingsHome.path().c_str(), 1);
        settings = std::make_unique<UserSettings>("Quorin");
        // A user who has seen the first-run picture: it would cover the panel.
        settings->setFirstRunState(0.0f);
        startPlugin(QUORIN_PLUGIN, 44100.0, 512);
        parent = x.makeParent(2300, 1500);
    }
    void TearDown() override
    {
        if (!x.available())
            return;
        if (host.isLoaded())
            expectBalancedEdits();
        HostedPluginTest::TearDown();
        x.destroy(parent);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
    }

    // Every begin-edit the host saw has its end-edit, each with a parameter index.
    void expectBalancedEdits()
    {
        int open = 0;
        for (const HostCall& call : host.calls()) {
            if (call.opcode != audioMasterBeginEdit && call.opcode != audioMasterEndEdit)
                continue;
            EXPECT_GE(call.index, 0);
            EXPECT_LT(call.index, kParameterCount);
            open += call.opcode == audioMasterBeginEdit ? 1 : -1;
            EXPECT_GE(open, 0) << "an end-edit without its begin-edit";
        }
        EXPECT_EQ(open, 0);
    }

    std::pair<int, int> editorRect()
    {
        ERect* rect = nullptr;
        EXPECT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
        if (!rect)
            return { -1, -1 };
        EXPECT_EQ(rect->top, 0);
        EXPECT_EQ(rect->left, 0);
        return { rect->right - rect->left, rect->bottom - rect->top };
    }
    VstIntPtr openEditor(Window window) { return host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window)); }
    void idle(int times = 3)
    {
        for (int i = 0; i < times; ++i)
            host.dispatch(effEditIdle);
    }
    Window editorWindow() { return x.childOf(parent); }
    std::pair<int, int> windowSize(Window window)
    {
        const auto [width, height] = x.sizeOf(window);
        return { int(width), int(height) };
    }

    // A left click at a point of the editor's window, as the X server would
    // deliver it; the editor reads it at its next idle.
    void click(int x0, int y0)
    {
        const Window window = editorWindow();
        for (int type : { ButtonPress, ButtonRelease }) {
            XEvent event {};
            event.xbutton.type = type;
            event.xbutton.window = window;
            event.xbutton.x = x0;
            event.xbutton.y = y0;
            event.xbutton.button = Button1;
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            event.xbutton.time = (eventTime += 1000);
            event.xbutton.same_screen = True;
            XSendEvent(x.display(), window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        }
        // A round trip: the server has queued both events for the editor
        // before the next idle looks for them, however busy the machine is.
        XSync(x.display(), False);
    }
    // Idles the editor until the condition holds; the limit only stops a
    // broken run, a busy machine is given plenty of time.
    bool idleUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            host.dispatch(effEditIdle);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::vector<float> hostValues()
    {
        std::vector<float> values;
        for (VstInt32 i = 0; i < kParameterCount; ++i)
            values.push_back(host.getParameter(i));
        return values;
    }
    // The engine's own value texts, once a block has taken the values in.
    std::vector<std::string> engineTexts(VstHost& instance)
    {
        std::vector<float> left(512), right(512);
        float* outputs[] = { left.data(), right.data() };
        instance.processReplacing(nullptr, outputs, 512);
        std::vector<std::string> texts;
        for (VstInt32 i = 0; i < kParameterCount; ++i)
            texts.push_back(instance.parameterDisplay(i));
        return texts;
    }

    Time eventTime = 0;
    TemporaryFolder settingsHome;
    std::unique_ptr<UserSettings> settings;
    TestX::SharedDisplay& x = TestX::SharedDisplay::shared();
    Window parent = 0;
};

} // namespace

TEST_F(QuorinEditor, ReportsAnEditorOfTheDefaultZoomedSizeBeforeItOpens)
{
    EXPECT_TRUE(host.hasFlag(effFlagsHasEditor));
    EXPECT_EQ(editorRect(), std::make_pair(1355, 884));
    host.dispatch(effEditClose); // closing what never opened does nothing
    idle();
    EXPECT_EQ(editorWindow(), 0u);
}

TEST_F(QuorinEditor, OpensAtEachZoomStepAsAChildOfTheHostWindowAndCloses)
{
    for (const StepSize& s : kSteps) {
        SCOPED_TRACE(s.step);
        settings->setSkin(s.step);
        ASSERT_EQ(openEditor(parent), 1);
        const Window window = editorWindow();
        ASSERT_NE(window, 0u);
        EXPECT_EQ(editorRect(), std::make_pair(s.width, s.height));
        EXPECT_EQ(windowSize(window), std::make_pair(s.width, s.height));
        idle();
        host.dispatch(effEditClose);
        EXPECT_EQ(editorWindow(), 0u);
    }
}

TEST_F(QuorinEditor, HostAutomationWhileOpenOrClosedIsHarmless)
{
    ASSERT_EQ(openEditor(parent), 1);
    std::thread audio([&] {
        for (int i = 0; i < 200; ++i)
            host.setParameter(i % kParameterCount, float(i % 10) / 10.0f);
    });
    for (int i = 0; i < 20; ++i)
        idle(1);
    audio.join();
    idle();
    EXPECT_FLOAT_EQ(host.getParameter(199 % kParameterCount), 0.9f);
    host.dispatch(effEditClose);
    host.setParameter(3, 0.5f);
    EXPECT_FLOAT_EQ(host.getParameter(3), 0.5f);
}

TEST_F(QuorinEditor, ABadParentOrASecondOpenIsRefusedAndTheEditorStillWorks)
{
    EXPECT_EQ(openEditor(Window(0x7fffff0)), 0);
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, nullptr), 0);
    ASSERT_EQ(openEditor(parent), 1);
    const Window window = editorWindow();
    EXPECT_EQ(openEditor(parent), 0);
    EXPECT_EQ(editorWindow(), window);
    idle();
    host.dispatch(effEditClose);
    EXPECT_EQ(editorWindow(), 0u);
    ASSERT_EQ(openEditor(parent), 1);
    host.dispatch(effEditClose);
}

TEST_F(QuorinEditor, ClosingTheInstanceWithTheEditorOpenLeavesNothingBehind)
{
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    // Some hosts close the instance without closing the editor first.
    expectBalancedEdits();
    host.close();
    EXPECT_EQ(editorWindow(), 0u);
}

namespace {

// Places of the tool bar at zoom step 1 (factor 1.0, frame 1111 wide).
constexpr int kProgramNextX = 700, kProgramPreviousX = 520, kStepperY = 38;
constexpr int kCompareX = 100, kCompareY = 18;
constexpr int kZoomPlusX = 1098, kZoomY = 18;

} // namespace

TEST_F(QuorinEditor, PreviousAndNextStepThroughProgramsAndHostAndEngineFollow)
{
    settings->setSkin(1.0f);
    const std::string first = host.programName();
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    click(kProgramNextX, kStepperY);
    ASSERT_TRUE(idleUntil([&] { return host.programName() != first; }));
    const std::string second = host.programName();
    EXPECT_FALSE(host.callsWithOpcode(audioMasterUpdateDisplay).empty());

    // Another instance given the same program as a chunk: the host sees the
    // same values and the engine shows the same texts.
    VstHost reference;
    ASSERT_TRUE(reference.load(QUORIN_PLUGIN));
    Host::prepareForProcessing(reference, 44100.0, 512);
    ASSERT_EQ(reference.setChunk(host.getChunk(true), true), 1);
    EXPECT_EQ(reference.programName(), second);
    for (VstInt32 i = 0; i < kParameterCount; ++i)
        EXPECT_EQ(host.getParameter(i), reference.getParameter(i)) << i;
    EXPECT_EQ(engineTexts(host), engineTexts(reference));
    Host::finishProcessing(reference);

    click(kProgramPreviousX, kStepperY);
    ASSERT_TRUE(idleUntil([&] { return host.programName() == first; }));
    host.dispatch(effEditClose);
}

TEST_F(QuorinEditor, CompareShowsTheStoredValuesAndBackTheEditedOnes)
{
    settings->setSkin(1.0f);
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    const float stored = host.getParameter(5);
    const float edited = stored < 0.5f ? 0.875f : 0.125f;
    host.setParameter(5, edited);
    click(kCompareX, kCompareY);
    ASSERT_TRUE(idleUntil([&] { return host.getParameter(5) == stored; }));
    click(kCompareX, kCompareY);
    ASSERT_TRUE(idleUntil([&] { return host.getParameter(5) == edited; }));
    host.dispatch(effEditClose);
}

TEST_F(QuorinEditor, ZoomAsksTheHostForTheNewSizeAndARefusalKeepsTheWindow)
{
    settings->setSkin(1.0f);
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    host.clearCalls();
    click(kZoomPlusX, kZoomY);
    ASSERT_TRUE(idleUntil([&] { return !host.callsWithOpcode(audioMasterSizeWindow).empty(); }));
    const std::vector<HostCall> requests = host.callsWithOpcode(audioMasterSizeWindow);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].index, 1355);
    EXPECT_EQ(requests[0].value, 884);
    EXPECT_EQ(editorRect(), std::make_pair(1355, 884));
    EXPECT_EQ(windowSize(editorWindow()), std::make_pair(1355, 884));
    EXPECT_EQ(settings->getSkin(), 2.0f);

    // A host that cannot size its window (-1): nothing is asked, nothing moves.
    host.setSizeWindowAnswers(-1, 1);
    host.clearCalls();
    // At step 2 the zoom control's plus half ends 2a left of the frame's right edge.
    click(1355 - 6, int(18 * 1.22));
    ASSERT_TRUE(idleUntil([&] { return settings->getSkin() == 3.0f; }));
    idle();
    EXPECT_TRUE(host.callsWithOpcode(audioMasterSizeWindow).empty());
    EXPECT_EQ(editorRect(), std::make_pair(1355, 884));
    EXPECT_EQ(windowSize(editorWindow()), std::make_pair(1355, 884));
    host.dispatch(effEditClose);

    // The next opening takes the stored step.
    ASSERT_EQ(openEditor(parent), 1);
    EXPECT_EQ(editorRect(), std::make_pair(1555, 1014));
    host.dispatch(effEditClose);
}

TEST_F(QuorinEditor, TheRandomiserPadChangesTheSoundButNotItsSetUp)
{
    settings->setSkin(1.0f);
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    const std::vector<float> before = hostValues();
    host.clearCalls();
    // Near the pad's right end: a large amount.
    click(832, 18);
    ASSERT_TRUE(idleUntil([&] { return hostValues() != before; }));
    const std::vector<float> after = hostValues();
    int changed = 0;
    for (VstInt32 i = 0; i < kParameterCount; ++i)
        changed += after[size_t(i)] != before[size_t(i)];
    EXPECT_GT(changed, 60);
    // Master tuning, output gain and pan belong to the set-up.
    for (VstInt32 fixed : { 3, 40, 41 })
        EXPECT_EQ(after[size_t(fixed)], before[size_t(fixed)]) << fixed;
    EXPECT_GE(host.callsWithOpcode(audioMasterAutomate).size(), size_t(changed));
    host.dispatch(effEditClose);
}

namespace {

// The save button and, in the save dialogue over the whole 1111 x 725 frame,
// the middle of "Save new user preset" (step 1).
constexpr int kSaveX = 175, kSaveY = 18;
constexpr int kSaveNewX = 370, kSaveNewY = 243;

} // namespace

TEST_F(QuorinEditor, SavingUnderTheProposedNameMakesAUserPresetAndClosingUnderTheDialogueIsClean)
{
    settings->setSkin(1.0f);
    const std::string factoryName = host.programName();
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    click(kSaveX, kSaveY);
    idle();
    click(kSaveNewX, kSaveNewY);
    // A factory preset is offered under its name with " user edit" appended.
    ASSERT_TRUE(idleUntil([&] { return host.programName() != factoryName; }));
    // The host's program name holds at most 23 characters; the file the whole name.
    const std::string saved = factoryName + " user edit";
    EXPECT_EQ(host.programName(), saved.substr(0, 23));
    const std::filesystem::path userFolder = settingsHome.file("Brevantic/Quorin/Presets/User");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(userFolder)) {
        if (entry.path().extension() != ".yaml")
            continue;
        ++files;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(saved), std::string::npos) << text;
    }
    EXPECT_EQ(files, 1);
    // The notice of the save is still up: the editor closes under it.
    host.dispatch(effEditClose);
    EXPECT_EQ(editorWindow(), 0u);

    // And under the save dialogue itself.
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    click(kSaveX, kSaveY);
    idle();
    host.dispatch(effEditClose);
    EXPECT_EQ(editorWindow(), 0u);
}

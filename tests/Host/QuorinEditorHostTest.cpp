// Quorin.so's editor as a host drives it: opening at every zoom step, the tool
// bar's actions clicked in the real window, and the host's view of them.

#include "tests/Host/QuorinEditorFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace Host;

namespace {

constexpr VstInt32 kParameterCount = kQuorinParameterCount;

struct StepSize {
    float step;
    int width, height;
};
const StepSize kSteps[] = { { 0, 988, 645 }, { 1, 1111, 725 }, { 2, 1355, 884 }, { 3, 1555, 1014 },
    { 4, 1888, 1232 }, { 5, 2199, 1435 } };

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

TEST_F(QuorinEditor, TheFirstRunPictureCoversTheFirstWindowOnlyUntilAClick)
{
    // A user who never saw it.
    settings->setFirstRunState(1.0f);
    settings->setSkin(1.0f);
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    EXPECT_EQ(UserSettings("Quorin").getFirstRunState(), 0u) << "remembered at once, for every instance";
    const std::vector<float> before = hostValues();
    // The first click on the randomiser pad only closes the picture.
    click(832, 18);
    idle(20);
    EXPECT_EQ(hostValues(), before);
    click(832, 18);
    ASSERT_TRUE(idleUntil([&] { return hostValues() != before; }));
    host.dispatch(effEditClose);

    // The next window is the panel at once.
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    const std::vector<float> second = hostValues();
    click(832, 18);
    ASSERT_TRUE(idleUntil([&] { return hostValues() != second; }));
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

// Quorin.so's editor as a host drives it: opening at every zoom step, the tool
// bar's actions clicked in the real window, and the host's view of them.

#include "tests/Host/QuorinEditorFixture.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cctype>
#include <filesystem>
#include <functional>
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

namespace {

// The name field of the save dialogue over the whole 1111 x 725 frame (step 1).
constexpr int kNameX = 370, kNameY = 186;

// The editor driven through its menus and keyboard as well: keys, menu
// choices, the window's pixels and a whole new start of the instance.
class QuorinEditorWindow : public QuorinEditor {
protected:
    // A key pressed and released in the editor's window (shifted for
    // capitals), answered before the test goes on like a click.
    void pressKey(KeySym symbol, bool shift = false)
    {
        const Window window = editorWindow();
        for (int type : { KeyPress, KeyRelease }) {
            XEvent event {};
            event.xkey.type = type;
            event.xkey.window = window;
            event.xkey.keycode = XKeysymToKeycode(x.display(), symbol);
            event.xkey.state = shift ? ShiftMask : 0;
            event.xkey.time = (eventTime += 1000);
            event.xkey.same_screen = True;
            XSendEvent(x.display(), window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        }
        XSync(x.display(), False);
    }
    // Letters and blanks, as typed.
    void type(const std::string& text)
    {
        for (char c : text) {
            if (c == ' ')
                pressKey(XK_space);
            else
                pressKey(XK_a + (std::tolower(static_cast<unsigned char>(c)) - 'a'), std::isupper(static_cast<unsigned char>(c)) != 0);
        }
    }
    // Opens a menu by a click and chooses with the keyboard: each Down moves
    // to the next choosable entry (the first Down to the first entry) and
    // stops at the last one; Return chooses. The list's own loop reads them.
    void chooseFromMenu(int x0, int y0, int downs)
    {
        click(x0, y0);
        for (int i = 0; i < downs; ++i)
            pressKey(XK_Down);
        pressKey(XK_Return);
    }
    // The window's pixels on a grid of 37 px over its whole area.
    std::vector<unsigned long> windowPixels()
    {
        const Window window = editorWindow();
        const auto [width, height] = windowSize(window);
        XImage* image = XGetImage(x.display(), window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        if (!image)
            return pixels;
        for (int y0 = 0; y0 < height; y0 += 37)
            for (int x0 = 0; x0 < width; x0 += 37)
                pixels.push_back(XGetPixel(image, x0, y0));
        XDestroyImage(image);
        return pixels;
    }
    // What the host and the user would see of a whole new start: the instance
    // closed and loaded again (its editor closed first).
    void restartPlugin()
    {
        host.dispatch(effEditClose);
        expectBalancedEdits();
        Host::finishProcessing(host);
        host.close();
        startPlugin(QUORIN_PLUGIN, 44100.0, 512);
    }
    // In the save dialogue: the name field emptied.
    void clearTheName()
    {
        click(kNameX, kNameY);
        idle();
        for (int i = 0; i < 60; ++i)
            pressKey(XK_BackSpace);
    }
    std::string userPresetText(const std::string& name)
    {
        std::ifstream file(settingsHome.file("Brevantic/Quorin/Presets/User/" + name + ".yaml"));
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
};

} // namespace

namespace {

// More places at step 1: the main menu, the theme menu, the category menu,
// and in the save dialogue "Overwrite current preset".
constexpr int kMainMenuX = 30, kThemeMenuX = 903, kCategoryMenuX = 348, kMenuY = 18;
constexpr int kOverwriteX = 370, kOverwriteY = 300;
// Main-menu entries counted from the first: "about and help" and, offered
// only when a file failed to load, "open diagnostic log".
constexpr int kAboutDowns = 2, kLogDowns = 6;

} // namespace

TEST_F(QuorinEditorWindow, AThemeChosenFromItsMenuRepaintsTheWindowAndIsTheStoredChoice)
{
    settings->setSkin(1.0f);
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    chooseFromMenu(kThemeMenuX, kMenuY, 2);
    ASSERT_TRUE(idleUntil([&] { return !settings->getAppearanceName().empty(); }));
    const std::string second = settings->getAppearanceName();
    idle();
    const std::vector<unsigned long> secondPixels = windowPixels();

    chooseFromMenu(kThemeMenuX, kMenuY, 3);
    ASSERT_TRUE(idleUntil([&] { return settings->getAppearanceName() != second; }));
    idle();
    const std::vector<unsigned long> thirdPixels = windowPixels();
    EXPECT_NE(thirdPixels, secondPixels) << "the panel is drawn in the chosen theme";
    host.dispatch(effEditClose);

    // The next opening shows the stored choice.
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    const std::vector<unsigned long> reopened = windowPixels();
    ASSERT_EQ(reopened.size(), thirdPixels.size());
    size_t same = 0, likeSecond = 0;
    for (size_t i = 0; i < reopened.size(); ++i) {
        same += reopened[i] == thirdPixels[i];
        likeSecond += reopened[i] == secondPixels[i];
    }
    // Meters and the scope may move; the panel's background is the third theme's.
    EXPECT_GE(same, reopened.size() * 98 / 100);
    EXPECT_LT(likeSecond, reopened.size() / 2);
    host.dispatch(effEditClose);
}

TEST_F(QuorinEditorWindow, APresetSavedUnderANewNameIsInTheMenuAfterARestartAndOverwritingStoresTheEdit)
{
    settings->setSkin(1.0f);
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    click(kSaveX, kSaveY);
    idle();
    // The proposed name is replaced by one of the user's.
    clearTheName();
    type("Night Drive");
    click(kSaveNewX, kSaveNewY);
    ASSERT_TRUE(idleUntil([&] { return host.programName() == "Night Drive"; }));
    const std::string saved = userPresetText("Night Drive");
    EXPECT_NE(saved.find("Night Drive"), std::string::npos) << saved;

    // A new start reads it: the user category comes last in the category menu.
    restartPlugin();
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    EXPECT_NE(host.programName(), "Night Drive");
    chooseFromMenu(kCategoryMenuX, kMenuY, 40);
    ASSERT_TRUE(idleUntil([&] { return host.programName() == "Night Drive"; }));

    // An edit stored over it: the file holds the new value, and the next start reads it.
    const float edited = 0.6171875f;
    ASSERT_EQ(saved.find("0.6171875"), std::string::npos);
    host.setParameter(5, edited);
    click(kSaveX, kSaveY);
    idle();
    click(kOverwriteX, kOverwriteY);
    ASSERT_TRUE(idleUntil([&] { return userPresetText("Night Drive").find("0.6171875") != std::string::npos; }));
    // The notice of the overwrite is up: the editor closes under it.
    host.dispatch(effEditClose);
    EXPECT_EQ(editorWindow(), 0u);

    restartPlugin();
    ASSERT_EQ(openEditor(parent), 1);
    idle();
    chooseFromMenu(kCategoryMenuX, kMenuY, 40);
    ASSERT_TRUE(idleUntil([&] { return host.programName() == "Night Drive"; }));
    EXPECT_EQ(host.getParameter(5), edited);
    host.dispatch(effEditClose);
}

TEST_F(QuorinEditorWindow, EachDialogueShowsInTheWindowAndTheEditorClosesUnderIt)
{
    settings->setSkin(1.0f);
    // A broken user preset makes the main menu offer the diagnostic log.
    const std::filesystem::path userFolder = settingsHome.file("Brevantic/Quorin/Presets/User");
    std::filesystem::create_directories(userFolder);
    std::ofstream(userFolder / "Broken.yaml") << "Preset: [unclosed\n";
    restartPlugin();

    struct Shown {
        const char* what;
        std::function<void()> show;
    };
    const Shown dialogues[] = {
        { "credits", [&] { chooseFromMenu(kMainMenuX, kMenuY, kAboutDowns); } },
        { "log viewer", [&] { chooseFromMenu(kMainMenuX, kMenuY, kLogDowns); } },
        { "zoom notice", [&] { click(kZoomPlusX, kZoomY); } },
        { "save dialogue", [&] { click(kSaveX, kSaveY); } },
        { "refusal of an empty name over the save dialogue",
            [&] {
                click(kSaveX, kSaveY);
                idle();
                clearTheName();
                click(kSaveNewX, kSaveNewY);
            } },
    };
    for (const Shown& dialogue : dialogues) {
        SCOPED_TRACE(dialogue.what);
        settings->setSkin(1.0f);
        ASSERT_EQ(openEditor(parent), 1);
        idle();
        const std::vector<unsigned long> before = windowPixels();
        const std::string program = host.programName();
        dialogue.show();
        EXPECT_TRUE(idleUntil([&] { return windowPixels() != before; })) << "nothing was shown";
        idle();
        EXPECT_EQ(host.programName(), program);
        host.dispatch(effEditClose);
        EXPECT_EQ(editorWindow(), 0u);
    }
    EXPECT_EQ(userPresetText("Broken"), "Preset: [unclosed\n") << "nothing was saved over it";
}

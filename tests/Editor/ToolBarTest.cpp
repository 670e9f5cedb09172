// The tool bar in an offscreen frame of the editor's size: its controls at
// the rectangles the layout fixes, the menus filled from the preset and theme
// managers (indices one to one, whatever the names), and clicks reaching the
// listener and the plug-in core with the right calls.
#include "Editor/ToolBar.h"

#include "Controls/CKickPreviousNext.h"
#include "Controls/CKickTwiceZoom.h"
#include "Controls/CRandWidget.h"
#include "Controls/CSimpleLabel.h"
#include "Editor/AboutBoxText.h"
#include "Editor/GuiPalette.h"
#include "Editor/MultiActionDialogButton.h"
#include "Editor/SaveDialog.h"
#include "Editor/StringsViewer.h"
#include "Editor/cCustomDialogue.h"
#include "Editor/cMessageDialogue.h"
#include "Editor/cTimedResponse.h"
#include "Editor/ToolBarListener.h"
#include "Editor/ToolBarTags.h"
#include "Frameworks/Core/EditorCommands.h"
#include "Frameworks/Core/EditorToPluginCoreInterface.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "Sdk/vstgui/COptionMenu.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/Editor/RecordingOpener.h"
#include "tests/vstgui/GuiTestSupport.h"
#include "tests/PresetManager/SmallParameterTable.h"
#include "tests/PresetManager/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <thread>
#include <chrono>
#include <functional>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;

namespace {

// Both tags lie far above the range 0 to 132 that noParameterEdits() treats as parameter indices.
// The layout test also takes 19001 as the lowest tag a tool-bar control may carry, so a smaller
// value here would fail it.
constexpr int32_t ZOOM_TAG = 19001;
constexpr int32_t MAIN_MENU_TAG = 19002;

// Builds the smallest preset document the tests need. The name is put in double quotes so that a
// name such as "-" is read as a string and not as YAML syntax; a name that itself holds a quote
// would break the document.
std::string preset(const std::string& name)
{
    // Wave is stored as 0.25, and the compare and save tests expect exactly that from parameter 0
    // as the original value, against their edited 0.9. Change it here and those expectations must
    // follow.
    return "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: \"" + name
        + "\"\nParams:\n  Wave: 0.25\n  Harmonics: 0.75\n";
}

// Stands in for the plug-in and keeps a log of what the tool bar asks of it. The names in calls
// preserve the order across different methods, while commands holds the arguments, so a test can
// check the sequence and the amounts separately.
struct RecordingCore : EditorToPluginCoreInterface {
    void programChanged() override { calls.push_back("programChanged"); }
    void refreshParameters() override { calls.push_back("refreshParameters"); }
    // Not logged, so a test that expects an empty calls list says nothing about single parameter
    // changes, edits or window sizes.
    void setParameterFromEditor(size_t, float) override {}
    void processCommand(int32_t command, int32_t amount) override
    {
        // Logged in both lists: the name shows where the command falls among the programChanged
        // calls, the pair below shows what was sent.
        calls.push_back("processCommand");
        commands.emplace_back(command, amount);
    }
    bool sizeWindow(int32_t, int32_t) override { return true; }
    void beginEdit(size_t) override {}
    void endEdit(size_t) override {}
    bool convertPresetFile(const std::string&, MessageList&) override { return false; }
    // Ends the text at once, so a caller reads an empty string and not whatever its buffer held.
    // The size is ignored, so the buffer must have room for at least one character.
    void getParameterText(size_t, char* text, size_t) override { text[0] = '\0'; }
    float getParameterDefault(size_t) override { return 0.0f; }

    std::vector<std::string> calls;
    std::vector<std::pair<int32_t, int32_t>> commands;
};

// Keeps each report in order of arrival. Opening the tool bar already reports a theme, so a test
// interested in a later choice clears themes first.
struct RecordingListener : ToolBarListener {
    void appearanceChosen(int themeIndex) override { themes.push_back(themeIndex); }
    void zoomChanged(float zoomStep) override { zooms.push_back(zoomStep); }
    void reloadAppearances() override { ++reloads; }

    std::vector<int> themes;
    std::vector<float> zooms;
    int reloads = 0;
};

// Supplies the text of the credits. The count must agree with the length of lines, and the pointer
// handed out leads into this object, so it has to outlive any view that reads it.
struct About : AboutBoxText {
    const char* const* getLines() const override { return lines; }
    int getLineCount() const override { return 2; }
    const char* getHelpPage() const override { return "Docs+PNGs/quorin.html"; }
    const char* lines[2] = {"Quorin", "Version 1.0.2"};
};

// No opener on PATH: a main-menu or help test never starts a browser.
class NoOpener {
public:
    // Points PATH at an empty folder for the life of the object, so a program looked up by bare
    // name is not found. The environment belongs to the whole process, which is why the destructor
    // must put the old value back for the tests that follow.
    NoOpener()
    {
        const char* path = std::getenv("PATH");
        // The value is copied before setenv, because the pointer from getenv may no longer be
        // valid once the variable is changed.
        m_saved = path ? path : "";
        ::setenv("PATH", m_empty.path().c_str(), 1);
    }
    ~NoOpener() { ::setenv("PATH", m_saved.c_str(), 1); }

private:
    // The folder is created before the constructor body uses it, and it is removed only after the
    // destructor body has restored PATH.
    TempFolder m_empty;
    std::string m_saved;
};

class ToolBarTest : public ::testing::Test, protected SmallParameterTable {
protected:
    ToolBarTest()
    {
        // The configuration is filled in the constructor and first used by open(), so a test can
        // still alter it at its start, as the one without a randomiser does.
        config.mainMenuTag = MAIN_MENU_TAG;
        config.zoomTag = ZOOM_TAG;
        config.appearanceMenuRect = CRect(800, 5, 860, 31);
        config.helpRect = CRect(870, 10, 910, 26);
        config.randomiseRect = CRect(930, 8, 987, 28);
        config.aboutText = &about;
        // 95 is 1 + 2 + 4 + 8 + 16 + 64. The first five are the tags the menu test expects when
        // nothing failed to load; the diagnostic log is added as a sixth entry only when a file
        // did.
        config.menuFlags = 95;
    }
    void SetUp() override
    {
        // The numbers of files matter. The first category must have exactly two programs, because
        // the stepping test counts on "next" staying at index 1, and the second must have three,
        // because other tests reach its index 2.
        presetFile("Factory/Bass/Deep.yaml", "Deep");
        presetFile("Factory/Bass/Round.yaml", "Round");
        presetFile("Factory/Pads/Warm.yaml", "Warm");
        presetFile("Factory/Pads/Wide.yaml", "Wide");
        presetFile("Factory/Pads/Airy.yaml", "Airy");
    }
    // Reads the themes again with the user themes the test wrote; the handler
    // then takes its theme from the new list, as after a reload in the editor.
    void reloadThemes()
    {
        rig.loadShippedThemes();
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(rig.select(ControlTestRig::DEFAULT_THEME));
    }
    // Only writes the file. The manager learns of it at the next loadAll(), so tests add their
    // presets before open().
    void presetFile(const std::string& relative, const std::string& name)
    {
        presets.write("Presets/" + relative, preset(name));
    }
    // Loads the presets, selects the first program and builds the tool bar
    // (its control showing the zoom step) in a frame of the zoom factor.
    void open(float zoomStep = 1.0f, float zoomFactor = 1.0f)
    {
        // The order counts: presets are loaded and a program selected before build() fills the
        // menus, and the frame must exist before controls are put into it.
        manager.loadAll(presets.file("Presets/Factory"), presets.file("Presets/User"));
        manager.selectProgram(0, 0);
        rig.makeFrame(1111 * zoomFactor, 725 * zoomFactor);
        toolBar.build(rig.frame, zoomFactor, &rig.fonts, config);
        toolBar.initialiseState(zoomStep);
        // Drops the control events of the opening itself, so later checks see only what the test
        // caused. The listener is not cleared and still holds the theme reported while opening.
        rig.recorder.clear();
    }
    // Picks a menu entry as a user would: the chooser answers in place of a popup, and the click
    // goes through the frame to the menu. Nothing may cover the centre of the menu at that moment.
    void choose(COptionMenu* menu, int32_t entry)
    {
        // The entry is captured by value because the chooser stays installed in the frame after
        // this function has returned.
        rig.frame->setMenuChooser([entry](COptionMenu&) { return entry; });
        rig.click(menu->getViewSize().getCenter());
    }
    // Real separators get a name of their own here, so an entry merely titled "-" remains
    // distinguishable from one in the comparisons.
    static std::vector<std::string> titles(const COptionMenu& menu)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < menu.getNbEntries(); ++i)
            names.push_back(menu.getEntry(i)->isSeparator() ? "(separator)" : menu.getEntry(i)->getTitle());
        return names;
    }
    // The names come in the manager's own order, so a position in this list can be used both as a
    // program index and as an entry of the program menu once that category is chosen.
    std::vector<std::string> programNames(size_t category) const
    {
        std::vector<std::string> names;
        for (const Program* program : manager.getProgramsInCategory(manager.getCategoryNames()[category]))
            names.push_back(program->getName());
        return names;
    }
    // No begin or end edit of the tool bar carries a parameter's index.
    ::testing::AssertionResult noParameterEdits() const
    {
        for (const ControlEvent& event : rig.recorder.events) {
            if (event.kind != ControlEvent::VALUE_CHANGED && event.tag >= 0 && event.tag < 133)
                return ::testing::AssertionFailure() << "an edit with tag " << event.tag;
        }
        return ::testing::AssertionSuccess();
    }

    // Declared first so that PATH is already changed when the other members are built and restored
    // only after they are gone.
    NoOpener noOpener;
    ControlTestRig rig{1111, 725};
    TempFolder presets;
    MessageList messages;
    ProgramFactory factory{parameters, "Quorin", "1.0.2", messages};
    // The manager is given the factory, and the factory the parameters and messages, so these
    // members have to stay in this order.
    PresetManager manager{factory};
    RecordingCore core;
    RecordingListener listener;
    About about;
    ToolBarConfig config;
    // Declared last, hence destroyed first: the tool bar holds pointers to the members above, and
    // they must still exist while it is taken down.
    ToolBar toolBar{&manager, &core, &listener, &rig.manager, &messages};
};

// Compares with a tolerance because edges such as 58.328 or 478.084 are not exact in binary. The
// four sides are checked separately, so a failure shows every side that is off.
void expectRect(const CRect& actual, const CRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-3);
    EXPECT_NEAR(actual.top, expected.top, 1e-3);
    EXPECT_NEAR(actual.right, expected.right, 1e-3);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3);
}

} // namespace

TEST_F(ToolBarTest, PlacesItsControlsAtTheLayoutsRectanglesAtStepOne)
{
    open();
    expectRect(toolBar.getMainMenu()->getViewSize(), CRect(5, 7, 58.328, 29));
    expectRect(toolBar.getCompareLabel()->getViewSize(), CRect(69, 10, 133, 26));
    expectRect(toolBar.getCompareStateLabel()->getViewSize(), CRect(69, 32, 133, 46));
    // Each menu shares its left and right edges with the stepper below it, which starts one unit
    // under the menu's bottom edge (31 and 32). The program menu begins where the category menu
    // ends, at 478.084.
    expectRect(toolBar.getCategoryMenu()->getViewSize(), CRect(218.11, 5, 478.084, 31));
    expectRect(toolBar.getCategoryStepper()->getViewSize(), CRect(218.11, 32, 478.084, 44));
    expectRect(toolBar.getProgramMenu()->getViewSize(), CRect(478.084, 5, 766.944, 31));
    expectRect(toolBar.getProgramStepper()->getViewSize(), CRect(478.084, 32, 766.944, 44));
    expectRect(toolBar.getZoomControl()->getViewSize(), CRect(1058, 10, 1109, 26));
    expectRect(toolBar.getZoomLabel()->getViewSize(), CRect(1023, 12, 1057, 24));
    expectRect(toolBar.getHelpLabel()->getViewSize(), config.helpRect);
    expectRect(toolBar.getAppearanceMenu()->getViewSize(), config.appearanceMenuRect);
    ASSERT_NE(toolBar.getRandomiser(), nullptr);
    expectRect(toolBar.getRandomiser()->getViewSize(), config.randomiseRect);
    EXPECT_STREQ(toolBar.getHelpPage(), "Docs+PNGs/quorin.html");

    // Tags: the configuration's two, the randomiser's command, and none a parameter's.
    EXPECT_EQ(toolBar.getZoomControl()->getTag(), ZOOM_TAG);
    EXPECT_EQ(toolBar.getMainMenu()->getTag(), MAIN_MENU_TAG);
    EXPECT_EQ(toolBar.getRandomiser()->getTag(), RANDOMISE_COMMAND);
    // Looks at every view directly in the frame, so a control added later is covered without
    // naming it here. A view that is not a control stops the test, as it would have no tag to
    // check.
    for (int32_t i = 0; i < rig.frame->getNbViews(); ++i) {
        const auto* control = dynamic_cast<const CControl*>(rig.frame->getView(i));
        ASSERT_NE(control, nullptr);
        const int32_t tag = control->getTag();
        SCOPED_TRACE(tag);
        EXPECT_TRUE(tag == -1 || tag >= 19001) << "a tool-bar tag below 19001";
    }
    // Drawn in the order of the layout, the randomiser last.
    EXPECT_EQ(rig.frame->getView(0), toolBar.getMainMenu());
    EXPECT_EQ(rig.frame->getView(rig.frame->getNbViews() - 1), toolBar.getRandomiser());
}

TEST_F(ToolBarTest, DrawsTheStripInTheEditorsFrame)
{
    open();
    // Two themes are drawn, since the strip's own colours must come out the same whichever theme
    // is selected.
    for (const char* theme : {"clear go grey shade", "night copper"}) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(rig.selectTheme(theme));
        rig.render();
        rig.writePNG(std::string("tool-bar-") + theme + ".png");
        // Zoom halves, both steppers' idle halves, the pad's strip.
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(1061, 12), CKickTwiceZoom::IDLE_COLOUR), 2);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(1100, 12), CKickTwiceZoom::IDLE_COLOUR), 2);
        const CColor steppersIdle(39, 39, 42, 255);
        // The category stepper's middle is (218.11 + 478.084) / 2 = 348.1 and the program
        // stepper's 622.5. Both samples lie just left of that, one pixel below the top edge.
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(347, 33), steppersIdle), 2);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(622, 33), steppersIdle), 2);
        EXPECT_EQ(rig.pixel(940, 9), CRandWidget::BACKGROUND_COLOUR);
        // The preset menus show the category and the program in their font colour.
        EXPECT_GT(rig.count(toolBar.getCategoryMenu()->getViewSize(), CColor(192, 192, 192, 255), 30), 10);
        EXPECT_GT(rig.count(toolBar.getProgramMenu()->getViewSize(), CColor(192, 192, 192, 255), 30), 10);
        // The main menu and the theme menu are invisible click areas over the panel.
        EXPECT_EQ(rig.countUnlike(toolBar.getMainMenu()->getViewSize(), rig.background), 0);
        EXPECT_EQ(rig.countUnlike(config.appearanceMenuRect, rig.background), 0);
    }
}

TEST_F(ToolBarTest, FillsItsMenusFromTheManagers)
{
    open();
    const std::vector<std::string> categories = manager.getCategoryNames();
    EXPECT_EQ(titles(*toolBar.getCategoryMenu()), categories);
    EXPECT_EQ(titles(*toolBar.getProgramMenu()), programNames(0));
    // Steppers count from zero, so the maximum is the number of entries less one: two programs
    // give a maximum of 1.
    EXPECT_EQ(toolBar.getCategoryStepper()->getMax(), float(categories.size() - 1));
    EXPECT_EQ(toolBar.getProgramStepper()->getMax(), float(programNames(0).size() - 1));

    std::vector<std::string> themes;
    for (size_t i = 0; i < rig.manager.getNumAppearances(); ++i)
        themes.push_back(rig.manager.getAppearanceName(i));
    EXPECT_EQ(titles(*toolBar.getAppearanceMenu()), themes);

    // Flags 95 with every file loaded: five entries in tag order.
    std::vector<int32_t> tags;
    for (int32_t i = 0; i < toolBar.getMainMenu()->getNbEntries(); ++i)
        tags.push_back(toolBar.getMainMenu()->getEntry(i)->getTag());
    EXPECT_EQ(tags, (std::vector<int32_t>{1, 2, 4, 8, 16}));
    EXPECT_EQ(toolBar.getMainMenu()->getEntry(0)->getTitle(), UserSettings::DEFAULT_WEB_SITE_NAME);
    EXPECT_EQ(toolBar.getMainMenu()->getEntry(4)->getTitle(), "reload appearance themes");
}

TEST_F(ToolBarTest, TheWebSiteEntryShowsAndOpensTheSiteItWasGiven)
{
    RecordingOpener opener;
    // Set before open(), so that the menu is built with this name. The address contains ? and &
    // because both mean something to a shell; they have to arrive unchanged.
    toolBar.setWebSite("Our shop", "https://shop.example.org/synths?a=1&b=2");
    open();
    EXPECT_EQ(toolBar.getMainMenu()->getEntry(0)->getTitle(), "Our shop");
    choose(toolBar.getMainMenu(), 0);
    const std::string opened = opener.waitForOpened();
    EXPECT_EQ(opened, "https://shop.example.org/synths?a=1&b=2");
}

TEST_F(ToolBarTest, MissingFilesAreShownAfterTheLastEntryAndOfferTheLog)
{
    // The bracket is never closed, so the YAML parser rejects the file. It has to be written
    // before open() loads the folder.
    presets.write("Presets/Factory/Pads/Broken.yaml", "Preset: [unclosed\n");
    rig.folder.write("User/Broken.yaml", "Theme: [unclosed\n");
    reloadThemes();
    ASSERT_FALSE(rig.manager.allFilesLoaded());
    open();
    ASSERT_FALSE(manager.allFilesLoaded());

    const std::vector<std::string> categories = manager.getCategoryNames();
    std::vector<std::string> expected = categories;
    expected.push_back("(separator)");
    expected.push_back(ToolBar::MISSING_PRESETS);
    EXPECT_EQ(titles(*toolBar.getCategoryMenu()), expected);
    // With n categories the entries 0 to n - 1 are the names, n is the separator and n + 1 the
    // notice, which must not be selectable.
    EXPECT_FALSE(toolBar.getCategoryMenu()->getEntry(int32_t(categories.size()) + 1)->isEnabled());
    EXPECT_EQ(toolBar.getCategoryStepper()->getMax(), float(categories.size() - 1)) << "never reaches them";
    const std::vector<std::string> shown = titles(*toolBar.getProgramMenu());
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), ToolBar::MISSING_PRESETS);
    // The list ends with a separator and the notice. Two programs make four entries, and 4 - 3 = 1
    // is the index of the last real program.
    EXPECT_EQ(toolBar.getProgramStepper()->getMax(), float(shown.size() - 3));
    EXPECT_EQ(titles(*toolBar.getAppearanceMenu()).back(), ToolBar::MISSING_THEMES);

    ASSERT_EQ(toolBar.getMainMenu()->getNbEntries(), 6);
    EXPECT_EQ(toolBar.getMainMenu()->getEntry(5)->getTag(), ToolBar::MENU_DIAGNOSTIC_LOG);
    EXPECT_EQ(toolBar.getMainMenu()->getEntry(5)->getTitle(), "open diagnostic log");

    // Reloading the themes leaves the names only, even though the file still fails.
    listener.themes.clear();
    choose(toolBar.getMainMenu(), 4);
    EXPECT_EQ(listener.reloads, 1);
    // As many entries as themes means that both the separator and the notice are gone.
    EXPECT_EQ(titles(*toolBar.getAppearanceMenu()).size(), rig.manager.getNumAppearances());
    EXPECT_EQ(listener.themes, std::vector<int>{int(rig.manager.getSelectedIndex())});
    EXPECT_TRUE(noParameterEdits());
}

TEST_F(ToolBarTest, ADashNamedPresetCategoryOrThemeIsAPlainEntry)
{
    presetFile("Factory/Pads/Dash.yaml", "-");
    presetFile("Factory/-/Lone.yaml", "Lone");
    // The inner quotes make the theme's name the string "-"; a bare dash would be read as the
    // start of a YAML list.
    rig.folder.write("User/Dash.yaml", ThemeTest::themeDocument("\"-\""));
    reloadThemes();
    open();

    EXPECT_EQ(titles(*toolBar.getCategoryMenu()), manager.getCategoryNames());
    for (COptionMenu* menu : {toolBar.getCategoryMenu(), toolBar.getAppearanceMenu()})
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
            EXPECT_FALSE(menu->getEntry(i)->isSeparator()) << menu->getEntry(i)->getTitle();

    // Choosing the "-" preset selects that very program of the manager.
    const std::vector<std::string> categories = manager.getCategoryNames();
    // The position of Pads is looked up because the extra category named "-" may shift the others.
    size_t pads = 0;
    while (pads < categories.size() && categories[pads] != "Pads")
        ++pads;
    ASSERT_LT(pads, categories.size());
    choose(toolBar.getCategoryMenu(), int32_t(pads));
    const std::vector<std::string> programs = programNames(pads);
    size_t dash = 0;
    while (dash < programs.size() && programs[dash] != "-")
        ++dash;
    ASSERT_LT(dash, programs.size());
    // A neighbour of the "-" program is chosen first, so that choosing "-" is a real change. With
    // four programs and the dash at 0 the neighbour is 1; with the dash at 3 it is 2.
    const size_t after = dash + 1 < programs.size() ? dash + 1 : dash - 1;
    choose(toolBar.getProgramMenu(), int32_t(after));
    EXPECT_EQ(manager.getCurrentProgramName(), programs[after]);
    choose(toolBar.getProgramMenu(), int32_t(dash));
    EXPECT_EQ(manager.getCurrentProgramName(), "-");

    // And the "-" theme is reported with its own index.
    size_t dashTheme = 0;
    while (dashTheme < rig.manager.getNumAppearances() && rig.manager.getAppearanceName(dashTheme) != "-")
        ++dashTheme;
    ASSERT_LT(dashTheme, rig.manager.getNumAppearances());
    listener.themes.clear();
    // The entry behind the "-" theme is chosen. Had the dash been turned into a separator or left
    // out, the reported index could no longer match. If the dash is the last theme, the choice
    // wraps round to the first.
    const size_t nextTheme = dashTheme + 1 < rig.manager.getNumAppearances() ? dashTheme + 1 : 0;
    choose(toolBar.getAppearanceMenu(), int32_t(nextTheme));
    EXPECT_EQ(listener.themes, std::vector<int>{int(nextTheme)});
}

TEST_F(ToolBarTest, WithoutARandomiserRectangleThereIsNoPad)
{
    // Top and bottom are both 8, so the rectangle is 57 wide but has no height, and that alone
    // must be enough to leave the pad out.
    config.randomiseRect = CRect(930, 8, 987, 8);
    open();
    EXPECT_EQ(toolBar.getRandomiser(), nullptr);
    for (int32_t i = 0; i < rig.frame->getNbViews(); ++i)
        EXPECT_EQ(dynamic_cast<CRandWidget*>(rig.frame->getView(i)), nullptr);
}

TEST_F(ToolBarTest, OpeningShowsTheThemeZoomStepAndSelection)
{
    // Does the steps of open() by hand, because open() would select the first program, and here
    // the third program of the second category must be current before the tool bar is built.
    manager.loadAll(presets.file("Presets/Factory"), presets.file("Presets/User"));
    manager.selectProgram(1, 2);
    rig.makeFrame(1111, 725);
    toolBar.build(rig.frame, 1.0f, &rig.fonts, config);
    toolBar.initialiseState(2.7f);

    EXPECT_EQ(listener.themes, std::vector<int>{int(rig.manager.getSelectedIndex())});
    EXPECT_EQ(toolBar.getCategoryMenu()->getCurrentIndex(), 1);
    EXPECT_EQ(toolBar.getProgramMenu()->getCurrentIndex(), 2);
    // The steppers must remember the selection as their starting point, or the first press would
    // step from 0 instead of from the shown entry.
    EXPECT_EQ(toolBar.getCategoryStepper()->getOldValue(), 1.0f);
    EXPECT_EQ(toolBar.getProgramStepper()->getOldValue(), 2.0f);
    EXPECT_EQ(toolBar.getCompareStateLabel()->getText(), std::string("current"));
    EXPECT_EQ(toolBar.getZoomControl()->getValue(), 2.7f);

    // A stored step between steps goes on from there.
    const CRect zoom = toolBar.getZoomControl()->getViewSize();
    // Five units from the right edge lies in the increasing half. One press adds a whole step to
    // 2.7 and does not round it first.
    rig.click(CPoint(zoom.right - 5, zoom.top + 5));
    ASSERT_EQ(listener.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(listener.zooms[0], 3.7f);
}

TEST_F(ToolBarTest, AThemeBeyondTheMenuIsReportedAsTheFirst)
{
    open();
    // The menu lost entries since the manager's selection was made.
    toolBar.getAppearanceMenu()->removeAllEntry();
    toolBar.getAppearanceMenu()->addEntry("only");
    listener.themes.clear();
    toolBar.initialiseState(1.0f);
    EXPECT_EQ(listener.themes, std::vector<int>{0});
}

TEST_F(ToolBarTest, ZoomClicksReachTheListenerOnePerClickEvenBeforeADraw)
{
    open(2.0f);
    const CRect zoom = toolBar.getZoomControl()->getViewSize();
    const CPoint plus(zoom.right - 5, zoom.top + 5);
    const CPoint minus(zoom.left + 5, zoom.top + 5);
    rig.click(plus);
    // Each press shows the zoom notice below the tool bar; the next press
    // closes it (releasing it) and still reaches the zoom control.
    SharedPointer<cTimedResponse> first(dynamic_cast<cTimedResponse*>(rig.frame->getModalView()));
    ASSERT_NE(first, nullptr);
    rig.click(plus);
    rig.click(minus);
    // From step 2 the presses give 3, 4 and 3. No drawing happens in between, so the control must
    // not depend on a redraw to take its new value.
    EXPECT_EQ(listener.zooms, (std::vector<float>{3.0f, 4.0f, 3.0f}));
    EXPECT_TRUE(noParameterEdits());
    EXPECT_EQ(first->getFrame(), nullptr);
    // The one reference left is the test's, so the frame let go of the notice when the second
    // press closed it.
    EXPECT_EQ(first->getNbReference(), 1);

    auto* notice = dynamic_cast<cTimedResponse*>(rig.frame->getModalView());
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice, first.get());
    EXPECT_STREQ(notice->getText(), ToolBar::ZOOM_NOTICE);
    EXPECT_TRUE(notice->hasTimer());
    expectRect(notice->getViewSize(), CRect(25, 90, 1111 - 25, 725 - 90));
    // Drawn there: its opaque panel 1.4u and 3.9v inside (u = 42.44, v = 21.8),
    // its translucent backdrop around, nothing above it.
    rig.render();
    rig.writePNG("zoom-notice.png");
    // The notice starts at (25, 90), so its panel starts at about 25 + 59.4 = 84.4 and 90 + 85 =
    // 175. That puts (100, 190) inside, (80, 190) left of it and (100, 170) above it. The far
    // corner is near (1026.6, 550), so (1000, 540) is inside as well.
    EXPECT_EQ(rig.pixel(100, 190), GuiPalette::kDialogPanelColor);
    EXPECT_EQ(rig.pixel(1000, 540), GuiPalette::kDialogPanelColor);
    EXPECT_NE(rig.pixel(80, 190), GuiPalette::kDialogPanelColor);
    EXPECT_NE(rig.pixel(100, 170), GuiPalette::kDialogPanelColor);
    // The notice begins at y = 90: the first sample is above it, the second on its backdrop, and
    // the two must differ.
    const CColor aboveNotice = rig.pixel(100, 85);
    const CColor onBackdrop = rig.pixel(100, 95);
    EXPECT_NE(aboveNotice, onBackdrop);
    // A press on the notice itself only closes it.
    rig.click(notice->getViewSize().getCenter());
    EXPECT_EQ(rig.frame->getModalView(), nullptr);
    EXPECT_EQ(listener.zooms.size(), 3u);
}

TEST_F(ToolBarTest, TheZoomNoticeIsInsetByTheToolBarsZoomFactor)
{
    open(1.0f, 2.0f);
    const CRect zoom = toolBar.getZoomControl()->getViewSize();
    rig.click(CPoint(zoom.right - 5, zoom.top + 5));
    EXPECT_EQ(listener.zooms, std::vector<float>{2.0f});
    auto* notice = dynamic_cast<cTimedResponse*>(rig.frame->getModalView());
    ASSERT_NE(notice, nullptr);
    // The insets of 25 and 90 double to 50 and 180 at factor 2, within a frame of 2222 by 1450.
    expectRect(notice->getViewSize(), CRect(50, 180, 2222 - 50, 1450 - 180));
    // A right press outside leaves it up and reaches nothing.
    rig.click(CPoint(zoom.right - 5, zoom.top + 5), kRButton);
    EXPECT_EQ(rig.frame->getModalView(), notice);
    EXPECT_EQ(listener.zooms.size(), 1u);
}

TEST_F(ToolBarTest, StepsThroughProgramsAndCategories)
{
    open();
    const CRect programs = toolBar.getProgramStepper()->getViewSize();
    // Points near the upper corners pick the halves of the stepper. They stay valid after the
    // category changes, since only the stepper's maximum changes then, not its place.
    const CPoint next(programs.right - 3, programs.top + 3);
    const CPoint previous(programs.left + 3, programs.top + 3);
    const std::vector<std::string> names = programNames(0);
    ASSERT_GE(names.size(), 2u);

    rig.click(next);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 1u);
    EXPECT_EQ(manager.getCurrentProgramName(), names[1]);
    EXPECT_EQ(toolBar.getProgramMenu()->getCurrentIndex(), 1);
    EXPECT_EQ(core.calls, std::vector<std::string>{"programChanged"});
    // At the last entry "next" selects it again.
    rig.click(next);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 1u);
    // Selecting the last program once more still counts as a change for the core, since it loads
    // the stored values again.
    EXPECT_EQ(core.calls.size(), 2u);
    rig.click(previous);
    // The second press is made at index 0 and must stay there.
    rig.click(previous);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 0u);

    // The category pair moves to the next category and its first program.
    const CRect categories = toolBar.getCategoryStepper()->getViewSize();
    rig.click(CPoint(categories.right - 3, categories.top + 3));
    EXPECT_EQ(manager.getCurrentCategoryIndex(), 1u);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 0u);
    EXPECT_EQ(titles(*toolBar.getProgramMenu()), programNames(1));
    EXPECT_EQ(toolBar.getProgramStepper()->getMax(), float(programNames(1).size() - 1));

    // Two "next" presses before the next draw step twice.
    rig.click(next);
    rig.click(next);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 2u);
    EXPECT_TRUE(noParameterEdits());
}

TEST_F(ToolBarTest, ChoosingACategorySelectsItsFirstProgram)
{
    open();
    // Moves off the first program, so that the return to index 0 after the category choice can be
    // seen.
    choose(toolBar.getProgramMenu(), 1);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 1u);
    core.calls.clear();
    choose(toolBar.getCategoryMenu(), 1);
    EXPECT_EQ(manager.getCurrentCategoryIndex(), 1u);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 0u);
    EXPECT_EQ(toolBar.getProgramMenu()->getCurrentIndex(), 0);
    EXPECT_EQ(toolBar.getCategoryStepper()->getValue(), 1.0f);
    EXPECT_EQ(toolBar.getProgramStepper()->getValue(), 0.0f);
    // Exactly one notification: changing the category and selecting its first program must not
    // reach the core as two changes.
    EXPECT_EQ(core.calls, std::vector<std::string>{"programChanged"});
}

TEST_F(ToolBarTest, CompareSwitchesBetweenTheStoredAndTheEditedValues)
{
    open();
    Program& program = manager.getCurrentProgram();
    // The edit is made on the program directly, so the tool bar has to be told through
    // updateModifiedState() before the label's colour is checked.
    program.setCurrentValue(0, 0.9f);
    toolBar.updateModifiedState();
    EXPECT_EQ(toolBar.getCompareLabel()->m_textColour, ToolBar::MODIFIED_COLOUR);

    const CPoint compare = toolBar.getCompareLabel()->getViewSize().getCenter();
    rig.click(compare);
    EXPECT_EQ(toolBar.getCompareStateLabel()->getText(), std::string("original"));
    EXPECT_FALSE(program.isCurrentActive());
    // The program keeps two sets of values. Comparing only switches which one getValue() reads,
    // 0.25 stored or 0.9 edited, so the edit comes back with the second click.
    EXPECT_FLOAT_EQ(program.getValue(0), 0.25f);
    rig.click(compare);
    EXPECT_EQ(toolBar.getCompareStateLabel()->getText(), std::string("current"));
    EXPECT_TRUE(program.isCurrentActive());
    EXPECT_FLOAT_EQ(program.getValue(0), 0.9f);
    EXPECT_EQ(core.calls, (std::vector<std::string>{"refreshParameters", "refreshParameters"}));

    // Selecting a program again reverts the edit and the label's colour.
    choose(toolBar.getProgramMenu(), 0);
    EXPECT_EQ(toolBar.getCompareLabel()->m_textColour, ToolBar::UNMODIFIED_COLOUR);
}

TEST_F(ToolBarTest, TheRandomiserSendsTheSquaredAmountOnEveryMove)
{
    open();
    const CRect pad = toolBar.getRandomiser()->getViewSize();
    // For the pad from 930 to 987 this gives 57 / 2 - 1 + 930 = 957.5.
    const double centre = pad.getWidth() * 0.5 - 1 + pad.left;
    rig.press(CPoint(centre, pad.top + 10));
    rig.move(CPoint(pad.right - 1, pad.top + 10), kLButton);
    rig.release(CPoint(pad.right - 1, pad.top + 10));
    // Amount 0.48 at the centre: 230; the full amount: 1000.
    const std::vector<std::pair<int32_t, int32_t>> expected{{RANDOMISE_COMMAND, 230}, {RANDOMISE_COMMAND, 1000}};
    EXPECT_EQ(core.commands, expected);
    EXPECT_EQ(core.calls,
        (std::vector<std::string>{"processCommand", "programChanged", "processCommand", "programChanged"}));
    EXPECT_EQ(rig.recorder.count(ControlEvent::BEGIN_EDIT), 0);
}

TEST_F(ToolBarTest, TheThemeMenuReportsTheChosenTheme)
{
    open();
    listener.themes.clear();
    // Entry 3 requires at least four themes in the menu.
    choose(toolBar.getAppearanceMenu(), 3);
    EXPECT_EQ(listener.themes, std::vector<int>{3});
    EXPECT_TRUE(noParameterEdits());
}

TEST_F(ToolBarTest, TheLargeFontFollowsTheZoom)
{
    open();
    // The scale is changed on the shared fonts first, as onZoomChanged() takes the new size from
    // them: 16 * 1.22 = 19.52 for both menus.
    rig.fonts.setScale(1.22f);
    toolBar.onZoomChanged();
    EXPECT_FLOAT_EQ(float(toolBar.getCategoryMenu()->getFont()->getSize()), 16.0f * 1.22f);
    EXPECT_FLOAT_EQ(float(toolBar.getProgramMenu()->getFont()->getSize()), 16.0f * 1.22f);
}

namespace {

// The tool bar's dialogues, notices and log viewer: each becomes the frame's
// one modal view, and closing the editor under any of them releases every
// view exactly once. New user presets go to the rig's settings home.
class ToolBarDialogTest : public ToolBarTest {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the preset files are only written if it is
        // called here.
        ToolBarTest::SetUp();
        // Forget folders another test cached: the user presets folder is the rig's.
        Platform::overrideDataFolder("");
    }
    void TearDown() override { Platform::overrideDataFolder(""); }

    // The editor's window opened again on the presets already loaded.
    void reopen()
    {
        rig.makeFrame(1111, 725);
        toolBar.build(rig.frame, 1.0f, &rig.fonts, config);
        toolBar.initialiseState(1.0f);
        rig.recorder.clear();
    }
    template <typename View>
    View* modal() const
    {
        return rig.frame ? dynamic_cast<View*>(rig.frame->getModalView()) : nullptr;
    }
    void clickSave() { rig.click(toolBar.getSaveButton()->getViewSize().getCenter()); }
    // Button 0 saves under the name in the dialogue, button 1 overwrites the preset. The dialogue
    // must be open, as its buttons are found through the tool bar.
    void pressAction(int index) { rig.click(toolBar.getSaveDialog()->getActionButton(index)->getViewSize().getCenter()); }
    // A user preset with a file of its own, selected through the menus.
    void selectUserPreset(const std::string& name)
    {
        const std::vector<std::string> categories = manager.getCategoryNames();
        size_t user = 0;
        while (user < categories.size() && categories[user] != PresetManager::USER_CATEGORY)
            ++user;
        ASSERT_LT(user, categories.size());
        // The category comes first, since the program menu lists only the programs of the current
        // category.
        choose(toolBar.getCategoryMenu(), int32_t(user));
        const std::vector<std::string> programs = programNames(user);
        size_t index = 0;
        while (index < programs.size() && programs[index] != name)
            ++index;
        ASSERT_LT(index, programs.size());
        choose(toolBar.getProgramMenu(), int32_t(index));
        ASSERT_EQ(manager.getCurrentProgramName(), name);
        // Overwriting writes to the program's own file, so a preset without one would not do for
        // these tests.
        ASSERT_FALSE(manager.getCurrentProgram().hasNoFilePath());
    }
    // Closes the editor under its modal view, holding a reference of the
    // test's own: afterwards that is the only one left, so the frame and the
    // save button released theirs once each, and dropping it ends the view.
    void closeEditorUnder(VSTGUI::CView* view)
    {
        ASSERT_NE(view, nullptr);
        // Without this reference the view would be destroyed together with the frame, and the
        // checks below would read freed memory. It is dropped when the function returns, so the
        // caller must not use its pointer afterwards.
        SharedPointer<CView> held(view);
        const int32_t before = view->getNbReference();
        // The rig's pointer is emptied before the reference is given up, so nothing can use or
        // release the closed frame a second time.
        std::exchange(rig.frame, nullptr)->forget();
        EXPECT_EQ(view->getNbReference(), 1) << "held " << before << " times while shown";
        EXPECT_EQ(view->getFrame(), nullptr);
    }
    // Skips names starting with a dot, which includes the folder's own "." and ".." entries. A
    // folder that cannot be opened yields an empty list, and the names come in no particular
    // order.
    static std::vector<std::string> filesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.')
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        return names;
    }
    static std::string readAll(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(ToolBarDialogTest, SaveUnderANewNameMakesAUserPresetTheMenusShow)
{
    open();
    // The reference is used again after the save to check the factory preset, so the test depends
    // on the manager not moving its programs when one is added.
    Program& edited = manager.getCurrentProgram();
    ASSERT_TRUE(edited.isFactory());
    edited.setCurrentValue(0, 0.9f);
    toolBar.updateModifiedState();

    clickSave();
    SaveDialog* dialog = toolBar.getSaveDialog();
    ASSERT_EQ(rig.frame->getModalView(), dialog);
    EXPECT_EQ(dialog->getTitleLabel()->getText(), std::string("Save edited factory preset as user preset named:"));
    EXPECT_EQ(dialog->getName(), edited.getName() + " user edit");
    EXPECT_FALSE(dialog->getActionButton(1)->isVisible()) << "a factory preset is never overwritten";

    dialog->setName("Deeper");
    // Leaves only the calls caused by the save, which must amount to a single programChanged for
    // the new current program.
    core.calls.clear();
    pressAction(0);
    EXPECT_EQ(toolBar.getSaveButton()->getValue(), 0.0f);
    cTimedResponse* notice = modal<cTimedResponse>();
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->getText(), "New preset was saved with the name \"Deeper\"");

    // The copy is current, in the user category, with the edited value stored.
    const Program& copy = manager.getCurrentProgram();
    EXPECT_EQ(copy.getName(), "Deeper");
    EXPECT_FALSE(copy.isFactory());
    EXPECT_FALSE(copy.isModified());
    EXPECT_FLOAT_EQ(copy.getValue(0, VALUE_INITIAL), 0.9f);
    EXPECT_EQ(toolBar.getCategoryMenu()->getCurrent()->getTitle(), PresetManager::USER_CATEGORY);
    EXPECT_EQ(toolBar.getProgramMenu()->getCurrent()->getTitle(), "Deeper");
    EXPECT_EQ(toolBar.getProgramStepper()->getValue(), float(toolBar.getProgramMenu()->getCurrentIndex()));
    EXPECT_EQ(core.calls, std::vector<std::string>{"programChanged"});
    // Its file is in the user presets folder; the factory preset is as stored.
    const std::string userFolder = Platform::getPresetsFolder(true);
    ASSERT_EQ(filesIn(userFolder).size(), 1u) << userFolder;
    // The folder path is joined to the file name directly, so it has to end in a separator.
    EXPECT_EQ(copy.getFilePath(), userFolder + filesIn(userFolder)[0]);
    EXPECT_NE(readAll(copy.getFilePath()).find("Deeper"), std::string::npos);
    // The edit moved to the copy: the factory program is back at its stored 0.25 and no longer
    // counts as modified.
    EXPECT_FALSE(edited.isModified());
    EXPECT_FLOAT_EQ(edited.getValue(0), 0.25f);
    EXPECT_TRUE(noParameterEdits());

    closeEditorUnder(notice);
}

TEST_F(ToolBarDialogTest, OverwriteWhileCompareShowsTheOriginalSendsTheStoredValues)
{
    presetFile("User/Mine.yaml", "Mine");
    open();
    selectUserPreset("Mine");
    Program& program = manager.getCurrentProgram();
    program.setCurrentValue(0, 0.9f);
    toolBar.updateModifiedState();
    // Switches to the stored values before saving, so what is heard (0.25) and what should be
    // saved (0.9) differ. Saving the visible values would be caught below.
    rig.click(toolBar.getCompareLabel()->getViewSize().getCenter());
    ASSERT_FALSE(program.isCurrentActive());
    ASSERT_FLOAT_EQ(program.getValue(0), 0.25f);

    clickSave();
    SaveDialog* dialog = toolBar.getSaveDialog();
    ASSERT_EQ(rig.frame->getModalView(), dialog);
    EXPECT_EQ(dialog->getTitleLabel()->getText(), std::string("Save edited user preset as preset named:"));
    EXPECT_EQ(dialog->getName(), "Mine");
    ASSERT_TRUE(dialog->getActionButton(1)->isVisible());
    // The compare click has already sent a refreshParameters, which would otherwise be counted
    // with the one from the overwrite.
    core.calls.clear();
    pressAction(1);

    cTimedResponse* notice = modal<cTimedResponse>();
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->getText(), "Preset \"Mine\" has been overwritten");
    // The edited value is stored, active, and sent to the engine and the panel.
    EXPECT_TRUE(program.isCurrentActive());
    EXPECT_FALSE(program.isModified());
    EXPECT_FLOAT_EQ(program.getValue(0), 0.9f);
    EXPECT_FLOAT_EQ(program.getValue(0, VALUE_INITIAL), 0.9f);
    // The same program stays selected and only its active values change, so a refresh is sent and
    // no programChanged.
    EXPECT_EQ(core.calls, std::vector<std::string>{"refreshParameters"});
    EXPECT_EQ(toolBar.getCompareStateLabel()->getText(), std::string("current"));
    EXPECT_EQ(toolBar.getCompareLabel()->m_textColour, ToolBar::UNMODIFIED_COLOUR);
    EXPECT_NE(readAll(program.getFilePath()).find("0.9"), std::string::npos);
    EXPECT_TRUE(noParameterEdits());

    closeEditorUnder(notice);
}

TEST_F(ToolBarDialogTest, ACancelledSaveDialogueChangesNothing)
{
    open();
    clickSave();
    ASSERT_EQ(rig.frame->getModalView(), toolBar.getSaveDialog());
    core.calls.clear();
    rig.click(toolBar.getSaveDialog()->getCancelButton()->getViewSize().getCenter());
    EXPECT_EQ(rig.frame->getModalView(), nullptr);
    // The button has to return to 0 after cancelling too, so that the next click counts as a new
    // press.
    EXPECT_EQ(toolBar.getSaveButton()->getValue(), 0.0f);
    EXPECT_TRUE(core.calls.empty());
    EXPECT_TRUE(filesIn(Platform::getPresetsFolder(true)).empty());
    // It opens again.
    clickSave();
    EXPECT_EQ(rig.frame->getModalView(), toolBar.getSaveDialog());
}

TEST_F(ToolBarDialogTest, TheCreditsAndTheLogAreShownFromTheMainMenu)
{
    // A broken preset file puts the diagnostic log into the menu.
    presets.write("Presets/Factory/Pads/Broken.yaml", "Preset: [unclosed\n");
    messages.append("a line of the log");
    open();
    // Entry 5 exists only because of the broken file; the check stops the test before it would
    // choose an entry that is not there.
    ASSERT_EQ(toolBar.getMainMenu()->getEntry(5)->getTag(), ToolBar::MENU_DIAGNOSTIC_LOG);

    choose(toolBar.getMainMenu(), 1);
    cCustomDialogue* credits = modal<cCustomDialogue>();
    ASSERT_NE(credits, nullptr);
    EXPECT_STREQ(credits->getTitle(), "Credits");
    ASSERT_EQ(credits->getLineCount(), 2);
    EXPECT_STREQ(credits->getLine(1), "Version 1.0.2");
    EXPECT_EQ(credits->getHelpPath(), Platform::getDataFilePath("Docs+PNGs/quorin.html"));
    EXPECT_EQ(credits->getViewSize(), rig.frame->getViewSize());
    // This point also lies over the main menu, whose chooser is still set to open the credits.
    // That no modal view is left shows that the press closed the credits and went no further.
    rig.click(CPoint(20, 20));
    EXPECT_EQ(rig.frame->getModalView(), nullptr);

    choose(toolBar.getMainMenu(), 5);
    StringsViewer* viewer = modal<StringsViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getMessages().copyLines(), messages.copyLines());
    EXPECT_EQ(viewer->getViewSize(), rig.frame->getViewSize());

    // Without an about text the credits still open, with no lines and no link.
    config.aboutText = nullptr;
    reopen();
    choose(toolBar.getMainMenu(), 1);
    credits = modal<cCustomDialogue>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->getLineCount(), 0);
    EXPECT_TRUE(credits->getHelpPath().empty());
}

TEST_F(ToolBarDialogTest, ClosingTheEditorUnderEachModalViewReleasesEachViewOnce)
{
    // The user preset is needed for the case that saves under an unchanged name, the broken file
    // for the log entry in the main menu.
    presetFile("User/Mine.yaml", "Mine");
    presets.write("Presets/Factory/Pads/Broken.yaml", "Preset: [unclosed\n");
    // The function brings up one kind of modal view and returns it, or null if another view or
    // none appeared, which closeEditorUnder() then reports.
    struct Case {
        const char* name;
        std::function<CView*()> show;
    };
    const Case cases[] = {
        {"save dialogue",
            [this] {
                clickSave();
                return modal<SaveDialog>();
            }},
        {"message over the save dialogue",
            [this]() -> CView* {
                selectUserPreset("Mine");
                clickSave();
                pressAction(0); // the name is unchanged: a question
                SaveDialog* dialog = modal<SaveDialog>();
                // The question is not the frame's modal view but the topmost child of the save
                // dialogue, so the last view of the dialogue is examined and the dialogue itself
                // is returned.
                const bool asked = dialog && dialog->getNbViews() > 0
                    && dynamic_cast<cMessageDialogue*>(dialog->getView(dialog->getNbViews() - 1));
                EXPECT_TRUE(asked);
                return dialog;
            }},
        {"credits",
            [this] {
                choose(toolBar.getMainMenu(), 1);
                return modal<cCustomDialogue>();
            }},
        {"log viewer",
            [this] {
                choose(toolBar.getMainMenu(), 5);
                return modal<StringsViewer>();
            }},
        {"saved notice",
            [this] {
                clickSave();
                // A new name avoids the question, so the save goes straight through to its notice.
                toolBar.getSaveDialog()->setName("Elsewhere");
                pressAction(0);
                return modal<cTimedResponse>();
            }},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case closes the editor, so the next needs a fresh frame. The presets are not loaded
        // again, and the program selected by an earlier case is still current.
        reopen();
        closeEditorUnder(c.show());
    }
}

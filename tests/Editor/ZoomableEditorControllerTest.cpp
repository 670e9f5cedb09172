// The editor controller on a fake core: window size from construction on,
// opening in a parent window of the test's own, values from other threads,
// zoom with the host agreeing and refusing, edit gestures, closing.

#include "Editor/EditorFontSet.h"
#include "Editor/ModalViews.h"
#include "Editor/ToolBar.h"
#include "Sdk/vstgui/COptionMenu.h"
#include "Editor/ZoomTable.h"

#include "tests/Editor/EditorTestRig.h"

#include <thread>

using namespace VSTGUI;
using namespace EditorTest;

namespace {

// Joins the parent window of the base fixture with the rig that makes the controllers. Tests that
// open an editor use this fixture; those that only ask for sizes or call a closed controller do
// without it and need no window.
class EditorController : public ParentWindowTest {
protected:
    void SetUp() override
    {
        ParentWindowTest::SetUp();
        if (IsSkipped())
            return;
    }
    void TearDown() override
    {
        // An editor that a test left open has to go while the base fixture is still set up, so the
        // controller is deleted before the base TearDown. The pointer is cleared because the rig
        // itself outlives this call.
        delete rig.controller;
        rig.controller = nullptr;
        ParentWindowTest::TearDown();
    }

    EditorRig rig;
};

// The step is a float because the setting may hold fractions and values outside the table. Width
// and height are 1111 by 725 times the factor, cut to whole pixels rather than rounded: at step 3,
// 725 * 1.40f falls just short of 1015, so the height is 1014.
struct StepCase {
    float step;
    int32_t width, height;
};

} // namespace

TEST(ZoomTable, FactorsOfTheSixStepsAndEverythingElseIsOne)
{
    // The expected factors are float literals widened to double, so they compare exactly; a plain
    // double 1.40 would differ. The fraction of a step is cut towards zero: 2.7 counts as step 2
    // and -0.5 as step 0, while -1 and 6 lie outside the table and give 1.
    const std::pair<float, double> cases[] = { { 0.0f, double(0.89f) }, { 1.0f, 1.0 }, { 2.0f, double(1.22f) },
        { 3.0f, double(1.40f) }, { 4.0f, double(1.70f) }, { 5.0f, double(1.98f) }, { 2.7f, double(1.22f) },
        { 5.9f, double(1.98f) }, { 6.0f, 1.0 }, { 7.0f, 1.0 }, { -1.0f, 1.0 }, { -0.5f, double(0.89f) } };
    for (const auto& [step, factor] : cases) {
        SCOPED_TRACE(step);
        EXPECT_EQ(zoomFactorForStep(step), factor);
    }
}

TEST(EditorControllerSize, TheHostGetsTheZoomedSizeBeforeAnyOpen)
{
    const StepCase cases[] = { { 0, 988, 645 }, { 1, 1111, 725 }, { 2, 1355, 884 }, { 3, 1555, 1014 },
        { 4, 1888, 1232 }, { 5, 2199, 1435 }, { 2.7f, 1355, 884 }, { 7, 1111, 725 }, { -1, 1111, 725 } };
    EditorRig rig;
    // Made before any step is stored, so it shows the size for a missing setting. The controllers
    // in the loop are made after setSkin, because the size must be right from construction,
    // without an open.
    ZoomableEditorController& missing = rig.make();
    EXPECT_EQ(missing.getWidth(), 1355) << "a missing setting is step 2";
    EXPECT_EQ(missing.getHeight(), 884);
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        rig.themes.settings.setSkin(c.step);
        ZoomableEditorController& controller = rig.make();
        EXPECT_EQ(controller.getWidth(), c.width);
        EXPECT_EQ(controller.getHeight(), c.height);
    }
}

TEST(EditorControllerSize, CallsWhileClosedChangeNothing)
{
    EditorRig rig;
    ZoomableEditorController& controller = rig.make();
    // With no window, none of these calls may create a content view or leave a trace in the log.
    // That includes a close without an earlier open.
    controller.setParameter(3, 0.5f);
    controller.programChanged(0, 0);
    controller.idle();
    controller.close();
    EXPECT_EQ(rig.configuration.creations, 0);
    EXPECT_TRUE(rig.log.values.empty());
    EXPECT_EQ(rig.log.idles, 0);
}

TEST_F(EditorController, OpensAtEachStepAsAChildOfTheHostWindowWithTheProgramsValues)
{
    const StepCase cases[] = { { 0, 988, 645 }, { 1, 1111, 725 }, { 2, 1355, 884 }, { 3, 1555, 1014 },
        { 4, 1888, 1232 }, { 5, 2199, 1435 } };
    Program& program = rig.presetManager.getCurrentProgram();
    // Set in the program before a controller exists, so 0.75 can reach the view only through the
    // program's values sent at opening.
    program.setCurrentValue(5, 0.75f);
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        rig.themes.settings.setSkin(c.step);
        // The counts below are per opening, so each step starts with an empty log.
        rig.log = ContentViewLog {};
        ZoomableEditorController& controller = rig.make();
        ASSERT_TRUE(controller.open(asParent(parent)));
        const Window child = x->childOf(parent);
        ASSERT_NE(child, 0u);
        EXPECT_EQ(reinterpret_cast<Window>(controller.getFrame()->getSystemWindow()), child);
        // The X window has whole pixels, while the frame keeps the unrounded product: at step 3
        // the window is 1555 wide and the frame about 1555.4.
        EXPECT_EQ(x->sizeOf(child), std::make_pair(unsigned(c.width), unsigned(c.height)));
        const double factor = zoomFactorForStep(c.step);
        EXPECT_EQ(controller.getFrame()->getViewSize(), CRect(0, 0, factor * 1111.0, factor * 725.0));
        EXPECT_EQ(rig.log.opens, 1);
        EXPECT_EQ(rig.log.frame, controller.getFrame());
        // The frame must have its zoomed size by the time the content view is opened, not get it
        // afterwards.
        EXPECT_EQ(rig.log.openWidth, zoomFactorForStep(c.step) * 1111.0);
        // Every value of the program's set, the edited one included.
        ASSERT_EQ(rig.log.values.size(), SMALL_TABLE_SIZE);
        EXPECT_EQ(rig.log.values[5], std::make_pair(int32_t(5), 0.75f));
        controller.idle();
        EXPECT_EQ(rig.log.idles, 1);
        controller.close();
        EXPECT_EQ(rig.log.closes, 1);
        EXPECT_EQ(rig.log.destroyed, 1);
        EXPECT_EQ(controller.getFrame(), nullptr);
        EXPECT_EQ(x->childOf(parent), 0u) << "the editor's window goes with the frame";
    }
}

TEST_F(EditorController, ASecondOpenOrABadParentFailsAndLeavesNothingBehind)
{
    ZoomableEditorController& controller = rig.make();
    // An X window id is a plain number carried in a pointer, so a made-up one can stand for a bad
    // parent. The view created for this attempt must be destroyed although it was not opened: one
    // destruction, zero opens.
    EXPECT_FALSE(controller.open(reinterpret_cast<void*>(0x7fffff0)));
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(rig.log.opens, 0) << "no content view is opened without a window";
    EXPECT_EQ(rig.log.destroyed, 1);
    EXPECT_EQ(rig.configuration.view(), nullptr);
    EXPECT_FALSE(controller.open(nullptr));

    ASSERT_TRUE(controller.open(asParent(parent)));
    CFrame* frame = controller.getFrame();
    EXPECT_FALSE(controller.open(asParent(parent)));
    EXPECT_EQ(controller.getFrame(), frame) << "the open window stays as it was";
    EXPECT_EQ(rig.log.opens, 1);
    // One creation each for the bad parent, the null parent and the open that succeeded. The open
    // refused because a window is already there must add none.
    EXPECT_EQ(rig.configuration.creations, 3);
    // The refused open must not disturb the running editor: a new value still gets to its view at
    // the next idle.
    controller.setParameter(1, 0.25f);
    controller.idle();
    EXPECT_EQ(rig.log.values.back(), std::make_pair(int32_t(1), 0.25f));
    controller.close();
    controller.close();
    EXPECT_EQ(rig.log.closes, 1);
}

TEST_F(EditorController, ValuesFromAnotherThreadReachTheViewOnlyAtIdle)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    // Opening has already sent the program's values; without clearing them the log would not show
    // what the thread alone causes.
    rig.log.values.clear();
    std::thread audio([&] {
        // The last write to parameter 0 is i = 999, giving 0.999, and to parameter 1 it is i =
        // 997, giving 0.997. Parameter 2 last gets 0.998 here, which the 0.5 after the loop
        // replaces.
        for (int i = 0; i < 1000; ++i)
            controller.setParameter(size_t(i % 3), float(i) / 1000.0f);
        controller.setParameter(2, 0.5f);
        controller.setParameter(SMALL_TABLE_SIZE, 0.5f); // beyond the table: dropped
        controller.programChanged(0, 0);
    });
    // After the join all values are waiting and no other thread runs, so the log can be read here
    // without a lock.
    audio.join();
    EXPECT_TRUE(rig.log.values.empty()) << "nothing reaches the view on the calling thread";
    controller.idle();
    ASSERT_EQ(rig.log.values.size(), 3u) << "only the last value of each parameter";
    // The values come in parameter order, not in the order of their last writes, which was 1, 0,
    // 2.
    EXPECT_EQ(rig.log.values[0], std::make_pair(int32_t(0), 0.999f));
    EXPECT_EQ(rig.log.values[1], std::make_pair(int32_t(1), 0.997f));
    EXPECT_EQ(rig.log.values[2], std::make_pair(int32_t(2), 0.5f));
    // A value is handed over once; with nothing new, a second idle adds nothing.
    controller.idle();
    EXPECT_EQ(rig.log.values.size(), 3u);
    controller.close();

    // What arrives while closed is not handed to the next window either.
    controller.setParameter(4, 0.125f);
    ASSERT_TRUE(controller.open(asParent(parent)));
    // Opening sends the program's values again, so the log is cleared once more. If it stays empty
    // after idle, the change to parameter 4 made while closed was dropped.
    rig.log.values.clear();
    controller.idle();
    EXPECT_TRUE(rig.log.values.empty());
}

TEST_F(EditorController, ZoomAsksTheHostOnceAndScalesTheFrameAndItsViews)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    // The frame's first child, at 100, 50, 200, 80 when opened at step 2, the step of a missing
    // setting. Its rectangle shows which ratio was applied.
    CView* view = controller.getFrame()->getView(0);
    controller.getToolBarListener().zoomChanged(3.0f);
    EXPECT_EQ(rig.themes.settings.getSkin(), 3.0f);
    ASSERT_EQ(rig.core.sizeRequests.size(), 1u);
    EXPECT_EQ(rig.core.sizeRequests[0], std::make_pair(1555, 1014));
    EXPECT_EQ(controller.getWidth(), 1555);
    EXPECT_EQ(controller.getHeight(), 1014);
    EXPECT_EQ(controller.getFrame()->getViewSize().getWidth(), 1.40f * 1111.0);
    EXPECT_EQ(x->sizeOf(x->childOf(parent)), std::make_pair(1555u, 1014u));
    // The ratio passes through float before it scales the views, so the expected value takes the
    // same rounding; otherwise the exact comparison below would fail. It is about 1.1475, which
    // moves the left edge from 100 to about 114.75.
    const double ratio = double(float(double(1.40f) / double(1.22f)));
    EXPECT_EQ(view->getViewSize(), CRect(100 * ratio, 50 * ratio, 200 * ratio, 80 * ratio));
    // The area that takes the mouse has to grow with the view, or clicks would miss parts of the
    // enlarged control.
    EXPECT_EQ(view->getMouseableArea(), view->getViewSize());
    EXPECT_EQ(controller.getFontSet()->getScale(), 1.40f);
    ASSERT_EQ(rig.log.zooms.size(), 1u);
    EXPECT_EQ(rig.log.zooms[0], CRect(0, 0, 1.40f * 1111.0, 1.40f * 725.0));

    // The step already shown: the host is not asked, the view hears the same size.
    controller.getToolBarListener().zoomChanged(3.0f);
    EXPECT_EQ(rig.core.sizeRequests.size(), 1u);
    EXPECT_EQ(rig.log.zooms.back(), rig.log.zooms[0]);

    // From step 0 to step 5 every child grows by 2.2247190 about the origin.
    controller.getToolBarListener().zoomChanged(0.0f);
    // Two zooms have already scaled the rectangle, so the next expectation starts from the
    // measured one instead of from 100, 50, 200, 80.
    const CRect atStep0 = view->getViewSize();
    controller.getToolBarListener().zoomChanged(5.0f);
    const double wide = double(float(double(1.98f) / double(0.89f)));
    EXPECT_FLOAT_EQ(float(wide), 2.2247190f);
    EXPECT_EQ(view->getViewSize(), CRect(atStep0.left * wide, atStep0.top * wide, atStep0.right * wide,
                                       atStep0.bottom * wide));
}

TEST_F(EditorController, ARefusedSizeLeavesTheReportedSizeAndFontsAtWhatTheFrameShows)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    CView* view = controller.getFrame()->getView(0);
    // From here the host turns down each size it is asked for. The stored step still changes, but
    // everything visible must stay at step 2.
    rig.core.acceptSize = false;
    controller.getToolBarListener().zoomChanged(4.0f);
    EXPECT_EQ(rig.core.sizeRequests.size(), 1u);
    EXPECT_EQ(rig.themes.settings.getSkin(), 4.0f) << "the next opening takes the new step";
    EXPECT_EQ(controller.getWidth(), 1355);
    EXPECT_EQ(controller.getHeight(), 884);
    EXPECT_EQ(controller.getFontSet()->getScale(), 1.22f);
    EXPECT_EQ(view->getViewSize(), CRect(100, 50, 200, 80));
    // The view hears of the zoom even when it is refused, with the size the frame still has.
    ASSERT_EQ(rig.log.zooms.size(), 1u);
    EXPECT_EQ(rig.log.zooms[0], controller.getFrame()->getViewSize());
    EXPECT_EQ(x->sizeOf(x->childOf(parent)), std::make_pair(1355u, 884u));

    // Accepted later, the ratio starts from the size still shown.
    rig.core.acceptSize = true;
    controller.getToolBarListener().zoomChanged(1.0f);
    // The ratio is 1 / 1.22, about 0.82. Had the refused factor 1.70 been remembered as shown, the
    // views would shrink to about 0.59 and no longer fit the frame.
    const double ratio = double(float(1.0 / double(1.22f)));
    EXPECT_EQ(view->getViewSize(), CRect(100 * ratio, 50 * ratio, 200 * ratio, 80 * ratio));
    controller.close();
    ASSERT_TRUE(controller.open(asParent(parent)));
    EXPECT_EQ(controller.getWidth(), 1111);
}

TEST_F(EditorController, TheRatioComesFromThisWindowNotFromTheSharedSetting)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    CView* view = controller.getFrame()->getView(0);
    // Another instance of the same user zoomed its own window meanwhile.
    rig.themes.settings.setSkin(5.0f);
    // The window still shows step 2, so the views must grow by 1.40 / 1.22. Taking the old factor
    // from the shared setting would give 1.40 / 1.98 and shrink them instead.
    controller.getToolBarListener().zoomChanged(3.0f);
    const double ratio = double(float(double(1.40f) / double(1.22f)));
    EXPECT_EQ(view->getViewSize(), CRect(100 * ratio, 50 * ratio, 200 * ratio, 80 * ratio));
    EXPECT_EQ(controller.getShownZoomFactor(), double(1.40f));
}

TEST_F(EditorController, EveryBeginEditGetsOneEndEditAndOnlyForParameterTags)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    CFrame* frame = controller.getFrame();
    // A control without a parameter carries the tag -1; neither its begin nor its end may reach
    // the host.
    frame->beginEdit(-1);
    frame->endEdit(-1);
    frame->endEdit(7); // never begun
    frame->beginEdit(3);
    frame->endEdit(3);
    frame->beginEdit(4);
    frame->beginEdit(8);
    EXPECT_EQ(controller.getVstguiEditor()->getOpenEditCount(), 2u);
    // Closed in the middle of two gestures: both end at the host.
    controller.close();
    // The gestures left open are ended newest first, 8 before 4. The calls for tag -1 and the end
    // for 7, which had no begin, are absent.
    EXPECT_EQ(rig.core.edits, (std::vector<std::string> { "begin 3", "end 3", "begin 4", "begin 8", "end 8", "end 4" }));
    EXPECT_EQ(controller.getVstguiEditor()->getOpenEditCount(), 0u);
    EXPECT_EQ(controller.getVstguiEditor()->getKnobMode(), 2);
}

namespace {

// Counts its own destruction in an int owned by the test, which must therefore outlive the view.
struct CountedView : CView {
    explicit CountedView(int& deletions) : CView(CRect(10, 10, 50, 50)), m_deletions(deletions) {}
    ~CountedView() override { ++m_deletions; }
    int& m_deletions;
};

} // namespace

TEST_F(EditorController, ClosingUnderAModalViewReleasesItOnce)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    int deletions = 0;
    // Whoever shows a modal view hands its reference to the frame.
    ASSERT_TRUE(ModalViews::show(controller.getFrame(), new CountedView(deletions)));
    controller.idle();
    controller.close();
    // Zero would mean that the reference handed over was leaked, two that it was released twice.
    EXPECT_EQ(deletions, 1);
}

TEST_F(EditorController, AThemeChosenInTheMenuIsStoredAndTheViewRepaints)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    ASSERT_EQ(rig.themes.manager.getNumAppearances(), 2u);
    EXPECT_EQ(rig.log.appearanceChanges, 1) << "the tool bar reports the theme in use at opening";
    controller.getToolBarListener().appearanceChosen(1);
    EXPECT_EQ(rig.themes.settings.getAppearanceName(), rig.themes.manager.getAppearanceName(1));
    // One change from opening and one from the choice in the menu.
    EXPECT_EQ(rig.log.appearanceChanges, 2);
    // Reading the themes again must keep the chosen one selected instead of falling back to the
    // first.
    controller.getToolBarListener().reloadAppearances();
    EXPECT_EQ(rig.themes.manager.getSelectedIndex(), 1u);
}

TEST_F(EditorController, OpeningKeepsAStoredThemeThatIsMissingForNow)
{
    // Neither the name nor the file matches a theme at hand. Opening, idling and closing must not
    // write the theme actually shown over these two settings, or the user's choice would be lost.
    rig.themes.settings.setAppearanceName("Gone for now");
    rig.themes.settings.setAppearanceFileName("/nowhere/Gone.yaml");
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    controller.idle();
    controller.close();
    EXPECT_EQ(rig.themes.settings.getAppearanceName(), "Gone for now");
    EXPECT_EQ(rig.themes.settings.getAppearanceFileName(), "/nowhere/Gone.yaml");
}

TEST_F(EditorController, AProgramChangeFromAnotherThreadMovesTheMenusAtIdle)
{
    ZoomableEditorController& controller = rig.make();
    ASSERT_TRUE(controller.open(asParent(parent)));
    ASSERT_EQ(rig.presetManager.getCategoryNames().size(), 2u);
    ToolBar& toolBar = controller.getToolBar();
    EXPECT_EQ(toolBar.getCategoryMenu()->getNbEntries(), 2);
    EXPECT_EQ(toolBar.getProgramMenu()->getNbEntries(), 2);
    // The preset manager already has the new program here; the call from the thread only announces
    // it, and the menus follow at idle.
    rig.presetManager.selectProgram(1, 2);
    std::thread host([&] { controller.programChanged(1, 2); });
    host.join();
    EXPECT_EQ(toolBar.getCategoryMenu()->getValue(), 0.0f) << "menus are filled only at idle";
    controller.idle();
    EXPECT_EQ(toolBar.getCategoryMenu()->getValue(), 1.0f);
    // The second category has three programs where the first had two, so the program menu must be
    // filled again, not just moved to another entry.
    EXPECT_EQ(toolBar.getProgramMenu()->getNbEntries(), 3);
    EXPECT_EQ(toolBar.getProgramMenu()->getValue(), 2.0f);
}

/*
 * Feeds mouse, wheel, key and idle calls into a CFrame as a platform window would, then checks
 * which views hear of them and what the back buffer shows. The recording views write "name:event"
 * into one shared log, and events() joins it, so an expected string fixes both the receivers and
 * their order. No test waits for real time: presses carry their own time stamps and timers read
 * clockMs. Views given to the frame with addView are not released by the tests, while modal views
 * are counted by hand.
 */
#include "Sdk/vstgui/CFrame.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using GuiTest::pixelAt;
using GuiTest::RecordingView;

namespace {

class FrameEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 200, 100), &editor);
        // Reads the member at each call, so a test moves time on by assigning clockMs.
        frame->setTimeSource([this] { return clockMs; });
    }
    // The frame is reference counted and is released, not deleted. This runs before the members
    // are destroyed, so the log and the editor are still there while the frame goes.
    void TearDown() override { frame->forget(); }
    // The view belongs to the frame afterwards and the returned pointer is only for looking at it.
    // A view added later lies above the earlier ones and is asked first.
    RecordingView* add(const CRect& rect, const std::string& name, CMouseEventResult result = kMouseEventHandled)
    {
        auto* view = new RecordingView(rect, name, log);
        view->downResult = result;
        frame->addView(view);
        return view;
    }
    // Tests that press more than once pass times far apart, or the second press could count as a
    // double click.
    void press(const CPoint& p, int32_t buttons = kLButton, uint64_t time = 1000)
    {
        frame->platformOnMouseDown(p, CButtonState(buttons), time);
    }
    void release(const CPoint& p, int32_t buttons = kLButton) { frame->platformOnMouseUp(p, CButtonState(buttons)); }
    void move(const CPoint& p, int32_t buttons = 0) { frame->platformOnMouseMoved(p, CButtonState(buttons)); }
    // An empty log gives an empty string, and two entries become "left:down left:up".
    std::string events() const
    {
        std::string all;
        for (const std::string& e : log)
            all += (all.empty() ? "" : " ") + e;
        return all;
    }

    struct Editor : VSTGUIEditorInterface {
        void beginEdit(int32_t tag) override { edits.push_back("begin " + std::to_string(tag)); }
        void endEdit(int32_t tag) override { edits.push_back("end " + std::to_string(tag)); }
        bool beforeSizeChange(const CRect&, const CRect&) override { return allowResize; }
        std::vector<std::string> edits;
        // The answer to the frame's question before a resize; a test sets it to false to refuse.
        bool allowResize = true;
    } editor;
    CFrame* frame = nullptr;
    std::vector<std::string> log;
    uint64_t clockMs = 0;
};

TEST_F(FrameEvents, AClickFallsThroughViewsThatDoNotHandleIt)
{
    add(CRect(0, 0, 100, 100), "bottom");
    add(CRect(50, 0, 150, 100), "top", kMouseEventNotHandled);
    // x 60 lies in both views. The upper one is asked first and declines, so the press goes on to
    // the lower one.
    press(CPoint(60, 10));
    EXPECT_EQ(events(), "top:down bottom:down");
    log.clear();
    // x 120 lies only in the upper view, so nobody else is asked although it declines again.
    press(CPoint(120, 10), kLButton, 5000);
    EXPECT_EQ(events(), "top:down");
}

TEST_F(FrameEvents, TheViewThatTakesAMouseDownGetsEveryMoveAndTheMouseUp)
{
    RecordingView* left = add(CRect(0, 0, 100, 100), "left");
    add(CRect(100, 0, 200, 100), "right");
    press(CPoint(10, 10));
    log.clear();
    move(CPoint(150, 50), kLButton);
    move(CPoint(190, 90), kLButton);
    release(CPoint(190, 90));
    // Both moves are over the right view but go to the left one, which holds the mouse. The right
    // view is entered only after the release, without a further move.
    EXPECT_EQ(events(), "left:moved left:moved left:up right:entered");
    EXPECT_EQ(left->lastPoint, CPoint(190, 90));

    // A view that wants no further events gets none.
    log.clear();
    left->downResult = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    press(CPoint(10, 10), kLButton, 9000);
    move(CPoint(20, 20), kLButton);
    release(CPoint(20, 20));
    // Only the missing mouse-up is checked, so enter and exit events may still be in the log.
    EXPECT_EQ(events().find("left:up"), std::string::npos);
}

TEST_F(FrameEvents, HoverMovesEnterAndExitNestedViewsInOrder)
{
    auto* box = new CViewContainer(CRect(100, 0, 200, 100));
    // Placed in the container's coordinates, so on the frame it covers x 110 to 150. The move to
    // (120, 20) therefore arrives as (20, 20).
    auto* inner = new RecordingView(CRect(10, 10, 50, 50), "inner", log);
    box->addView(inner);
    frame->addView(box);
    add(CRect(0, 0, 100, 100), "left");

    move(CPoint(10, 10));
    move(CPoint(120, 20));
    EXPECT_EQ(events(), "left:entered left:moved left:exited inner:entered inner:moved");
    EXPECT_EQ(inner->lastPoint, CPoint(20, 20)); // in the container's coordinates
    CPoint where;
    // This location is in the frame's coordinates, and once the mouse has left there is none to
    // report.
    ASSERT_TRUE(frame->getCurrentMouseLocation(where));
    EXPECT_EQ(where, CPoint(120, 20));

    log.clear();
    frame->platformOnMouseExited();
    EXPECT_EQ(events(), "inner:exited");
    EXPECT_FALSE(frame->getCurrentMouseLocation(where));
}

TEST_F(FrameEvents, HoverMovesCarryModifiersButNoButtons)
{
    RecordingView* view = add(CRect(0, 0, 100, 100), "view");
    // Passes a left button along with Shift; the view must see Shift alone.
    move(CPoint(10, 10), kShift | kLButton);
    EXPECT_EQ(view->lastButtons(), kShift);
}

TEST_F(FrameEvents, TheWheelReachesTheViewUnderTheMouse)
{
    add(CRect(0, 0, 100, 100), "left");
    RecordingView* right = add(CRect(100, 0, 200, 100), "right");
    frame->platformOnWheel(CPoint(150, 50), kMouseWheelAxisY, -1.0f, CButtonState(kShift));
    frame->platformOnWheel(CPoint(150, 50), kMouseWheelAxisX, 1.0f, CButtonState());
    EXPECT_EQ(events(), "right:wheelY right:wheelX");
    // Holds the value of the second call, the one for the X axis.
    EXPECT_EQ(right->lastWheel, 1.0f);
}

TEST_F(FrameEvents, TwoPressesCloseInTimeAndPlaceMakeADoubleClick)
{
    // With this result the view does not hold the mouse, so the presses below can follow each
    // other without a release.
    RecordingView* view = add(CRect(0, 0, 200, 100), "view", kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    struct Case {
        const char* name;
        CPoint second;
        uint64_t secondTime;
        int32_t secondButton;
        bool doubleClick;
    };
    // A gap of exactly kDoubleClickTimeMs still counts and one millisecond more does not. A shift
    // of (2, 3) is close enough, while 5 across is too far.
    const Case cases[] = {
        {"quick and close", CPoint(12, 13), 1000 + CFrame::kDoubleClickTimeMs, kLButton, true},
        {"too slow", CPoint(10, 10), 1001 + CFrame::kDoubleClickTimeMs, kLButton, false},
        {"too far", CPoint(15, 10), 1100, kLButton, false},
        {"other button", CPoint(10, 10), 1100, kRButton, false},
    };
    uint64_t base = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves every case far from the one before, so its first press cannot pair with the last
        // press of that case.
        base += 100000;
        press(CPoint(10, 10), kLButton, base + 1000);
        EXPECT_FALSE(view->lastButtons.isDoubleClick());
        press(c.second, c.secondButton, base + c.secondTime);
        EXPECT_EQ(view->lastButtons.isDoubleClick(), c.doubleClick);
    }
    // A third quick press starts a new pair.
    press(CPoint(10, 10), kLButton, 900000);
    press(CPoint(10, 10), kLButton, 900100);
    // Only 100 ms after the second press, but that one already completed a pair and cannot begin
    // another.
    press(CPoint(10, 10), kLButton, 900200);
    EXPECT_FALSE(view->lastButtons.isDoubleClick());
}

TEST_F(FrameEvents, ModifiersReachTheView)
{
    RecordingView* view = add(CRect(0, 0, 200, 100), "view");
    press(CPoint(5, 5), kLButton | kShift | kControl | kAlt);
    EXPECT_EQ(view->lastButtons.getModifierState(), kShift | kControl | kAlt);
    EXPECT_TRUE(view->lastButtons.isLeftButton());
}

TEST_F(FrameEvents, ClearingAControlsDirtyMarkSetsItsOldValueToItsValue)
{
    auto* control = new CControl(CRect(0, 0, 10, 10), nullptr, 7);
    frame->addView(control);
    control->setValue(0.25f);
    EXPECT_TRUE(control->isDirty());
    control->setDirty(false);
    EXPECT_EQ(control->getOldValue(), 0.25f);
    EXPECT_FALSE(control->isDirty());
    control->setDirty(true);
    // Being dirty means that the old value differs from the value, so marking the control dirty
    // has to change the old value.
    EXPECT_NE(control->getOldValue(), control->getValue());
    control->setValue(-1.0f);
    control->setDirty(true);
    // With a value of -1 the old value must be something other than -1 to count as dirty, and here
    // it becomes 0.
    EXPECT_EQ(control->getOldValue(), 0.0f);
    // Begin and end edit reach the frame's editor with the tag.
    control->beginEdit();
    control->endEdit();
    // Fatal on purpose, since the next lines index the list.
    ASSERT_EQ(editor.edits.size(), 2u);
    EXPECT_EQ(editor.edits[0], "begin 7");
    EXPECT_EQ(editor.edits[1], "end 7");
}

TEST_F(FrameEvents, ARedrawPaintsTheBackgroundFirstAndClipsEachViewToItsRectangle)
{
    frame->setBackgroundColor(kBlueCColor);
    RecordingView* left = add(CRect(20, 20, 60, 60), "left");
    RecordingView* right = add(CRect(120, 20, 160, 60), "right");
    right->colour = kGreenCColor;
    frame->idle();
    // The same pointer is read after each later idle, so the frame has to repaint this buffer and
    // not replace it.
    const IPlatformBitmap* buffer = frame->getBackBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(pixelAt(*buffer, 40, 40), kRedCColor);
    EXPECT_EQ(pixelAt(*buffer, 19, 40), kBlueCColor); // the view's oversized fill is clipped
    EXPECT_EQ(pixelAt(*buffer, 140, 40), kGreenCColor);
    EXPECT_EQ(pixelAt(*buffer, 100, 80), kBlueCColor);

    // Only the invalid region is redrawn: a change without invalidation stays unseen.
    const int leftDraws = left->drawCount;
    left->colour = kYellowCColor;
    right->colour = kWhiteCColor;
    right->invalid();
    frame->idle();
    // The two views do not overlap, so invalidating the right one leaves the left one out of the
    // redraw.
    EXPECT_EQ(left->drawCount, leftDraws);
    EXPECT_EQ(pixelAt(*buffer, 40, 40), kRedCColor);
    EXPECT_EQ(pixelAt(*buffer, 140, 40), kWhiteCColor);

    // A dirty view is redrawn at the next idle; a hidden one is not drawn.
    left->setDirty(true);
    frame->idle();
    EXPECT_EQ(pixelAt(*buffer, 40, 40), kYellowCColor);
    // Hiding is enough to get the area repainted; the next idle shows the background there without
    // a call to invalid.
    right->setVisible(false);
    frame->idle();
    EXPECT_EQ(pixelAt(*buffer, 140, 40), kBlueCColor);
}

TEST_F(FrameEvents, AModalViewTakesAllClicksAndOnlyOneIsShown)
{
    add(CRect(0, 0, 200, 100), "panel");
    auto* modal = new RecordingView(CRect(50, 20, 150, 80), "modal", log);
    auto* other = new RecordingView(CRect(0, 0, 10, 10), "other", log);
    ASSERT_TRUE(frame->setModalView(modal));
    // Refused while another modal view is shown. The frame takes nothing then, so the test
    // releases this view itself further down.
    EXPECT_FALSE(frame->setModalView(other));
    press(CPoint(5, 5));
    press(CPoint(60, 30), kLButton, 3000);
    release(CPoint(60, 30));
    // The press at (5, 5) leaves no trace: it missed the modal view, and the panel below did not
    // get it.
    EXPECT_EQ(events(), "modal:down modal:up modal:entered");

    // Clearing takes the view out of the frame but leaves it alive.
    modal->remember();
    ASSERT_TRUE(frame->setModalView(nullptr));
    EXPECT_FALSE(frame->isChild(modal));
    // One reference from new and one from remember; the frame had its own and has given it back.
    // The two forget calls below match these two.
    EXPECT_EQ(modal->getNbReference(), 2);
    modal->forget();
    modal->forget();
    other->forget();
    log.clear();
    press(CPoint(5, 5), kLButton, 6000);
    EXPECT_EQ(events(), "panel:down");
}

TEST_F(FrameEvents, APressOutsideTheModalViewReachesThePanelOnlyWhenItClosedTheModalView)
{
    // Closes itself on a press outside when told to, as the zoom notice does.
    struct Notice : RecordingView {
        Notice(const CRect& size, std::vector<std::string>& log)
            : RecordingView(size, "notice", log)
            , events(log)
        {
        }
        CMouseEventResult onMouseDownOutside(CPoint& where, const CButtonState&) override
        {
            events.push_back("notice:outside " + std::to_string(int(where.x)));
            // Closing can drop the last reference to this view, because the test gives up its own.
            // The event is logged before that, and no member is used afterwards.
            if (closes)
                getFrame()->setModalView(nullptr);
            // The result is the same whether the view closed or not. What decides if the panel
            // gets the press is whether the frame still has a modal view after this call.
            return kMouseEventHandled;
        }
        std::vector<std::string>& events;
        bool closes = false;
    };
    add(CRect(0, 0, 200, 100), "panel");
    auto* notice = new Notice(CRect(50, 20, 150, 80), log);
    ASSERT_TRUE(frame->setModalView(notice));
    // From here on only the frame keeps the view alive.
    notice->forget();
    press(CPoint(5, 5));
    release(CPoint(5, 5));
    EXPECT_EQ(events(), "notice:outside 5");
    EXPECT_EQ(frame->getModalView(), notice);

    log.clear();
    notice->closes = true;
    press(CPoint(7, 5), kLButton, 3000);
    release(CPoint(7, 5));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(events(), "notice:outside 7 panel:down panel:up panel:entered");
}

TEST_F(FrameEvents, FocusMovesBetweenViewsAndAClickElsewhereEndsIt)
{
    struct FocusView : CView {
        using CView::CView;
        void takeFocus() override { ++taken; }
        void looseFocus() override { ++lost; }
        int32_t onKeyDown(VstKeyCode& key) override
        {
            lastKey = key.character;
            // 1 reports the key as used, and the frame passes it back to its caller.
            return 1;
        }
        int taken = 0, lost = 0;
        int32_t lastKey = 0;
    };
    auto* view = new FocusView(CRect(0, 0, 50, 50));
    frame->addView(view);
    add(CRect(100, 0, 200, 100), "other");
    frame->setFocusView(view);
    EXPECT_EQ(view->taken, 1);
    VstKeyCode key;
    key.character = 'q';
    EXPECT_EQ(frame->platformOnKeyDown(key), 1);
    EXPECT_EQ(view->lastKey, 'q');
    press(CPoint(150, 50));
    // Pressing on another view is enough to end the focus, and the old view is told once.
    EXPECT_EQ(view->lost, 1);
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(FrameEvents, TimersOfViewsFireFromIdle)
{
    RecordingView* view = add(CRect(0, 0, 10, 10), "view");
    // The last argument starts the timer, so no call to start is needed.
    auto timer = owned(new CVSTGUITimer(view, 500, true));
    clockMs = 1000;
    // The 500 ms count from this first idle at 1000, not from when the timer was made. It is due
    // at 1500, so 1499 gives nothing, and it fires again at 2000.
    frame->idle(); // schedules
    clockMs = 1499;
    frame->idle();
    EXPECT_EQ(events(), "");
    clockMs = 1500;
    frame->idle();
    clockMs = 2000;
    frame->idle();
    EXPECT_EQ(events(), "view:timer view:timer");
    timer->stop();
    clockMs = 5000;
    frame->idle();
    // Still the two entries from before: the idle at 5000 adds none once the timer is stopped.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FrameEvents, TheFrameResizesOnlyWhenTheEditorAgrees)
{
    // The size is already 200 by 100, so the answer is false even though the editor would agree.
    EXPECT_FALSE(frame->setSize(200, 100));
    editor.allowResize = false;
    EXPECT_FALSE(frame->setSize(300, 150));
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 200, 100));
    editor.allowResize = true;
    EXPECT_TRUE(frame->setSize(300, 150));
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 300, 150));
    frame->setCursor(kCursorSizeAll);
    EXPECT_EQ(frame->getCursor(), kCursorSizeAll);
}

} // namespace

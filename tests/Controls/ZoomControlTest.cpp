// The tool bar's zoom control: its two halves and symbols at the points the
// drawing fixes, the step on release within the range, a press cancelled by
// sliding off, and one begin and one end edit per click.
#include "Controls/CKickTwiceZoom.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;

namespace {

constexpr int32_t ZOOM_TAG = 19001;
constexpr int TOLERANCE = 2;

// The figure one: the symbol colour at alpha 53 over the idle fill.
CColor faintOne()
{
    const auto blend = [](int under, int over) { return uint8_t(under + (over - under) * 53 / 255.0 + 0.5); };
    const CColor idle = CKickTwiceZoom::IDLE_COLOUR;
    const CColor symbol = CKickTwiceZoom::SYMBOL_COLOUR;
    return CColor(blend(idle.red, symbol.red), blend(idle.green, symbol.green), blend(idle.blue, symbol.blue));
}

class ZoomControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Halves (10, 10, 60, 40) and (60, 10, 110, 40); symbol lines 3 pixels wide.
        zoom = rig.add(new CKickTwiceZoom(CRect(10, 10, 110, 40), &rig.recorder, ZOOM_TAG));
        zoom->setMin(0.0f);
        zoom->setMax(5.0f);
        setStep(2.0f);
    }
    void setStep(float step)
    {
        zoom->setValue(step);
        zoom->setOldValue(step);
    }

    ControlTestRig rig{200, 80};
    CKickTwiceZoom* zoom = nullptr;
};

} // namespace

TEST_F(ZoomControl, DrawsTwoHalvesWithBarsFaintOnesAndOneUprightInEveryTheme)
{
    for (const char* theme : {"clear go grey shade", "paper light"}) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(rig.selectTheme(theme));
        rig.render();
        rig.writePNG(std::string("zoom-control-") + theme + ".png");
        const CColor idle = CKickTwiceZoom::IDLE_COLOUR;
        const CColor symbol = CKickTwiceZoom::SYMBOL_COLOUR;

        EXPECT_EQ(rig.pixel(5, 5), rig.background);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(15, 13), idle), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(65, 13), idle), TOLERANCE);
        // Bars from 0.1 to 0.5 of each half's width at mid-height (y 25).
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(25, 24), symbol), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(80, 25), symbol), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(40, 25), idle), TOLERANCE) << "the bar ends at half the width";
        // The ones' uprights at 0.753 of each half (x 47.65 and 97.65), faint.
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(47, 28), faintOne()), 3);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(97, 28), faintOne()), 3);
        // Only the plus has the upright bar, at 0.31 of its half (x 75.5).
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(75, 20), symbol), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(25, 20), idle), TOLERANCE);
    }
}

TEST_F(ZoomControl, PressLightsTheHalfAndReleaseStepsFromTheOldValue)
{
    struct Case {
        CPoint where;
        float expected;
    };
    for (const Case& c : {Case{CPoint(20, 20), 1.0f}, Case{CPoint(100, 20), 3.0f}}) {
        SCOPED_TRACE(c.expected);
        setStep(2.0f);
        rig.recorder.clear();
        rig.press(c.where);
        const bool minus = c.where.x < 60;
        EXPECT_EQ(zoom->isMinusPressed(), minus);
        EXPECT_EQ(zoom->isPlusPressed(), !minus);
        rig.render();
        const CColor lit = CKickTwiceZoom::PRESSED_COLOUR;
        const CColor idle = CKickTwiceZoom::IDLE_COLOUR;
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(15, 13), minus ? lit : idle), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(65, 13), minus ? idle : lit), TOLERANCE);
        EXPECT_EQ(rig.recorder.count(ControlEvent::BEGIN_EDIT), 1);
        EXPECT_EQ(rig.recorder.count(ControlEvent::VALUE_CHANGED), 0) << "nothing steps before the release";

        rig.release(c.where);
        EXPECT_TRUE(rig.recorder.oneChange(ZOOM_TAG));
        EXPECT_EQ(rig.recorder.lastValue(), c.expected);
        EXPECT_EQ(zoom->getOldValue(), c.expected);
        EXPECT_FALSE(zoom->isMinusPressed() || zoom->isPlusPressed());
        rig.render();
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(15, 13), idle), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(65, 13), idle), TOLERANCE);
    }
}

TEST_F(ZoomControl, StaysWithinItsRangeAndStillTellsTheListener)
{
    struct Case {
        float from;
        CPoint where;
        float expected;
    };
    for (const Case& c : {Case{5.0f, CPoint(100, 20), 5.0f}, Case{0.0f, CPoint(20, 20), 0.0f},
             Case{4.5f, CPoint(100, 20), 5.0f}, Case{2.7f, CPoint(100, 20), 3.7f}}) {
        SCOPED_TRACE(c.from);
        setStep(c.from);
        rig.recorder.clear();
        rig.click(c.where);
        EXPECT_TRUE(rig.recorder.oneChange(ZOOM_TAG));
        EXPECT_FLOAT_EQ(rig.recorder.lastValue(), c.expected);
    }
}

TEST_F(ZoomControl, SlidingOffTheHalfCancelsTheStepButReportsTheValue)
{
    rig.press(CPoint(100, 20));
    rig.move(CPoint(105, 22));
    EXPECT_TRUE(zoom->isPlusPressed()) << "moving inside the half keeps the press";
    rig.move(CPoint(40, 20));
    EXPECT_FALSE(zoom->isPlusPressed());
    EXPECT_EQ(rig.recorder.count(ControlEvent::END_EDIT), 1) << "the cancelled press ends its edit at once";
    rig.release(CPoint(40, 20));

    // The release still reports, after the edit was ended.
    ASSERT_EQ(rig.recorder.events.size(), 3u) << rig.recorder.describe();
    EXPECT_EQ(rig.recorder.events[0].kind, ControlEvent::BEGIN_EDIT);
    EXPECT_EQ(rig.recorder.events[1].kind, ControlEvent::END_EDIT);
    EXPECT_EQ(rig.recorder.events[2].kind, ControlEvent::VALUE_CHANGED);
    EXPECT_EQ(rig.recorder.values(), std::vector<float>{2.0f});
    EXPECT_EQ(zoom->getValue(), 2.0f);
}

TEST_F(ZoomControl, TwoClicksBeforeTheNextDrawStepTwice)
{
    rig.click(CPoint(100, 20));
    rig.click(CPoint(100, 20));
    EXPECT_EQ(rig.recorder.values(), (std::vector<float>{3.0f, 4.0f}));
    // An owner marking the control for redraw does not move its old value.
    zoom->setDirty(true);
    EXPECT_EQ(zoom->getOldValue(), 4.0f);
    rig.click(CPoint(20, 20));
    EXPECT_EQ(rig.recorder.lastValue(), 3.0f);
    EXPECT_EQ(rig.recorder.count(ControlEvent::BEGIN_EDIT), 3);
    EXPECT_EQ(rig.recorder.count(ControlEvent::END_EDIT), 3);
}

TEST_F(ZoomControl, HalvesFollowAResizeAtTheNextDraw)
{
    // As the zoom resizes a view: its rectangle and its mouse area.
    zoom->setViewSize(CRect(10, 10, 160, 55));
    zoom->setMouseableArea(CRect(10, 10, 160, 55));
    // Until drawn, the halves are the old ones: a click beyond them is not taken.
    rig.click(CPoint(130, 30));
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();

    rig.render();
    rig.writePNG("zoom-control-resized.png");
    const CColor symbol = CKickTwiceZoom::SYMBOL_COLOUR;
    const CColor idle = CKickTwiceZoom::IDLE_COLOUR;
    // Halves (10, 10, 85, 55) and (85, 10, 160, 55); the plus upright at x 108.25.
    EXPECT_LE(GuiTest::colourDistance(rig.pixel(108, 25), symbol), TOLERANCE);
    EXPECT_LE(GuiTest::colourDistance(rig.pixel(75, 20), idle), TOLERANCE) << "the old upright's place is minus half now";
    EXPECT_LE(GuiTest::colourDistance(rig.pixel(40, 32), symbol), TOLERANCE);
    rig.click(CPoint(130, 30));
    EXPECT_TRUE(rig.recorder.oneChange(ZOOM_TAG));
    EXPECT_EQ(rig.recorder.lastValue(), 3.0f);
}

TEST_F(ZoomControl, SymbolLinesAreNeverThinnerThanOnePixel)
{
    // Height 6: a tenth of it would be 0.6; the bar at y 53 fills its row.
    zoom->setViewSize(CRect(10, 50, 60, 56));
    rig.render();
    EXPECT_LE(GuiTest::colourDistance(rig.pixel(17, 53), CKickTwiceZoom::SYMBOL_COLOUR), TOLERANCE);
}

TEST_F(ZoomControl, IgnoresTheWheelAndOtherButtons)
{
    rig.wheel(CPoint(100, 20), 1.0f);
    rig.click(CPoint(100, 20), kRButton);
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();
    EXPECT_EQ(zoom->getValue(), 2.0f);
}

TEST_F(ZoomControl, CopiesAreWholeControlsOfTheirType)
{
    setStep(3.0f);
    SharedPointer<CBaseObject> copy = owned(zoom->newCopy());
    auto* other = dynamic_cast<CKickTwiceZoom*>(copy.get());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isTypeOf("CKickTwiceZoom"));
    EXPECT_TRUE(other->isTypeOf("CControl"));
    EXPECT_FALSE(other->isTypeOf("CKickPreviousNext"));
    EXPECT_EQ(other->getViewSize(), zoom->getViewSize());
    EXPECT_EQ(other->getOldValue(), 3.0f);
    EXPECT_EQ(other->getTag(), ZOOM_TAG);
    EXPECT_EQ(other->getMax(), 5.0f);
}

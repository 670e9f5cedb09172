// The key-tracking display: the curve and the centre marker where the keys
// put them, the click that switches the curve type inside one edit, the
// hover frame, and views too narrow for a whole stripe.
#include "Controls/CKSDisplay.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlTestRig;

namespace {

// 160 x 80 pixels at (10, 10): a key is e = 2 pixels wide.
const CRect kDisplay(10, 10, 170, 90);

class KSDisplay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.selectTheme(GetParam()));
        display = rig.add(new CKSDisplay(kDisplay, &rig.recorder, &rig.handler.graphColours));
    }
    const GraphColourBlock& colours() const { return rig.handler.graphColours; }
    void draw()
    {
        rig.frame->invalid();
        rig.render();
    }
    // Within a third of the way from the colour to anything else there.
    bool near(int x, int y, const CColor& colour, const CColor& other) const
    {
        return GuiTest::colourDistance(rig.pixel(x, y), colour) * 3 <= GuiTest::colourDistance(colour, other);
    }

    ControlTestRig rig{180, 100};
    CKSDisplay* display = nullptr;
};

} // namespace

TEST_P(KSDisplay, TheCentreMarkerStandsOnTheCentreKey)
{
    const CColor clip = colours().graphClip;
    display->setCurve(0.0f, 0.5f, 0);
    draw();
    // Key 20 is at the left edge.
    EXPECT_EQ(rig.pixel(10, 14), clip);
    EXPECT_NE(rig.pixel(90, 14), clip);
    // Centre 1.0 is key 100, 80 keys on: the right edge.
    display->setCurve(1.0f, 0.5f, 0);
    draw();
    EXPECT_EQ(rig.pixel(169, 14), clip);
    EXPECT_NE(rig.pixel(11, 14), clip);
    // Centre 0.5 is key 60, 40 keys from the left.
    display->setCurve(0.5f, 0.5f, 1);
    draw();
    EXPECT_EQ(rig.pixel(90, 14), clip);
    EXPECT_EQ(display->getCentreKey(), 60.0f);
    rig.writePNG(std::string("keytrack-") + GetParam() + ".png");
}

TEST_P(KSDisplay, ASlopeOfOneHalfIsAFlatLineInEitherCurveType)
{
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        display->setCurve(0.3f, 0.5f, type);
        for (int key = 0; key < CKSDisplay::KEYS; ++key)
            ASSERT_EQ(display->getTable()[key], 0.5f) << key;
        draw();
        // T + 1 + 0.5 h = 51.
        for (int x : {20, 60, 120, 160})
            EXPECT_TRUE(near(x, 51, colours().graphSignal, CKSDisplay::darkened(colours().graphBackground))) << x;
        EXPECT_FALSE(near(60, 30, colours().graphSignal, CKSDisplay::darkened(colours().graphBackground)));
    }
}

TEST_P(KSDisplay, TheCurveIsLimitedForDrawingNearTheTopAndTheBottom)
{
    // Linear, slope 1, centre key 20: key 127 is 2.0 and key 0 is 0.449.
    display->setCurve(0.0f, 1.0f, 1);
    EXPECT_FLOAT_EQ(display->getTable()[127], 0.99f);
    EXPECT_FLOAT_EQ(display->getTable()[0], 0.05f);
    EXPECT_FLOAT_EQ(display->getTable()[20], 0.5f);
    draw();
    // Near the right edge the keys stand at 2.0, drawn at 0.99: y = 11 + 0.01 x 80.
    EXPECT_TRUE(near(166, 11, colours().graphSignal, colours().graphBackground));
    // Smooth, slope 0, centre key 60: far below the centre the curve nears 2.0, far above it 0.1.
    display->setCurve(0.5f, 0.0f, 0);
    EXPECT_GT(display->getTable()[21], 0.9f);
    EXPECT_FLOAT_EQ(display->getTable()[101], 0.05f);
}

TEST_P(KSDisplay, ALeftClickSwitchesTheCurveTypeInOneEdit)
{
    display->setValue(1.0f);
    rig.click(CPoint(80, 50), kRButton);
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();
    EXPECT_EQ(display->getValue(), 1.0f);

    rig.click(CPoint(80, 50));
    EXPECT_TRUE(rig.recorder.oneChange(CKSDisplay::TAG));
    EXPECT_EQ(rig.recorder.lastValue(), 0.0f);
    rig.recorder.clear();
    rig.click(CPoint(30, 20));
    EXPECT_TRUE(rig.recorder.oneChange(CKSDisplay::TAG));
    EXPECT_EQ(display->getValue(), 1.0f);
}

TEST_P(KSDisplay, EnteringAndLeavingDrawsAndRemovesTheHoverFrame)
{
    display->setCurve(0.5f, 0.5f, 0);
    draw();
    const CColor clip = colours().graphClip;
    EXPECT_NE(rig.pixel(169, 30), clip);
    rig.hover(CPoint(80, 50));
    EXPECT_TRUE(display->isHovered());
    EXPECT_TRUE(display->isDirty());
    draw();
    EXPECT_EQ(rig.pixel(169, 30), clip);
    EXPECT_EQ(rig.pixel(10, 30), clip);
    rig.leave();
    EXPECT_FALSE(display->isHovered());
    draw();
    EXPECT_NE(rig.pixel(169, 30), clip);
}

INSTANTIATE_TEST_SUITE_P(Themes, KSDisplay, ::testing::Values("clear go grey shade", "paper light", "olive workshop"));

TEST(KSDisplayEdges, NarrowViewsStillStepAcrossTheirWidth)
{
    // Under 40 pixels a key is less than half a pixel wide; under 20 a stripe is.
    for (double width : {39.0, 30.0, 10.0, 1.0}) {
        SCOPED_TRACE(width);
        ControlTestRig rig(60, 60);
        auto* display = rig.add(new CKSDisplay(CRect(5, 5, 5 + width, 45), nullptr, &rig.handler.graphColours));
        display->setCurve(0.5f, 0.5f, 0);
        rig.render();
        EXPECT_GT(rig.countUnlike(CRect(5, 5, 5 + width, 45), rig.background), 0);
    }
}

TEST(KSDisplayEdges, TheDarkenedColourIsAFifthOfEachChannel)
{
    EXPECT_EQ(CKSDisplay::darkened(CColor(200, 100, 50, 77)), CColor(40, 20, 10, 77));
    EXPECT_EQ(CKSDisplay::darkened(CColor(255, 255, 255, 255)), CColor(51, 51, 51, 255));
    EXPECT_EQ(CKSDisplay::darkened(CColor(0, 0, 0, 255)), CColor(0, 0, 0, 255));
}

TEST(KSDisplayEdges, TakesANewRectangleOnlyWhenItDiffersAndAlwaysShows)
{
    GraphColourBlock colours;
    CKSDisplay display(kDisplay, nullptr, &colours);
    EXPECT_EQ(display.getTag(), 94) << "the parameter CurveTypeKT";
    display.setVisible(false);
    display.setViewSizeIfChanged(kDisplay);
    EXPECT_TRUE(display.isVisible());
    const CRect moved(20, 20, 260, 140);
    display.setViewSizeIfChanged(moved);
    EXPECT_EQ(display.getViewSize(), moved);
    EXPECT_EQ(display.getMouseableArea(), moved);
    EXPECT_TRUE(display.isTypeOf("CKSDisplay"));
    EXPECT_TRUE(display.isTypeOf("CControl"));
}

// The flat slider: its box, text, value bar and end labels in the theme's
// colours, and the two-dimensional drag, Shift, wheel and default value.
#include "Controls/CSliderFlat.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;
using ControlTest::ThemeZoom;
using GuiTest::colourDistance;

namespace {

// Every recorder check names this tag, so events from another control would not pass for the
// slider's.
constexpr int32_t TAG = 45;

// Each test starts with the same slider, 160 x 24 units with a short label. Tests that measure
// something other than the text clear the label first, since its pixels would be counted too.
class FlatSliderLook : public ::testing::TestWithParam<ThemeZoom>, protected ControlTestRig {
protected:
    FlatSliderLook() : ControlTestRig(400, 120, GetParam().zoom)
    {
        EXPECT_TRUE(selectTheme(GetParam().theme));
        slider = add(new CSliderFlat(px(CRect(20, 20, 180, 44)), &recorder, TAG, px(24), &fonts, &handler.controlColours));
        slider->setLabel("440 Hz");
    }
    const ControlColourBlock& colours() const { return handler.controlColours; }
    CRect inner() const
    {
        // Two pixels on each side take away the frame and the column beside it where the hover
        // outline appears, so searches for text colours see only the inside.
        CRect box = slider->getViewSize();
        box.inset(2, 2);
        return box;
    }
    std::string name(const char* what) const { return pngName(std::string("flat-slider-") + what); }
    CSliderFlat* slider;
};

TEST_P(FlatSliderLook, ShowsItsTextCentredInAFramedBox)
{
    render();
    writePNG(name("plain"));
    const CRect& box = slider->getViewSize();
    EXPECT_EQ(pixel(int(box.left), int(box.top)), colours().highlightFrame);
    // The right and bottom edges of a CRect lie just outside the box, so its last pixel is one
    // less in both directions.
    EXPECT_EQ(pixel(int(box.right) - 1, int(box.bottom) - 1), colours().highlightFrame);
    EXPECT_EQ(pixel(int(box.left) + 3, int(box.top) + 3), colours().controlBackground);
    // The text sits in the middle: none in the outer quarters.
    const CRect text = boundsOf(inner(), colours().activeValueFont, 60);
    // The checks below would mean nothing with an empty rectangle, so the test stops here if no
    // text is found.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.getCenter().x, box.getCenter().x, px(3));
    EXPECT_NEAR(text.getCenter().y, box.getCenter().y + 1.0, px(4));
    EXPECT_GT(text.left, box.left + box.getWidth() / 4);
    EXPECT_LT(text.right, box.right - box.getWidth() / 4);

    // Filled: the box takes the text colour, and the text the background.
    slider->setFilled(true);
    render();
    EXPECT_EQ(pixel(int(box.left) + 3, int(box.top) + 3), colours().activeValueFont);
    EXPECT_GT(count(inner(), colours().controlBackground, 60), 10);
    // Inactive: the text in the inactive colour.
    slider->setFilled(false);
    slider->setActive(false);
    render();
    // The old text colour must be gone within a tight tolerance of 10, while the new one is
    // searched with 60 so that the smoothed edges of the letters count as well.
    EXPECT_EQ(count(inner(), colours().activeValueFont, 10), 0);
    EXPECT_GT(count(inner(), colours().inactiveValueFont, 60), 10);
}

TEST_P(FlatSliderLook, ValueBarGrowsWithTheValue)
{
    slider->setLabel("");
    slider->setShowValueBar(true);
    const CRect& box = slider->getViewSize();
    const int row = int(box.top) + 3;
    for (float value : {0.0f, 0.25f, 0.7f, 1.0f}) {
        SCOPED_TRACE(value);
        slider->setValue(value);
        render();
        // Counts the columns that are not background in a strip one pixel high, without the frame
        // column at each end. At zoom 1 that leaves 158 columns, so a value of 0.25 should fill
        // 39.5 of them, give or take one.
        const int bar = countUnlike(CRect(box.left + 1, row, box.right - 1, row + 1), colours().controlBackground, 4);
        EXPECT_NEAR(bar, (box.getWidth() - 2) * value, 1.0);
    }
    writePNG(name("bar"));
}

TEST_P(FlatSliderLook, EndLabelsSitAtBothEnds)
{
    slider->setLabel("");
    slider->setEndLabels(true, "min", "max");
    render();
    writePNG(name("ends"));
    const CRect& box = slider->getViewSize();
    // Despite its name this rectangle encloses all the text in the box, both labels together. Its
    // left edge therefore belongs to "min" and its right edge to "max".
    const CRect left = boundsOf(inner(), colours().activeValueFont, 60);
    ASSERT_FALSE(left.isEmpty());
    EXPECT_LT(left.left, box.left + px(3));
    EXPECT_GT(left.right, box.right - px(3));
    // Nothing in the middle between the two texts.
    EXPECT_EQ(count(CRect(box.left + box.getWidth() * 0.35, box.top + 2, box.left + box.getWidth() * 0.65,
                        box.bottom - 2),
                  colours().activeValueFont, 60),
        0);
}

TEST_P(FlatSliderLook, HoverDrawsAnInnerOutline)
{
    slider->setLabel("");
    render();
    const CRect& box = slider->getViewSize();
    // The point is in the second column from the left, at half the height: just inside the frame,
    // where only the hover outline can change the colour.
    const CPoint innerCorner(box.left + 1.5, box.getCenter().y);
    EXPECT_EQ(pixel(int(innerCorner.x), int(innerCorner.y)), colours().controlBackground);
    hover(box.getCenter());
    EXPECT_TRUE(slider->isHovered());
    render();
    EXPECT_LE(colourDistance(pixel(int(innerCorner.x), int(innerCorner.y)), colours().highlightFrame), 8);
    EXPECT_EQ(frame->getCursor(), kCursorSizeAll);
    leave();
    EXPECT_FALSE(slider->isHovered());
    EXPECT_EQ(frame->getCursor(), kCursorDefault);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndZoom, FlatSliderLook,
    ::testing::Values(ThemeZoom{"clear go grey shade", 1.0}, ThemeZoom{"paper light", 1.0},
        ThemeZoom{"night copper", 1.5}));

class FlatSliderMouse : public ::testing::Test, protected ControlTestRig {
protected:
    FlatSliderMouse() : ControlTestRig(1200, 800)
    {
        slider = add(new CSliderFlat(CRect(500, 400, 600, 420), &recorder, TAG, 20, &fonts, &handler.controlColours));
        at = slider->getViewSize().getCenter();
    }
    void setFromOutside(float value)
    {
        // Value and old value are set together and the recorder is emptied, so the checks that
        // follow see only the gesture under test.
        slider->setValue(value);
        slider->setOldValue(value);
        recorder.clear();
    }
    CSliderFlat* slider;
    CPoint at;
};

TEST_F(FlatSliderMouse, DragUpAndRightBothAddAndStopAtTheEnds)
{
    struct Drag {
        CPoint by;
        float from;
        float to;
    };
    // 500 pixels upwards or 1000 to the right cover the whole range, and both parts are added:
    // (100, -100) from 0.2 gives 0.2 + 0.1 + 0.2 = 0.5. The last two go past the ends: 0.2 + 1.2
    // stops at 1, and 0.5 - 0.4 - 0.6 stops at 0. The fifth also ends above the frame, at y =
    // -190, and still counts in full.
    const Drag drags[] = {
        {CPoint(0, -100), 0.2f, 0.4f},
        {CPoint(100, 0), 0.2f, 0.3f},
        {CPoint(100, -100), 0.2f, 0.5f},
        {CPoint(0, 100), 0.5f, 0.3f},
        {CPoint(0, -600), 0.2f, 1.0f},
        {CPoint(-400, 300), 0.5f, 0.0f},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(std::to_string(drag.by.x) + ", " + std::to_string(drag.by.y));
        setFromOutside(drag.from);
        // The loop variable hides the rig's function of the same name, hence this->.
        this->drag(at, at + drag.by);
        EXPECT_NEAR(slider->getValue(), drag.to, 1e-5);
        EXPECT_TRUE(recorder.oneGesture(TAG));
        EXPECT_GT(recorder.count(ControlEvent::VALUE_CHANGED), 0);
    }
}

TEST_F(FlatSliderMouse, ShiftClosesAFractionOfTheGapAtEveryMove)
{
    setFromOutside(0.2f);
    press(at, shifted());
    float expected = 0.2f;
    for (int i = 1; i <= 3; ++i) {
        // The same point is sent three times, yet the value goes on from 0.2 to 0.2132, 0.2255 and
        // 0.2369. With Shift the result depends on the number of moves and not only on the
        // distance.
        move(CPoint(at.x, at.y - 100), shifted());
        // The plain target is 0.4 at every move; each closes 1/15.2 of the gap.
        expected += (0.4f - expected) / 15.2f;
        EXPECT_NEAR(slider->getValue(), expected, 1e-5) << i;
    }
    release(CPoint(at.x, at.y - 100), shifted());
    EXPECT_TRUE(recorder.oneGesture(TAG));
}

TEST_F(FlatSliderMouse, WheelUpLowersTheValue)
{
    setFromOutside(0.5f);
    wheel(at, 1.0f);
    EXPECT_NEAR(slider->getValue(), 0.4f, 1e-6);
    EXPECT_TRUE(recorder.oneChange(TAG));
    recorder.clear();
    wheel(at, 1.0f, shifted(CButtonState()));
    EXPECT_NEAR(slider->getValue(), 0.39f, 1e-6);
    EXPECT_TRUE(recorder.oneChange(TAG));
    recorder.clear();
    // The steps build on each other: two notches the other way add 0.2 to the 0.39 left by the
    // Shift step.
    wheel(at, -2.0f);
    EXPECT_NEAR(slider->getValue(), 0.59f, 1e-6);
}

TEST_F(FlatSliderMouse, CtrlClickAndDoubleClickRestoreTheDefaultInOneEdit)
{
    slider->setDefaultValue(0.75f);
    setFromOutside(0.1f);
    click(at, CButtonState(kLButton | kControl));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.75f);
    EXPECT_TRUE(recorder.oneChange(TAG));

    setFromOutside(0.1f);
    doubleClick(at);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.75f);
    EXPECT_EQ(recorder.count(ControlEvent::BEGIN_EDIT), 2);
    EXPECT_EQ(recorder.count(ControlEvent::END_EDIT), 2);
    // Both clicks open and close an edit, but only one of them changes the value. The first must
    // leave 0.1 alone.
    EXPECT_EQ(recorder.count(ControlEvent::VALUE_CHANGED), 1);
}

TEST_F(FlatSliderMouse, AnInactiveSliderStillAnswersTheMouse)
{
    // Unlike the flat knob, which ignores clicks and the wheel while inactive, this slider only
    // changes its look.
    slider->setActive(false);
    setFromOutside(0.2f);
    drag(at, CPoint(at.x, at.y - 100));
    EXPECT_NEAR(slider->getValue(), 0.4f, 1e-5);
    EXPECT_TRUE(recorder.oneGesture(TAG));
}

TEST(FlatSliderTexts, KeepAtMost31CharactersAndShortEndLabelsChangeNothing)
{
    ControlColourBlock colours;
    auto slider = owned(new CSliderFlat(CRect(0, 0, 100, 20), nullptr, 1, 20, nullptr, &colours));
    slider->setLabel("0123456789012345678901234567890123456789");
    EXPECT_STREQ(slider->getLabel(), "0123456789012345678901234567890");
    slider->setEndLabels(true, "low", "high");
    // Neither a single character nor an empty text replaces a label set before; the earlier pair
    // stays.
    slider->setEndLabels(true, "a", "");
    EXPECT_STREQ(slider->getLeftEndLabel(), "low");
    EXPECT_STREQ(slider->getRightEndLabel(), "high");
    EXPECT_TRUE(slider->isTypeOf("CSliderFlat"));
    EXPECT_TRUE(slider->isTypeOf("CSlider"));
    EXPECT_EQ(slider->getStyle() & CSliderFlat::TWO_DIMENSIONAL_DRAG, CSliderFlat::TWO_DIMENSIONAL_DRAG);
    // Drawing outside a frame needs no font set.
    auto context = COffscreenContext::create(nullptr, 100, 20);
    slider->draw(context);
}

} // namespace

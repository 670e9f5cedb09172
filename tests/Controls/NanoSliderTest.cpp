// The nano slider: where its handle and the coloured parts of its track lie,
// in the theme's colours, and the kit slider's mouse and wheel on it.
#include "Controls/CSliderNano.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;
using ControlTest::ThemeZoom;
using GuiTest::colourDistance;

namespace {

// Two fixtures drive real sliders through the shared test rig, which supplies the theme's colour
// block, the drawing and a recorder of control events. The look tests set a value, render, and
// then compare single pixels with the colours they expect. They take positions from the slider's
// own view size and handle rectangle, so the same checks hold at each zoom. A pixel shows a new
// value or flag only after another render(). The mouse tests render nothing: they send pointer
// events at fixed coordinates and check the value and the recorded edits.
constexpr int32_t TAG = 79;
// Not a theme colour: a square handle at its zero and an inactive handle must both show it
// whichever theme is selected.
constexpr CColor RESTING_GREY(128, 128, 128, 255);

class NanoSliderLook : public ::testing::TestWithParam<ThemeZoom>, protected ControlTestRig {
protected:
    // A theme that cannot be selected is reported with EXPECT, because GoogleTest's ASSERT macros
    // return from the function and so cannot be used in a constructor.
    NanoSliderLook() : ControlTestRig(300, 200, GetParam().zoom) { EXPECT_TRUE(selectTheme(GetParam().theme)); }
    CSliderNano* addSlider(const CRect& units, int32_t style)
    {
        auto* slider = add(new CSliderNano(px(units), &recorder, TAG, &handler.controlColours, style));
        // With the shadow off, the pixel checks see the handle and the track alone; the shadow
        // test switches it on itself.
        slider->handleShadow = false;
        return slider;
    }
    const ControlColourBlock& colours() const { return handler.controlColours; }
    // The track's colour at a point along its axis, on the middle of the
    // track, which lies 1/16 of the cross size before the view's middle.
    CColor trackAt(const CSliderNano& slider, double along) const
    {
        const CRect& box = slider.getViewSize();
        const bool vertical = (slider.getStyle() & kVertical) != 0;
        const double cross = vertical ? box.getWidth() : box.getHeight();
        // The track is an eighth of the cross size, but anything under 3 becomes 2. A cross size
        // of 20 gives 2.5, so 2, and a middle of 10 - 1.25 + 1 = 9.75. A cross size of 30 keeps
        // 3.75 and gives 15 - 1.875 + 1.875 = 15.
        double thickness = std::max(2.0, cross / 8.0);
        thickness = thickness < 3.0 ? 2.0 : thickness;
        const double middle = cross / 2.0 - cross / 16.0 + thickness / 2.0;
        if (vertical)
            return pixel(int(box.left + middle), int(box.top + along));
        return pixel(int(box.left + along), int(box.top + middle));
    }
};

TEST_P(NanoSliderLook, HandleSitsAtTheValueAndTheTrackIsColouredUpToIt)
{
    CSliderNano* horizontal = addSlider(CRect(10, 10, 210, 30), CSliderNano::HORIZONTAL_STYLE);
    CSliderNano* vertical = addSlider(CRect(240, 10, 260, 190), CSliderNano::VERTICAL_STYLE);
    // 0 and 1 put the handle against either end, where one stretch of track disappears; 0.3 leaves
    // both stretches visible.
    for (float value : {0.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(value);
        horizontal->setValue(value);
        vertical->setValue(value);
        render();
        const CRect& hBox = horizontal->getViewSize();
        const CRect h = horizontal->handleRect();
        // Horizontal: the handle's left edge travels width - height.
        EXPECT_NEAR(h.left, hBox.left + std::floor(value * (hBox.getWidth() - hBox.getHeight())), 1.0);
        EXPECT_EQ(pixel(int(h.getCenter().x), int(h.getCenter().y)), colours().controlActive);
        // The point 2 pixels in is bare track only once the handle has moved clear of it. At value
        // 0 the handle lies over it, so the check is skipped.
        if (h.left - hBox.left > 4) {
            EXPECT_EQ(trackAt(*horizontal, 2.0), colours().sliderTrackFront);
        }
        if (hBox.right - h.right > 4) {
            EXPECT_EQ(trackAt(*horizontal, hBox.getWidth() - 2.0), colours().sliderTrackBack);
        }

        // Vertical: the value grows upwards; at 1 the handle is at the top.
        const CRect& vBox = vertical->getViewSize();
        const CRect v = vertical->handleRect();
        // For a box of 20 x 180 the travel is 160. The float 0.3 is slightly above 0.3, so the
        // product comes out just under 112 and floors to 111; the tolerance of 1 absorbs such a
        // slip.
        EXPECT_NEAR(v.top, vBox.top + std::floor((1.0 - value) * (vBox.getHeight() - vBox.getWidth())), 1.0);
        EXPECT_EQ(pixel(int(v.getCenter().x), int(v.getCenter().y)), colours().controlActive);
        if (vBox.bottom - v.bottom > 4) {
            EXPECT_EQ(trackAt(*vertical, vBox.getHeight() - 2.0), colours().sliderTrackFront);
        }
        if (v.top - vBox.top > 4) {
            EXPECT_EQ(trackAt(*vertical, 2.0), colours().sliderTrackBack);
        }
    }
    writePNG(pngName("nano-sliders"));
}

TEST_P(NanoSliderLook, BipolarTrackIsColouredFromTheMiddleToTheHandle)
{
    CSliderNano* slider = addSlider(CRect(10, 10, 210, 30), CSliderNano::HORIZONTAL_STYLE);
    slider->bipolar = true;
    const CRect& box = slider->getViewSize();
    slider->setValue(0.8f);
    render();
    // In a box 200 wide the middle is 100, and at 0.8 the handle's left edge is near 0.8 x 180 =
    // 144. So 103 is coloured, while 97, 2 and 198 are not.
    const double middle = box.getWidth() / 2.0;
    const CRect h = slider->handleRect();
    EXPECT_EQ(trackAt(*slider, middle + 3.0), colours().sliderTrackFront);
    EXPECT_EQ(trackAt(*slider, middle - 3.0), colours().sliderTrackBack);
    EXPECT_EQ(trackAt(*slider, 2.0), colours().sliderTrackBack);
    EXPECT_EQ(trackAt(*slider, box.getWidth() - 2.0), colours().sliderTrackBack);
    // Makes sure that the front colour was read from the track and not from the handle: 103 lies
    // left of 144.
    EXPECT_LT(middle + 3.0, h.left - box.left);
    // Below the middle the sides swap: the handle starts near 36, and the colour runs from it up
    // to 100, taking in 97 but not 103.
    slider->setValue(0.2f);
    render();
    EXPECT_EQ(trackAt(*slider, middle - 3.0), colours().sliderTrackFront);
    EXPECT_EQ(trackAt(*slider, middle + 3.0), colours().sliderTrackBack);
}

TEST_P(NanoSliderLook, SquareHandlesRestGreyAtTheirZero)
{
    CSliderNano* unipolar = addSlider(CRect(10, 10, 210, 30), CSliderNano::HORIZONTAL_STYLE);
    CSliderNano* bipolar = addSlider(CRect(10, 50, 210, 70), CSliderNano::HORIZONTAL_STYLE);
    unipolar->squareHandle = true;
    bipolar->squareHandle = true;
    bipolar->bipolar = true;
    struct Case {
        CSliderNano* slider;
        float value;
        bool grey;
    };
    // Each pair of values brackets the change from grey to the active colour, which shows that a
    // bipolar slider's zero is its middle value, 0.5.
    const Case cases[] = {
        {unipolar, 0.005f, true},
        {unipolar, 0.01f, false},
        {bipolar, 0.5f, true},
        {bipolar, 0.52f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.slider == bipolar ? " bipolar" : ""));
        c.slider->setValue(c.value);
        render();
        const CPoint centre = c.slider->handleRect().getCenter();
        EXPECT_EQ(pixel(int(centre.x), int(centre.y)), c.grey ? RESTING_GREY : colours().controlActive);
    }
    // The square handle's corner is square: its frame reaches the inset corner.
    const CRect h = unipolar->handleRect();
    // A handle 20 wide has an inset of 2. The extra 0.5 aims at the centre of the first pixel
    // inside it, which a rounded corner would leave without the frame's colour.
    const double inset = 0.1 * h.getWidth();
    EXPECT_LE(colourDistance(pixel(int(h.left + inset + 0.5), int(h.top + inset + 0.5)), colours().knobRim), 40);
}

TEST_P(NanoSliderLook, InactiveHandlesAreGreyAndShadowsFallBelowActiveOnes)
{
    CSliderNano* slider = addSlider(CRect(10, 10, 210, 40), CSliderNano::HORIZONTAL_STYLE);
    slider->setValue(0.5f);
    render();
    const CRect h = slider->handleRect();
    // Half a pixel above the bottom edge, so the sample falls in the last row of the handle's
    // rectangle. The value stays 0.5 from here on, which keeps this point and h valid for the
    // later renders.
    const CPoint below(h.getCenter().x, h.bottom - 0.5);
    const CColor withoutShadow = pixel(int(below.x), int(below.y));
    slider->handleShadow = true;
    render();
    const CColor shadowed = pixel(int(below.x), int(below.y));
    EXPECT_GT(colourDistance(shadowed, withoutShadow), 10);
    // A difference alone could also mean a lighter pixel, so the sum of the channels must not
    // rise.
    EXPECT_LE(shadowed.red + shadowed.green + shadowed.blue, withoutShadow.red + withoutShadow.green + withoutShadow.blue);

    // handleShadow is still true here, so it is the inactive state alone that removes the shadow.
    slider->setActive(false);
    render();
    EXPECT_EQ(pixel(int(h.getCenter().x), int(h.getCenter().y)), RESTING_GREY);
    EXPECT_EQ(pixel(int(below.x), int(below.y)), withoutShadow) << "no shadow under an inactive handle";
}

// Each look test runs once per entry. The zoom of 1.5 matters because the track thickness there no
// longer falls under the limit of 3.
INSTANTIATE_TEST_SUITE_P(ThemesAndZoom, NanoSliderLook,
    ::testing::Values(ThemeZoom{"clear go grey shade", 1.0}, ThemeZoom{"paper light", 1.0},
        ThemeZoom{"deep ocean", 1.5}));

// Rectangles go in unscaled here, so expected values follow directly from the pointer coordinates.
class NanoSliderMouse : public ::testing::Test, protected ControlTestRig {
protected:
    NanoSliderMouse() : ControlTestRig(400, 300) {}
    CSliderNano* addSlider(const CRect& rect, int32_t style)
    {
        return add(new CSliderNano(rect, &recorder, TAG, &handler.controlColours, style));
    }
};

TEST_F(NanoSliderMouse, AClickPutsTheHandleUnderThePointerAndADragFollows)
{
    // 220 wide, 20 high: 200 pixels of travel, handle centre from x = 20 to 220.
    CSliderNano* slider = addSlider(CRect(10, 10, 230, 30), CSliderNano::HORIZONTAL_STYLE);
    // (70 - 20) / 200 = 0.25, and the move to 170 gives 150 / 200 = 0.75.
    press(CPoint(70, 20));
    EXPECT_NEAR(slider->getValue(), 0.25f, 1e-5);
    move(CPoint(170, 20));
    EXPECT_NEAR(slider->getValue(), 0.75f, 1e-5);
    // Shift divides the movement by 10.2.
    move(CPoint(170, 20), shifted());
    // The shifted move before this one stays at 170, so the fine movement starts from there. The
    // 10.2 pixels count as 1, giving 0.75 + 1 / 200 = 0.755; without Shift they would give 0.801.
    move(CPoint(180.2, 20), shifted());
    EXPECT_NEAR(slider->getValue(), 0.75f + (10.2f / 200.0f) / 10.2f, 1e-5);
    release(CPoint(180.2, 20));
    EXPECT_TRUE(recorder.oneGesture(TAG));

    CSliderNano* vertical = addSlider(CRect(300, 10, 320, 230), CSliderNano::VERTICAL_STYLE);
    recorder.clear();
    // Upright, the handle's centre runs from y = 220 at value 0 to y = 20 at value 1, so a click
    // at 170 gives (220 - 170) / 200 = 0.25.
    click(CPoint(310, 20));
    EXPECT_FLOAT_EQ(vertical->getValue(), 1.0f);
    click(CPoint(310, 170));
    EXPECT_NEAR(vertical->getValue(), 0.25f, 1e-5);
}

TEST_F(NanoSliderMouse, WheelUpRaisesTheValueAndDoubleClickRestoresTheDefault)
{
    CSliderNano* slider = addSlider(CRect(10, 10, 230, 30), 1);
    slider->setDefaultValue(1.0f);
    slider->setValue(0.5f);
    // One wheel unit is a step of 0.1, or 0.01 with Shift, so the value goes from 0.5 to 0.6 and
    // then to 0.59.
    wheel(CPoint(100, 20), 1.0f);
    EXPECT_NEAR(slider->getValue(), 0.6f, 1e-6);
    EXPECT_TRUE(recorder.oneChange(TAG));
    recorder.clear();
    wheel(CPoint(100, 20), -1.0f, shifted(CButtonState()));
    EXPECT_NEAR(slider->getValue(), 0.59f, 1e-6);

    // Style 1 behaves as the horizontal style; the double click's second press
    // sets the default inside its own one edit.
    doubleClick(CPoint(70, 20));
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    recorder.clear();
    // Moves the value off the default so that the Control click has something to change. The
    // click's position alone would give 0.5, so 1.0 can only be the default.
    slider->setValue(0.3f);
    click(CPoint(120, 20), CButtonState(kLButton | kControl));
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    EXPECT_TRUE(recorder.oneChange(TAG));
}

TEST_F(NanoSliderMouse, AnInactiveSliderStillAnswersTheMouse)
{
    CSliderNano* slider = addSlider(CRect(10, 10, 230, 30), CSliderNano::HORIZONTAL_STYLE);
    // Being inactive changes the look, not the input: the click still gives (120 - 20) / 200 =
    // 0.5.
    slider->setActive(false);
    click(CPoint(120, 20));
    EXPECT_NEAR(slider->getValue(), 0.5f, 1e-5);
    EXPECT_TRUE(recorder.oneChange(TAG));
    EXPECT_TRUE(slider->isTypeOf("CSliderNano"));
    EXPECT_TRUE(slider->isTypeOf("CSlider"));
}

} // namespace

// The control test rig itself: its frame, zoom, recorder and gestures, shown
// with the kit's own slider.
#include "Sdk/vstgui/CSlider.h"
#include "tests/Controls/ControlTestRig.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;

namespace {

// A slider that paints its handle position as a bar, so pixels show its value.
class BarSlider : public CSlider {
public:
    // The handle travels from 0 to the full width and has no bitmap, so a drag over 30 of the 100
    // units adds 0.3 to the value at any zoom.
    BarSlider(const CRect& size, IControlListener* listener, int32_t tag)
        : CSlider(size, listener, tag, 0, int32_t(size.getWidth()), nullptr, nullptr, CPoint(), kHorizontal | kLeft)
    {
        // In this mode a press alone does not move the value, which the double-click test relies
        // on when it clicks at 50 with the value at 0.8.
        setMode(kRelativeTouchMode);
    }
    void draw(CDrawContext* context) override
    {
        context->setFillColor(kRedCColor);
        CRect bar = getViewSize();
        bar.setWidth(bar.getWidth() * getValueNormalized());
        context->drawRect(bar, kDrawFilled);
        setDirty(false);
    }
};

class RigTest : public ::testing::TestWithParam<double>, protected ControlTestRig {
protected:
    // The test parameter is the zoom factor. The base class has built the frame by the time the
    // slider is added.
    RigTest() : ControlTestRig(200, 100, GetParam())
    {
        slider = add(new BarSlider(px(CRect(10, 10, 110, 30)), &recorder, 7));
    }
    // The frame owns the slider, so this pointer is good only until makeFrame() or the destructor
    // drops that frame.
    BarSlider* slider;
};

TEST_P(RigTest, FrameAndRectanglesFollowTheZoomFactor)
{
    EXPECT_EQ(frame->getWidth(), std::round(200 * zoom));
    EXPECT_EQ(frame->getHeight(), std::round(100 * zoom));
    EXPECT_FLOAT_EQ(fonts.getFont()->getSize(), float(14 * zoom));
    slider->setValue(0.5f);
    render();
    const CRect bar = boundsOf(CRect(0, 0, frame->getWidth(), frame->getHeight()), kRedCColor, 0);
    // The slider spans 10 to 110 units, so at 0.5 the bar ends at 60. At zoom 1.5 that is 15, 15,
    // 90, 45 in pixels.
    EXPECT_EQ(bar, CRect(std::round(10 * zoom), std::round(10 * zoom), std::round(60 * zoom), std::round(30 * zoom)));
    EXPECT_EQ(countUnlike(CRect(0, 40 * zoom, frame->getWidth(), frame->getHeight()), background), 0);
    // Just the bar and the background: the bar's edges fall on whole pixels at both zoom factors,
    // so no blended colours appear.
    EXPECT_EQ(distinctColours(CRect(0, 0, frame->getWidth(), frame->getHeight())), 2);
    const std::string path = writePNG("rig-" + std::to_string(int(zoom * 10)) + ".png");
    ASSERT_FALSE(path.empty());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_P(RigTest, RecordsOneGesturePerDragAndPerWheelStep)
{
    slider->setValue(0.2f);
    // 30 units in the default 10 steps are 3 units or 0.03 a move, which takes 0.2 to 0.5 in ten
    // value changes.
    drag(CPoint(px(50), px(20)), CPoint(px(80), px(20)));
    EXPECT_TRUE(recorder.oneGesture(7)) << recorder.describe();
    EXPECT_NEAR(recorder.lastValue(), 0.5f, 1e-4);
    EXPECT_EQ(recorder.count(ControlEvent::VALUE_CHANGED), 10);

    // Without this the drag's events would still be in the log and oneChange() would fail.
    recorder.clear();
    // Shift is held with no mouse button, and one step then adds 0.01.
    wheel(CPoint(px(50), px(20)), 1.0f, shifted(CButtonState()));
    EXPECT_TRUE(recorder.oneChange(7)) << recorder.describe();
    EXPECT_NEAR(slider->getValue(), 0.51f, 1e-4);
}

TEST_P(RigTest, DoubleClickRestoresTheDefaultButTwoClicksDoNot)
{
    slider->setDefaultValue(0.25f);
    slider->setValue(0.8f);
    // press() sets the clock a second ahead each time, so these two clicks stay single and the
    // value is kept.
    click(CPoint(px(50), px(20)));
    click(CPoint(px(50), px(20)));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.8f);
    doubleClick(CPoint(px(50), px(20)));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
}

TEST_P(RigTest, ThemesChangeTheBackground)
{
    render();
    // This point lies above the slider at both zoom factors, where its top edge is at 10 or 15, so
    // it shows plain background.
    const CColor before = pixel(150, 5);
    ASSERT_TRUE(selectTheme("paper light"));
    render();
    EXPECT_EQ(pixel(150, 5), background);
    EXPECT_NE(pixel(150, 5), before);
    EXPECT_EQ(factoryThemes().size(), 8u);
    for (const std::string& name : factoryThemes())
        EXPECT_TRUE(selectTheme(name)) << name;
}

// Runs every RigTest twice, once for each zoom factor.
INSTANTIATE_TEST_SUITE_P(Zoom, RigTest, ::testing::Values(1.0, 1.5));

TEST(EditRecorderTest, NamesWhatIsWrongWithAGesture)
{
    ControlTest::EditRecorder recorder;
    // An empty log is no gesture.
    EXPECT_FALSE(recorder.oneGesture(3));
    recorder.beginEdit(3);
    recorder.beginEdit(3);
    recorder.endEdit(3);
    EXPECT_FALSE(recorder.oneGesture(3));
    recorder.clear();
    recorder.beginEdit(3);
    // The order and the counts are right here; only the tag of the end edit is wrong.
    recorder.endEdit(4);
    EXPECT_FALSE(recorder.oneGesture(3));
    recorder.clear();
    recorder.beginEdit(3);
    recorder.endEdit(3);
    EXPECT_TRUE(recorder.oneGesture(3));
    // A gesture without a value change is complete, but it is not a change.
    EXPECT_FALSE(recorder.oneChange(3));
}

} // namespace

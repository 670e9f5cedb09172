// The stereo peak meter: bar lengths on a square-root scale, the fall per
// draw, the hold marks and their colours, a click that clears them, a zoom
// step that keeps them, and peaks fed from the engine's display record.
#include "Controls/CStereoPeaksView.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlTestRig;

namespace {

// 44 x 100 pixels: u = 4, the left bar's area 20..40, the right one's 44..64.
const CRect kMeter(20, 10, 64, 110);
constexpr double kLeftX = 30.0;
constexpr double kRightX = 54.0;

class PeakMeter : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.selectTheme(GetParam()));
        meter = rig.add(new CStereoPeaksView(kMeter, &rig.handler.graphColours));
    }
    const GraphColourBlock& colours() const { return rig.handler.graphColours; }
    void draw()
    {
        rig.frame->invalid();
        rig.render();
    }
    // The first row from the top, at column x, in the signal colour: the bar's top.
    int barTop(double x) const
    {
        for (int y = int(kMeter.top); y < kMeter.bottom; ++y)
            if (GuiTest::colourDistance(rig.pixel(int(x), y), colours().graphSignal) <= 2)
                return y;
        return -1;
    }
    int markPixels(double x, double y, const CColor& colour) const
    {
        return rig.count(CRect(x - 9, y - 1, x + 9, y + 4), colour, 2);
    }

    ControlTestRig rig{100, 130};
    CStereoPeaksView* meter = nullptr;
};

} // namespace

TEST_P(PeakMeter, BarsStandAtTheSquareRootOfThePeak)
{
    // 0.25 shows at half height, 4 is clamped to the full height.
    meter->setLevels(0.25f, 4.0f);
    draw();
    EXPECT_NEAR(barTop(kLeftX), 110 - 1 - 50, 1);
    EXPECT_NEAR(barTop(kRightX), 10, 1);
    EXPECT_EQ(rig.pixel(int(kLeftX), 100), colours().graphSignal);
    // The bars' areas show the graph background above the bars; the gap
    // between the areas is left to the panel.
    EXPECT_EQ(rig.pixel(int(kLeftX), 40), colours().graphBackground);
    EXPECT_EQ(rig.pixel(41, 40), rig.background);
    // A one-pixel margin on either side of a bar.
    EXPECT_EQ(rig.pixel(20, 100), colours().graphBackground);
    EXPECT_EQ(rig.pixel(21, 100), colours().graphSignal);
    EXPECT_EQ(rig.pixel(38, 100), colours().graphSignal);
    EXPECT_EQ(rig.pixel(39, 100), colours().graphBackground);
    rig.writePNG(std::string("peaks-") + GetParam() + ".png");
}

TEST_P(PeakMeter, AfterSilenceTheBarFallsATenthPerDrawAndTheClippedMarkStays)
{
    meter->setLevels(1.0f, 1.0f);
    draw();
    meter->setLevels(0.0f, 0.0f);
    for (int step = 1; step <= 10; ++step) {
        SCOPED_TRACE(step);
        draw();
        const float expected = 1.0f - 0.1f * float(step);
        EXPECT_NEAR(meter->getShownLeft(), expected, 1e-5);
        if (step < 9) {
            EXPECT_NEAR(barTop(kLeftX), 109 - 100 * expected, 1.5);
        }
    }
    EXPECT_LT(meter->getShownLeft(), 1e-6f);
    EXPECT_EQ(rig.count(CRect(21, 20, 39, 109), colours().graphSignal, 2), 0);
    // The mark stays at the top in the clip colour.
    EXPECT_NEAR(meter->getHoldLeft(), 12.0, 1e-9);
    EXPECT_GT(markPixels(kLeftX, 12, colours().graphClip), 20);
    EXPECT_EQ(markPixels(kLeftX, 12, colours().graphPeak), 0);
}

TEST_P(PeakMeter, AMarkTwelvePixelsBelowTheTopIsAPeakTenOrLessIsAClip)
{
    // Mark = bar top + 1 = bottom - height x shown.
    meter->setLevels(0.88f * 0.88f, 0.905f * 0.905f);
    draw();
    EXPECT_NEAR(meter->getHoldLeft(), 22.0, 1e-3);
    EXPECT_NEAR(meter->getHoldRight(), 19.5, 1e-3);
    EXPECT_GT(markPixels(kLeftX, 22, colours().graphPeak), 20);
    EXPECT_EQ(markPixels(kLeftX, 22, colours().graphClip), 0);
    EXPECT_GT(markPixels(kRightX, 19.5, colours().graphClip), 20);
    EXPECT_EQ(markPixels(kRightX, 19.5, colours().graphPeak), 0);
}

TEST_P(PeakMeter, MarksOnlyRiseAndALeftClickClearsThem)
{
    meter->setLevels(0.81f, 0.0f);
    draw();
    const double held = meter->getHoldLeft();
    EXPECT_NEAR(held, 20.0, 1e-3);
    meter->setLevels(0.25f, 0.0f);
    for (int i = 0; i < 5; ++i)
        draw();
    EXPECT_EQ(meter->getHoldLeft(), held);
    EXPECT_EQ(meter->getHoldRight(), 108.0) << "a mark at rest sits 2 pixels above the bottom";

    // A right click, or a left one with another button, is not the meter's.
    rig.click(CPoint(kLeftX, 60), kRButton);
    rig.click(CPoint(kLeftX, 60), CButtonState(kLButton | kRButton));
    EXPECT_EQ(meter->getHoldLeft(), held);
    rig.click(CPoint(kRightX, 60));
    EXPECT_EQ(meter->getHoldLeft(), 108.0);
    EXPECT_EQ(meter->getHoldRight(), 108.0);
    EXPECT_TRUE(meter->isDirty());
}

TEST_P(PeakMeter, AZoomStepKeepsTheMarksAtTheLevelTheyStoodFor)
{
    meter->setLevels(1.0f, 0.25f);
    draw();
    ASSERT_NEAR(meter->getHoldLeft(), 12.0, 1e-9);
    ASSERT_NEAR(meter->getHoldRight(), 60.0, 1e-3);
    // Zoom 1.0 to 1.5: the view moves and grows by half.
    meter->setViewSize(CRect(30, 15, 96, 165));
    meter->setLevels(0.0f, 0.0f);
    for (int i = 0; i < 12; ++i)
        draw();
    // The marks keep their heights as shares of the view: 98 % and 50 %.
    EXPECT_NEAR(meter->getHoldLeft(), 165 - 0.98 * 150, 1e-6);
    EXPECT_NEAR(meter->getHoldRight(), 165 - 0.50 * 150, 1e-3);
    EXPECT_GT(rig.count(CRect(32, 17, 58, 23), colours().graphClip, 2), 20);
    meter->resetPeakHold();
    EXPECT_EQ(meter->getHoldLeft(), 163.0);
}

TEST_P(PeakMeter, ShowsThePeaksTheEnginePublishes)
{
    DspDisplayBuffer buffer;
    // One peak window: 1024 compared samples and the one that closes it.
    for (int i = 0; i <= DspDisplayBuffer::PEAK_WINDOW; ++i)
        buffer.addSample(i == 500 ? 0.25f : 0.01f, i == 700 ? 0.64f : -0.9f, 0, 0, 0);
    ASSERT_TRUE(buffer.arePeaksReady());
    float left = 0.0f, right = 0.0f;
    buffer.readPeaks(left, right);
    meter->setLevels(left, right);
    draw();
    EXPECT_NEAR(barTop(kLeftX), 109 - 50, 1);
    EXPECT_NEAR(barTop(kRightX), 109 - 80, 1);
}

INSTANTIATE_TEST_SUITE_P(Themes, PeakMeter, ::testing::Values("clear go grey shade", "paper light", "night copper"));

TEST(PeakMeterType, NamesItselfAndCopiesItsState)
{
    GraphColourBlock colours;
    CStereoPeaksView meter(kMeter, &colours);
    meter.setLevels(0.49f, 0.0f);
    EXPECT_TRUE(meter.isTypeOf("CStereoPeaksView"));
    EXPECT_TRUE(meter.isTypeOf("CControl"));
    EXPECT_EQ(meter.getTag(), -1);
    auto* copy = static_cast<CStereoPeaksView*>(meter.newCopy());
    EXPECT_EQ(copy->getHoldLeft(), meter.getHoldLeft());
    copy->forget();
}

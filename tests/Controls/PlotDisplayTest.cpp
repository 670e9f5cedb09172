// The equaliser curve display: the points it draws for known curves, the
// engine's curve record as its source, and the narrowest sizes.
#include "Controls/CPlotDisplay.h"
#include "Frameworks/Core/DspCurveBuffer.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;
using ControlTest::ControlTestRig;

namespace {

// 100 x 45 pixels at (20, 10): m = trunc(45 - 5) = 40, a value v lies at 11 + 40 - 40 v.
const CRect kPlot(20, 10, 120, 55);
constexpr int kRise = 40;

int curveRow(double value)
{
    return int(10 + 1 + kRise - kRise * value);
}

class PlotDisplay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.selectTheme(GetParam()));
        plot = rig.add(new CPlotDisplay(kPlot, &rig.handler.graphColours));
    }
    const GraphColourBlock& colours() const { return rig.handler.graphColours; }
    void draw()
    {
        rig.frame->invalid();
        rig.render();
    }
    // The rows of column x that the curve covers at least about half: a line
    // of width 1 on a whole coordinate lights the two rows beside it by half.
    std::vector<int> curveRows(int x) const
    {
        const int full = GuiTest::colourDistance(colours().graphSignal, colours().graphBackground);
        std::vector<int> rows;
        for (int y = int(kPlot.top) + 1; y < kPlot.bottom - 1; ++y)
            if (GuiTest::colourDistance(rig.pixel(x, y), colours().graphSignal) * 10 <= full * 6)
                rows.push_back(y);
        return rows;
    }

    ControlTestRig rig{140, 70};
    CPlotDisplay* plot = nullptr;
};

} // namespace

TEST_P(PlotDisplay, AFlatCurveIsAHorizontalLineAtItsValue)
{
    const std::vector<float> flat(CPlotDisplay::CURVE_POINTS, 0.5f);
    plot->setCurve(flat.data());
    draw();
    for (int x : {22, 50, 90, 117}) {
        SCOPED_TRACE(x);
        const std::vector<int> rows = curveRows(x);
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows.front(), curveRow(0.5), 1);
        EXPECT_NEAR(rows.back(), curveRow(0.5), 1);
    }
    // Points run from L + 1 to L + 98: nothing in the first and last columns inside the frame.
    EXPECT_TRUE(curveRows(20).empty());
    EXPECT_TRUE(curveRows(119).empty());
    EXPECT_EQ(rig.pixel(60, 20), colours().graphBackground);
    rig.writePNG(std::string("plot-") + GetParam() + ".png");
}

TEST_P(PlotDisplay, DrawsTheEnginesCurveFromItsRecord)
{
    // 0 below index 256, 1 from there on: column i reads index trunc(i x 511 / 100 + 0.5),
    // which reaches 256 at i = 50.
    DspCurveBuffer curves;
    for (size_t i = 0; i < DspCurveBuffer::CURVE_POINTS; ++i)
        curves.m_curve[i].store(i < 256 ? 0.0f : 1.0f);
    plot->setCurve(curves.m_curve);
    EXPECT_EQ(plot->getCurve()[255], 0.0f);
    EXPECT_EQ(plot->getCurve()[256], 1.0f);
    draw();
    for (int i : {1, 20, 46}) {
        SCOPED_TRACE(i);
        const std::vector<int> rows = curveRows(20 + i);
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows.back(), curveRow(0.0), 1);
        EXPECT_GT(rows.front(), curveRow(0.0) - 3);
    }
    for (int i : {52, 75, 97}) {
        SCOPED_TRACE(i);
        const std::vector<int> rows = curveRows(20 + i);
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows.front(), curveRow(1.0), 1);
        EXPECT_LT(rows.back(), curveRow(1.0) + 3);
    }
}

TEST_P(PlotDisplay, StartsAsARisingLineInAFrameOfTheHighlightColour)
{
    draw();
    // Value i / 511 at index trunc(i x 5.11 + 0.5): about i / 100 at column i.
    for (int i : {10, 50, 90}) {
        SCOPED_TRACE(i);
        const std::vector<int> rows = curveRows(20 + i);
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR((rows.front() + rows.back()) / 2.0, 11 + kRise - kRise * (i / 100.0), 1.5);
    }
    // The frame: the highlight colour at alpha 55 over the background.
    const CColor edge = rig.pixel(60, 10);
    EXPECT_NE(edge, colours().graphBackground);
    EXPECT_LE(GuiTest::colourDistance(edge, colours().graphBackground),
        GuiTest::colourDistance(colours().highlightFrame, colours().graphBackground) * 60 / 255 + 2);
}

INSTANTIATE_TEST_SUITE_P(Themes, PlotDisplay, ::testing::Values("clear go grey shade", "paper light", "amber console"));

TEST(PlotDisplayEdges, ANarrowDisplayDrawsOnlyBackgroundAndFrame)
{
    ControlTestRig rig(40, 70);
    const GraphColourBlock& colours = rig.handler.graphColours;
    rig.add(new CPlotDisplay(CRect(10, 10, 13, 60), &colours));
    rig.render();
    EXPECT_EQ(rig.count(CRect(8, 8, 16, 62), colours.graphSignal, 30), 0);
    EXPECT_GT(rig.count(CRect(10, 12, 13, 58), colours.graphBackground, 30), 0);
}

TEST(PlotDisplayEdges, NamesItselfAsAViewAndCopiesItsCurve)
{
    GraphColourBlock colours;
    CPlotDisplay plot(kPlot, &colours);
    const std::vector<float> flat(CPlotDisplay::CURVE_POINTS, 0.25f);
    plot.setCurve(flat.data());
    EXPECT_TRUE(plot.isDirty());
    for (const char* name : {"CPlotDisplay", "CView", "CBaseObject"})
        EXPECT_TRUE(plot.isTypeOf(name)) << name;
    EXPECT_FALSE(plot.isTypeOf("CControl"));
    auto* copy = static_cast<CPlotDisplay*>(plot.newCopy());
    EXPECT_EQ(copy->getCurve()[300], 0.25f);
    copy->forget();
}

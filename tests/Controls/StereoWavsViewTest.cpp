// The oscilloscope: the ring copied oldest sample first, the trigger on a
// rising zero crossing, the trace at the heights of its samples, the zoom
// bar's drag and hover, a scope one pixel wide, and samples fed from the
// engine's display record.
#include "Controls/CStereoWavsView.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VSTGUI;
using ControlTest::ControlTestRig;

namespace {

constexpr int32_t N = CStereoWavsView::SAMPLE_COUNT;
constexpr double kPi = 3.14159265358979323846;

// 201 x 100 pixels at (10, 10): the trace spans x = 10..210.
const CRect kScope(10, 10, 211, 110);

// y of a sample value: -1 at T + 0.98 H - 1, +1 at T + 0.02 H + 1.
double traceY(double value)
{
    return 10 + 98 - 1 - (value + 1.0) / 2.0 * (96 - 2);
}

std::vector<float> sineRing(int period, double phase = 0.0)
{
    std::vector<float> ring(N);
    for (int k = 0; k < N; ++k)
        ring[k] = float(std::sin(2.0 * kPi * k / period + phase));
    return ring;
}

class Scope : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.selectTheme(GetParam()));
        scope = rig.add(new CStereoWavsView(kScope, &rig.handler.graphColours, &rig.recorder));
    }
    const GraphColourBlock& colours() const { return rig.handler.graphColours; }
    void draw()
    {
        rig.frame->invalid();
        rig.render();
    }
    bool isTrace(int x, int y) const
    {
        return GuiTest::colourDistance(rig.pixel(x, y), colours().graphSignal) <= 60;
    }

    // Within two rows of y: the pixel rows a steep anti-aliased segment lights.
    bool traceNear(int x, double y) const
    {
        for (int row = int(y) - 2; row <= int(y) + 2; ++row)
            if (isTrace(x, row))
                return true;
        return false;
    }

    ControlTestRig rig{230, 130};
    CStereoWavsView* scope = nullptr;
};

} // namespace

TEST(ScopeCopy, StartsWithTheOldestSampleAndFindsTheFirstRisingCrossing)
{
    GraphColourBlock colours;
    CStereoWavsView scope(kScope, &colours, nullptr);
    std::vector<float> ring(N);
    for (int k = 0; k < N; ++k)
        ring[k] = float(k);
    scope.setSamples(ring.data(), 100);
    EXPECT_EQ(scope.getSamples()[0], 100.0f);
    EXPECT_EQ(scope.getSamples()[N - 1], 99.0f);
    scope.setSamples(ring.data(), N);
    EXPECT_EQ(scope.getSamples()[0], 0.0f) << "a write index of 4096 counts as 0";

    // sin(2 pi k / 64) rises through zero between k = 63 and 65.
    const std::vector<float> sine = sineRing(64);
    scope.setSamples(sine.data(), 0);
    EXPECT_EQ(scope.getTrigger(), 63);
    const std::vector<float> later = sineRing(64, -2.0 * kPi * 20 / 64);
    scope.setSamples(later.data(), 0);
    EXPECT_EQ(scope.getTrigger(), 19);

    const std::vector<float> silence(N, 0.0f);
    scope.setSamples(silence.data(), 0);
    EXPECT_EQ(scope.getTrigger(), 0);
    // A missing ring leaves the copy as it was.
    scope.setSamples(static_cast<const float*>(nullptr), 0);
    EXPECT_EQ(scope.getSamples()[5], 0.0f);
}

TEST(ScopeCopy, ZoomSetsHowManySamplesFillTheWidth)
{
    GraphColourBlock colours;
    CStereoWavsView scope(kScope, &colours, nullptr);
    EXPECT_EQ(scope.getZoom(), 0.5f);
    // The last column (x = W - 1) reaches zoom squared times the ring.
    const double width = kScope.getWidth();
    EXPECT_EQ(scope.sampleIndexAt(int32_t(width) - 1, width), 1024);
    scope.setZoom(0.25f);
    EXPECT_EQ(scope.sampleIndexAt(int32_t(width) - 1, width), 256);
    scope.setZoom(1.0f);
    EXPECT_EQ(scope.sampleIndexAt(int32_t(width) - 1, width), 0) << "all 4096, wrapped round to the trigger";
    EXPECT_EQ(scope.sampleIndexAt(100, width), 2048);
}

TEST_P(Scope, DrawsTheTraceAtTheHeightsOfItsSamples)
{
    // +0.5 for the first 256 samples, -0.5 after: no rising crossing, trigger 0.
    std::vector<float> ring(N, -0.5f);
    for (int k = 0; k < 256; ++k)
        ring[k] = 0.5f;
    scope->setSamples(ring.data(), 0);
    ASSERT_EQ(scope->getTrigger(), 0);
    const int high = int(traceY(0.5));
    const int low = int(traceY(-0.5));

    // Zoom 0.25: 256 samples over the width, all of them +0.5.
    scope->setZoom(0.25f);
    draw();
    for (int x : {12, 60, 150, 205}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(isTrace(x, high));
        EXPECT_FALSE(isTrace(x, low));
    }
    // Zoom 0.5: 1024 samples; from a quarter of the width on they are -0.5.
    scope->setZoom(0.5f);
    draw();
    EXPECT_TRUE(isTrace(30, high));
    EXPECT_FALSE(isTrace(30, low));
    EXPECT_TRUE(isTrace(120, low));
    EXPECT_FALSE(isTrace(120, high));
    // The centre line and the two guide lines.
    EXPECT_EQ(rig.pixel(150, 60), colours().highlightFrame);
    EXPECT_EQ(rig.pixel(150, 10 + 98), colours().graphClip);
    EXPECT_EQ(rig.pixel(150, 10 + 2), colours().graphClip);
    EXPECT_EQ(rig.pixel(150, 40), colours().graphBackground);
    rig.writePNG(std::string("scope-") + GetParam() + ".png");
}

TEST_P(Scope, TheZoomBarShowsTheZoomAndLightsUnderTheMouse)
{
    // The bar: x 74.32..138.64, y 103..108; the handle covers zoom x bar width + 1.
    draw();
    const CRect bar = scope->getZoomBar();
    EXPECT_EQ(bar, CRect(10 + 0.32 * 201, 110 - 7, 10 + 0.64 * 201, 110 - 2));
    const CColor dimmed = rig.pixel(80, 105);
    EXPECT_EQ(rig.pixel(130, 105), colours().sliderTrackBack);
    EXPECT_NE(dimmed, colours().sliderTrackBack);
    EXPECT_NE(dimmed, colours().controlActive);

    rig.move(CPoint(120, 105));
    EXPECT_TRUE(scope->isBarHovered());
    draw();
    EXPECT_EQ(rig.pixel(80, 105), colours().controlActive);
    rig.leave();
    EXPECT_FALSE(scope->isBarHovered());
    draw();
    EXPECT_EQ(rig.pixel(80, 105), dimmed);
}

TEST_P(Scope, DraggingTheHandleSetsTheZoomWithinZeroToOne)
{
    const CRect bar = scope->getZoomBar();
    rig.drag(CPoint(bar.left + 10, 105), CPoint(bar.left + 0.75 * bar.getWidth(), 60));
    EXPECT_NEAR(scope->getZoom(), 0.75f, 1e-5);
    rig.drag(CPoint(bar.left + 10, 105), CPoint(12, 105));
    EXPECT_EQ(scope->getZoom(), 0.0f);
    rig.drag(CPoint(bar.left + 10, 105), CPoint(209, 20));
    EXPECT_EQ(scope->getZoom(), 1.0f);
    // Outside the bar a click is not the scope's and the zoom stays.
    rig.drag(CPoint(100, 50), CPoint(bar.left + 5, 105));
    EXPECT_EQ(scope->getZoom(), 1.0f);
    // The zoom is the view's own: nothing goes to the host.
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();
}

TEST_P(Scope, ShowsTheRingTheEngineWrites)
{
    DspDisplayBuffer buffer;
    // 5000 samples of a sine of period 64 at 0.5: the ring holds the last 4096, times 1.4.
    for (int i = 0; i < 5000; ++i)
        buffer.addSample(0.5f * float(std::sin(2.0 * kPi * i / 64)), 0.0f, 0, 0, 0);
    int32_t writeIndex = 0;
    const std::atomic<float>* ring = buffer.getScope(writeIndex);
    ASSERT_EQ(writeIndex, 5000 - N);
    scope->setSamples(ring, writeIndex);
    // The copy's newest sample is the last one fed, its oldest the 904th.
    EXPECT_NEAR(scope->getSamples()[N - 1], 0.7f * std::sin(2.0 * kPi * 4999 / 64), 1e-5);
    EXPECT_NEAR(scope->getSamples()[0], 0.7f * std::sin(2.0 * kPi * 904 / 64), 1e-5);
    // 904 = 14 x 64 + 8: the first rising crossing is 55 samples later.
    EXPECT_EQ(scope->getTrigger(), 55);
    draw();
    // Column 0 shows the sample just below the crossing, next to the centre.
    EXPECT_TRUE(traceNear(10, traceY(0.7 * std::sin(2.0 * kPi * 63 / 64))));
    EXPECT_FALSE(traceNear(10, traceY(0.7)));
}

INSTANTIATE_TEST_SUITE_P(Themes, Scope, ::testing::Values("clear go grey shade", "paper light", "deep ocean"));

TEST(ScopeEdges, AScopeOnePixelWideDrawsItsColumnAtTheTriggerSample)
{
    ControlTestRig rig(40, 120);
    auto* scope = rig.add(new CStereoWavsView(CRect(10, 10, 11, 110), &rig.handler.graphColours, nullptr));
    const std::vector<float> ring(N, 1.0f);
    scope->setSamples(ring.data(), 7);
    EXPECT_EQ(scope->sampleOffsetAt(0, 1.0), 0.0) << "no 0 / 0 for the only column";
    EXPECT_EQ(scope->sampleIndexAt(0, 1.0), 0);
    rig.render();
    // +1 lies at T + 0.02 H + 1.
    EXPECT_EQ(GuiTest::colourDistance(rig.pixel(10, 13), rig.handler.graphColours.graphSignal) <= 60, true);
}

TEST(ScopeEdges, ACopyHasASampleBufferOfItsOwn)
{
    GraphColourBlock colours;
    CStereoWavsView scope(kScope, &colours, nullptr);
    auto* copy = static_cast<CStereoWavsView*>(scope.newCopy());
    EXPECT_NE(copy->getSamples(), scope.getSamples());
    EXPECT_EQ(copy->getSamples()[0], -1.0f);
    EXPECT_EQ(copy->getSamples()[N - 1], 1.0f);
    EXPECT_EQ(copy->getTag(), CStereoWavsView::TAG);
    EXPECT_TRUE(copy->isTypeOf("CStereoWavsView"));
    copy->forget();
}

// The wave picture: which frame of the strip it shows, how large, and how
// clicks step through the frames.
#include "Controls/CMovieBitmapExt.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;
using GuiTest::colourDistance;

namespace {

// Indexed by frame number, top frame first. The colours all differ, so one pixel tells which frame
// was drawn.
const CColor FRAME_COLOURS[5] = {CColor(255, 0, 0), CColor(0, 255, 0), CColor(0, 0, 255), CColor(255, 255, 0),
    CColor(0, 255, 255)};

// A strip of five frames, each filled with its own colour.
SharedPointer<CBitmap> stripOfColours(int width, int frameHeight)
{
    auto image = owned(new IPlatformBitmap(width, frameHeight * 5));
    cairo_t* cr = cairo_create(image->getSurface());
    for (int i = 0; i < 5; ++i) {
        cairo_set_source_rgb(cr, FRAME_COLOURS[i].normRed(), FRAME_COLOURS[i].normGreen(), FRAME_COLOURS[i].normBlue());
        cairo_rectangle(cr, 0, i * frameHeight, width, frameHeight);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Completes pending cairo drawing, so that code reading the surface's pixels directly sees the
    // filled frames.
    cairo_surface_flush(image->getSurface());
    return owned(new CBitmap(image));
}

// A picture the platform gives no image for: it paints itself and remembers
// where in the strip it was asked to start.
class PaintedStrip : public CBitmap {
public:
    PaintedStrip(CCoord width, CCoord height) : CBitmap(width, height) {}
    void draw(CDrawContext*, const CRect&, const CPoint& offset, float) override { offsets.push_back(offset); }
    std::vector<CPoint> offsets;
};

// The colour expected when an opaque colour is drawn at half strength over an opaque ground.
// Halves round up: 255 over 40 gives (255 + 40 + 1) / 2 = 148.
CColor halfOver(const CColor& top, const CColor& below)
{
    auto mix = [](uint8_t a, uint8_t b) { return uint8_t((a + b + 1) / 2); };
    return CColor(mix(top.red, below.red), mix(top.green, below.green), mix(top.blue, below.blue), 255);
}

class WavePicture : public ::testing::Test, protected ControlTestRig {
protected:
    WavePicture() : ControlTestRig(400, 200) {}
    // The default rectangle is 300 by 100. A strip height of 0 leaves the control to work out the
    // frame height from the picture, while the unscaled test passes a height of its own.
    CMovieBitmapExt* addPicture(CBitmap* picture, const CRect& rect = CRect(50, 50, 350, 150), CCoord stripHeight = 0)
    {
        return add(new CMovieBitmapExt(rect, &recorder, 77, stripHeight, picture, handler.controlColours));
    }
};

TEST_F(WavePicture, ShowsTheFrameOfTheValueHalfTransparentAtNinetyPercentWidth)
{
    // 1000 pixels wide in a view 300 wide: drawn 300 / 1.11 = 270 wide.
    auto strip = stripOfColours(1000, 370);
    CMovieBitmapExt* picture = addPicture(strip);
    // The 77 handed to the constructor does not become the tag; the control reports 0, and so do
    // its events.
    EXPECT_EQ(picture->getTag(), 0);
    ASSERT_NE(picture->getDrawnPicture(), nullptr);
    EXPECT_NEAR(picture->getDrawnPicture()->getWidth(), 300.0 / 1.11, 0.01);
    // The whole strip is 1850 high and scales by 300 / 1110 to 500, so each of the five frames is
    // 100 high, just the height of the view.
    EXPECT_NEAR(picture->getStripHeight(), 5 * 370 * 300.0 / 1110.0, 0.01);
    EXPECT_NEAR(picture->getHeightOfOneImage(), 100.0, 0.01);
    // The picture handed in keeps its own scale.
    EXPECT_DOUBLE_EQ(strip->getPlatformBitmap()->getScaleFactor(), 1.0);

    const CRect& box = picture->getViewSize();
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        // Five frames lie four steps apart over the range 0 to 1, so 0.25 is frame 1 and 1.0 is
        // frame 4.
        picture->setValue(frame / 4.0f);
        EXPECT_EQ(picture->getFrameIndex(), frame);
        render();
        const CColor shown = halfOver(FRAME_COLOURS[frame], background);
        // One point near the top left and one near the bottom right: a frame offset that is too
        // small or too large would show a neighbour's colour at one of them. Column 260 is still
        // inside the drawn width of about 270, and 275 is past it.
        EXPECT_LE(colourDistance(pixel(int(box.left + 10), int(box.top + 10)), shown), 2);
        EXPECT_LE(colourDistance(pixel(int(box.left + 260), int(box.bottom - 10)), shown), 2);
        // Nothing beyond the drawn width.
        EXPECT_EQ(pixel(int(box.left + 275), int(box.top + 10)), background);
    }
    writePNG("wave-picture-frames.png");
}

TEST_F(WavePicture, ValuesRoundToTheNearestFrame)
{
    CMovieBitmapExt* picture = addPicture(stripOfColours(100, 20));
    // The value times 4 is rounded: 0.6 gives 2.4 and frame 2, 0.65 gives 2.6 and frame 3. Values
    // outside 0 to 1 end at the first or last frame.
    const std::pair<float, int32_t> cases[] = {{0.6f, 2}, {0.65f, 3}, {0.0f, 0}, {1.0f, 4}, {1.7f, 4}, {-0.5f, 0}};
    for (const auto& [value, frame] : cases) {
        picture->setValue(value);
        EXPECT_EQ(picture->getFrameIndex(), frame) << value;
    }
}

TEST_F(WavePicture, ClicksStepThroughTheFramesWithWrapAroundWithoutAnEdit)
{
    CMovieBitmapExt* picture = addPicture(stripOfColours(100, 20));
    const CPoint at = picture->getViewSize().getCenter();
    struct Step {
        float from;
        CButtonState buttons;
        float to;
    };
    // The left button goes one frame forward, the right and middle buttons one back. The first two
    // rows cross the ends, from frame 4 to 0 and from 0 to 4.
    const Step steps[] = {
        {1.0f, kLButton, 0.0f},
        {0.0f, kRButton, 1.0f},
        {0.5f, kLButton, 0.75f},
        {0.5f, kMButton, 0.25f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.from);
        picture->setValue(step.from);
        // Cleared after setValue, so that only what the click itself reports is counted below.
        recorder.clear();
        click(at, step.buttons);
        EXPECT_FLOAT_EQ(picture->getValue(), step.to);
        EXPECT_EQ(picture->getFrameIndex(), int32_t(step.to * 4));
        // Exactly one event means that no begin or end edit surrounds the value change.
        ASSERT_EQ(recorder.events.size(), 1u) << recorder.describe();
        EXPECT_EQ(recorder.events[0].kind, ControlEvent::VALUE_CHANGED);
        EXPECT_EQ(recorder.events[0].tag, 0);
    }
}

TEST_F(WavePicture, WithoutAPictureNothingIsDrawnButClicksStillStep)
{
    CMovieBitmapExt* picture = addPicture(nullptr);
    EXPECT_EQ(picture->getDrawnPicture(), nullptr);
    render();
    EXPECT_EQ(countUnlike(picture->getViewSize(), background), 0);
    click(picture->getViewSize().getCenter());
    // Stepping needs no picture: one click still moves the value by a quarter.
    EXPECT_FLOAT_EQ(picture->getValue(), 0.25f);
}

// A picture the platform cannot scale is drawn as it is, and the frames are
// one frame's height apart in it, not the strip's.
TEST_F(WavePicture, AnUnscaledPictureStepsByOneFramesHeight)
{
    auto strip = owned(new PaintedStrip(200, 5 * 30));
    // The panel passes one frame's height.
    CMovieBitmapExt* picture = addPicture(strip, CRect(50, 50, 350, 150), 30);
    // The very same object, not a scaled copy, so the offsets recorded below come from this strip.
    EXPECT_EQ(picture->getDrawnPicture(), strip.get());
    for (int frame = 0; frame < 5; ++frame) {
        picture->setValue(frame / 4.0f);
        render();
        ASSERT_FALSE(strip->offsets.empty());
        // Frame 3 must start at 90. Stepping by the full strip height of 150 would ask for 450,
        // far below the picture's end.
        EXPECT_DOUBLE_EQ(strip->offsets.back().y, frame * 30.0) << frame;
    }
}

TEST_F(WavePicture, ANewWidthScalesThePictureAgainAndACopySharesNothingItCouldChange)
{
    CMovieBitmapExt* picture = addPicture(stripOfColours(1000, 370));
    // The view is now 111 wide, so the picture is drawn 111 / 1.11 = 100 wide. That is a tenth of
    // its own size, which makes a 370 high frame 37 high.
    picture->setViewSize(CRect(50, 50, 161, 100));
    EXPECT_NEAR(picture->getDrawnPicture()->getWidth(), 100.0, 0.01);
    EXPECT_NEAR(picture->getHeightOfOneImage(), 37.0, 0.01);
    auto copy = owned(static_cast<CMovieBitmapExt*>(picture->newCopy()));
    // Both controls point to one scaled bitmap, but each holds its own frame count: setting 4 on
    // the original leaves the copy at 5.
    EXPECT_EQ(copy->getDrawnPicture(), picture->getDrawnPicture());
    EXPECT_TRUE(copy->isTypeOf("CMovieBitmapExt"));
    EXPECT_TRUE(copy->isTypeOf("CControl"));
    picture->setNumSubPixmaps(4);
    EXPECT_EQ(copy->getNumSubPixmaps(), 5);
}

} // namespace

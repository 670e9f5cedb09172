/*
 * Draws into an offscreen bitmap and reads single pixels back to check fills, outlines, lines,
 * gradients, clipping, offsets, text and bitmaps. The fixture hands each of its tests a new
 * context of 120 by 90 pixels painted white, so a white pixel means that nothing landed there.
 * Many checks pair the last pixel inside an edge with the first one outside it, which works
 * because the right and bottom of a CRect are exclusive. The text tests need fonts that fontconfig
 * can find, and the bitmap test goes through PNG files in a temporary folder. The last test asks
 * FontRegistry directly and needs no context.
 */
#include "Sdk/vstgui/CDrawContext.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace VSTGUI;
using GuiTest::colourDistance;
using GuiTest::pixelAt;

namespace {

class OffscreenDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = COffscreenContext::create(nullptr, 120, 90);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use context
        // without checking it again.
        ASSERT_TRUE(context);
        context->setFillColor(kWhiteCColor);
        context->drawRect(CRect(0, 0, 120, 90), kDrawFilled);
    }
    // Takes device pixels, whatever offset or clip the context has at the time. The point must lie
    // inside the bitmap, so x stays below 120 and y below 90.
    CColor at(int x, int y) { return pixelAt(*context->getBitmap()->getPlatformBitmap(), x, y); }
    // Pixels darker than mid-grey inside a rectangle.
    int darkPixels(const CRect& area)
    {
        int count = 0;
        // The first row and column are truncated to whole pixels while the ends are compared as
        // fractions, so partly covered pixels count too. A width of 40.5 on the right side gives
        // left 79.5, and the scan starts at column 79.
        for (int y = static_cast<int>(area.top); y < area.bottom; ++y)
            for (int x = static_cast<int>(area.left); x < area.right; ++x)
                count += at(x, y).red < 128 ? 1 : 0;
        return count;
    }

    SharedPointer<COffscreenContext> context;
};

TEST_F(OffscreenDrawing, FillsStrokesAndClearsExactlyTheirPixels)
{
    context->setFillColor(kRedCColor);
    // Covers columns and rows 10 to 29, hence the checks at 29 and 30 below.
    context->drawRect(CRect(10, 10, 30, 30), kDrawFilled);
    EXPECT_EQ(at(10, 10), kRedCColor);
    EXPECT_EQ(at(29, 29), kRedCColor);
    EXPECT_EQ(at(30, 30), kWhiteCColor);
    EXPECT_EQ(at(9, 20), kWhiteCColor);

    // An aliased 1-pixel outline covers the rectangle's outer ring of pixels only.
    context->setFrameColor(kBlueCColor);
    context->setLineWidth(1);
    context->drawRect(CRect(40, 10, 60, 30), kDrawStroked);
    EXPECT_EQ(at(40, 20), kBlueCColor);
    EXPECT_EQ(at(59, 20), kBlueCColor);
    EXPECT_EQ(at(50, 10), kBlueCColor);
    EXPECT_EQ(at(50, 29), kBlueCColor);
    // The middle stays white although the fill colour is still red: stroking must not fill.
    EXPECT_EQ(at(50, 20), kWhiteCColor);
    EXPECT_EQ(at(60, 20), kWhiteCColor);

    context->clearRect(CRect(0, 80, 10, 90));
    // Alpha is what tells a cleared pixel from the opaque white that was there before.
    EXPECT_EQ(at(5, 85).alpha, 0);
}

TEST_F(OffscreenDrawing, AliasedLinesCoverOneRowAndAntialiasedEllipsesFillTheirMiddle)
{
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(1);
    // No draw mode has been set, so this relies on a new context being aliased. A smooth stroke
    // centred on y 50 would spread half its width over row 49 and half over row 50, and neither
    // would be pure black.
    context->drawLine(CPoint(0, 50), CPoint(120, 50));
    EXPECT_EQ(at(60, 50), kBlackCColor);
    EXPECT_EQ(at(60, 49), kWhiteCColor);
    EXPECT_EQ(at(60, 51), kWhiteCColor);

    context->setDrawMode(kAntiAliasing);
    context->setFillColor(kGreenCColor);
    context->drawEllipse(CRect(70, 0, 110, 40), kDrawFilled);
    EXPECT_EQ(at(90, 20), kGreenCColor);
    // The circle has its centre at (90, 20) and a radius of 20, and this point is about 26 away
    // from the centre.
    EXPECT_EQ(at(71, 1), kWhiteCColor); // corner of the bounding box lies outside the circle
}

TEST_F(OffscreenDrawing, LinearAndRadialGradientsFollowTheirStops)
{
    // The create calls return a reference that the caller has to give back; owned takes it over
    // without adding another.
    auto path = owned(context->createGraphicsPath());
    path->addRect(CRect(0, 0, 100, 10));
    auto gradient = owned(path->createGradient(0.0, 1.0, kBlackCColor, kWhiteCColor));
    context->fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(100, 0));
    // The ramp runs over 100 pixels, so column 2 should be near 6, column 97 near 249 and column
    // 50 near 129. The bounds leave some room around these.
    EXPECT_LT(at(2, 5).red, 20);
    EXPECT_GT(at(97, 5).red, 235);
    EXPECT_NEAR(at(50, 5).red, 128, 6);

    auto disc = owned(context->createGraphicsPath());
    disc->addEllipse(CRect(20, 40, 60, 80));
    // Both stops are the same blue and only the alpha falls, so red rises from 0 towards 255 as
    // the white below shows through. At (40, 78) about nine tenths of the radius is passed and red
    // should be well above 180.
    auto radial = owned(CGradient::create(0.0, 1.0, CColor(0, 0, 255, 255), CColor(0, 0, 255, 0)));
    context->fillRadialGradient(disc, *radial, CPoint(40, 60), 20);
    const CColor centre = at(40, 60);
    EXPECT_LT(centre.red, 15);
    EXPECT_GT(centre.blue, 240);
    // Near the rim the blue has faded into the white below.
    EXPECT_GT(at(40, 78).red, 180);
}

TEST_F(OffscreenDrawing, ClippingAndOffsetsLimitWhereDrawingLands)
{
    context->setClipRect(CRect(0, 0, 50, 50));
    context->setFillColor(kRedCColor);
    context->drawRect(CRect(0, 0, 120, 90), kDrawFilled);
    EXPECT_EQ(at(49, 49), kRedCColor);
    EXPECT_EQ(at(50, 50), kWhiteCColor);
    EXPECT_EQ(at(100, 10), kWhiteCColor);
    // Without this the old clip would cut off the shifted square, which lands at x 100 and y 60.
    context->resetClipRect();
    {
        // The offset lasts as long as this object, which is why the drawing has a block of its
        // own.
        CDrawContext::Transform shift(*context, CPoint(100, 60));
        context->setFillColor(kBlueCColor);
        context->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
        CRect clip;
        context->getClipRect(clip);
        // The clip is reported in shifted coordinates: the whole bitmap, 0 to 120 by 0 to 90, less
        // (100, 60).
        EXPECT_EQ(clip, CRect(-100, -60, 20, 30));
    }
    EXPECT_EQ(at(105, 65), kBlueCColor);
    // Still red from the clipped fill, so the blue square was moved and not drawn at its unshifted
    // place as well.
    EXPECT_EQ(at(5, 5), kRedCColor);
}

// Every drawing kind, filled far past the clip on all sides: the last pixel
// inside each edge is painted and the first one outside is not.
TEST_F(OffscreenDrawing, AClipRectangleStopsDrawingAtEachOfItsEdges)
{
    const struct {
        const char* label;
        CRect clip;
        CPoint offset;
    } cases[] = {
        {"at the origin", CRect(0, 0, 37, 41), CPoint(0, 0)},
        {"inside", CRect(13, 17, 71, 59), CPoint(0, 0)},
        {"under an offset", CRect(3, 5, 40, 30), CPoint(21, 19)},
    };
    auto font = owned(new CFontDesc("DejaVu Sans", 60));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a white bitmap with no clip, or red left by the case before would
        // pass for a leak.
        context->setFillColor(kWhiteCColor);
        context->resetClipRect();
        context->drawRect(CRect(0, 0, 120, 90), kDrawFilled);
        {
            CDrawContext::Transform shift(*context, c.offset);
            // Set while the offset is active, so the rectangle is meant in shifted coordinates. In
            // the third case (3, 5, 40, 30) moved by (21, 19) becomes (24, 24, 61, 49) on the
            // bitmap.
            context->setClipRect(c.clip);
            context->setFillColor(kRedCColor);
            context->setFrameColor(kRedCColor);
            context->setFontColor(kRedCColor);
            // This fill alone turns the whole clip red. The smooth line, ellipse and text after it
            // can therefore only show up as red outside the clip, which is what the outer checks
            // look for.
            context->drawRect(CRect(-200, -200, 300, 300), kDrawFilled);
            context->setDrawMode(kAntiAliasing);
            context->setLineWidth(9);
            context->drawLine(CPoint(-50, -40), CPoint(200, 160));
            context->drawEllipse(CRect(-30, -30, 150, 150), kDrawStroked);
            context->setFont(font);
            context->drawString("MMMM", CPoint(-20, 80));
            context->resetClipRect();
        }
        const CRect inDevice = CRect(c.clip).offset(c.offset.x, c.offset.y);
        const int left = int(inDevice.left), top = int(inDevice.top);
        const int right = int(inDevice.right), bottom = int(inDevice.bottom);
        for (int y = top; y < bottom; y += 3) {
            EXPECT_EQ(at(right - 1, y), kRedCColor) << "y " << y;
            EXPECT_EQ(at(right, y), kWhiteCColor) << "y " << y;
            // A clip at the origin has no column to its left, and reading column -1 would leave
            // the bitmap. The check on top below is there for the same reason.
            if (left > 0) {
                EXPECT_EQ(at(left - 1, y), kWhiteCColor) << "y " << y;
            }
        }
        for (int x = left; x < right; x += 3) {
            EXPECT_EQ(at(x, bottom - 1), kRedCColor) << "x " << x;
            EXPECT_EQ(at(x, bottom), kWhiteCColor) << "x " << x;
            if (top > 0) {
                EXPECT_EQ(at(x, top - 1), kWhiteCColor) << "x " << x;
            }
        }
        EXPECT_EQ(at(right, bottom), kWhiteCColor);
    }
}

TEST_F(OffscreenDrawing, TextIsDrawnWithTheFontFontconfigResolvesForArial)
{
    auto font = owned(new CFontDesc("Arial", 20));
    CairoFont* platform = font->getPlatformFont();
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->getFontFile().empty());
    EXPECT_GT(platform->getAscent(), 10.0);
    EXPECT_GT(platform->getDescent(), 2.0);
    EXPECT_GT(platform->getCapHeight(), 10.0);

    context->setFont(font);
    context->setFontColor(kBlackCColor);
    // Also shows that the font is proportional; a fixed-width substitute would give equal widths.
    EXPECT_GT(context->getStringWidth("WWWW"), context->getStringWidth("iiii"));
    EXPECT_EQ(context->getStringWidth(""), 0.0);

    // At a point the text stands on the baseline: ink above y, none far below.
    context->drawString("Hello", CPoint(10, 40));
    EXPECT_GT(darkPixels(CRect(10, 25, 70, 40)), 40);
    // The scan starts five rows below the baseline, and "Hello" has no letter that reaches under
    // it.
    EXPECT_EQ(darkPixels(CRect(0, 45, 120, 90)), 0);

    // The size changes in place: a larger size gives wider text.
    const CCoord narrow = context->getStringWidth("Hello");
    // setFont is not called again, so the context must refer to this very font and measure it
    // anew. Going from 20 to 30 gives the expected ratio of 1.5.
    font->setSize(30);
    EXPECT_NEAR(context->getStringWidth("Hello") / narrow, 1.5, 0.05);
}

TEST_F(OffscreenDrawing, AnotherSizeOrStyleIsDrawnWithACopyAndLeavesTheGivenFont)
{
    auto shared = owned(new CFontDesc("DejaVu Sans", 14, kNormalFace));
    const CCoord plainWidth = [&] {
        context->setFont(shared);
        return context->getStringWidth("Shared");
    }();

    const struct {
        CCoord size;
        // A size of 0 and a style of -1 stand for the font's own. The first case thus expects size
        // 20 with kNormalFace, the second size 14 with kBoldFace.
        int32_t style;
    } cases[] = {{20, -1}, {0, kBoldFace}, {9, kBoldFace | kItalicFace}, {14, kNormalFace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.style);
        context->setFont(shared, c.size, c.style);
        context->setFontColor(kBlackCColor);
        context->drawString("Shared", CPoint(5, 40));
        EXPECT_EQ(context->getFont()->getSize(), c.size > 0 ? c.size : 14.0);
        EXPECT_EQ(context->getFont()->getStyle(), c.style >= 0 ? c.style : kNormalFace);
        EXPECT_EQ(shared->getSize(), 14.0);
        EXPECT_EQ(shared->getStyle(), kNormalFace);
    }
    // The font's own size and style need no copy.
    context->setFont(shared, 14, kNormalFace);
    // Compares pointers: the context has to hold the given font itself, not an equal one.
    EXPECT_EQ(context->getFont(), shared.get());
    context->setFont(shared);
    EXPECT_EQ(context->getStringWidth("Shared"), plainWidth);
    context->setFont(shared, 28);
    EXPECT_NEAR(context->getStringWidth("Shared") / plainWidth, 2.0, 0.05);
}

TEST_F(OffscreenDrawing, ASizedCopyIsKeptForTheNextDrawUntilTheFontChangesItsNameOrStyle)
{
    auto shared = owned(new CFontDesc("DejaVu Sans", 14, kNormalFace));
    context->setFont(shared, 20, kBoldFace);
    // A plain pointer that holds no reference; it serves to recognise the same copy later.
    CFontDesc* copy = context->getFont();
    CairoFont* face = copy->getPlatformFont();
    ASSERT_NE(face, nullptr);
    // The next draw, in this context or another, takes the same copy and face.
    auto other = COffscreenContext::create(nullptr, 40, 40);
    for (CDrawContext* drawing : { static_cast<CDrawContext*>(context.get()), static_cast<CDrawContext*>(other.get()) }) {
        drawing->setFont(shared, 20, kBoldFace);
        EXPECT_EQ(drawing->getFont(), copy);
        EXPECT_EQ(drawing->getFont()->getPlatformFont(), face);
    }
    // Many sizes, as a label shrinking its text tries them: each copy measures at its own.
    context->setFont(shared, 10);
    // Dividing by the size gives a width per unit, so every size in the loop should come out near
    // 1.0. A copy still measuring at another size would miss by the ratio of the two sizes.
    const CCoord widthPerSize = context->getStringWidth("Shared") / 10.0;
    for (CCoord size = 5; size < 30; ++size) {
        SCOPED_TRACE(size);
        context->setFont(shared, size);
        EXPECT_EQ(context->getFont()->getSize(), size);
        EXPECT_NEAR(context->getStringWidth("Shared") / size / widthPerSize, 1.0, 0.05);
    }
    // The font's own size may change in place; a copy keeps the size it was asked for.
    shared->setSize(16);
    context->setFont(shared, 20, kBoldFace);
    EXPECT_EQ(context->getFont()->getSize(), 20.0);
    context->setFont(shared);
    EXPECT_EQ(context->getFont(), shared.get());
    // Another name or style: the copies follow it.
    shared->setStyle(kItalicFace);
    // The loop above already asked for size 20 in the plain style. If that copy were handed out
    // again, the style here would still be kNormalFace.
    context->setFont(shared, 20);
    EXPECT_EQ(context->getFont()->getStyle(), kItalicFace);
    shared->setName("DejaVu Serif");
    context->setFont(shared, 20);
    EXPECT_EQ(context->getFont()->getName(), "DejaVu Serif");
    EXPECT_EQ(context->getFont()->getStyle(), kItalicFace);
}

TEST_F(OffscreenDrawing, TextInARectangleIsAlignedAndCanBeHandedToTheProgramsRule)
{
    auto font = owned(new CFontDesc("DejaVu Sans", 14));
    context->setFont(font);
    context->setFontColor(kBlackCColor);
    const CCoord width = context->getStringWidth("mmm");
    context->drawString("mmm", CRect(0, 0, 120, 20), kRightText);
    EXPECT_GT(darkPixels(CRect(120 - width, 0, 120, 20)), 20);
    // Two pixels are left free for smoothed edges that reach slightly past the measured width.
    EXPECT_EQ(darkPixels(CRect(0, 0, 120 - width - 2, 20)), 0);

    struct Rule : ITextRectRule {
        bool drawStringInRect(CDrawContext& c, UTF8StringPtr text, const CRect& rect, CHoriTxtAlign, bool aa) override
        {
            seen = text;
            // Uses the form that takes a point, since drawing text in a rectangle is what leads
            // into this rule.
            c.drawString(text, CPoint(rect.left, rect.bottom), aa);
            return true;
        }
        std::string seen;
    } rule;
    context->setTextRectRule(&rule);
    context->drawString("mmm", CRect(0, 40, 120, 60), kRightText);
    EXPECT_EQ(rule.seen, "mmm");
    // The call asked for right alignment but the rule draws from rect.left, so ink at the left
    // shows that the rule placed the text.
    EXPECT_GT(darkPixels(CRect(0, 40, width, 60)), 20);
}

TEST_F(OffscreenDrawing, BitmapsLoadedFromAPngDrawAtTheirScaledSize)
{
    const std::string folder = GuiTest::temporaryFolder("bitmap");
    const std::string file = folder + "/square.png";
    {
        auto source = COffscreenContext::create(nullptr, 8, 8);
        source->setFillColor(kGreenCColor);
        source->drawRect(CRect(0, 0, 8, 8), kDrawFilled);
        source->endDraw();
        ASSERT_TRUE(source->getBitmap()->getPlatformBitmap()->writePNG(file.c_str()));
    }
    // The source context is gone by now, so the pixels can only come from the file.
    auto bitmap = owned(new CBitmap(CResourceDescription(file.c_str())));
    ASSERT_TRUE(bitmap->isLoaded());
    EXPECT_EQ(bitmap->getWidth(), 8);
    // The bitmap is not stretched to the 40 by 40 rectangle. Its 8 pixels cover 60 to 67, and 68
    // stays white.
    context->drawBitmap(bitmap, CRect(60, 60, 100, 100));
    EXPECT_EQ(at(60, 60), kGreenCColor);
    EXPECT_EQ(at(67, 67), kGreenCColor);
    EXPECT_EQ(at(68, 68), kWhiteCColor);

    // Twice the pixels per unit: drawn half as large.
    bitmap->getPlatformBitmap()->setScaleFactor(2.0);
    // 8 pixels at 2 per unit make a width of 4, so the next draw covers columns 0 to 3 and rows 60
    // to 63.
    EXPECT_EQ(bitmap->getWidth(), 4);
    context->drawBitmap(bitmap, CRect(0, 60, 40, 100));
    EXPECT_EQ(at(3, 63), kGreenCColor);
    EXPECT_EQ(at(4, 64), kWhiteCColor);

    auto missing = owned(new CBitmap(CResourceDescription((folder + "/none.png").c_str())));
    EXPECT_FALSE(missing->isLoaded());
    // Drawing a bitmap that failed to load must leave the pixels as they were.
    context->drawBitmap(missing, CRect(0, 0, 10, 10));
    EXPECT_EQ(at(5, 5), kWhiteCColor);

    const std::string result = folder + "/drawing.png";
    ASSERT_TRUE(context->getBitmap()->getPlatformBitmap()->writePNG(result.c_str()));
    auto reread = IPlatformBitmap::createFromPath(result.c_str());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->getWidth(), 120);
    EXPECT_EQ(pixelAt(*reread, 60, 60), kGreenCColor);
    std::filesystem::remove_all(folder);
}

TEST(FontRegistry, AnApplicationFontFileBecomesAFamilyOfItsOwn)
{
    // The path comes from the registry, so the test names no folder of its own and stops here if
    // the family has no file.
    const std::string dejaVu = FontRegistry::resolveFontFile("DejaVu Sans");
    ASSERT_FALSE(dejaVu.empty());
    EXPECT_EQ(FontRegistry::familyOfFontFile(dejaVu.c_str()), "DejaVu Sans");
    // A file whose family the system already offers can still be registered, while a missing file
    // and an empty path are refused.
    EXPECT_TRUE(FontRegistry::registerApplicationFont(dejaVu.c_str()));
    EXPECT_FALSE(FontRegistry::registerApplicationFont("/nonexistent/font.ttf"));
    EXPECT_FALSE(FontRegistry::registerApplicationFont(""));
    auto font = owned(new CFontDesc("DejaVu Sans", 12));
    ASSERT_NE(font->getPlatformFont(), nullptr);
    EXPECT_EQ(font->getPlatformFont()->getResolvedFamily(), "DejaVu Sans");
}

} // namespace

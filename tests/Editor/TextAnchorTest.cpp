/*
 * Checks where text lands, first as plain arithmetic and then in rendered pixels. The arithmetic
 * tests feed rectangleOrigin and baselineFor invented metrics and need no font. The InkedRows
 * tests load the generated GUI font, draw capital H's into an offscreen context or a frame, and
 * search the bitmap for dark pixels. What they find is compared with the same formulas fed with
 * the font's real metrics, with a tolerance of a few pixels at most for glyph placement and side
 * bearings.
 */
#include "Editor/TextAnchor.h"

#include "Sdk/vstgui/CFrame.h"
#include "Sdk/vstgui/CParamDisplay.h"
#include "tests/Editor/GuiFontForTests.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

// The numbers after the alignment are the font size, the descent and the width of the text.
TEST(RectangleRule, PlacesTheBaselineByTheFontSizeAndDescent)
{
    // 10 + (20 + 14) x 0.5 - 3.
    EXPECT_EQ(TextAnchor::rectangleOrigin(CRect(5, 10, 105, 30), kLeftText, 14, 3, 40), CPoint(5, 24));
    // The same vertical place for every alignment.
    EXPECT_EQ(TextAnchor::rectangleOrigin(CRect(5, 10, 105, 30), kRightText, 14, 3, 40), CPoint(65, 24));
    // Across, right alignment gives 105 - 40 = 65, and centring gives 5 + (100 - 40) / 2 = 35.
    EXPECT_EQ(TextAnchor::rectangleOrigin(CRect(5, 10, 105, 30), kCenterText, 14, 3, 40), CPoint(35, 24));
    // A negative descent counts as none.
    EXPECT_EQ(TextAnchor::rectangleOrigin(CRect(5, 10, 105, 30), kLeftText, 14, -2, 40), CPoint(5, 27));
    // Centred text wider than its rectangle starts left of it; nothing is clipped here.
    EXPECT_EQ(TextAnchor::rectangleOrigin(CRect(0, 0, 20, 10), kCenterText, 8, 0, 60).x, -20.0);
}

TEST(AnchorModes, ReadThePointAsTheirTableSays)
{
    const CPoint point(3, 50);
    // ascent 12, descent 3, leading 1: line height 16.
    EXPECT_EQ(TextAnchor::baselineFor(point, TEXT_ANCHOR_KIT, 12, 3, 1), CPoint(3, 47));
    // The kit's mode above gives y + 1 - line height + ascent, 50 + 1 - 16 + 12 = 47. This one
    // takes the point as the baseline, and the top mode adds the ascent: 50 + 12 = 62.
    EXPECT_EQ(TextAnchor::baselineFor(point, TEXT_ANCHOR_BASELINE, 12, 3, 1), CPoint(3, 50));
    EXPECT_EQ(TextAnchor::baselineFor(point, TEXT_ANCHOR_TOP, 12, 3, 1), CPoint(3, 62));
    // Numbers outside the table, here 7 and -1, are treated as the top mode.
    EXPECT_EQ(TextAnchor::baselineFor(point, 7, 12, 3, 1), CPoint(3, 62));
    EXPECT_EQ(TextAnchor::baselineFor(point, -1, 12, 3, 1), CPoint(3, 62));
}

namespace {

// Renders a capital H in the GUI font and finds its inked rows: the bottom of
// an H is the baseline, its top the cap height above it.
class InkedRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration has to come before the font is first looked up by name.
        ASSERT_TRUE(GuiFontForTests::registerGuiFont());
        font = owned(new CFontDesc("Rirez", 20));
        ASSERT_NE(font->getPlatformFont(), nullptr);
        // Makes sure the measured font is the generated file; another font found under this name
        // would have other metrics.
        ASSERT_EQ(font->getPlatformFont()->getFontFile(), GuiFontForTests::fontFile());
        context = COffscreenContext::create(nullptr, 200, 200);
        clear();
    }
    // Sets the font and its colour as well as wiping the bitmap, so each pass of a loop starts
    // from the same state.
    void clear()
    {
        context->setFillColor(kWhiteCColor);
        context->drawRect(CRect(0, 0, 200, 200), kDrawFilled);
        context->setFont(font);
        context->setFontColor(kBlackCColor);
    }
    // First and one-past-last row holding a pixel at least half covered.
    std::pair<int, int> inkedRows(const IPlatformBitmap& bitmap) const
    {
        // With black on white, a red value below 128 means more than half covered. The end is one
        // past the last row so that it equals the baseline: an H on baseline 80 has its last row
        // at 79 and gives 80. A blank bitmap gives {-1, 0}.
        int first = -1, last = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (GuiTest::pixelAt(bitmap, x, y).red < 128) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
        return {first, last + 1};
    }
    std::pair<int, int> inkedRows() const { return inkedRows(*context->getBitmap()->getPlatformBitmap()); }
    double capHeight() const { return font->getPlatformFont()->getCapHeight(); }

    SharedPointer<CFontDesc> font;
    SharedPointer<COffscreenContext> context;
};

} // namespace

TEST_F(InkedRows, EachAnchorModePutsTheTextWhereItsTableSays)
{
    CairoFont& metrics = *font->getPlatformFont();
    const double height = metrics.getAscent() + metrics.getDescent() + metrics.getLeading();
    struct Case {
        TextAnchorMode mode;
        double baseline;
    };
    const double y = 80;
    // The expected baselines repeat the formulas of the table test above, now with the real
    // metrics and y = 80.
    for (const Case& c : {Case{TEXT_ANCHOR_KIT, y + 1 - height + metrics.getAscent()}, Case{TEXT_ANCHOR_BASELINE, y},
             Case{TEXT_ANCHOR_TOP, y + metrics.getAscent()}}) {
        SCOPED_TRACE(c.mode);
        clear();
        TextAnchor::drawString(*context, "H", CPoint(10, y), c.mode);
        const auto [top, bottom] = inkedRows();
        // Cairo puts glyph origins on whole pixels.
        EXPECT_NEAR(bottom, c.baseline, 1.5);
        EXPECT_NEAR(top, c.baseline - capHeight(), 1.5);
    }
}

TEST_F(InkedRows, TheRuleInAFrameMovesTheKitsOwnTextViews)
{
    VSTGUIEditorInterface editor;
    auto* frame = new CFrame(CRect(0, 0, 200, 200), &editor);
    frame->setBackgroundColor(kWhiteCColor);
    // Without this call the label would be placed by the kit's own rule, which the last check
    // tells apart.
    installTextRules(*frame);
    auto* label = new CTextLabel(CRect(10, 40, 190, 80), "H");
    label->setFont(font);
    label->setFontColor(kBlackCColor);
    label->setBackColor(kWhiteCColor);
    label->setStyle(kNoFrame);
    label->setHoriAlign(kLeftText);
    frame->addView(label);
    frame->invalid();
    frame->render();
    const auto [top, bottom] = inkedRows(*frame->getBackBuffer());
    // 40 + (40 + 20) / 2 - descent.
    const double baseline = 70 - font->getPlatformFont()->getDescent();
    EXPECT_NEAR(bottom, baseline, 1.5);
    EXPECT_NEAR(top, baseline - capHeight(), 1.5);
    // The kit's own rule would centre the cap height instead.
    EXPECT_GT(std::abs(bottom - (60 + capHeight() / 2)), 2.0);
    // Gives back the reference from new. It has to happen before editor, a local the frame was
    // given a pointer to, goes out of scope.
    frame->forget();
}

TEST_F(InkedRows, RightAndCentredTextEndWhereTheRuleSays)
{
    // Set once before the loop, since clear does not touch the rule.
    context->setTextRectRule(&TextRectRule::shared());
    const CRect box(20, 20, 180, 60);
    const double width = context->getStringWidth("HHH");
    for (CHoriTxtAlign align : {kLeftText, kCenterText, kRightText}) {
        SCOPED_TRACE(align);
        clear();
        context->drawString("HHH", box, align, true);
        // Both start outside any possible result, so the first dark pixel replaces them.
        int left = 200, right = -1;
        const IPlatformBitmap& bitmap = *context->getBitmap()->getPlatformBitmap();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (GuiTest::pixelAt(bitmap, x, y).red < 128)
                    left = std::min(left, x), right = std::max(right, x + 1);
        // The box runs from 20 to 180, so its centre is 100. A text 40 wide would start at 20, 80
        // or 140.
        const double start = align == kLeftText ? 20 : align == kCenterText ? 100 - width / 2 : 180 - width;
        // The H's side bearings lie inside its advance.
        EXPECT_GE(left, start - 1);
        EXPECT_LE(left, start + 4);
        EXPECT_LE(right, start + width + 1);
        EXPECT_GE(right, start + width - 4);
    }
}

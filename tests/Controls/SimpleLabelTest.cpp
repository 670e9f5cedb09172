/*
 * Checks a text label in two ways: by asking it directly for its text, changed state, clicks and
 * font, and by drawing it into an offscreen context and reading back font size and pixels. The
 * drawing tests share a fixture that registers the test font first and paints the context black
 * before each draw. They measure with the font that the label leaves set in the context, so a test
 * must draw before it asks.
 */
#include "Controls/CSimpleLabel.h"

#include "Editor/TextAnchor.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/Editor/GuiFontForTests.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;

namespace {

struct Listener : IControlListener {
    void valueChanged(CControl* control) override { reported.push_back(control); }
    std::vector<CControl*> reported;
};

// Labels drawn into an offscreen context with the editor's text rule.
class LabelDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no fitting is measured with
        // a substitute font.
        ASSERT_TRUE(GuiFontForTests::registerGuiFont());
        context = COffscreenContext::create(nullptr, 300, 60);
        context->setTextRectRule(&TextRectRule::shared());
    }
    SharedPointer<CSimpleLabel> label(const CRect& rect, bool framed = false)
    {
        // owned() takes over the reference that new created, without adding another.
        auto made = owned(new CSimpleLabel(rect, framed, kCenterText));
        made->setLabelFont(nullptr, "Rirez");
        return made;
    }
    void draw(CSimpleLabel& view)
    {
        // Wipes the previous draw, so that a pixel check after a second draw can't pass on
        // leftovers.
        context->setFillColor(kBlackCColor);
        context->drawRect(CRect(0, 0, 300, 60), kDrawFilled);
        view.draw(context);
    }

    SharedPointer<COffscreenContext> context;
};

} // namespace

TEST(SimpleLabel, KeepsTheFirst127CharactersAndCountsAsChanged)
{
    auto label = owned(new CSimpleLabel(CRect(0, 0, 50, 14), false, kLeftText));
    EXPECT_EQ(label->getTag(), -1);
    EXPECT_EQ(label->getLabelFont()->getName(), "Arial");
    label->setDirty(false);
    EXPECT_FALSE(label->isDirty());
    label->setText(std::string(200, 'a').c_str());
    EXPECT_EQ(std::string(label->getText()), std::string(127, 'a'));
    EXPECT_TRUE(label->isDirty());
    EXPECT_EQ(label->getOldValue(), -1.0f);
    // Changed is marked by an old value that differs from the value. With the value itself at -1,
    // the usual mark of -1 would look unchanged, so 0 has to be used instead.
    label->setValue(-1.0f);
    label->setText("b");
    EXPECT_EQ(label->getOldValue(), 0.0f);
}

TEST(SimpleLabel, ShowsANumberOnlyWhenItChanges)
{
    auto label = owned(new CSimpleLabel(CRect(0, 0, 50, 14), false, kRightText));
    label->setIntValue(0);
    EXPECT_STREQ(label->getText(), "") << "the last value starts at 0";
    label->setIntValue(-42);
    EXPECT_STREQ(label->getText(), "-42");
    // Clears the mark left by the first -42, so the check below sees the repeated call alone.
    label->setDirty(false);
    label->setIntValue(-42);
    EXPECT_FALSE(label->isDirty());
}

TEST(SimpleLabel, LeftAndRightClicksAreReportedOthersAreNot)
{
    Listener listener;
    auto label = owned(new CSimpleLabel(CRect(10, 10, 60, 24), false, kLeftText));
    label->setListener(&listener);
    struct Case {
        CPoint where;
        int32_t buttons;
        bool reported;
    };
    // Left and top edges belong to the label, right and bottom don't: in 10..60 by 10..24 the
    // point (59, 23) hits, while x = 60 and y = 24 miss.
    for (const Case& c : {Case{CPoint(10, 10), kLButton, true}, Case{CPoint(59, 23), kRButton, true},
             Case{CPoint(30, 15), kMButton, false}, Case{CPoint(60, 15), kLButton, false},
             Case{CPoint(30, 24), kLButton, false}}) {
        SCOPED_TRACE(c.where.x);
        listener.reported.clear();
        CPoint where = c.where;
        const CMouseEventResult result = label->onMouseDown(where, CButtonState(c.buttons));
        EXPECT_EQ(listener.reported.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(result, c.reported ? kMouseDownEventHandledButDontNeedMovedOrUpEvents : kMouseEventNotHandled);
    }
    EXPECT_TRUE(label->wasClicked());
    EXPECT_EQ(listener.reported.front(), label.get());
}

TEST(SimpleLabel, GivenItsOwnFontKeepsIt)
{
    auto label = owned(new CSimpleLabel(CRect(0, 0, 50, 14), false, kLeftText));
    CFontDesc* own = label->getLabelFont();
    ASSERT_EQ(own->getNbReference(), 1);
    // Handing back the font it already holds must leave one reference. Releasing the old font
    // before taking the new one would drop the count to zero and free it in between.
    label->setLabelFont(own, "unused");
    ASSERT_EQ(label->getLabelFont(), own);
    EXPECT_EQ(own->getNbReference(), 1);
    EXPECT_EQ(own->getName(), "Arial");

    auto shared = owned(new CFontDesc("Rirez", 12));
    label->setLabelFont(shared, "unused");
    // One reference is the test's and one the label's; the copy below adds a third, as it shares
    // the font instead of cloning it.
    EXPECT_EQ(shared->getNbReference(), 2);
    auto copy = owned(static_cast<CSimpleLabel*>(label->newCopy()));
    EXPECT_EQ(shared->getNbReference(), 3);
    EXPECT_TRUE(copy->isTypeOf("CSimpleLabel"));
    EXPECT_TRUE(copy->isTypeOf("CParamDisplay"));
}

TEST_F(LabelDrawing, AFittingTextIsDrawnTwoPixelsBelowTheHeight)
{
    auto view = label(CRect(0, 0, 300, 20), true);
    draw(*view);
    // Height 20 less a shrink of 2 gives the font size 18.
    EXPECT_EQ(view->getShrink(), 2);
    EXPECT_EQ(context->getFont()->getSize(), 18.0);
    // An empty text too, and the outline is drawn all the same.
    view->setText("");
    draw(*view);
    EXPECT_EQ(context->getFont()->getSize(), 18.0);
    EXPECT_EQ(GuiTest::pixelAt(*context->getBitmap()->getPlatformBitmap(), 0, 0), view->m_frameColour);
    EXPECT_EQ(GuiTest::pixelAt(*context->getBitmap()->getPlatformBitmap(), 150, 19), view->m_frameColour);
}

TEST_F(LabelDrawing, RefitsOnlyWhenTheLengthChangedByTwoOrMore)
{
    auto view = label(CRect(0, 0, 40, 20));
    view->setText("MMMMM");
    draw(*view);
    const int shrinkAtFive = view->getShrink();
    EXPECT_GT(shrinkAtFive, 2);
    EXPECT_LE(context->getStringWidth("MMMMM"), 38.0 + 1e-9) << "the text fits at the size it is drawn";

    view->setText("MMMMMM");
    draw(*view);
    EXPECT_EQ(view->getShrink(), shrinkAtFive) << "kept, although it no longer fits";

    // The length is compared with the one last fitted, not the one last drawn: 7 against 5 is two
    // apart and refits, whereas 7 against 6 would not.
    view->setText("MMMMMMM");
    draw(*view);
    EXPECT_GT(view->getShrink(), shrinkAtFive);
    EXPECT_LE(context->getStringWidth("MMMMMMM"), 38.0 + 1e-9);
}

// Neither a label too narrow for any text nor a text that measures nothing
// may keep the fitting going.
TEST_F(LabelDrawing, FittingEndsForNarrowLabelsAndTextsWithoutWidth)
{
    for (const CRect& rect : {CRect(0, 0, 1, 20), CRect(0, 0, 0, 20), CRect(0, 0, 1.5, 3)}) {
        SCOPED_TRACE(rect.getWidth());
        for (const char* text : {"M", "\xE2\x80\x8B\xE2\x80\x8B", "0.00"}) {
            auto view = label(rect);
            view->setText(text);
            draw(*view);
            // Size 1 is the floor at which shrinking has to stop, even if the text is still too
            // wide.
            EXPECT_GE(context->getFont()->getSize(), 1.0);
        }
    }
}

// The previous/next pair: chevrons sized by the editor frame's width, the
// half under the mouse lit, one step per press (at once, without wrapping)
// wrapped in one begin and one end edit.
#include "Controls/CKickPreviousNext.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;

namespace {

// Each test starts with a stepper of 120 x 12 pixels at entry 2, with a maximum of 5, which
// SetUp() makes through build(). Most tests send mouse events through the rig and then read the
// stepper's state, the recorded events or, after a render, the pixels. build() may run again
// inside a test; it replaces the stepper, so use the member afterwards and not a pointer saved
// earlier. setEntry() puts the stepper on a known entry without a press.
constexpr int TOLERANCE = 2;
// The tool bar gives each pair a tag of its own.
constexpr int32_t STEPPER_TAG = 19205;
// The same fill is expected in each theme tested, so it does not follow the theme's colours.
const CColor IDLE(39, 39, 42, 255);
// Anti-aliased chevron pixels: nearer the chevron colour than the fill.
constexpr int CHEVRON_TOLERANCE = 80;

class PreviousNext : public ::testing::Test {
protected:
    void SetUp() override { build(1111); }
    void build(CCoord frameWidth)
    {
        rig.makeFrame(frameWidth, 40);
        // Drops events left from an earlier build, so that a test counts only its own.
        rig.recorder.clear();
        // Halves (10, 10, 70, 22) and (70, 10, 130, 22).
        stepper = rig.add(new CKickPreviousNext(CRect(10, 10, 130, 22), &rig.recorder));
        stepper->setTag(STEPPER_TAG);
        stepper->setMax(5.0f);
        setEntry(2.0f);
    }
    // Value and old value are set together, so a test starts with no difference between them;
    // after a press the two are expected to agree again.
    void setEntry(float entry)
    {
        stepper->setValue(entry);
        stepper->setOldValue(entry);
    }

    ControlTestRig rig{1111, 40};
    CKickPreviousNext* stepper = nullptr;
};

} // namespace

TEST_F(PreviousNext, ChevronsFollowTheFrameWidthInEveryTheme)
{
    struct Case {
        CCoord frameWidth;
        const char* theme;
    };
    // The control keeps its size in all three cases, so the narrower frame of 800 shows that the
    // chevrons scale with the frame and not with the control.
    for (const Case& c : {Case{1111, "clear go grey shade"}, Case{1111, "paper light"}, Case{800, "deep ocean"}}) {
        SCOPED_TRACE(c.frameWidth);
        SCOPED_TRACE(c.theme);
        build(c.frameWidth);
        ASSERT_TRUE(rig.selectTheme(c.theme));
        rig.render();
        rig.writePNG("previous-next-" + std::to_string(int(c.frameWidth)) + "-" + c.theme + ".png");
        // At 1111 these are about 5.6 and 15.6, so the left chevrons run from 15.6 to 56.7. At 800
        // they are 4 and 11.2, which gives 14 to 43.6.
        const double inset = 0.005 * c.frameWidth;
        const double spacing = 0.014 * c.frameWidth;
        const CColor chevron = CKickPreviousNext::CHEVRON_COLOUR;

        // Left half: tips from 10 + inset, the third chevron's back at 10 + 3 x spacing.
        const CRect left = rig.boundsOf(CRect(10, 10, 70, 22), chevron, CHEVRON_TOLERANCE);
        EXPECT_NEAR(left.left, 10 + inset, 1.0);
        EXPECT_NEAR(left.right, 10 + 3 * spacing, 1.5);
        // Rows at 0.2, 0.5 and 0.8 of the height: 12.4 to 19.6.
        EXPECT_NEAR(left.top, 12, 1.0);
        EXPECT_NEAR(left.bottom, 20, 1.0);
        // The right half mirrors the left, from about 83.3 to 124.4 at 1111. Searching one half at
        // a time keeps the other half's chevrons out of the bounds.
        const CRect right = rig.boundsOf(CRect(70, 10, 130, 22), chevron, CHEVRON_TOLERANCE);
        EXPECT_NEAR(right.right, 130 - inset, 1.0);
        EXPECT_NEAR(right.left, 130 - 3 * spacing, 1.5);

        // The idle halves are filled brightened by 10 and never outlined.
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(67, 11), IDLE), TOLERANCE);
        // Columns 67 and 72 lie on either side of the shared edge at 70 and clear of the chevrons,
        // so they show plain fill.
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(72, 11), IDLE), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(10, 10), IDLE), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(129, 21), IDLE), TOLERANCE);
        // One pixel outside two opposite corners, where the fill must not spill over.
        EXPECT_EQ(rig.pixel(9, 9), rig.background);
        EXPECT_EQ(rig.pixel(130, 22), rig.background);
    }
}

TEST_F(PreviousNext, TheHalfUnderTheMouseLightsUntilTheMouseLeaves)
{
    const CColor hover = CKickPreviousNext::HOVER_COLOUR;
    struct Case {
        CPoint where;
        bool previous;
    };
    // The pointer goes straight from the left half to the right one, so the second case also
    // checks that the left half goes dark again.
    for (const Case& c : {Case{CPoint(30, 16), true}, Case{CPoint(110, 16), false}}) {
        SCOPED_TRACE(c.previous);
        rig.hover(c.where);
        EXPECT_EQ(stepper->isHoverPrevious(), c.previous);
        EXPECT_EQ(stepper->isHoverNext(), !c.previous);
        rig.render();
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(67, 11), c.previous ? hover : IDLE), TOLERANCE);
        EXPECT_LE(GuiTest::colourDistance(rig.pixel(72, 11), c.previous ? IDLE : hover), TOLERANCE);
    }
    // Outside the stepper, which ends at (130, 22), but still inside the frame.
    rig.hover(CPoint(150, 30));
    EXPECT_FALSE(stepper->isHoverPrevious() || stepper->isHoverNext());
    rig.render();
    EXPECT_LE(GuiTest::colourDistance(rig.pixel(67, 11), IDLE), TOLERANCE);
    EXPECT_LE(GuiTest::colourDistance(rig.pixel(72, 11), IDLE), TOLERANCE);
    EXPECT_TRUE(rig.recorder.events.empty()) << "hovering edits nothing";
}

TEST_F(PreviousNext, APressStepsAtOnceWithoutWrappingAndAlwaysTellsTheListener)
{
    struct Case {
        float from;
        CPoint where;
        float expected;
    };
    // The last two cases press against an end: 0 stays 0 and 5 stays 5, yet the listener must
    // still hear of a change.
    for (const Case& c : {Case{2.0f, CPoint(30, 16), 1.0f}, Case{2.0f, CPoint(110, 16), 3.0f},
             Case{0.0f, CPoint(30, 16), 0.0f}, Case{5.0f, CPoint(110, 16), 5.0f}}) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.where.x);
        setEntry(c.from);
        rig.recorder.clear();
        rig.press(c.where);
        EXPECT_TRUE(rig.recorder.oneChange(STEPPER_TAG)) << "the press alone does the step";
        EXPECT_EQ(rig.recorder.lastValue(), c.expected);
        EXPECT_EQ(stepper->getOldValue(), c.expected);
        // Releasing elsewhere, or moving on, changes nothing more.
        rig.move(CPoint(60, 16), kLButton);
        rig.release(CPoint(120, 16));
        // The three events are the begin, the change and the end of the press. The release lands
        // in the other half, so a step taken on release would raise the count.
        EXPECT_EQ(rig.recorder.events.size(), 3u) << rig.recorder.describe();
    }
}

TEST_F(PreviousNext, TheLowerBoundIsTheFirstEntryWhateverTheKitMinimum)
{
    // With the kit minimum equal to the current entry, a step down to 1 shows that this minimum
    // does not stop it.
    stepper->setMin(2.0f);
    setEntry(2.0f);
    rig.click(CPoint(30, 16));
    EXPECT_EQ(rig.recorder.lastValue(), 1.0f);
}

TEST_F(PreviousNext, StepsFromTheEntryItShowsWhenTwoPressesComeBeforeTheNextDraw)
{
    // No render comes between the two clicks, so the second must start from the 3 that the first
    // one set, not from the entry last drawn.
    rig.click(CPoint(110, 16));
    rig.click(CPoint(110, 16));
    EXPECT_EQ(rig.recorder.values(), (std::vector<float>{3.0f, 4.0f}));
    // The owner sets the entry and marks the pair for redraw, as the tool bar
    // does after a menu choice; the next press still steps from that entry.
    setEntry(1.0f);
    stepper->setDirty(true);
    EXPECT_TRUE(stepper->isDirty());
    rig.click(CPoint(110, 16));
    EXPECT_EQ(rig.recorder.lastValue(), 2.0f);
    rig.render();
    EXPECT_FALSE(stepper->isDirty());
}

TEST_F(PreviousNext, IgnoresOtherButtonsAndTheWheel)
{
    rig.click(CPoint(110, 16), kRButton);
    // Both events fall on the next half, where a left press would have raised the entry to 3.
    rig.wheel(CPoint(110, 16), -1.0f);
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();
    EXPECT_EQ(stepper->getValue(), 2.0f);
}

TEST_F(PreviousNext, DrawsOutsideAFrameWithoutOne)
{
    // The chevrons are sized by the frame's width, and this stepper has neither a frame nor a
    // listener; drawing must still finish and clear the dirty flag. owned() takes over the new
    // object's reference, so it is released when the test ends.
    SharedPointer<CKickPreviousNext> loose = owned(new CKickPreviousNext(CRect(0, 0, 120, 12), nullptr));
    auto context = COffscreenContext::create(nullptr, 120, 12);
    ASSERT_TRUE(context);
    loose->draw(context);
    EXPECT_FALSE(loose->isDirty());
}

TEST_F(PreviousNext, CopiesAreWholeControlsOfTheirType)
{
    // newCopy() hands its caller a reference, which owned() takes over. The cast checks the real
    // type of the copy, and the later lines check that state set after construction came along.
    SharedPointer<CBaseObject> copy = owned(stepper->newCopy());
    auto* other = dynamic_cast<CKickPreviousNext*>(copy.get());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isTypeOf("CKickPreviousNext"));
    EXPECT_TRUE(other->isTypeOf("CControl"));
    EXPECT_EQ(other->getViewSize(), stepper->getViewSize());
    EXPECT_EQ(other->getOldValue(), 2.0f);
    EXPECT_EQ(other->getMax(), 5.0f);
    EXPECT_EQ(other->getTag(), STEPPER_TAG);
    // A stepper that was never given a tag reports -1, so the tag found in the copy must have come
    // from the original.
    EXPECT_EQ(CKickPreviousNext(CRect(0, 0, 10, 10), nullptr).getTag(), -1);
}

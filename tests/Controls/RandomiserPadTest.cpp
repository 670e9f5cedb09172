// The randomiser pad: the drag amount and ring position against the pad's
// geometry, reports on the press and every move but none on release, the
// noise line of the 0..32767 generator, and the ring's colour.
#include "Controls/CRandWidget.h"
#include "YarvLibrary/RandomGenerator.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;

namespace {

// The tool bar's pad at zoom 1.0: 57 x 20.
const CRect PAD(20, 10, 77, 30);
// width x 0.5 - 1 + left
constexpr double CENTRE_X = 47.5;
// (width - height) - 3
constexpr double TRAVEL = 34.0;

bool bright(const CColor& colour)
{
    return colour.red > 80 && colour.green > 80 && colour.blue > 80;
}

class RandomiserPad : public ::testing::Test {
protected:
    void SetUp() override { pad = rig.add(new CRandWidget(PAD, &rig.recorder)); }
    // Pixels of the pad's area that the noise line lights.
    int brightIn(const CRect& area) const
    {
        int found = 0;
        for (int y = int(area.top); y < area.bottom; ++y)
            for (int x = int(area.left); x < area.right; ++x)
                found += bright(rig.pixel(x, y)) ? 1 : 0;
        return found;
    }

    ControlTestRig rig{120, 40};
    CRandWidget* pad = nullptr;
};

} // namespace

TEST_F(RandomiserPad, TheAmountAndRingFollowTheDragPosition)
{
    struct Case {
        double position;
        float amount;
        double ringOffset;
    };
    // amount = (position + 2/3) x 0.72; ring offset = position x 37 + 20, within 1..37.
    for (const Case& c : {Case{0.0, 0.48f, 20.0}, Case{0.5, 0.84f, 37.0}, Case{-0.5, 0.12f, 1.5},
             Case{-0.25, 0.3f, 10.75}, Case{-0.75, 0.0f, 1.0}, Case{0.85, 1.0f, 37.0}}) {
        SCOPED_TRACE(c.position);
        rig.recorder.clear();
        const CPoint where(CENTRE_X + c.position * TRAVEL, 20);
        rig.press(where);
        EXPECT_NEAR(pad->getAmount(), c.amount, 1e-5);
        EXPECT_NEAR(pad->getRingOffset(), c.ringOffset, 1e-4);
        EXPECT_EQ(rig.recorder.count(ControlEvent::VALUE_CHANGED), 1) << "the press itself reports";
        rig.release(where);
    }
    // The amount reaches 0 at position -2/3 and 1 at 0.7222222.
    rig.press(CPoint(CENTRE_X - 2.0 / 3.0 * TRAVEL + 0.01, 20));
    EXPECT_NEAR(pad->getAmount(), 0.0f, 1e-3);
    rig.move(CPoint(CENTRE_X + 0.7222222 * TRAVEL, 20), kLButton);
    EXPECT_NEAR(pad->getAmount(), 1.0f, 1e-5);
    rig.release(CPoint(CENTRE_X, 20));
}

TEST_F(RandomiserPad, ReportsEveryMoveOfADragAndNothingOnReleaseWithoutEdits)
{
    rig.drag(CPoint(25, 20), CPoint(70, 24), kLButton, 5);
    const std::vector<float> told = rig.recorder.values();
    ASSERT_EQ(told.size(), 6u) << rig.recorder.describe();
    for (size_t i = 1; i < told.size(); ++i)
        EXPECT_GT(told[i], told[i - 1]);
    // Its tag is a command, not a parameter: no edit reaches the host.
    EXPECT_EQ(rig.recorder.count(ControlEvent::BEGIN_EDIT), 0);
    EXPECT_EQ(rig.recorder.count(ControlEvent::END_EDIT), 0);
    EXPECT_FALSE(pad->isDragging());
    rig.move(CPoint(40, 20));
    EXPECT_EQ(rig.recorder.values().size(), 6u) << "hovering after the drag reports nothing";
}

TEST_F(RandomiserPad, TheCursorShowsTheDragWhileItLasts)
{
    rig.press(CPoint(40, 20));
    EXPECT_EQ(rig.frame->getCursor(), kCursorSizeAll);
    rig.release(CPoint(40, 20));
    EXPECT_EQ(rig.frame->getCursor(), kCursorDefault);
}

TEST_F(RandomiserPad, TakesOnlyThePlainLeftButton)
{
    for (CButtonState buttons : {CButtonState(kRButton), CButtonState(kLButton | kRButton),
             CButtonState(kLButton | kMButton)}) {
        SCOPED_TRACE(buttons());
        rig.click(CPoint(40, 20), buttons);
        EXPECT_FALSE(pad->isDragging());
    }
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();
    rig.click(CPoint(40, 20), CButtonState(kLButton | kShift | kControl));
    EXPECT_EQ(rig.recorder.values().size(), 1u) << "modifier keys do not matter";
}

TEST_F(RandomiserPad, DrawsTheStripAndTheNoiseOfTheWindowsSequenceInEveryTheme)
{
    for (const char* theme : {"clear go grey shade", "paper light"}) {
        SCOPED_TRACE(theme);
        rig.makeFrame(120, 40);
        pad = rig.add(new CRandWidget(PAD, &rig.recorder));
        ASSERT_TRUE(rig.selectTheme(theme));
        rig.render();
        rig.writePNG(std::string("randomiser-pad-") + theme + ".png");

        EXPECT_EQ(rig.pixel(10, 5), rig.background);
        EXPECT_EQ(rig.pixel(40, 10), CRandWidget::OUTLINE_COLOUR);
        EXPECT_EQ(rig.pixel(40, 29), CRandWidget::OUTLINE_COLOUR);
        EXPECT_EQ(rig.pixel(40, 12), CRandWidget::BACKGROUND_COLOUR);
        // Calm at mid-height on the left.
        EXPECT_GT(brightIn(CRect(22, 17, 32, 22)), 10);
        EXPECT_EQ(brightIn(CRect(22, 11, 32, 16)), 0);
        EXPECT_EQ(brightIn(CRect(22, 23, 32, 29)), 0);
        // A scatter over the whole height on the right, inside the pad.
        EXPECT_GT(brightIn(CRect(62, 11, 76, 15)), 0);
        EXPECT_GT(brightIn(CRect(62, 24, 76, 29)), 0);

        // Each column's line starts where the generator's draw puts it: the
        // noise is r x height / 32768 with r of the Windows sequence from its
        // first value (a generator of another range lands elsewhere).
        RandomGenerator sequence;
        int checked = 0;
        for (int i = 0; i < 56; ++i) {
            const double t = i / 57.0;
            const float noise = float(sequence.next() * 20.0 / 32768.0);
            const double y = (1.0 - t * t) * 10.0 + t * t * noise + 10.0;
            if (i < 40)
                continue;
            // The middle of the column's short stroke up and to the left.
            const int x = int(std::floor(20 + i - 0.8));
            const int row = int(std::floor(y - 0.8));
            if (row <= 10 || row >= 29)
                continue;
            SCOPED_TRACE(i);
            EXPECT_TRUE(bright(rig.pixel(x, row)));
            ++checked;
        }
        EXPECT_GT(checked, 10);
    }
}

TEST_F(RandomiserPad, TheNoiseIsDrawnAnewAtEveryDraw)
{
    rig.render();
    std::vector<CColor> first;
    for (int y = 11; y < 29; ++y)
        for (int x = 60; x < 76; ++x)
            first.push_back(rig.pixel(x, y));
    rig.render();
    int changed = 0;
    size_t at = 0;
    for (int y = 11; y < 29; ++y)
        for (int x = 60; x < 76; ++x)
            changed += rig.pixel(x, y) != first[at++] ? 1 : 0;
    EXPECT_GT(changed, 10);
}

TEST_F(RandomiserPad, TheRingIsGreenAtNoAmountAndRedAtTheFullAmount)
{
    EXPECT_EQ(CRandWidget::ringColour(0.0f), CColor(0, 255, 0, 255));
    EXPECT_EQ(CRandWidget::ringColour(1.0f), CColor(254, 0, 0, 255));

    struct Case {
        double x;
        CColor colour;
        double ringOffset;
    };
    for (const Case& c : {Case{21, CColor(0, 255, 0, 255), 1.0}, Case{76, CColor(254, 0, 0, 255), 37.0},
             Case{CENTRE_X, CRandWidget::ringColour(0.48f), 20.0}}) {
        SCOPED_TRACE(c.x);
        rig.press(CPoint(c.x, 20));
        rig.render();
        rig.writePNG("randomiser-pad-ring-" + std::to_string(int(c.x)) + ".png");
        // The ring (diameter 14) in (left + 2.5 + offset, 13.5, left + 16.5 + offset, 27.5),
        // with a thinner one 1.4 further out.
        const CRect ring = rig.boundsOf(PAD, c.colour, 60);
        EXPECT_NEAR(ring.left, 20 + 2.5 + c.ringOffset - 1.4, 1.5);
        EXPECT_NEAR(ring.right, 20 + 16.5 + c.ringOffset + 1.4, 1.5);
        EXPECT_NEAR(ring.top, 13.5 - 1.4, 1.5);
        EXPECT_NEAR(ring.bottom, 27.5 + 1.4, 1.5);
        rig.release(CPoint(c.x, 20));
        rig.render();
        EXPECT_EQ(rig.count(PAD, c.colour, 30), 0) << "the ring goes with the release";
    }
}

TEST_F(RandomiserPad, FollowsAResizeAtTheNextDraw)
{
    pad->setViewSize(CRect(20, 5, 105.5, 35));
    pad->setMouseableArea(CRect(20, 5, 105.5, 35));
    rig.render();
    // The new centre: 85.5 x 0.5 - 1 + 20.
    rig.press(CPoint(61.75, 20));
    EXPECT_NEAR(pad->getAmount(), 0.48f, 1e-5);
    rig.release(CPoint(61.75, 20));
}

TEST_F(RandomiserPad, CopiesAreWholePadsOfTheirType)
{
    SharedPointer<CBaseObject> copy = owned(pad->newCopy());
    auto* other = dynamic_cast<CRandWidget*>(copy.get());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isTypeOf("CRandWidget"));
    EXPECT_TRUE(other->isTypeOf("CControl"));
    EXPECT_EQ(other->getViewSize(), PAD);
    EXPECT_EQ(other->getTag(), -1);
}

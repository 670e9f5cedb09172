// The on/off, three-state and multi-position switches: their squares and
// segments in the theme's colours and the value every click gives.
#include "Controls/CGain2OnOff.h"
#include "Controls/CMultiSwitch.h"
#include "Controls/CSimpleOnOff.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;
using ControlTest::ThemeZoom;
using GuiTest::colourDistance;

namespace {

constexpr int32_t TAG = 15;
// The text colour expected of an inactive multi-switch. It is a fixed grey and doesn't come from
// the theme's colour block.
constexpr CColor INACTIVE_GREY(128, 128, 128, 255);

// Runs each look test once per theme and zoom. The rig is a base class, so tests call add, render
// and px directly. Positions have to go through px or come from the control's own rectangles,
// otherwise they miss at zoom 1.5.
class SwitchLook : public ::testing::TestWithParam<ThemeZoom>, protected ControlTestRig {
protected:
    // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
    // constructor doesn't allow.
    SwitchLook() : ControlTestRig(400, 200, GetParam().zoom) { EXPECT_TRUE(selectTheme(GetParam().theme)); }
    CColor at(const CPoint& p) const { return pixel(int(p.x), int(p.y)); }
    // The active colour at a given alpha, to be blended over what lies beneath when a dimmed
    // control is expected.
    static CColor lit(const SwitchColourBlock& colours, uint8_t alpha)
    {
        CColor c = colours.controlActive;
        c.alpha = alpha;
        return c;
    }
};

TEST_P(SwitchLook, OnOffButtonIsASquareWithALitRingWhenOn)
{
    const SwitchColourBlock& colours = handler.plainSwitchColours;
    auto* button = add(new CSimpleOnOff(px(CRect(20, 20, 40, 50)), &recorder, TAG, &colours));
    render();
    // 20 x 30 is drawn, and kept, as 20 x 20.
    EXPECT_EQ(button->getViewSize(), px(CRect(20, 20, 40, 40)));
    const CRect box = button->getViewSize();
    // The frame is 5 % of the width but at least 2 pixels. Here the minimum applies at both zooms:
    // 20 wide gives 1 and 30 wide gives 1.5, so e is 2, the corner point lies 1 pixel in and the
    // ring point 3.
    const double e = std::max(2.0, 0.05 * box.getWidth());
    const CPoint corner(box.left + e / 2, box.top + e / 2);
    const CPoint ring(box.left + e + 1.0, box.getCenter().y);
    const CPoint centre = box.getCenter();
    EXPECT_EQ(at(corner), colours.frame);
    EXPECT_EQ(at(ring), colours.controlBackground);
    EXPECT_EQ(at(centre), colours.controlBackground);
    // This point lies inside the 20 x 30 rectangle that was asked for but below the square, so it
    // shows that the cut-off part isn't painted.
    EXPECT_EQ(at(CPoint(box.getCenter().x, box.bottom + 2)), background);

    button->setValue(1.0f);
    render();
    EXPECT_EQ(at(corner), colours.frame);
    EXPECT_EQ(at(ring), colours.controlActive);
    EXPECT_EQ(at(centre), colours.controlBackground);
    writePNG(pngName("on-off"));

    button->setActive(false);
    render();
    // The dimmed ring is expected over the frame colour, not over the control background, so the
    // frame's colour has to lie under the ring. The distance of 2 leaves room for rounding in the
    // blend.
    EXPECT_LE(colourDistance(at(ring), over(lit(colours, 111), colours.frame)), 2);
}

TEST_P(SwitchLook, OnOffCaptionChangesColourWithTheState)
{
    const SwitchColourBlock& colours = handler.plainSwitchColours;
    auto* button = add(new CSimpleOnOff(px(CRect(20, 20, 60, 60)), &recorder, TAG, &colours));
    button->setLabel("S");
    CRect inner = button->getViewSize();
    // Keeps the frame out of the counted area, so that its pixels can't be taken for caption
    // pixels.
    inner.inset(px(4), px(4));
    render();
    // Off draws the caption in activeValueFont and on draws it in inactiveValueFont, the reverse
    // of what the names suggest. The wide tolerance of 40 also accepts the softened edges of the
    // glyphs; the check for absence further down uses 4, so that a merely similar colour doesn't
    // count.
    EXPECT_GT(count(inner, colours.activeValueFont, 40), 3);
    button->setValue(1.0f);
    render();
    EXPECT_GT(count(inner, colours.inactiveValueFont, 40), 3);
    EXPECT_EQ(count(inner, colours.activeValueFont, 4), 0);
    button->setLabel("");
    EXPECT_FALSE(button->showsCaption());
}

TEST_P(SwitchLook, ThreeStateButtonLightsNothingHalfOrARing)
{
    const SwitchColourBlock& colours = handler.plainSwitchColours;
    auto* button = add(new CGain2OnOff(px(CRect(20, 20, 60, 60)), &recorder, TAG, &colours));
    const CRect box = button->getViewSize();
    // At 40 pixels wide 5 % is exactly the minimum of 2; at zoom 1.5 the box is 60 wide and the
    // frame grows to 3.
    const double e = std::max(2.0, 0.05 * box.getWidth());
    const CPoint leftRing(box.left + e + 1.0, box.getCenter().y);
    const CPoint rightRing(box.right - e - 1.0, box.getCenter().y);
    const CPoint centre = box.getCenter();
    // Tells the half state from the ring state: this point, 15 % of the width left of the centre,
    // is lit when the left half is filled but dark when there is just a ring.
    const CPoint leftOfCentre(box.getCenter().x - box.getWidth() * 0.15, box.getCenter().y);
    struct State {
        float value;
        CColor left, right, middle, leftMiddle;
    };
    // Columns after the value are left ring, right ring, middle and left of centre. The last row
    // uses 0.9 instead of 1, so the full ring must not depend on the value being exactly 1.
    const State states[] = {
        {0.0f, colours.controlBackground, colours.controlBackground, colours.controlBackground,
            colours.controlBackground},
        {0.5f, colours.controlActive, colours.controlBackground, colours.controlBackground, colours.controlActive},
        {0.9f, colours.controlActive, colours.controlActive, colours.controlBackground, colours.controlBackground},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.value);
        button->setValue(state.value);
        render();
        EXPECT_EQ(at(leftRing), state.left);
        EXPECT_EQ(at(rightRing), state.right);
        // Two pixels right of the centre, clear of the edge where the filled left half ends.
        EXPECT_EQ(at(CPoint(centre.x + 2, centre.y)), state.middle);
        EXPECT_EQ(at(leftOfCentre), state.leftMiddle);
    }
}

TEST_P(SwitchLook, MultiSwitchFillsAndNamesEverySegment)
{
    const SwitchColourBlock& colours = handler.switchColours;
    auto* row = add(new CMultiSwitch(px(CRect(20, 20, 260, 44)), &recorder, TAG, 4, &fonts, &colours));
    const char* names[] = {"off", "1", "2", "all"};
    row->setNames(names);
    row->setFilled(true);
    // A segment's value is its index divided by the count less one, so with four segments 2/3
    // selects index 2.
    row->setValue(2.0f / 3.0f);
    auto* column = add(new CMultiSwitch(px(CRect(300, 20, 380, 140)), &recorder, TAG + 1, 3, &fonts, &colours));
    const char* columnNames[] = {"resonators", "memory 250", "memory 500"};
    column->setNames(columnNames);
    column->setHorizontal(false);
    column->setFilled(true);
    column->setValue(0.0f);
    render();
    writePNG(pngName("multi-switch"));

    EXPECT_EQ(row->selectedSegment(), 2);
    // The column below is checked against this shade too, since both switches use the same colour
    // block and neither is dimmed.
    const CColor shade = row->shadeColour();
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CRect segment = row->segmentRect(i);
        const CColor fill = i == 2 ? colours.controlBackground : shade;
        // Just inside the segment's frame line and near its corner, where the centred name doesn't
        // reach.
        EXPECT_EQ(at(CPoint(segment.left + 3, segment.top + 2)), fill);
        // Selected text in the active font colour, the others in the inactive one.
        CRect text = segment;
        text.inset(2, 2);
        EXPECT_GT(count(text, i == 2 ? colours.activeValueFont : colours.inactiveValueFont, 40), 2);
        // A line of the frame colour along the segment's left edge.
        EXPECT_EQ(at(CPoint(segment.left, segment.getCenter().y)), colours.frame);
    }
    // The right edge is exclusive: 260 - 0.5 is truncated to pixel 259, the last column of the
    // switch, which closes the row of segments.
    EXPECT_EQ(at(CPoint(row->getViewSize().right - 0.5, row->getViewSize().getCenter().y)), colours.frame);

    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CRect segment = column->segmentRect(i);
        EXPECT_EQ(at(CPoint(segment.left + 3, segment.top + 3)), i == 0 ? colours.controlBackground : shade);
        // In a vertical switch the separating line runs along the top of each segment instead of
        // its left edge.
        EXPECT_EQ(at(CPoint(segment.getCenter().x, segment.top)), colours.frame);
    }
}

TEST_P(SwitchLook, NoHighlightAndInactiveSwitchesDrawEverySegmentAlike)
{
    const SwitchColourBlock& colours = handler.switchColours;
    auto* row = add(new CMultiSwitch(px(CRect(20, 20, 260, 44)), &recorder, TAG, 2, &fonts, &colours));
    const char* names[] = {"poly", "mono"};
    row->setNames(names);
    // Selects the second segment, so that the loop below would find it in the highlight colours if
    // setNoHighlight had no effect.
    row->setValue(1.0f);
    row->setNoHighlight();
    row->setFilled(true);
    render();
    for (int32_t i = 0; i < 2; ++i) {
        CRect text = row->segmentRect(i);
        text.inset(2, 2);
        EXPECT_EQ(count(text, colours.activeValueFont, 4), 0) << i;
        EXPECT_EQ(at(CPoint(text.left + 1, text.top + 1)), row->shadeColour()) << i;
    }
    row->setActive(false);
    render();
    // Inactive text must turn grey, and the theme's font colour has to be gone as well, so grey
    // text drawn over the old text would fail.
    EXPECT_GT(count(row->getViewSize(), INACTIVE_GREY, 40), 4);
    EXPECT_EQ(count(row->getViewSize(), colours.inactiveValueFont, 2), 0);
    // Dimmed: the shade at alpha 111 over the panel.
    row->setDimAlpha();
    render();
    EXPECT_EQ(row->shadeColour().alpha, 111);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndZoom, SwitchLook,
    ::testing::Values(ThemeZoom{"clear go grey shade", 1.0}, ThemeZoom{"paper light", 1.0},
        ThemeZoom{"olive workshop", 1.5}));

// Works without a theme or zoom parameter, so views and clicks use plain pixel coordinates. Each
// click runs through the rig's frame to the control under the point.
class SwitchClicks : public ::testing::Test, protected ControlTestRig {
protected:
    SwitchClicks() : ControlTestRig(400, 200) {}
    // The value as the panel sets it from outside, old value with it.
    static void setFromOutside(CControl& control, float value)
    {
        control.setValue(value);
        // The three-state button works out its next value from the old value. If just the value
        // were set, a click would continue from the previous case.
        control.setOldValue(value);
    }
};

TEST_F(SwitchClicks, OnOffTogglesOneEditPerClickAndIgnoresOtherButtons)
{
    auto* button = add(new CSimpleOnOff(CRect(20, 20, 40, 40), &recorder, TAG, &handler.plainSwitchColours));
    click(CPoint(30, 30));
    EXPECT_FLOAT_EQ(button->getValue(), 1.0f);
    EXPECT_TRUE(recorder.oneChange(TAG));
    render();
    // The recorder collects events across clicks, so it is emptied before each one for oneChange
    // to judge that click alone.
    recorder.clear();
    click(CPoint(30, 30));
    EXPECT_FLOAT_EQ(button->getValue(), 0.0f);
    EXPECT_TRUE(recorder.oneChange(TAG));
    render();
    recorder.clear();
    click(CPoint(30, 30), kRButton);
    EXPECT_FLOAT_EQ(button->getValue(), 0.0f);
    EXPECT_TRUE(recorder.events.empty());
    // Inactive switches react all the same.
    button->setActive(false);
    click(CPoint(30, 30));
    EXPECT_FLOAT_EQ(button->getValue(), 1.0f);
}

TEST_F(SwitchClicks, ThreeStateCyclesFromItsOldValue)
{
    auto* button = add(new CGain2OnOff(CRect(20, 20, 40, 40), &recorder, TAG, &handler.plainSwitchColours));
    // Pairs of old value and expected result. A click adds 0.5 and goes back to 0 once the sum
    // exceeds 1: 1.0 gives 1.5 and so 0, 0.5 gives exactly 1.0 and keeps it, and 0.4 gives 0.9.
    const float cases[][2] = {{1.0f, 0.0f}, {0.5f, 1.0f}, {0.4f, 0.9f}, {0.0f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        setFromOutside(*button, c[0]);
        recorder.clear();
        click(CPoint(30, 30));
        EXPECT_FLOAT_EQ(button->getValue(), c[1]);
        EXPECT_TRUE(recorder.oneChange(TAG));
    }
    recorder.clear();
    click(CPoint(30, 30), kRButton);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(SwitchClicks, MultiSwitchPicksTheSegmentUnderThePointer)
{
    // The three switches share one recorder, so each has a tag of its own by which the loop can
    // tell who reported.
    auto* two = add(new CMultiSwitch(CRect(0, 0, 100, 20), &recorder, TAG, 2, &fonts, &handler.switchColours));
    auto* four = add(new CMultiSwitch(CRect(0, 40, 200, 60), &recorder, TAG + 1, 4, &fonts, &handler.switchColours));
    auto* column = add(new CMultiSwitch(CRect(300, 0, 340, 150), &recorder, TAG + 2, 5, &fonts, &handler.switchColours));
    column->setHorizontal(false);
    struct Click {
        CMultiSwitch* control;
        CPoint at;
        float value;
    };
    // The pointer's offset divided by the segment size gives the index, and the index divided by
    // count less one gives the value. In the row of four, x = 70 with segments 50 wide is index 1,
    // so 1/3; in the column of five, y = 100 with segments 30 high is index 3, so 3/4.
    const Click clicks[] = {
        {two, CPoint(75, 10), 1.0f},
        {two, CPoint(20, 10), 0.0f},
        {four, CPoint(70, 50), 1.0f / 3.0f},
        {four, CPoint(199, 50), 1.0f},
        {four, CPoint(1, 50), 0.0f},
        {column, CPoint(320, 100), 0.75f},
        {column, CPoint(320, 5), 0.0f},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        recorder.clear();
        click(c.at);
        EXPECT_FLOAT_EQ(c.control->getValue(), c.value);
        EXPECT_TRUE(recorder.oneChange(c.control->getTag()));
    }
}

TEST_F(SwitchClicks, OneSegmentToggles)
{
    // With one segment the count less one is 0, so the usual division can't give a value; the
    // switch flips between 0 and 1 instead.
    auto* one = add(new CMultiSwitch(CRect(0, 0, 60, 20), &recorder, TAG, 1, &fonts, &handler.switchColours));
    click(CPoint(30, 10));
    EXPECT_FLOAT_EQ(one->getValue(), 1.0f);
    render();
    click(CPoint(30, 10));
    EXPECT_FLOAT_EQ(one->getValue(), 0.0f);
    auto* none = add(new CMultiSwitch(CRect(0, 40, 60, 60), &recorder, TAG, 0, &fonts, &handler.switchColours));
    // The count is held within 1 to 12: a request for 0 gives one segment and a request for 20
    // gives twelve.
    EXPECT_EQ(none->getCount(), 1);
    auto* many = add(new CMultiSwitch(CRect(0, 80, 60, 100), &recorder, TAG, 20, &fonts, &handler.switchColours));
    EXPECT_EQ(many->getCount(), 12);
}

// An envelope-preset switch applies its preset at every click, also when the
// preset is the one already selected (the envelope may have been edited since).
TEST_F(SwitchClicks, AClickOnTheSelectedSegmentStillTellsTheListener)
{
    auto* presets = add(new CMultiSwitch(CRect(0, 0, 150, 20), &recorder, 19004, 5, &fonts, &handler.switchColours));
    presets->setNoHighlight();
    click(CPoint(100, 10));
    // Segments are 30 wide, so x = 100 is index 3 of 5 and the value 3/4.
    EXPECT_FLOAT_EQ(presets->getValue(), 0.75f);
    render();
    recorder.clear();
    click(CPoint(100, 10));
    // The value is the same before and after, yet one report has to arrive. A shortcut that
    // returns early when the value is unchanged would break this.
    EXPECT_EQ(recorder.values(), std::vector<float>{0.75f});
    EXPECT_FLOAT_EQ(presets->getValue(), 0.75f);
}

TEST(SwitchTexts, NamesAndCaptionsKeep31CharactersAndCopiesOwnTheirNames)
{
    SwitchColourBlock colours;
    const char* longText = "0123456789012345678901234567890123456789";
    auto multi = owned(new CMultiSwitch(CRect(0, 0, 100, 20), nullptr, 1, 2, nullptr, &colours));
    const char* names[] = {longText, "b"};
    multi->setNames(names);
    EXPECT_STREQ(multi->getName(0), "0123456789012345678901234567890");
    // Copied before the original is renamed: if the two shared their name storage, the copy would
    // now read x and y.
    auto copy = owned(static_cast<CMultiSwitch*>(multi->newCopy()));
    const char* others[] = {"x", "y"};
    multi->setNames(others);
    EXPECT_STREQ(copy->getName(0), "0123456789012345678901234567890");
    EXPECT_STREQ(copy->getName(1), "b");

    auto button = owned(new CSimpleOnOff(CRect(0, 0, 20, 20), nullptr, 1, &colours));
    button->setLabel(longText);
    EXPECT_STREQ(button->getCaption(), "0123456789012345678901234567890");
    EXPECT_TRUE(button->isTypeOf("CSimpleOnOff"));
    EXPECT_TRUE(multi->isTypeOf("CMultiSwitch"));
    EXPECT_TRUE(owned(new CGain2OnOff(CRect(0, 0, 20, 20), nullptr, 1, &colours))->isTypeOf("CGain2OnOff"));
    // Drawing outside a frame and without a font set.
    auto context = COffscreenContext::create(nullptr, 100, 20);
    multi->draw(context);
    button->draw(context);
}

} // namespace

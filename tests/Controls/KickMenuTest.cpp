// The kick menu: its arrow thirds, list and glyph in the colours its owner
// gives it, stepping with wrap-around, choosing from the list, and menus of
// one entry or none.
#include "Controls/CKickTwiceMenu.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;
using ControlTest::ThemeZoom;
using GuiTest::colourDistance;

namespace {

// Tag given to the menus under test, and the one a recorded edit must carry to pass
// oneChange(TAG). The copy test at the end has no listener and uses a tag of its own.
constexpr int32_t TAG = 65;

// The eight colours the panel hands its menus.
void panelColours(const ControlColourBlock& block, CColor colours[CKickTwiceMenu::NUM_COLOURS])
{
    // The order is what counts, because the menu knows its colours by slot only. The pixel checks
    // below rely on slots 0, 1, 3, 4 and 6; slots 2, 5 and 7 are filled but not looked for.
    colours[0] = block.controlBackground;
    colours[1] = block.highlightFrame;
    colours[2] = block.controlActive;
    colours[3] = block.knobRim;
    colours[4] = block.activeValueFont;
    colours[5] = CColor(128, 128, 128, 255);
    colours[6] = block.sliderTrackBack;
    colours[7] = CColor(255, 115, 115, 255);
}

// GoogleTest builds a new fixture for each test, so recorded events, the menu chooser and the
// hover state never carry over from one test to the next.
class KickMenu : public ::testing::Test, protected ControlTestRig {
protected:
    KickMenu() : ControlTestRig(400, 200) {}
    CKickTwiceMenu* addMenu(int entries, const CRect& rect = CRect(20, 20, 200, 50))
    {
        auto* menu = add(new CKickTwiceMenu(rect, &recorder, TAG));
        // With entries at 0 the loop adds nothing, which gives the empty menu that the one-or-none
        // test needs.
        for (int i = 0; i < entries; ++i)
            menu->addEntry(("entry " + std::to_string(i)).c_str());
        CColor colours[CKickTwiceMenu::NUM_COLOURS];
        panelColours(handler.controlColours, colours);
        menu->setColours(colours);
        menu->setMenuFont(fonts.getFont());
        return menu;
    }
    // The value as the panel sets it: the old value with it.
    static void setFromOutside(CKickTwiceMenu& menu, float value)
    {
        menu.setValue(value);
        menu.setOldValue(value);
    }
    // Click points come from the menu's own thirds, so they stay right for whatever rectangle
    // addMenu was given.
    static CPoint leftOf(const CKickTwiceMenu& menu) { return menu.leftThird().getCenter(); }
    static CPoint rightOf(const CKickTwiceMenu& menu) { return menu.rightThird().getCenter(); }
    static CPoint middleOf(const CKickTwiceMenu& menu) { return menu.middleThird().getCenter(); }
};

TEST_F(KickMenu, ArrowsStepWithWrapAroundOneEditPerClick)
{
    CKickTwiceMenu* menu = addMenu(9);
    struct Step {
        float from;
        bool right;
        float to;
    };
    // Nine entries lie 1/8 apart. From 0.5, entry 4, a step right gives 5/8 = 0.625 and a step
    // left 3/8 = 0.375; the first two rows wrap between entry 0 and entry 8.
    const Step steps[] = {
        {0.0f, false, 1.0f},
        {1.0f, true, 0.0f},
        {0.5f, true, 0.625f},
        {0.5f, false, 0.375f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.from) + (step.right ? " right" : " left"));
        setFromOutside(*menu, step.from);
        // Cleared after the starting value is set, so that oneChange judges the click alone.
        recorder.clear();
        click(step.right ? rightOf(*menu) : leftOf(*menu));
        EXPECT_FLOAT_EQ(menu->getValue(), step.to);
        EXPECT_FLOAT_EQ(menu->getOldValue(), step.to);
        EXPECT_EQ(menu->getCurrentIndex(), int32_t(std::lround(step.to * 8)));
        EXPECT_TRUE(recorder.oneChange(TAG));
    }
    // The right button steps as the left one does; the middle button does nothing.
    setFromOutside(*menu, 0.0f);
    click(rightOf(*menu), kRButton);
    EXPECT_FLOAT_EQ(menu->getValue(), 0.125f);
    recorder.clear();
    // The right button's edit was dropped just before, so an empty list means that the middle
    // button recorded nothing.
    click(rightOf(*menu), kMButton);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(KickMenu, SetValueShowsTheEntryAtTheRoundedIndex)
{
    CKickTwiceMenu* menu = addMenu(9);
    // The index is the value times 8, rounded: 0.5 gives 4, 0.53 gives 4.24 and so 4, 0.57 gives
    // 4.56 and so 5. Only the last case tells rounding from truncation.
    menu->setValue(0.5f);
    EXPECT_EQ(menu->getCurrentIndex(), 4);
    menu->setValue(0.53f);
    EXPECT_EQ(menu->getCurrentIndex(), 4);
    menu->setValue(0.57f);
    EXPECT_EQ(menu->getCurrentIndex(), 5);
}

TEST_F(KickMenu, ChoosingFromTheListTellsTheListenerOnceInOneEdit)
{
    CKickTwiceMenu* menu = addMenu(5);
    int shown = 0;
    // The chooser plays the user: it runs while the list is the modal view and returns the index
    // picked. Entry 2 of five is 2/4 = 0.5. As shown starts at 0, the check for 5 also proves that
    // the chooser ran.
    frame->setMenuChooser([&](COptionMenu& list) {
        shown = list.getNbEntries();
        EXPECT_EQ(frame->getModalView(), &list);
        return 2;
    });
    click(middleOf(*menu));
    EXPECT_EQ(shown, 5);
    EXPECT_FLOAT_EQ(menu->getValue(), 0.5f);
    EXPECT_TRUE(recorder.oneChange(TAG)) << "the inner list's own edit reaches no host";
    EXPECT_EQ(frame->getModalView(), nullptr);

    // Dismissed: nothing changes and nobody is told.
    recorder.clear();
    // An index of -1 stands for closing the list without a choice, so the value stays at the 0.5
    // chosen above.
    frame->setMenuChooser([](COptionMenu&) { return -1; });
    click(middleOf(*menu));
    EXPECT_FLOAT_EQ(menu->getValue(), 0.5f);
    EXPECT_TRUE(recorder.events.empty()) << recorder.describe();
    EXPECT_EQ(frame->getModalView(), nullptr);
}

// One entry or none: no division by zero on any path.
TEST_F(KickMenu, MenusOfOneEntryOrNoneStayAtZero)
{
    for (int entries : {0, 1}) {
        SCOPED_TRACE(entries);
        // The first menu stays in the frame, so the second gets a place of its own: y 20 to 50 for
        // no entries, y 80 to 110 for one.
        CKickTwiceMenu* menu = addMenu(entries, CRect(20, 60.0 * entries + 20, 200, 60.0 * entries + 50));
        frame->setMenuChooser([](COptionMenu&) { return 0; });
        menu->setValue(0.7f);
        EXPECT_TRUE(std::isfinite(menu->getValue()));
        for (const CPoint& at : {leftOf(*menu), rightOf(*menu), middleOf(*menu)}) {
            // Each click starts from 0 again, whatever the 0.7 above or the click before left
            // behind.
            setFromOutside(*menu, 0.0f);
            click(at);
            EXPECT_FLOAT_EQ(menu->getValue(), 0.0f);
        }
        render();
        // The lower bound is -1 for the empty menu and 0 for the menu of one entry.
        EXPECT_GE(menu->getCurrentIndex(), entries - 1);
    }
}

TEST_F(KickMenu, HoverLightsAnArrowThirdUntilTheMouseLeaves)
{
    CKickTwiceMenu* menu = addMenu(3);
    const ControlColourBlock& colours = handler.controlColours;
    const CRect& left = menu->leftThird();
    // Below the menu's strip, which covers the top 70 % of all three thirds.
    const CPoint background(left.left + 2, left.bottom - 2);
    render();
    // The menu is 30 high from y 20, so its strip ends at 41 and the sampled point (22, 48) shows
    // the bare third.
    EXPECT_EQ(pixel(int(background.x), int(background.y)), colours.controlBackground);
    hover(leftOf(*menu));
    EXPECT_TRUE(menu->isHoveredLeft());
    render();
    EXPECT_EQ(pixel(int(background.x), int(background.y)), colours.knobRim);
    // The chevrons of the lit third take c4, those of the other third c3.
    EXPECT_GT(count(left, colours.activeValueFont, 40), 10);
    EXPECT_GT(count(menu->rightThird(), colours.knobRim, 40), 10);
    // Crossing the middle third does not put the left arrow out; reaching the other arrow does,
    // and so does leaving the menu.
    hover(middleOf(*menu));
    EXPECT_TRUE(menu->isHoveredLeft());
    hover(rightOf(*menu));
    EXPECT_FALSE(menu->isHoveredLeft());
    EXPECT_TRUE(menu->isHoveredRight());
    leave();
    EXPECT_FALSE(menu->isHoveredRight());
}

class KickMenuLook : public ::testing::TestWithParam<ThemeZoom>, protected ControlTestRig {
protected:
    // ASSERT_TRUE returns from the function and cannot be used in a constructor. EXPECT_TRUE
    // reports a theme that could not be selected, but the test body still runs.
    KickMenuLook() : ControlTestRig(400, 120, GetParam().zoom) { EXPECT_TRUE(selectTheme(GetParam().theme)); }
};

TEST_P(KickMenuLook, ShowsTheEntryOverTheArrowsWithTheThreeBarGlyphBelow)
{
    auto* menu = add(new CKickTwiceMenu(px(CRect(20, 20, 200, 50)), &recorder, TAG));
    for (const char* entry : {"LP12", "LP24", "LP24 ladder", "flanger"})
        menu->addEntry(entry);
    CColor colours[CKickTwiceMenu::NUM_COLOURS];
    const ControlColourBlock& block = handler.controlColours;
    panelColours(block, colours);
    menu->setColours(colours);
    CFontRef shared = fonts.getFont();
    const double sharedSize = shared->getSize();
    menu->setMenuFont(shared);
    // Four entries lie 1/3 apart, so this selects entry 1, "LP24".
    menu->setValue(1.0f / 3.0f);
    render();
    writePNG(pngName("kick-menu"));

    // The font set's font keeps its size: the menu resized a copy of its own.
    EXPECT_DOUBLE_EQ(shared->getSize(), sharedSize);
    const CRect& box = menu->getViewSize();
    // The text is 0.55 of the strip's height, and the strip 0.7 of the menu's: 11.55 for a menu 30
    // high. Taking the height from the view keeps the check valid at every zoom.
    EXPECT_NEAR(menu->getMenuFont()->getSize(), 0.55 * 0.7 * box.getHeight(), 1e-9);
    EXPECT_NE(menu->getMenuFont(), shared);

    // The menu's strip: c6 at alpha 163 over the arrow thirds, text in c4.
    const CRect strip(box.left, box.top, box.right, box.top + 0.7 * box.getHeight());
    CColor back = block.sliderTrackBack;
    back.alpha = 163;
    // The strip is translucent, so the expected pixel is its colour blended over the arrow third's
    // background; the tolerance of 2 leaves room for rounding in the blend.
    EXPECT_LE(colourDistance(pixel(int(box.left + 2), int(box.top + 2)), over(back, block.controlBackground)), 2);
    const CRect text = boundsOf(strip, block.activeValueFont, 40);
    // Without any text pixels the position checks below would mean nothing, so the test stops
    // here.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_LT(text.bottom, strip.bottom + 1);
    EXPECT_NEAR(text.getCenter().x, box.getCenter().x, box.getWidth() * 0.15);

    // Three bars of c1 in the middle third, below the menu's strip.
    const CRect& middle = menu->middleThird();
    const double mh = middle.getHeight();
    int bars = 0;
    bool inBar = false;
    // Walks down the centre column and counts each change from other pixels to bar colour, so a
    // bar counts once however thick the zoom makes it.
    for (int y = int(strip.bottom); y < middle.bottom; ++y) {
        const bool bar = pixel(int(middle.getCenter().x), y) == block.highlightFrame;
        bars += bar && !inBar ? 1 : 0;
        inBar = bar;
    }
    EXPECT_EQ(bars, 3);
    EXPECT_EQ(pixel(int(middle.getCenter().x), int(middle.top + mh * 0.85)), block.highlightFrame);
    // Beside the bars the middle third leaves the panel showing.
    EXPECT_EQ(pixel(int(middle.left + 1), int(middle.top + mh * 0.85)), background);

    // Disabled: the arrow thirds at alpha 100.
    menu->setEnabled(false);
    render();
    CColor dimmed = block.controlBackground;
    dimmed.alpha = 100;
    // Sampled below the strip, where only the dimmed third lies over the panel.
    EXPECT_LE(colourDistance(pixel(int(box.left + 2), int(box.bottom - 2)), over(dimmed, background)), 2);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndZoom, KickMenuLook,
    ::testing::Values(ThemeZoom{"clear go grey shade", 1.0}, ThemeZoom{"paper light", 1.0},
        ThemeZoom{"plum velvet", 1.5}));

TEST(KickMenuCopy, ACopyHasAMenuOfItsOwn)
{
    auto menu = owned(new CKickTwiceMenu(CRect(0, 0, 90, 30), nullptr, 3));
    menu->addEntry("a");
    menu->addEntry("b");
    auto copy = owned(static_cast<CKickTwiceMenu*>(menu->newCopy()));
    // Added after the copy was made: a shared list would now give the copy three entries instead
    // of two.
    menu->addEntry("c");
    EXPECT_EQ(copy->getNbEntries(), 2);
    EXPECT_NE(&copy->getMenu(), &menu->getMenu());
    EXPECT_NE(copy->getMenuFont(), menu->getMenuFont());
    EXPECT_TRUE(copy->isTypeOf("CKickTwiceMenu"));
    // No colours were set on this menu, so this is the default of slot 3.
    EXPECT_EQ(menu->getColour(3), CColor(201, 201, 201, 255));
    auto context = COffscreenContext::create(nullptr, 90, 30);
    // Draws with no frame, no listener and no colours set; nothing is compared, the call only has
    // to complete.
    menu->draw(context);
}

} // namespace

// The panel's controls in a frame: each parameter's control at its layout
// rectangle in both view modes, the full-view controls hidden in the easy
// view, knobs grown to their shadows, and the whole panel drawn.
#include "Panel/EditorContentView.h"

#include "Controls/CMTCaption.h"
#include "Controls/CMTSliders.h"
#include "Controls/CMovieBitmapExt.h"
#include "Controls/CMultiSwitch.h"
#include "Controls/CStereoWavsView.h"
#include "Sdk/vstgui/CTextEdit.h"
#include "tests/Panel/PanelTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace VSTGUI;
namespace Id = ParameterId;

namespace {

// The parameters whose controls only the full view shows.
const int32_t kFullViewParameters[] = { 0, 1, 11, 12, 13, 14, 16, 17, 18, 20, 21, 22, 24, 34, 35, 36, 37, 38, 53,
    63, 65, 66, 72, 73, 74, 80, 81, 82, 83, 95, 96, 97, 98, 99, 100, 102, 104, 105, 106, 107, 108, 122, 127, 128,
    129, 130, 131, 132 };

// Kept as a list of the test's own rather than read from PanelLayout, so the layout's answer is
// compared with independent data. An index that is not in the list counts as shown in both views.
bool fullViewOnly(int32_t index)
{
    return std::find(std::begin(kFullViewParameters), std::end(kFullViewParameters), index) != std::end(kFullViewParameters);
}

// The rig base supplies the frame, the view and the settings. Tests that need one rig per theme
// build it as a local instead of using this fixture.
class PanelControls : public ::testing::Test, protected PanelTestRig {
protected:
    // A test may call this more than once. The tests fetch the view's layout and controls again
    // after each call instead of keeping those of the previous panel.
    void open(bool fullView, double zoom = 1.0) { openPanel(fullView, zoom); }
};

} // namespace

// Comparing index by index catches two parameters swapped between the views, which a bare total
// would miss.
TEST(PanelFullViewControls, AreTheFortyEightTheEasyViewHides)
{
    int count = 0;
    for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
        EXPECT_EQ(PanelLayout::isFullViewOnly(i), fullViewOnly(i)) << i;
        count += PanelLayout::isFullViewOnly(i) ? 1 : 0;
    }
    // The total also guards the list itself: a listed index at or beyond NUM_CONTROL_RECTS would
    // never be visited by the loop, and the count would fall below 48.
    EXPECT_EQ(count, 48);
}

TEST_F(PanelControls, SitAtTheirRectanglesAndShowByViewMode)
{
    for (const bool fullView : { false, true }) {
        SCOPED_TRACE(fullView ? "full" : "easy");
        open(fullView);
        const PanelLayout& layout = view->getLayout();
        int placed = 0;
        for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
            CControl* control = view->getControl(i);
            // A missing control is passed over here without a failure; the loop further down
            // decides which parameters may lack one.
            if (!control)
                continue;
            SCOPED_TRACE("parameter " + std::to_string(i));
            ++placed;
            EXPECT_EQ(control->getTag(), i);
            EXPECT_EQ(control->getListener(), view.get());
            // The key-tracking display has a named rectangle of its own.
            const CRect expected = i == Id::CURVE_TYPE_KT ? layout.keyTrackRect
                : control->isTypeOf("CKnobFlatOstrel")    ? EditorContentView::grownKnobRect(layout.controlRects[i])
                                                          : layout.controlRects[i];
            // All four edges must match exactly. A CKnobFlatOstrel with a 41 pixel rectangle is
            // therefore expected at 47 pixels, three more on each side.
            EXPECT_EQ(control->getViewSize(), expected);
            // The FM knobs give way to the large oscilloscope (the default).
            const bool shown = (fullView || !fullViewOnly(i)) && !PanelLayout::isScopeAreaControl(i);
            // A scope-area parameter is expected hidden in both modes, even if the full view would
            // otherwise show it.
            EXPECT_EQ(control->isVisible(), shown);
        }
        // Every parameter but the unused one has its control; the twelve
        // notes share the microtuning sliders.
        for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
            const bool none = i == Id::UNUSED || (i >= Id::TUNE_C && i <= Id::TUNE_B);
            // Fails both ways: for a control that is missing and for one that exists where none
            // belongs.
            EXPECT_EQ(view->getControl(i) == nullptr, none) << i;
        }
        // Thirteen is the unused parameter plus the twelve notes from TUNE_C to TUNE_B.
        EXPECT_EQ(placed, PanelLayout::NUM_CONTROL_RECTS - 13);
        // The panel's own views at their named places.
        const struct {
            const char* name;
            CView* view;
            CRect place;
            // Expected visibility right after opening. The microtuning sliders and their caption
            // share one rectangle, so just the caption is expected to show; the wave picture and
            // delay texts follow the view mode.
            bool shown;
        } named[] = {
            { "wave picture", view->getWavePicture(), layout.waveDisplayRect, fullView },
            { "envelope 1 presets", view->getEnvelopePresetSwitch(1), layout.env1PresetRect, true },
            { "envelope 2 presets", view->getEnvelopePresetSwitch(2), layout.env2PresetRect, true },
            { "scope switch", view->getScopeSwitch(), layout.scopeSwitchRect, true },
            { "scope", view->getScope(), layout.scopeRect, true },
            { "[MT] switch", view->getMicroTuningSwitch(), layout.microTuningButtonRect, true },
            { "microtuning sliders", view->getMicroTuningSliders(), layout.microTuningRect, false },
            { "microtuning caption", view->getMicroTuningCaption(), layout.microTuningRect, true },
            { "view mode", view->getViewModeSwitch(), layout.viewModeRect, true },
            { "delay text 1", view->getDelayTimeText(1), layout.delay1TextRect, fullView },
            { "delay text 2", view->getDelayTimeText(2), layout.delay2TextRect, fullView },
        };
        for (const auto& entry : named) {
            SCOPED_TRACE(entry.name);
            // Has to stop the test, because the next checks dereference the view.
            ASSERT_NE(entry.view, nullptr);
            EXPECT_EQ(entry.view->getViewSize(), entry.place);
            EXPECT_EQ(entry.view->isVisible(), entry.shown);
        }
        // The picture carries the same tag as the wave knob, so the tag alone does not tell the
        // two apart. The cast is unchecked and relies on the picture being a CControl.
        EXPECT_EQ(static_cast<CControl*>(view->getWavePicture())->getTag(), Id::WAVE);
        EXPECT_EQ(view->getEnvelopePresetSwitch(1)->getTag(), EditorContentView::ENV1_PRESETS_TAG);
        EXPECT_EQ(view->getEnvelopePresetSwitch(2)->getTag(), EditorContentView::ENV2_PRESETS_TAG);
        EXPECT_EQ(view->getScopeSwitch()->getTag(), EditorContentView::SCOPE_SWITCH_TAG);
        EXPECT_EQ(view->getMicroTuningSwitch()->getTag(), EditorContentView::MICRO_TUNING_SWITCH_TAG);
        EXPECT_EQ(view->getViewModeSwitch()->getTag(), EditorContentView::VIEW_MODE_TAG);
        EXPECT_FLOAT_EQ(view->getViewModeSwitch()->getValue(), fullView ? 1.0f : 0.0f);
        // The EQ shift slider is the easy view's.
        ASSERT_NE(view->getEqShiftSlider(), nullptr);
        // The reverse of the full-view controls: shown in the easy view, hidden in the full one.
        EXPECT_EQ(view->getEqShiftSlider()->isVisible(), !fullView);
        // The back buffer is written out below, so the frame has to be drawn first. The mode in
        // the file name keeps the second pass from overwriting the first picture.
        frame->render();
        ASSERT_TRUE(frame->getBackBuffer()->writePNG(
            (std::string(QUORIN_TEST_OUTPUT "/panel-controls-") + (fullView ? "full" : "easy") + ".png").c_str()));
    }
}

TEST_F(PanelControls, EveryShownControlTakesTheClicksAndDrawsAtTheCentreOfItsRectangle)
{
    for (const bool fullView : { false, true }) {
        SCOPED_TRACE(fullView ? "full" : "easy");
        open(fullView);
        // Switched on, so that every switch lights up.
        for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
            if (CControl* control = view->getControl(i))
                control->setValue(1.0f);
        }
        // Comes after the values are set, since the pixels compared below are those of this
        // drawing.
        frame->render();
        const IPlatformBitmap& drawn = *frame->getBackBuffer();
        ASSERT_NE(frame->getBackground(), nullptr);
        const IPlatformBitmap& background = *frame->getBackground()->getPlatformBitmap();
        for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
            CControl* control = view->getControl(i);
            // Hidden controls neither draw nor take clicks, so they are left out of both checks.
            if (!control || !control->isVisible())
                continue;
            SCOPED_TRACE("parameter " + std::to_string(i));
            // The layout's rectangle, not the control's own idea of it.
            const CRect& place = i == Id::CURVE_TYPE_KT ? view->getLayout().keyTrackRect : view->getLayout().controlRects[i];
            const CPoint centre = place.getCenter();
            // The hit must be the control itself; another view lying over its centre would be
            // returned instead and fail here.
            EXPECT_EQ(frame->getViewAt(centre, true, true), control);
            // The control draws inside its rectangle, over the painted panel.
            int changed = 0;
            // The right and bottom edges are excluded, as they lie outside the rectangle. Panel
            // coordinates serve directly as pixel positions, which relies on the panel being
            // opened at zoom 1.
            for (int y = int(place.top); y < int(place.bottom); ++y) {
                for (int x = int(place.left); x < int(place.right); ++x)
                    changed += GuiTest::colourDistance(GuiTest::pixelAt(drawn, x, y), GuiTest::pixelAt(background, x, y)) > 24;
            }
            // Each pixel adds 0 or 1, and colour differences of 24 or less are ignored. One
            // clearly changed pixel is enough.
            EXPECT_GT(changed, 0);
        }
    }
}

TEST_F(PanelControls, KnobsOfFortyOneAndFiftyTwoPixelsGrowToTheirShadows)
{
    // A 52 pixel knob gains one pixel on each side and becomes 54; a 41 pixel knob gains three and
    // becomes 47. Other sizes, such as 50, stay as they are.
    EXPECT_EQ(EditorContentView::grownKnobRect(CRect(10, 10, 62, 62)), CRect(9, 9, 63, 63));
    EXPECT_EQ(EditorContentView::grownKnobRect(CRect(10, 10, 51, 51)), CRect(7, 7, 54, 54));
    EXPECT_EQ(EditorContentView::grownKnobRect(CRect(10, 10, 50, 50)), CRect(10, 10, 50, 50));
    open(true);
    // The sub oscillator's knob is 41 wide in the full view.
    EXPECT_EQ(view->getControl(Id::SUB_OSC)->getViewSize(), CRect(295, 144, 342, 191));
    // The layout's 41 pixel square from 44 to 85 becomes 41 to 88 across, and 155 to 196 becomes
    // 152 to 199 down.
    EXPECT_EQ(view->getControl(Id::WAVE)->getViewSize(), CRect(44, 155, 85, 196).extend(3, 3));
}


TEST(PanelControlsInEveryTheme, AreDrawnAndWrittenAsPictures)
{
    // Each theme's file stem.
    const std::pair<const char*, const char*> themes[] = { { "clear go grey shade", "ClearGoGreyShade" },
        { "night copper", "NightCopper" }, { "arctic slate", "ArcticSlate" }, { "olive workshop", "OliveWorkshop" },
        { "deep ocean", "DeepOcean" }, { "amber console", "AmberConsole" }, { "plum velvet", "PlumVelvet" },
        { "paper light", "PaperLight" } };
    for (const auto& [theme, file] : themes) {
        // A new rig for each theme, shared by its two view modes.
        PanelTestRig rig(theme);
        // The microtuning sliders open, so that their names are seen at the panel's own size.
        rig.settings.setMicroTuneViewState(1.0f);
        // The microtuning state is set before either panel opens, so both modes start with the
        // sliders open.
        for (const bool fullView : { false, true }) {
            SCOPED_TRACE(std::string(theme) + (fullView ? " full" : " easy"));
            rig.openPanel(fullView);
            // Spreads the values over 0, 0.25, 0.5, 0.75 and 1, so that neighbouring controls are
            // drawn in different positions. Parameter 7, for example, gets 2 / 4 = 0.5.
            for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i)
                rig.view->setParameter(i, float(i % 5) / 4.0f);
            rig.frame->render();
            const IPlatformBitmap& drawn = *rig.frame->getBackBuffer();
            const IPlatformBitmap& background = *rig.frame->getBackground()->getPlatformBitmap();
            // The microtuning sliders draw over the panel.
            const CRect& tuning = rig.view->getLayout().microTuningRect;
            int changed = 0;
            for (int y = int(tuning.top); y < int(tuning.bottom); ++y) {
                for (int x = int(tuning.left); x < int(tuning.right); ++x)
                    changed += GuiTest::colourDistance(GuiTest::pixelAt(drawn, x, y), GuiTest::pixelAt(background, x, y)) > 24;
            }
            // Asks for more than a twentieth of the area to differ, so a few stray pixels do not
            // pass. A rectangle of 200 by 100 would need over 1000 changed pixels.
            EXPECT_GT(changed, int(tuning.getWidth() * tuning.getHeight()) / 20);
            // The stem and mode give each picture its own name, such as
            // panel-controls-NightCopper-easy.png. A failed write ends the test, leaving the
            // remaining themes undrawn.
            ASSERT_TRUE(drawn.writePNG((std::string(QUORIN_TEST_OUTPUT "/panel-controls-") + file
                + (fullView ? "-full" : "-easy") + ".png").c_str()));
        }
    }
}

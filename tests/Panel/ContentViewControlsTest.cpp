// The panel's controls in a frame: each parameter's control at its layout
// rectangle in both view modes, the full-view controls hidden in the easy
// view, knobs grown to their shadows, and the whole panel drawn.
#include "Panel/EditorContentView.h"

#include "tests/Panel/PanelTestRig.h"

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

bool fullViewOnly(int32_t index)
{
    return std::find(std::begin(kFullViewParameters), std::end(kFullViewParameters), index) != std::end(kFullViewParameters);
}

class PanelControls : public ::testing::Test, protected PanelTestRig {
protected:
    void open(bool fullView, double zoom = 1.0) { openPanel(fullView, zoom); }
};

} // namespace

TEST(PanelFullViewControls, AreTheFortyEightTheEasyViewHides)
{
    int count = 0;
    for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
        EXPECT_EQ(PanelLayout::isFullViewOnly(i), fullViewOnly(i)) << i;
        count += PanelLayout::isFullViewOnly(i) ? 1 : 0;
    }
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
            EXPECT_EQ(control->getViewSize(), expected);
            // The FM knobs give way to the large oscilloscope (the default).
            const bool shown = (fullView || !fullViewOnly(i)) && !PanelLayout::isScopeAreaControl(i);
            EXPECT_EQ(control->isVisible(), shown);
        }
        // Knobs and sliders of every section, and the key-tracking display.
        EXPECT_GE(placed, 80);
        EXPECT_NE(view->getControl(Id::CURVE_TYPE_KT), nullptr);
        EXPECT_EQ(view->getControl(Id::UNUSED), nullptr);
        EXPECT_EQ(view->getControl(Id::TUNE_C), nullptr);
        // The EQ shift slider is the easy view's.
        ASSERT_NE(view->getEqShiftSlider(), nullptr);
        EXPECT_EQ(view->getEqShiftSlider()->isVisible(), !fullView);
        frame->render();
        ASSERT_TRUE(frame->getBackBuffer()->writePNG(
            (std::string(QUORIN_TEST_OUTPUT "/panel-controls-") + (fullView ? "full" : "easy") + ".png").c_str()));
    }
}

TEST_F(PanelControls, KnobsOfFortyOneAndFiftyTwoPixelsGrowToTheirShadows)
{
    EXPECT_EQ(EditorContentView::grownKnobRect(CRect(10, 10, 62, 62)), CRect(9, 9, 63, 63));
    EXPECT_EQ(EditorContentView::grownKnobRect(CRect(10, 10, 51, 51)), CRect(7, 7, 54, 54));
    EXPECT_EQ(EditorContentView::grownKnobRect(CRect(10, 10, 50, 50)), CRect(10, 10, 50, 50));
    open(true);
    // The sub oscillator's knob is 41 wide in the full view.
    EXPECT_EQ(view->getControl(Id::SUB_OSC)->getViewSize(), CRect(295, 144, 342, 191));
    EXPECT_EQ(view->getControl(Id::WAVE)->getViewSize(), CRect(44, 155, 85, 196).extend(3, 3));
}


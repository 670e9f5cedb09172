// The content view in a frame: the painted background for the view mode the
// user chose, the layout it keeps, and the new picture after a zoom step or a
// theme change.
#include "Panel/EditorContentView.h"

#include "Panel/KVLBackgroundBitmap.h"
#include "Sdk/vstgui/CDrawContext.h"
#include "tests/Panel/PanelTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VSTGUI;
namespace Id = ParameterId;

namespace {

class ContentView : public ::testing::Test, protected PanelTestRig {
protected:
    ContentView() : PanelTestRig("paper light") {}
    void open(double zoom) { openPanel(settings.getMultiControlsViewState() != 0, zoom); }
    // The frame's background picture, under the controls.
    const IPlatformBitmap& background() const { return *frame->getBackground()->getPlatformBitmap(); }
    CColor at(int x, int y) const { return GuiTest::pixelAt(background(), x, y); }
    // The painter's own picture of the whole view.
    SharedPointer<COffscreenContext> painted(double zoom, bool fullView)
    {
        fonts.setScale(float(zoom));
        auto context = COffscreenContext::create(nullptr, 1111 * zoom, 725 * zoom);
        context->setFont(fonts.getFont());
        auto painter = owned(new KVLBackgroundBitmap(1111 * zoom, 725 * zoom, handler, fullView));
        painter->draw(context, CRect(0, 0, 1111 * zoom, 725 * zoom));
        context->endDraw();
        return context;
    }
    int differingPixels(const IPlatformBitmap& a, const IPlatformBitmap& b) const
    {
        int differing = 0;
        for (int y = 0; y < a.getHeight(); y += 3)
            for (int x = 0; x < a.getWidth(); x += 3)
                differing += GuiTest::pixelAt(a, x, y) != GuiTest::pixelAt(b, x, y) ? 1 : 0;
        return differing;
    }

};

} // namespace

TEST_F(ContentView, OpensInTheViewModeTheUserChoseWithItsBackgroundAndLayout)
{
    for (const bool fullView : { false, true }) {
        SCOPED_TRACE(fullView ? "full" : "easy");
        settings.setMultiControlsViewState(fullView ? 1.0f : 0.0f);
        open(1.0);
        EXPECT_EQ(view->isFullView(), fullView);
        // The frame's background is exactly the painter's picture.
        const auto expected = painted(1.0, fullView);
        EXPECT_EQ(differingPixels(background(), *expected->getBitmap()->getPlatformBitmap()), 0);
        // Shadows under the knobs of the full view only.
        EXPECT_EQ(at(64, 181) == CColor(0, 0, 0, 255), fullView);

        const PanelLayout& layout = view->getLayout();
        EXPECT_TRUE(layout.shadows);
        EXPECT_EQ(layout.fullView, fullView);
        EXPECT_EQ(layout.controlRects[Id::ADSR2_HARM], CRect(125, 219, 194, 239));
        EXPECT_EQ(layout.controlRects[Id::ON1], fullView ? CRect(32, 432, 52, 452) : CRect(74, 432, 94, 452));
        EXPECT_EQ(layout.controlRects[Id::TUNE_C], CRect());
        EXPECT_NEAR(layout.eqPlotRect.top, fullView ? 412 : 400, 1e-9);
        EXPECT_NEAR(view->getHelpRect().left, 858.385, 1e-3);
        EXPECT_EQ(view->close(), 0);
        view.reset();
    }
}

TEST_F(ContentView, AZoomStepPaintsAndLaysOutThePanelAtTheNewSize)
{
    settings.setMultiControlsViewState(1.0f);
    open(1.0);
    frame->setSize(1111 * 1.22, 725 * 1.22);
    fonts.setScale(1.22f);
    view->zoomChanged(CRect(0, 0, 1111 * 1.22, 725 * 1.22));
    EXPECT_EQ(view->getLayout().controlRects[Id::WAVE], CRect(54, 189, 104, 239));
    EXPECT_NEAR(view->getHelpRect().left, 1047.6897, 1e-3);
    ASSERT_NE(frame->getBackground(), nullptr);
    EXPECT_NEAR(frame->getBackground()->getWidth(), 1111 * 1.22, 1.0);
    // The shared font is back at 14 x zoom after the captions.
    EXPECT_NEAR(fonts.getFont()->getSize(), 14 * 1.22, 1e-4);
}

TEST_F(ContentView, AThemeChangeRepaintsTheBackground)
{
    open(1.0);
    const CColor before = at(2, 300);
    ASSERT_TRUE(select("deep ocean"));
    view->appearanceChanged();
    EXPECT_NE(at(2, 300), before);
    EXPECT_FALSE(view->getLayout().shadows);
    const auto expected = painted(1.0, false);
    EXPECT_EQ(differingPixels(background(), *expected->getBitmap()->getPlatformBitmap()), 0);
}

#pragma once
// Helpers of the GUI kit's tests: pixels of a bitmap, a temporary folder and
// views that record what reached them.

#include "Sdk/vstgui/CControl.h"
#include "Sdk/vstgui/CFrame.h"

#include <string>
#include <vector>

namespace GuiTest {

VSTGUI::CColor pixelAt(const VSTGUI::IPlatformBitmap& bitmap, int x, int y);
// Distance of two colours (largest channel difference).
int colourDistance(const VSTGUI::CColor& a, const VSTGUI::CColor& b);
// A fresh folder below the system's temporary folder.
std::string temporaryFolder(const std::string& name);

// A view that fills its rectangle and records every event.
class RecordingView : public VSTGUI::CView {
public:
    RecordingView(const VSTGUI::CRect& size, std::string name, std::vector<std::string>& log,
        VSTGUI::CMouseEventResult downResult = VSTGUI::kMouseEventHandled);

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
        const VSTGUI::CButtonState& buttons) override;
    using VSTGUI::CView::onWheel;
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    VSTGUI::CColor colour = VSTGUI::kRedCColor;
    VSTGUI::CMouseEventResult downResult;
    VSTGUI::CButtonState lastButtons;
    VSTGUI::CPoint lastPoint;
    float lastWheel = 0.0f;
    int drawCount = 0;

private:
    void record(const std::string& what, const VSTGUI::CPoint& where);
    std::string m_name;
    std::vector<std::string>& m_log;
};

} // namespace GuiTest

#pragma once
// The previous/next pair under a preset menu: the left half steps to the
// previous entry, the right half to the next one, at once on the press and
// without wrapping. The value is an entry index; the owner sets the maximum
// and keeps the value and the old value equal to its menu's entry. The half
// under the mouse lights up; the chevrons' size follows the editor frame's
// width, so both pairs of the tool bar look alike whatever their widths.

#include "Sdk/vstgui/CControl.h"

class CKickPreviousNext : public VSTGUI::CControl {
public:
    CKickPreviousNext(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener);
    CKickPreviousNext(const CKickPreviousNext& other) = default;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CKickPreviousNext(*this); }
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    // Only the view is marked: the kit's control would move the old value
    // away, and a second press before the next draw would step from there.
    // Its value is not drawn, so only the view's mark makes it dirty.
    void setDirty(bool state = true) override { CView::setDirty(state); }
    bool isDirty() const override { return CView::isDirty(); }

    bool isHoverPrevious() const { return m_hoverPrevious; }
    bool isHoverNext() const { return m_hoverNext; }

    static constexpr VSTGUI::CColor HOVER_COLOUR{122, 122, 122, 255};
    static constexpr VSTGUI::CColor IDLE_COLOUR{29, 29, 32, 255};
    static constexpr VSTGUI::CColor FRAME_COLOUR{32, 32, 32, 255};
    static constexpr VSTGUI::CColor CHEVRON_COLOUR{215, 215, 228, 255};
    // The idle halves are drawn this much brighter on red, green and blue.
    static constexpr int IDLE_BRIGHTENING = 10;

private:
    VSTGUI::CRect m_previousRect;
    VSTGUI::CRect m_nextRect;
    float m_step = 1.0f;
    VSTGUI::CRect m_lastSize;
    VSTGUI::CColor m_hoverColour = HOVER_COLOUR;
    VSTGUI::CColor m_idleColour = IDLE_COLOUR;
    VSTGUI::CColor m_frameColour = FRAME_COLOUR;
    VSTGUI::CColor m_chevronColour = CHEVRON_COLOUR;
    bool m_hoverPrevious = false;
    bool m_hoverNext = false;
};

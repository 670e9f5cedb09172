#pragma once
// The tool bar's zoom control: "-1" and "+1" buttons side by side. Releasing
// the mouse on a half steps the value down or up by one within the range the
// owner set, starting from the old value, which the owner keeps equal to the
// value it sets. Sliding off the half before releasing cancels the step; the
// listener still hears the (unchanged) value.

#include "Sdk/vstgui/CControl.h"

class CKickTwiceZoom : public VSTGUI::CControl {
public:
    CKickTwiceZoom(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    CKickTwiceZoom(const CKickTwiceZoom& other) = default;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CKickTwiceZoom(*this); }
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    // Only the view is marked: the kit's control would move the old value
    // away, and a second press before the next draw would step from there.
    // Its value is not drawn, so only the view's mark makes it dirty.
    void setDirty(bool state = true) override { CView::setDirty(state); }
    bool isDirty() const override { return CView::isDirty(); }

    bool isMinusPressed() const { return m_minusPressed; }
    bool isPlusPressed() const { return m_plusPressed; }

    static constexpr VSTGUI::CColor PRESSED_COLOUR{122, 122, 122, 255};
    static constexpr VSTGUI::CColor IDLE_COLOUR{29, 29, 32, 255};
    static constexpr VSTGUI::CColor FRAME_COLOUR{32, 32, 32, 255};
    static constexpr VSTGUI::CColor SYMBOL_COLOUR{215, 215, 228, 255};

private:
    enum SymbolKind { MINUS = 1, PLUS = 2 };
    void drawSymbol(VSTGUI::CDrawContext& context, const VSTGUI::CRect& half, SymbolKind kind);

    VSTGUI::CRect m_minusRect;
    VSTGUI::CRect m_plusRect;
    bool m_minusPressed = false;
    bool m_plusPressed = false;
    float m_step = 1.0f;
    VSTGUI::CRect m_lastSize;
    VSTGUI::CColor m_pressedColour = PRESSED_COLOUR;
    VSTGUI::CColor m_idleColour = IDLE_COLOUR;
    VSTGUI::CColor m_frameColour = FRAME_COLOUR;
    VSTGUI::CColor m_symbolColour = SYMBOL_COLOUR;
};

#pragma once
// A slider: the handle moves along one axis between two pixel positions.
// Styles: kHorizontal or kVertical; the value grows to the right (kLeft,
// default for horizontal), to the left (kRight), downwards (kTop, default for
// vertical) or upwards (kBottom). Modes: touch (the handle must be hit),
// relative touch (drag anywhere, no jump) and free click (a click puts the
// handle's centre under the pointer). Shift divides movements by the zoom
// factor, and a Shift-click does not jump. Ctrl-click or a double click
// restores the default value.

#include "Sdk/vstgui/CControl.h"

namespace VSTGUI {

class CSlider : public CControl {
public:
    enum Mode { kTouchMode = 0, kRelativeTouchMode, kFreeClickMode };

    // minPos..maxPos: the travel of the handle's leading edge, in pixels from
    // the view's left (horizontal) or top (vertical) edge.
    CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
        CBitmap* handle = nullptr, CBitmap* background = nullptr, const CPoint& offset = CPoint(0, 0),
        int32_t style = kLeft | kHorizontal);
    CSlider(const CSlider& other);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
        const CButtonState& buttons) override;
    using CControl::onWheel;
    int32_t onKeyDown(VstKeyCode& key) override;

    void setMode(Mode mode) { m_mode = mode; }
    Mode getMode() const { return m_mode; }
    void setStyle(int32_t style) { m_style = style; }
    int32_t getStyle() const { return m_style; }
    void setZoomFactor(float factor) { m_zoomFactor = factor > 0.0f ? factor : 1.0f; }
    float getZoomFactor() const { return m_zoomFactor; }
    void setHandle(CBitmap* handle);
    CBitmap* getHandle() const { return m_handle; }
    // The handle's extent along the axis when there is no handle bitmap.
    void setHandleSizePx(CCoord size) { m_handleSize = size; }
    CCoord getHandleSizePx() const;
    void setMinPos(int32_t pos) { m_minPos = pos; }
    void setMaxPos(int32_t pos) { m_maxPos = pos; }

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CSlider(*this); }

protected:
    bool isHorizontal() const { return (m_style & kVertical) == 0; }
    bool isInverse() const { return isHorizontal() ? (m_style & kRight) != 0 : (m_style & kBottom) != 0; }
    // The normalised value for a pointer position, the handle centred on it.
    float normalizedAt(const CPoint& where) const;
    CCoord axisOf(const CPoint& where) const { return isHorizontal() ? where.x : where.y; }

private:
    SharedPointer<CBitmap> m_handle;
    CPoint m_offset;
    Mode m_mode = kFreeClickMode;
    int32_t m_style;
    int32_t m_minPos;
    int32_t m_maxPos;
    CCoord m_handleSize = 0.0;
    float m_zoomFactor = 10.0f;
    // Drag state.
    float m_startValue = 0.0f;
    CCoord m_startAxis = 0.0;
    CButtonState m_oldButtons;
    bool m_dragging = false;
};

} // namespace VSTGUI

#pragma once
// The rotary control: geometry, the value-to-angle line, mouse, wheel and the
// value text. Continuous knobs (unipolar, or bipolar with positions -1) are
// dragged linearly or around their centre; knobs of 2 or more positions step
// through them on clicks, with wrap-around. The look is CKnobFlatOstrel's.
//
// Angles are mathematical: counter-clockwise from three o'clock, in radians.
// The throw starts at 5pi/4 (lower left) and turns -3pi/2, clockwise through
// the top; a 2-position knob turns -pi/2 across the top from 3pi/4.

#include "Controls/ControlText.h"
#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"

class CKnobFlatSwitch : public VSTGUI::CControl {
public:
    static constexpr float LINEAR_DRAG_PIXELS = 200.0f;

    CKnobFlatSwitch(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
        const KnobColourBlock* colours, int32_t positions);
    CKnobFlatSwitch(const CKnobFlatSwitch& other) = default;

    virtual void setLabel(const char* text);
    virtual void drawIndicator(VSTGUI::CDrawContext* context);
    // Ends of a spoke at the value: at radius - rim inset and radius - pointer inset.
    virtual void valueToPoints(VSTGUI::CPoint& outer, VSTGUI::CPoint& inner, float value) const;
    virtual void drawLabel(VSTGUI::CDrawContext* context);
    virtual void setActive(bool state);
    virtual void setStartAngle(float angle);
    virtual void setRangeAngle(float angle);
    virtual float getStartAngle() const { return m_startAngle; }
    virtual float getRangeAngle() const { return m_rangeAngle; }
    virtual void compute();
    virtual void valueToPoint(VSTGUI::CPoint& point) const;
    virtual void zeroValueToPoint(VSTGUI::CPoint& point) const;
    virtual void angleToPoint(VSTGUI::CPoint& point, float value, float r) const;
    // The value under a point given relative to the view's top-left corner.
    virtual float valueFromPoint(const VSTGUI::CPoint& point) const;

    const char* getLabel() const { return m_label; }
    int32_t getPositions() const { return m_positions; }
    bool isStepped() const { return m_positions >= 2; }
    bool isBipolar() const { return m_positions == -1; }
    bool isActive() const { return m_active; }
    bool isHovered() const { return m_hovered; }
    int32_t getArcHalfWidth() const { return m_arcHalfWidth; }
    // The angle of a value on the throw.
    float angleOf(float value) const;

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
        const VSTGUI::CButtonState& buttons) override;
    using VSTGUI::CControl::onWheel;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;

protected:
    // Marks the view for redrawing without touching the old value, from
    // which the knob tells its listener of changes.
    void markDirty() { CView::setDirty(true); }
    // A point at the angle of the value and the distance from the centre.
    static VSTGUI::CPoint polar(const VSTGUI::CPoint& centre, float angle, double distance);
    bool sizeChanged() const { return m_cachedSize != getViewSize(); }

    const KnobColourBlock* m_colours;
    int32_t m_arcHalfWidth = 0;
    ControlText m_label = {};
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_labelFont;
    int32_t m_positions;
    double m_pointerInset = 1.0;
    double m_divisor = 19.0;
    VSTGUI::CRect m_cachedSize;
    int32_t m_rimInset = 0;
    float m_startAngle = 0.0f;
    float m_rangeAngle = 0.0f;
    float m_halfDeadAngle = 0.0f;
    float m_valuePerRadian = 0.0f;
    float m_valueOffset = 0.0f;
    float m_radius = 0.0f;
    // The Shift divisor of linear dragging.
    float m_zoomFactor = 2.6f;
    bool m_hovered = false;
    bool m_active = true;

private:
    void stepBy(const VSTGUI::CButtonState& buttons);
    void startDrag(const VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);

    // Drag state, from one mouse down to the next.
    VSTGUI::CPoint m_firstPoint;
    VSTGUI::CPoint m_lastPoint;
    float m_startValue = 0.0f;
    float m_entryValue = 0.0f;
    float m_dragRange = LINEAR_DRAG_PIXELS;
    float m_valuePerPixel = 0.0f;
    int32_t m_dragButtons = 0;
    bool m_linear = false;
};

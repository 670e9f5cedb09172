#pragma once
// A flat box showing a text (the parameter's value text), changed by dragging
// anywhere in it: 500 pixels upwards or 1000 to the right cover the whole
// range, and both directions add. With Shift every move closes only 1/15.2
// of the gap to where the plain drag would be. The wheel turns the other way
// round from the kit slider's: a step up lowers the value.

#include "Controls/ControlText.h"
#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CSlider.h"

class EditorFontSet;

class CSliderFlat : public VSTGUI::CSlider {
public:
    // The class's own drag bit, beside the kit's vertical style.
    static constexpr int32_t TWO_DIMENSIONAL_DRAG = 0x4000;

    CSliderFlat(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag, VSTGUI::CCoord handleSize,
        EditorFontSet* fonts, const ControlColourBlock* colours);
    CSliderFlat(const CSliderFlat& other) = default;

    virtual void setLabel(const char* text);
    virtual void setActive(bool state);
    virtual void setFilled(bool state) { m_filled = state; }
    virtual void setShowValueBar(bool state) { m_valueBar = state; }
    // Each text replaces the stored one only when it is longer than one character.
    virtual void setEndLabels(bool show, const char* left, const char* right);

    const char* getLabel() const { return m_label; }
    const char* getLeftEndLabel() const { return m_leftLabel; }
    const char* getRightEndLabel() const { return m_rightLabel; }
    bool isActive() const { return m_active; }
    bool isHovered() const { return m_hovered; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
        const VSTGUI::CButtonState& buttons) override;
    using VSTGUI::CSlider::onWheel;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CSliderFlat(*this); }

    // Texts are drawn this many pixels lower than the box.
    double m_textOffset = 1.0;

private:
    const ControlColourBlock* m_colours;
    EditorFontSet* m_fonts;
    ControlText m_label = {};
    ControlText m_leftLabel = {};
    ControlText m_rightLabel = {};
    bool m_active = true;
    bool m_filled = false;
    bool m_valueBar = false;
    bool m_endLabels = false;
    bool m_hovered = false;
    VSTGUI::CPoint m_dragStart;
    float m_startComplement = 0.0f;
    float m_shiftDivisor = 15.2f;
};

#pragma once
// The flat knob the panel shows: a round body with a thick rim, the value
// arc drawn as short segments along the rim (from the start, from the centre
// for bipolar knobs, or a short arc around the position of a stepped knob),
// tick lines at the positions of a stepped knob, a pointer, and the value
// text across the middle while the mouse is over a continuous knob.

#include "Controls/CKnobFlatSwitch.h"

class CKnobFlatOstrel : public CKnobFlatSwitch {
public:
    CKnobFlatOstrel(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
        const KnobColourBlock* colours, int32_t positions);
    CKnobFlatOstrel(const CKnobFlatOstrel& other) = default;

    void draw(VSTGUI::CDrawContext* context) override;
    void drawIndicator(VSTGUI::CDrawContext* context) override;
    void drawLabel(VSTGUI::CDrawContext* context) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CKnobFlatOstrel(*this); }

    double getPointerLengthBase() const { return m_pointerLengthBase; }

    bool m_showArc = true;
    bool m_showLabel = true;

private:
    void updateGeometry();
    // A line at the value's angle, from near the rim inwards; longer p reaches further in.
    void drawSpoke(VSTGUI::CDrawContext& context, float value, double lengthParameter) const;
    void drawCorona(VSTGUI::CDrawContext& context, float value) const;

    double m_pointerLengthBase = 0.0;
};

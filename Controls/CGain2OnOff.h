#pragma once
// A square three-state button: a click cycles 0, 0.5, 1 and back to 0,
// stepping from the old value. At 0.5 the left half is lit, at 1 a ring.

#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"

class CGain2OnOff : public VSTGUI::CControl {
public:
    CGain2OnOff(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
        const SwitchColourBlock* colours);
    CGain2OnOff(const CGain2OnOff& other) = default;

    virtual void setActive(bool state);
    bool isActive() const { return m_active; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CGain2OnOff(*this); }

private:
    const SwitchColourBlock* m_colours;
    bool m_active = true;
};

#pragma once
// A square on/off button with an optional caption; a click toggles between 0
// and 1, stepping from the old value, which the owner keeps equal to the value.

#include "Controls/ControlText.h"
#include "Frameworks/AppearanceManager/ColourBlocks.h"
#include "Sdk/vstgui/CControl.h"

class CSimpleOnOff : public VSTGUI::CControl {
public:
    CSimpleOnOff(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
        const SwitchColourBlock* colours);
    CSimpleOnOff(const CSimpleOnOff& other) = default;

    virtual void setActive(bool state);
    // A non-empty text becomes the caption and shows it; an empty one hides it.
    virtual void setLabel(const char* text);

    bool isActive() const { return m_active; }
    bool showsCaption() const { return m_showCaption; }
    const char* getCaption() const { return m_caption; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CSimpleOnOff(*this); }

private:
    const SwitchColourBlock* m_colours;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_captionFont;
    ControlText m_caption = {};
    bool m_active = true;
    bool m_showCaption = false;
};

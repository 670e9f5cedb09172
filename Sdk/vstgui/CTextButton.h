#pragma once
// A push button with a title. Kick style: value 1 while pressed, back to 0 on
// release (the listener hears both when released inside); on/off style:
// each click toggles.

#include "Sdk/vstgui/CControl.h"

namespace VSTGUI {

class CTextButton : public CControl {
public:
    enum Style { kKickStyle = 0, kOnOffStyle };

    CTextButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1, UTF8StringPtr title = nullptr,
        Style style = kKickStyle);

    void setTitle(UTF8StringPtr title);
    const UTF8String& getTitle() const { return m_title; }
    void setFont(CFontRef font);
    CFontRef getFont() const { return m_font; }
    void setTextColor(const CColor& colour) { m_textColour = colour; setDirty(true); }
    void setTextColorHighlighted(const CColor& colour) { m_textColourHighlighted = colour; setDirty(true); }
    void setGradient(CGradient* gradient) { m_gradient = gradient; setDirty(true); }
    void setGradientHighlighted(CGradient* gradient) { m_gradientHighlighted = gradient; setDirty(true); }
    void setFrameColor(const CColor& colour) { m_frameColour = colour; setDirty(true); }
    void setFrameColorHighlighted(const CColor& colour) { m_frameColourHighlighted = colour; setDirty(true); }
    void setFrameWidth(CCoord width) { m_frameWidth = width; setDirty(true); }
    void setRoundRadius(CCoord radius) { m_roundRadius = radius; setDirty(true); }
    void setTextAlignment(CHoriTxtAlign align) { m_align = align; setDirty(true); }
    Style getStyle() const { return m_style; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    int32_t onKeyDown(VstKeyCode& key) override;

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CTextButton(*this); }

private:
    UTF8String m_title;
    SharedPointer<CFontDesc> m_font;
    SharedPointer<CGradient> m_gradient;
    SharedPointer<CGradient> m_gradientHighlighted;
    CColor m_textColour = kBlackCColor;
    CColor m_textColourHighlighted = kWhiteCColor;
    CColor m_frameColour = kBlackCColor;
    CColor m_frameColourHighlighted = kBlackCColor;
    CCoord m_frameWidth = 1.0;
    CCoord m_roundRadius = 6.0;
    CHoriTxtAlign m_align = kCenterText;
    Style m_style;
    float m_entryValue = 0.0f;
};

} // namespace VSTGUI

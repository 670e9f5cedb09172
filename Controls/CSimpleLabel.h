#pragma once
// A one-line label: up to 127 characters in a font that shrinks until the
// text fits the width, an optional outline that lights up under the mouse,
// and a click (left or right button) reported to the listener as a value
// change. The fitting is redone only when the text's length changed by more
// than one character since the last fitting, so a read-out that ticks between
// similar values keeps a steady size.

#include "Sdk/vstgui/CParamDisplay.h"

class CSimpleLabel : public VSTGUI::CParamDisplay {
public:
    static constexpr int TEXT_SIZE = 128;

    CSimpleLabel(const VSTGUI::CRect& size, bool framed, VSTGUI::CHoriTxtAlign alignment);
    CSimpleLabel(const CSimpleLabel& other) = default;

    void setText(const char* text);
    const char* getText() const { return m_text; }
    // Shows the number when it differs from the last one shown.
    void setIntValue(int value);
    // The font is shared; null makes a font of the family.
    void setLabelFont(VSTGUI::CFontRef font, const char* familyName);
    VSTGUI::CFontRef getLabelFont() const { return m_font; }
    void setTextColour(const VSTGUI::CColor& colour);

    bool wasClicked() const { return m_clicked; }
    bool isHovered() const { return m_hovered; }
    int getShrink() const { return m_shrink; }

    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;

    bool isTypeOf(VSTGUI::IdStringPtr name) const override;
    VSTGUI::CBaseObject* newCopy() const override { return new CSimpleLabel(*this); }

    // Set directly by the tool bar and the panel.
    VSTGUI::CColor m_frameColour{32, 32, 32, 255};
    // Also the outline colour while the mouse is over the label.
    VSTGUI::CColor m_textColour{215, 215, 255, 255};

private:
    void fitText(VSTGUI::CDrawContext& context, double height, double width);

    char m_text[TEXT_SIZE] = {};
    bool m_framed;
    VSTGUI::CHoriTxtAlign m_alignment;
    VSTGUI::SharedPointer<VSTGUI::CFontDesc> m_font;
    bool m_clicked = false;
    bool m_hovered = false;
    int m_shrink = 2;
    int m_measuredLength = -1;
    int m_lastValue = 0;
};

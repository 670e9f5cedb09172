#pragma once
// A value display: its value (or, for a text label, its text) drawn in a
// rectangle with a font, colours and an alignment. Text goes through the
// draw context's rectangle rule, so the program's text rule applies here too.

#include "Sdk/vstgui/CControl.h"

#include <functional>

namespace VSTGUI {

class CParamDisplay : public CControl {
public:
    using ValueToStringFunction = std::function<bool(float value, char utf8String[256], CParamDisplay* display)>;

    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
    CParamDisplay(const CParamDisplay& other);

    void draw(CDrawContext* context) override;

    virtual void setFont(CFontRef font);
    CFontRef getFont() const { return m_font; }
    virtual void setFontColor(const CColor& colour) { m_fontColour = colour; setDirty(true); }
    CColor getFontColor() const { return m_fontColour; }
    virtual void setBackColor(const CColor& colour) { m_backColour = colour; setDirty(true); }
    CColor getBackColor() const { return m_backColour; }
    virtual void setFrameColor(const CColor& colour) { m_frameColour = colour; setDirty(true); }
    CColor getFrameColor() const { return m_frameColour; }
    virtual void setShadowColor(const CColor& colour) { m_shadowColour = colour; setDirty(true); }
    CColor getShadowColor() const { return m_shadowColour; }
    virtual void setHoriAlign(CHoriTxtAlign align) { m_align = align; setDirty(true); }
    CHoriTxtAlign getHoriAlign() const { return m_align; }
    virtual void setTextInset(const CPoint& inset) { m_textInset = inset; setDirty(true); }
    CPoint getTextInset() const { return m_textInset; }
    virtual void setAntialias(bool state) { m_antialias = state; setDirty(true); }
    bool getAntialias() const { return m_antialias; }
    virtual void setStyle(int32_t style) { m_style = style; drawStyleChanged(); }
    int32_t getStyle() const { return m_style; }
    virtual void setPrecision(uint8_t precision) { m_precision = precision; setDirty(true); }
    uint8_t getPrecision() const { return m_precision; }
    void setFrameWidth(CCoord width) { m_frameWidth = width; setDirty(true); }
    void setValueToStringFunction(ValueToStringFunction function) { m_valueToString = std::move(function); }

    // Redraws after a change of font, colours or style.
    virtual void drawStyleChanged() { setDirty(true); }

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CParamDisplay(*this); }

protected:
    virtual void drawBack(CDrawContext* context);
    virtual void drawPlatformText(CDrawContext* context, UTF8StringPtr text);
    virtual void drawPlatformText(CDrawContext* context, UTF8StringPtr text, const CRect& rect);
    std::string valueText() const;

private:
    SharedPointer<CFontDesc> m_font;
    CColor m_fontColour = kWhiteCColor;
    CColor m_backColour = kBlackCColor;
    CColor m_frameColour = kBlackCColor;
    CColor m_shadowColour = kRedCColor;
    CHoriTxtAlign m_align = kCenterText;
    CPoint m_textInset = CPoint(0, 0);
    CCoord m_frameWidth = 1.0;
    int32_t m_style;
    ValueToStringFunction m_valueToString;
    uint8_t m_precision = 2;
    bool m_antialias = true;
};

class CTextLabel : public CParamDisplay {
public:
    explicit CTextLabel(const CRect& size, UTF8StringPtr text = nullptr, CBitmap* background = nullptr, int32_t style = 0);

    virtual void setText(UTF8StringPtr text);
    const UTF8String& getText() const { return m_text; }
    void draw(CDrawContext* context) override;

    bool isTypeOf(IdStringPtr name) const override;
    CBaseObject* newCopy() const override { return new CTextLabel(*this); }

private:
    UTF8String m_text;
};

} // namespace VSTGUI

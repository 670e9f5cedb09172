/*
 * Draws a control's value as text over a background and frame, and serves as the base for
 * CTextLabel, which shows a fixed string instead. draw() runs in layers: drawBack() first, then
 * drawPlatformText() with the string from valueText(). The style bits switch single layers off,
 * and subclasses reuse the two helpers with their own text.
 */
#include "Sdk/vstgui/CParamDisplay.h"

#include <charconv>

namespace VSTGUI {

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, -1, background)
    , m_font(owned(new CFontDesc("Arial", 12.0)))
    , m_style(style)
{
    setWantsFocus(false);
}

// The font object is shared with the original, not cloned.
CParamDisplay::CParamDisplay(const CParamDisplay& other)
    : CControl(other)
    , m_font(other.m_font)
    , m_fontColour(other.m_fontColour)
    , m_backColour(other.m_backColour)
    , m_frameColour(other.m_frameColour)
    , m_shadowColour(other.m_shadowColour)
    , m_align(other.m_align)
    , m_textInset(other.m_textInset)
    , m_frameWidth(other.m_frameWidth)
    , m_style(other.m_style)
    , m_valueToString(other.m_valueToString)
    , m_precision(other.m_precision)
    , m_antialias(other.m_antialias)
{
}

void CParamDisplay::setFont(CFontRef font)
{
    m_font = font;
    drawStyleChanged();
}

std::string CParamDisplay::valueText() const
{
    char text[256] = {};
    // A function that returns false hands over to the plain number below.
    if (m_valueToString && m_valueToString(m_value, text, const_cast<CParamDisplay*>(this))) {
        // The function may fill all 256 bytes.
        text[sizeof(text) - 1] = '\0';
        return text;
    }
    // std::to_chars ignores the locale a host may have set ("0,50" in German).
    const auto written = std::to_chars(text, text + sizeof(text) - 1, static_cast<double>(m_value),
        std::chars_format::fixed, static_cast<int>(m_precision));
    // std::to_chars writes no terminating zero, so the end pointer sets the length: 0.5 with a
    // precision of 2 gives "0.50". A number too long for the buffer gives an empty text.
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

void CParamDisplay::draw(CDrawContext* context)
{
    drawBack(context);
    drawPlatformText(context, valueText().c_str());
    setDirty(false);
}

void CParamDisplay::drawBack(CDrawContext* context)
{
    // A bitmap takes the place of the fill only; the frame is still drawn over it. Transparency
    // turns off both the fill and the frame, but not the bitmap.
    if (getBackground()) {
        getBackground()->draw(context, m_size);
    } else if (!getTransparency() && !(m_style & kNoDrawStyle)) {
        context->setFillColor(m_backColour);
        context->setDrawMode(kAliasing);
        context->drawRect(m_size, kDrawFilled);
    }
    if (!(m_style & (kNoFrame | kNoDrawStyle)) && !getTransparency()) {
        context->setFrameColor(m_frameColour);
        context->setLineWidth(m_frameWidth);
        context->setLineStyle(kLineSolid);
        context->setDrawMode(kAliasing);
        context->drawRect(m_size, kDrawStroked);
    }
}

void CParamDisplay::drawPlatformText(CDrawContext* context, UTF8StringPtr text)
{
    drawPlatformText(context, text, m_size);
}

void CParamDisplay::drawPlatformText(CDrawContext* context, UTF8StringPtr text, const CRect& rect)
{
    // An empty text or a missing font draws nothing, so callers need not check.
    if (!text || !*text || (m_style & (kNoTextStyle | kNoDrawStyle)) || !m_font)
        return;
    CRect area = rect;
    // The inset applies to both sides: 2 in x narrows the text area by 4.
    area.inset(m_textInset.x, m_textInset.y);
    context->setDrawMode(m_antialias ? kAntiAliasing : kAliasing);
    context->setFont(m_font);
    // The shadow goes first, one unit right and down, so that the text covers it.
    if (m_style & kShadowText) {
        CRect shadow = area;
        shadow.offset(1, 1);
        context->setFontColor(m_shadowColour);
        context->drawString(text, shadow, m_align, m_antialias);
    }
    context->setFontColor(m_fontColour);
    context->drawString(text, area, m_align, m_antialias);
}

bool CParamDisplay::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CParamDisplay") == 0 || CControl::isTypeOf(name);
}

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr text, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style)
    , m_text(text ? text : "")
{
}

// Null counts as empty text. An unchanged text returns early and causes no redraw.
void CTextLabel::setText(UTF8StringPtr text)
{
    // Copied before m_text changes, so the argument may point into the label's own text.
    const std::string newText = text ? text : "";
    if (newText == m_text)
        return;
    m_text = newText;
    setDirty(true);
}

void CTextLabel::draw(CDrawContext* context)
{
    drawBack(context);
    // Shows m_text as it is; the control's value plays no part.
    drawPlatformText(context, m_text.c_str());
    setDirty(false);
}

bool CTextLabel::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CTextLabel") == 0 || CParamDisplay::isTypeOf(name);
}

} // namespace VSTGUI

/*
 * Turns a point or a rectangle into the left end of a text's baseline and draws there with the
 * platform font's painter. Point drawing goes through baselineFor. Rectangle drawing goes through
 * rectangleOrigin, called by the one shared rule object that installTextRules attaches to a frame.
 */
#include "Editor/TextAnchor.h"

#include "Sdk/vstgui/CFrame.h"

using namespace VSTGUI;

namespace TextAnchor {

CPoint baselineFor(const CPoint& point, TextAnchorMode mode, double ascent, double descent, double leading)
{
    switch (mode) {
    case TEXT_ANCHOR_KIT: {
        // With y 20, ascent 10, descent 3 and leading 1, the top is 7 and the baseline 17.
        const double top = point.y + 1.0 - (ascent + descent + leading);
        return CPoint(point.x, top + ascent);
    }
    case TEXT_ANCHOR_BASELINE:
        return point;
    default:
        return CPoint(point.x, point.y + ascent);
    }
}

void drawString(CDrawContext& context, UTF8StringPtr text, const CPoint& point, TextAnchorMode mode)
{
    CFontDesc* font = context.getFont();
    if (!text || !font)
        return;
    CairoFont* platformFont = font->getPlatformFont();
    if (!platformFont)
        return;
    const CPoint baseline = baselineFor(point, mode, platformFont->getAscent(), platformFont->getDescent(),
        platformFont->getLeading());
    platformFont->getPainter()->drawString(&context, text, baseline, true);
}

CPoint rectangleOrigin(const CRect& rect, CHoriTxtAlign align, double fontSize, double descent, double textWidth)
{
    // A negative descent would push the text down instead of up.
    const double usedDescent = descent >= 0.0 ? descent : 0.0;
    // For a rectangle from 10 to 30, size 12 and descent 3, the baseline is 10 + 16 - 3 = 23.
    CPoint origin(rect.left, rect.top + (rect.bottom - rect.top + fontSize) * 0.5 - usedDescent);
    if (align == kCenterText)
        origin.x = (rect.right - rect.left) * 0.5 + rect.left - textWidth * 0.5;
    else if (align == kRightText)
        origin.x = rect.right - textWidth;
    return origin;
}

} // namespace TextAnchor

bool TextRectRule::drawStringInRect(CDrawContext& context, UTF8StringPtr text, const CRect& rect, CHoriTxtAlign align,
    bool antialias)
{
    // Handled even when nothing can be drawn, so that the kit's own rule
    // never places a text differently.
    CFontDesc* font = context.getFont();
    if (!text || !font)
        return true;
    CairoFont* platformFont = font->getPlatformFont();
    IFontPainter* painter = platformFont ? platformFont->getPainter() : nullptr;
    if (!painter)
        return true;
    // Left alignment never uses the width, so the measuring is skipped.
    const double width = align == kLeftText ? 0.0 : painter->getStringWidth(&context, text, antialias);
    const CPoint origin
        = TextAnchor::rectangleOrigin(rect, align, font->getSize(), platformFont->getDescent(), width);
    painter->drawString(&context, text, origin, antialias);
    return true;
}

TextRectRule& TextRectRule::shared()
{
    // Created on the first call and kept until the process ends, so frames can hold its address.
    static TextRectRule rule;
    return rule;
}

void installTextRules(CFrame& frame)
{
    frame.setTextRectRule(&TextRectRule::shared());
}

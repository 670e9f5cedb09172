/*
 * Keeps its own copy of the help lines and draws them as evenly spaced rows, with the text size
 * derived from the view's height at each draw.
 */
#include "Controls/CToolTip.h"

#include <cstring>

using namespace VSTGUI;

CToolTip::CToolTip(const CRect& size)
    : CParamDisplay(size)
{
    setTag(-1);
}

void CToolTip::setLines(const ToolTipText& text)
{
    for (int line = 0; line < ToolTipText::NUM_LINES; ++line) {
        // The source need not be terminated within its 128 characters.
        const char* source = text.lines[line];
        const size_t length = strnlen(source, ToolTipText::LINE_SIZE - 1);
        std::memcpy(m_lines.lines[line], source, length);
        // length is at most 127, so the terminator always fits in the row.
        m_lines.lines[line][length] = '\0';
    }
}

void CToolTip::setTipFont(CFontRef font)
{
    m_tipFont.reset();
    if (font) {
        m_tipFont = font;
        setFont(font);
    } else {
        // owned takes over the new object's first reference without adding one. The size of 0 does
        // not matter to draw, which passes its own.
        m_tipFont = owned(new CFontDesc("Rirez", 0.0, kNormalFace));
    }
    drawStyleChanged();
}

void CToolTip::draw(CDrawContext* context)
{
    if (!m_tipFont)
        return;
    const CRect& box = getViewSize();
    // Five rows in 5.5 row heights leave half a row free at the bottom: a height of 110 gives rows
    // of 20 and text of size 11.4.
    const CCoord rowHeight = box.getHeight() / 5.5;
    m_textColour.alpha = 255;
    context->setFontColor(m_textColour);
    context->setFont(m_tipFont, 0.57 * rowHeight, kBoldFace);
    for (int line = 0; line < ToolTipText::NUM_LINES; ++line) {
        const CRect row(box.left, box.top + line * rowHeight, box.right, box.top + (line + 1) * rowHeight);
        context->drawString(m_lines.lines[line], row, kLeftText, true);
    }
}

bool CToolTip::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CToolTip") == 0 || CParamDisplay::isTypeOf(name);
}

/*
 * Strokes a frame and centres two lines of text in it, with margins and font size taken from the
 * view's width. setLines swaps the texts and marks the view dirty; draw then sizes the caption's
 * own font, paints and clears the flag.
 */
#include "Controls/CMTCaption.h"

#include "Controls/GuiFontFamily.h"

#include <cstring>

using namespace VSTGUI;

CMTCaption::CMTCaption(const CRect& size, const ControlColourBlock* colours)
    : CView(size)
    , m_colours(colours)
    , m_line1("octave microtuning:")
    , m_line2("click [MT] to open.")
    , m_font(owned(new CFontDesc(GUI_FONT_FAMILY, 0.0, kNormalFace)))
{
}

void CMTCaption::setLines(const char* line1, const char* line2)
{
    // A null text becomes an empty string, so draw has a string to pass on.
    m_line1 = line1 ? line1 : "";
    m_line2 = line2 ? line2 : "";
    setDirty(true);
}

void CMTCaption::setVisible(bool state)
{
    CView::setVisible(state);
    setDirty(true);
}

void CMTCaption::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    const double e = 0.01 * box.getWidth();
    context->setFrameColor(m_colours->highlightFrame);
    context->setDrawMode(kAliasing);
    context->setLineWidth(1.0);
    context->setLineStyle(kLineSolid);
    context->drawRect(CRect(box.left + 12 * e, box.top + 12 * e, box.right - 12 * e, box.bottom - 12 * e), kDrawStroked);
    context->setFontColor(m_colours->sliderTrackFront);
    // Sized in place: the caption's own font keeps its resolved face.
    m_font->setSize(8 * e);
    context->setFont(m_font);
    // The two text boxes are shifted 10e against each other, so the line centres lie 10e apart for
    // an 8e font: at width 200 that is 20 apart at size 16.
    context->drawString(m_line1, CRect(box.left + 14 * e, box.top + e, box.right - 14 * e, box.bottom - 11 * e), kCenterText);
    context->drawString(m_line2, CRect(box.left + 14 * e, box.top + 11 * e, box.right - 14 * e, box.bottom - e), kCenterText);
    setDirty(false);
}

bool CMTCaption::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CMTCaption") == 0 || CView::isTypeOf(name);
}

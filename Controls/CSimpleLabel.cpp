#include "Controls/CSimpleLabel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace VSTGUI;

CSimpleLabel::CSimpleLabel(const CRect& size, bool framed, CHoriTxtAlign alignment)
    : CParamDisplay(size)
    , m_framed(framed)
    , m_alignment(alignment)
    , m_font(owned(new CFontDesc("Arial", 0.0, kNormalFace)))
{
    setTag(-1);
}

void CSimpleLabel::setText(const char* text)
{
    const size_t length = text ? strnlen(text, TEXT_SIZE - 1) : 0;
    if (length)
        std::memcpy(m_text, text, length);
    m_text[length] = '\0';
    // Moves the old value away from the value, so the frame redraws the label.
    setDirty(true);
}

void CSimpleLabel::setIntValue(int value)
{
    if (value == m_lastValue)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setText(text);
    m_lastValue = value;
}

void CSimpleLabel::setLabelFont(CFontRef font, const char* familyName)
{
    setDirty(true);
    // Assigning through the shared pointer takes the new reference before the
    // old one goes, so a label given its own font keeps it.
    if (font)
        m_font = font;
    else
        m_font = owned(new CFontDesc(familyName ? familyName : "", 0.0, kNormalFace));
}

void CSimpleLabel::setTextColour(const CColor& colour)
{
    m_textColour = colour;
    setDirty(true);
}

void CSimpleLabel::fitText(CDrawContext& context, double height, double width)
{
    double textWidth = context.getStringWidth(m_text);
    m_shrink = 2;
    m_measuredLength = static_cast<int>(std::strlen(m_text));
    // Sizes are tried on a copy: the label's font may be shared with other views.
    auto fitting = owned(new CFontDesc(*m_font));
    fitting->setStyle(kBoldFace);
    // Ends when the text fits, when the font cannot measure (or measures
    // nothing), and at the smallest size, so that a label narrower than two
    // pixels or a font without glyphs cannot keep it going.
    while (textWidth > width - 2.0) {
        const double size = height - m_shrink;
        if (size < 1.0)
            break;
        fitting->setSize(size);
        ++m_shrink;
        context.setFont(fitting);
        textWidth = context.getStringWidth(m_text);
        if (!(textWidth > 0.0))
            break;
    }
}

void CSimpleLabel::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    const double height = box.getHeight();
    context->setFont(m_font, height, kBoldFace);
    const int length = static_cast<int>(std::strlen(m_text));
    if (std::abs(length - m_measuredLength) > 1)
        fitText(*context, height, box.getWidth());

    context->setFontColor(m_textColour);
    // A label too small for any text draws at the smallest size tried.
    context->setFont(m_font, std::max(1.0, height - m_shrink), kBoldFace);
    if (m_framed) {
        context->setFrameColor(m_hovered ? m_textColour : m_frameColour);
        context->setLineWidth(1.0);
        context->setLineStyle(kLineSolid);
        context->setDrawMode(kAliasing);
        context->drawRect(box, kDrawStroked);
    }
    const CRect textBox(box.left + 1.0, box.top + 0.1 * height + 1.0, box.right - 1.0, box.bottom + 0.1 * height - 1.0);
    context->drawString(m_text, textBox, m_alignment, true);
}

CMouseEventResult CSimpleLabel::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!getViewSize().pointInside(where) || !(buttons.isLeftButton() || buttons.isRightButton()))
        return kMouseEventNotHandled;
    if (IControlListener* listener = getListener())
        listener->valueChanged(this);
    m_clicked = true;
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CSimpleLabel::onMouseEntered(CPoint&, const CButtonState&)
{
    m_hovered = true;
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult CSimpleLabel::onMouseExited(CPoint&, const CButtonState&)
{
    m_hovered = false;
    invalid();
    return kMouseEventHandled;
}

bool CSimpleLabel::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CSimpleLabel") == 0 || CParamDisplay::isTypeOf(name);
}

/*
 * Draws a square button from nested filled rectangles and toggles it on a left click. The click
 * computes the new value from the control's old value, tells the listener if the two differ, and
 * closes the edit it opened. State and caption setters just store and request a redraw, leaving
 * the value alone.
 */
#include "Controls/CSimpleOnOff.h"

#include "Controls/SquareSwitchGeometry.h"

using namespace VSTGUI;

CSimpleOnOff::CSimpleOnOff(const CRect& size, IControlListener* listener, int32_t tag, const SwitchColourBlock* colours)
    : CControl(size, listener, tag)
    , m_colours(colours)
    , m_captionFont(owned(new CFontDesc("Arial", 0.0, kBoldFace)))
{
    // Clicks step from the old value; until the owner sets one it is the value.
    setOldValue(getValue());
}

void CSimpleOnOff::setActive(bool state)
{
    m_active = state;
    // The kit's own setDirty would move the old value away from the value, and the next click
    // steps from the old value; the CView version leaves it alone.
    CView::setDirty(true);
}

void CSimpleOnOff::setLabel(const char* text)
{
    // Null is accepted like an empty text. Hiding keeps the stored caption, so getCaption still
    // returns the last one shown.
    m_showCaption = text && *text;
    if (m_showCaption)
        copyControlText(m_caption, text);
    CView::setDirty(true);
}

void CSimpleOnOff::draw(CDrawContext* context)
{
    // Runs before the view size is read, so the shape is built from the rectangle it leaves.
    SquareSwitchGeometry::makeSquare(*this);
    if (m_colours) {
        const SquareSwitchGeometry shape(getViewSize());
        const bool on = getValue() >= 0.5f;
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context->setFillColor(m_colours->frame);
        context->drawRect(shape.square, kDrawFilled);
        if (on) {
            context->setFillColor(SquareSwitchGeometry::litColour(*m_colours, m_active));
            context->drawRect(shape.inner, kDrawFilled);
            context->setFillColor(m_colours->controlBackground);
            context->drawRect(shape.centre, kDrawFilled);
        } else {
            context->setFillColor(m_colours->controlBackground);
            context->drawRect(shape.inner, kDrawFilled);
        }
        if (m_showCaption) {
            const CRect& inner = shape.inner;
            // The floor of 1 keeps the font size positive on tiny buttons; an inner height of 14
            // gives size 9.
            context->setFont(m_captionFont, std::max(1.0, inner.getHeight() - 5.0), kBoldFace);
            context->setFontColor(on && m_active ? m_colours->inactiveValueFont : m_colours->activeValueFont);
            context->drawString(m_caption,
                CRect(inner.left + 2.2, inner.top + 3.5, inner.right - 2.2, inner.bottom - 1.5), kCenterText, true);
        }
    }
    setDirty(false);
}

CMouseEventResult CSimpleOnOff::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Happens before the button and position tests, so a press that is then refused also puts the
    // value back to the old one.
    setValue(getOldValue());
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    if (!getViewSize().pointInside(where)) {
        // Each path after beginEdit must reach an endEdit, or the edit would stay open.
        endEdit();
        return kMouseEventNotHandled;
    }
    setValue(getValue() != 0.0f ? 0.0f : 1.0f);
    if (getValue() != getOldValue())
        valueChanged();
    bounceValue();
    endEdit();
    invalid();
    CView::setDirty(true);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CSimpleOnOff::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CSimpleOnOff") == 0 || CControl::isTypeOf(name);
}

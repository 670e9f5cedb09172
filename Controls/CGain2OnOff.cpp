/*
 * Shows a control value as an empty, half-lit or ringed square and moves it one step on each left
 * click. The click handler reports the new value to the listener inside a beginEdit/endEdit pair.
 * The value decides which shape draw paints, while the active flag changes only the lit colour.
 */
#include "Controls/CGain2OnOff.h"

#include "Controls/SquareSwitchGeometry.h"

using namespace VSTGUI;

CGain2OnOff::CGain2OnOff(const CRect& size, IControlListener* listener, int32_t tag, const SwitchColourBlock* colours)
    : CControl(size, listener, tag)
    , m_colours(colours)
{
    // Clicks step from the old value; until the owner sets one it is the value.
    setOldValue(getValue());
}

void CGain2OnOff::setActive(bool state)
{
    m_active = state;
    // Bypasses CControl's setDirty, which would move the old value that the next click steps from.
    CView::setDirty(true);
}

void CGain2OnOff::draw(CDrawContext* context)
{
    SquareSwitchGeometry::makeSquare(*this);
    if (m_colours) {
        const SquareSwitchGeometry shape(getViewSize());
        const float value = getValue();
        const CColor lit = SquareSwitchGeometry::litColour(*m_colours, m_active);
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context->setFillColor(m_colours->frame);
        context->drawRect(shape.square, kDrawFilled);
        context->setFillColor(m_colours->controlBackground);
        context->drawRect(shape.inner, kDrawFilled);
        // The limits lie midway between the three steps, so a slightly inexact 0.5 still shows as
        // half lit.
        if (value >= 0.75f) {
            context->setFillColor(lit);
            context->drawRect(shape.inner, kDrawFilled);
            context->setFillColor(m_colours->controlBackground);
            context->drawRect(shape.centre, kDrawFilled);
        } else if (value > 0.25f) {
            CRect half = shape.inner;
            half.setWidth(shape.inner.getWidth() / 2.0);
            context->setFillColor(lit);
            context->drawRect(half, kDrawFilled);
        }
    }
    setDirty(false);
}

CMouseEventResult CGain2OnOff::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !getViewSize().pointInside(where))
        return kMouseEventNotHandled;
    beginEdit();
    // An old value of 0.5 gives exactly 1.0, which passes the test; 1.0 gives 1.5 and wraps to 0.
    float value = getOldValue() + 0.5f;
    if (value > 1.0f)
        value = 0.0f;
    setValue(value);
    valueChanged();
    endEdit();
    invalid();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CGain2OnOff::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CGain2OnOff") == 0 || CControl::isTypeOf(name);
}

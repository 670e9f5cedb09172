/*
 * Turns mouse gestures on two halves of a view into single steps of the control's value and paints
 * those halves. A press marks one half and opens an edit, a move off that half clears the mark and
 * closes the edit, and a release applies the step and reports the value. The two pressed flags tie
 * these handlers together and also choose the fill colours in the drawing code. The half
 * rectangles used for hit testing are refreshed while drawing.
 */
#include "Controls/CKickTwiceZoom.h"

#include "Controls/ButtonHalves.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

CKickTwiceZoom::CKickTwiceZoom(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag, nullptr)
    , m_lastSize(size)
{
    const ButtonHalves halves = ButtonHalves::of(size);
    m_minusRect = halves.left;
    m_plusRect = halves.right;
    setDirty(true);
}

bool CKickTwiceZoom::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CKickTwiceZoom") == 0 || CControl::isTypeOf(name);
}

CMouseEventResult CKickTwiceZoom::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Runs before the button test, so even a press that is not handled drops a value that differs
    // from the old one.
    m_value = m_oldValue;
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    if (m_minusRect.pointInside(where))
        m_minusPressed = true;
    else if (m_plusRect.pointInside(where))
        m_plusPressed = true;
    else
        return kMouseEventNotHandled;
    beginEdit();
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult CKickTwiceZoom::onMouseMoved(CPoint& where, const CButtonState& /*buttons*/)
{
    // Only the pressed half is tested, so sliding from minus onto plus cancels the press instead
    // of moving it across.
    const bool leftMinus = m_minusPressed && !m_minusRect.pointInside(where);
    const bool leftPlus = m_plusPressed && !m_plusRect.pointInside(where);
    if (leftMinus || leftPlus) {
        m_minusPressed = false;
        m_plusPressed = false;
        endEdit();
        setDirty(true);
    }
    return kMouseEventHandled;
}

CMouseEventResult CKickTwiceZoom::onMouseUp(CPoint& /*where*/, const CButtonState& /*buttons*/)
{
    if (m_minusPressed)
        m_value -= m_step;
    else if (m_plusPressed)
        m_value += m_step;
    // With a maximum of 10, plus at 10 gives 11 and is brought back to 10; the listener is called
    // all the same.
    bounceValue();
    // The flags are cleared only after this call, so the listener can still ask which half was
    // pressed.
    valueChanged();
    m_minusPressed = false;
    m_plusPressed = false;
    m_oldValue = m_value;
    // A press cancelled by sliding off has already ended its edit.
    if (isEditing())
        endEdit();
    setDirty(true);
    return kMouseEventHandled;
}

void CKickTwiceZoom::draw(CDrawContext* context)
{
    const CRect& size = getViewSize();
    // After a resize, presses are tested against the old halves until the next draw.
    if (size != m_lastSize) {
        const ButtonHalves halves = ButtonHalves::of(size);
        m_minusRect = halves.left;
        m_plusRect = halves.right;
        m_lastSize = size;
    }
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(1.0);
    context->setFrameColor(m_frameColour);
    context->setFillColor(m_minusPressed ? m_pressedColour : m_idleColour);
    context->drawRect(m_minusRect, kDrawFilledAndStroked);
    context->setFillColor(m_plusPressed ? m_pressedColour : m_idleColour);
    context->drawRect(m_plusRect, kDrawFilledAndStroked);

    context->setLineWidth(std::max(1.0, 0.1 * size.getHeight()));
    context->setFrameColor(m_symbolColour);
    drawSymbol(*context, m_minusRect, MINUS);
    drawSymbol(*context, m_plusRect, PLUS);
    setDirty(false);
}

void CKickTwiceZoom::drawSymbol(CDrawContext& context, const CRect& half, SymbolKind kind)
{
    const CCoord l = half.left;
    const CCoord t = half.top;
    const CCoord w = half.getWidth();
    const CCoord h = half.getHeight();
    context.drawLine(CPoint(l + 0.1 * w, t + 0.5 * h), CPoint(l + 0.5 * w, t + 0.5 * h));

    // The figure one stays faint so the bar reads first.
    CColor faint = m_symbolColour;
    faint.alpha = 53;
    context.setFrameColor(faint);
    context.drawLine(CPoint(l + 0.665 * w, t + 0.3 * h), CPoint(l + 0.753 * w, t + 0.2 * h));
    context.drawLine(CPoint(l + 0.753 * w, t + 0.2 * h), CPoint(l + 0.753 * w, t + 0.8 * h));
    // The caller sets the symbol colour once for both halves, so full opacity must return here or
    // the second symbol's bar would be drawn faint.
    faint.alpha = 255;
    context.setFrameColor(faint);

    if (kind == PLUS)
        context.drawLine(CPoint(l + 0.31 * w, t + 0.2 * h), CPoint(l + 0.31 * w, t + 0.8 * h));
}

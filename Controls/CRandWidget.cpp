/*
 * Turns a horizontal drag into an amount from 0 to 1 and paints a noise strip with a ring that
 * follows the pointer. A left press starts the drag and passes straight on to onMouseMoved, which
 * derives position, ring offset and amount and notifies the listener; release ends the drag. The
 * drag arithmetic uses the width and height that draw refreshes, so a resize counts from the next
 * draw.
 */
#include "Controls/CRandWidget.h"

#include "Sdk/vstgui/CFrame.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;

CRandWidget::CRandWidget(const CRect& size, IControlListener* listener)
    : CControl(size, listener, -1, nullptr)
    , m_width(size.getWidth())
    , m_height(size.getHeight())
    , m_unit(size.getWidth() * 0.00235)
    , m_lastSize(size)
{
}

bool CRandWidget::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CRandWidget") == 0 || CControl::isTypeOf(name);
}

float CRandWidget::centreX() const
{
    return float(m_width * 0.5 - 1.0 + getViewSize().left);
}

CColor CRandWidget::ringColour(float amount)
{
    // A quarter turn trades green for red: 0.5 gives about 180 of each. 1.57 lies just below half
    // of pi, so the cosine is not negative at amount 1; the amount must stay within 0..1 for the
    // casts.
    return CColor(uint8_t(int(std::sin(1.57f * amount) * 255.0f)), uint8_t(int(std::cos(1.57f * amount) * 255.0f)), 0,
        255);
}

CMouseEventResult CRandWidget::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton || !getViewSize().pointInside(where))
        return kMouseEventNotHandled;
    if (CFrame* frame = getFrame())
        frame->setCursor(kCursorSizeAll);
    // Must be set before the call below, which ignores moves outside a drag.
    m_dragging = true;
    m_centreX = centreX();
    m_pressPoint = where;
    return onMouseMoved(where, buttons);
}

CMouseEventResult CRandWidget::onMouseMoved(CPoint& where, const CButtonState& /*buttons*/)
{
    // Precedes the drag test, so plain hovering also asks for a redraw and with it new noise.
    setDirty(true);
    if (!m_dragging)
        return kMouseEventNotHandled;
    const double span = m_width - m_height;
    m_centreX = centreX();
    // A pad no wider than its height plus three has no travel; its ring stays put.
    const double travel = span - 3.0;
    m_position = travel > 0.0 ? float((where.x - m_centreX) / travel) : 0.0f;
    // The pointer may leave the pad during a drag, so offset and amount are clamped. On a 100 by
    // 20 pad at left 0, x = 49 is position 0: the offset is 20 and the amount 0.48.
    m_ringOffset = std::fmin(std::fmax(m_position * span + m_height, 1.0), span);
    m_amount = (m_position + 0.6666667f) * 1.2f * 0.6f;
    m_amount = std::fmin(std::fmax(m_amount, 0.0f), 1.0f);
    // The kit's value follows, for listeners that read any control's value.
    m_value = m_amount;
    // Comes after both m_amount and m_value are set, since the listener reads them during this
    // call.
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult CRandWidget::onMouseUp(CPoint& /*where*/, const CButtonState& /*buttons*/)
{
    if (m_dragging) {
        if (CFrame* frame = getFrame())
            frame->setCursor(kCursorDefault);
        m_dragging = false;
    }
    invalid();
    setDirty(true);
    return kMouseEventHandled;
}

void CRandWidget::draw(CDrawContext* context)
{
    const CRect& size = getViewSize();
    if (size != m_lastSize) {
        m_width = size.getWidth();
        m_height = size.getHeight();
        m_lastSize = size;
    }
    context->setDrawMode(kAliasing);
    context->setFrameColor(OUTLINE_COLOUR);
    context->setFillColor(BACKGROUND_COLOUR);
    context->drawRect(size, kDrawFilledAndStroked);

    context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
    context->setLineWidth(9.0 * m_unit);
    context->setFrameColor(NOISE_COLOUR);
    // Calm at mid-height on the left, a scatter over the whole height on the
    // right; drawn anew at every draw.
    for (int i = 0; i < int(m_width) - 1; ++i) {
        // The square of t weighs the noise: halfway across, a quarter of y comes from the random
        // height and three quarters from the middle line.
        const double t = i / m_width;
        const float noise = float(m_noise.next() * m_height / 32768.0);
        const double y = (1.0 - t * t) * m_height * 0.5 + t * t * noise + size.top;
        context->drawLine(CPoint(size.left + i, y), CPoint(size.left + i - 1.6, y - 1.6));
    }

    if (m_dragging) {
        context->setFrameColor(ringColour(m_amount));
        CRect ring(size.left + 2.5 + m_ringOffset, size.top + 3.5, size.left + m_height - 3.5 + m_ringOffset,
            size.top + m_height - 2.5);
        context->drawEllipse(ring, kDrawStroked);
        context->setLineWidth(5.0 * m_unit);
        // A second, thinner outline 1.4 pixels further out thickens the ring.
        ring.extend(1.4, 1.4);
        context->drawEllipse(ring, kDrawStroked);
    }
    setDirty(false);
}

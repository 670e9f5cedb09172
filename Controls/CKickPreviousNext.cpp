/*
 * Steps an entry index down or up by one per press and draws the two halves with three chevrons
 * each. The press handler starts from m_oldValue and stores the result there at the end, so
 * several presses between two paints each count. The halves are recalculated in draw when the view
 * size has changed, and the mouse handlers test against the halves held at that moment.
 */
#include "Controls/CKickPreviousNext.h"

#include "Controls/ButtonHalves.h"
#include "Sdk/vstgui/CFrame.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

CKickPreviousNext::CKickPreviousNext(const CRect& size, IControlListener* listener)
    : CControl(size, listener, -1, nullptr)
    , m_lastSize(size)
{
    const ButtonHalves halves = ButtonHalves::of(size);
    m_previousRect = halves.left;
    m_nextRect = halves.right;
    setDirty(true);
}

bool CKickPreviousNext::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CKickPreviousNext") == 0 || CControl::isTypeOf(name);
}

CMouseEventResult CKickPreviousNext::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    // A press that hits neither half still reports, with the value unchanged. So does a press at
    // either end: at 0 the left half gives max(0, -1) = 0.
    m_value = m_oldValue;
    // The lower bound is the first entry whatever the kit's minimum says.
    if (m_previousRect.pointInside(where))
        m_value = std::max(0.0f, m_oldValue - m_step);
    else if (m_nextRect.pointInside(where))
        m_value = std::min(m_max, m_oldValue + m_step);
    valueChanged();
    setDirty(true);
    endEdit();
    // Read back after the callback, so an entry the listener has put into m_value is where the
    // next press starts.
    m_oldValue = m_value;
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CKickPreviousNext::onMouseMoved(CPoint& where, const CButtonState& /*buttons*/)
{
    if (m_previousRect.pointInside(where)) {
        m_hoverPrevious = true;
        m_hoverNext = false;
    } else if (m_nextRect.pointInside(where)) {
        m_hoverPrevious = false;
        m_hoverNext = true;
    } else {
        return kMouseEventNotHandled;
    }
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult CKickPreviousNext::onMouseExited(CPoint& /*where*/, const CButtonState& /*buttons*/)
{
    m_hoverPrevious = false;
    m_hoverNext = false;
    setDirty(true);
    return kMouseEventHandled;
}

void CKickPreviousNext::draw(CDrawContext* context)
{
    const CRect& size = getViewSize();
    if (size != m_lastSize) {
        const ButtonHalves halves = ButtonHalves::of(size);
        m_previousRect = halves.left;
        m_nextRect = halves.right;
        m_lastSize = size;
    }
    context->setDrawMode(kAntiAliasing);
    context->setFrameColor(m_chevronColour);
    // Without the cap a channel of 250 would wrap round to 4 in uint8_t instead of stopping at
    // 255; the default red of 29 becomes 39.
    const auto brighten = [](uint8_t channel) { return uint8_t(std::min(255, channel + IDLE_BRIGHTENING)); };
    const CColor idle(brighten(m_idleColour.red), brighten(m_idleColour.green), brighten(m_idleColour.blue),
        m_idleColour.alpha);
    context->setFillColor(m_hoverPrevious ? m_hoverColour : idle);
    context->drawRect(m_previousRect, kDrawFilled);
    context->setFillColor(m_hoverNext ? m_hoverColour : idle);
    context->drawRect(m_nextRect, kDrawFilled);
    context->setLineWidth(std::max(1.0, 0.1 * size.getHeight()));

    // Sized by the editor's width; a pair drawn outside a frame uses its own.
    const CCoord frameWidth = getFrame() ? getFrame()->getWidth() : size.getWidth();
    const CCoord inset = 0.005 * frameWidth;
    const CCoord spacing = 0.014 * frameWidth;
    const CCoord h = size.getHeight();
    const CCoord y1 = size.top + 0.2 * h;
    const CCoord y2 = size.top + 0.5 * h;
    const CCoord y3 = size.top + 0.8 * h;
    // In a frame 1000 wide the previous half's tips lie 5, 19 and 33 from its left edge and the
    // backs 14, 28 and 42; the next half mirrors them from its right edge.
    for (int k = 0; k < 3; ++k) {
        const CCoord previousTip = m_previousRect.left + inset + k * spacing;
        const CCoord previousBack = m_previousRect.left + spacing + k * spacing;
        context->drawLine(CPoint(previousBack, y1), CPoint(previousTip, y2));
        context->drawLine(CPoint(previousTip, y2), CPoint(previousBack, y3));
        const CCoord nextTip = m_nextRect.right - inset - k * spacing;
        const CCoord nextBack = m_nextRect.right - spacing - k * spacing;
        context->drawLine(CPoint(nextBack, y1), CPoint(nextTip, y2));
        context->drawLine(CPoint(nextTip, y2), CPoint(nextBack, y3));
    }
    setDirty(false);
}

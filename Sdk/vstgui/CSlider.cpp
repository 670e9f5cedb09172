#include "Sdk/vstgui/CSlider.h"

namespace VSTGUI {

CSlider::CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
    CBitmap* handle, CBitmap* background, const CPoint& offset, int32_t style)
    : CControl(size, listener, tag, background)
    , m_handle(handle)
    , m_offset(offset)
    , m_style(style)
    , m_minPos(minPos)
    , m_maxPos(maxPos)
{
}

CSlider::CSlider(const CSlider& other)
    : CControl(other)
    , m_handle(other.m_handle)
    , m_offset(other.m_offset)
    , m_mode(other.m_mode)
    , m_style(other.m_style)
    , m_minPos(other.m_minPos)
    , m_maxPos(other.m_maxPos)
    , m_handleSize(other.m_handleSize)
    , m_zoomFactor(other.m_zoomFactor)
{
}

void CSlider::setHandle(CBitmap* handle)
{
    m_handle = handle;
    setDirty(true);
}

CCoord CSlider::getHandleSizePx() const
{
    if (m_handle)
        return isHorizontal() ? m_handle->getWidth() : m_handle->getHeight();
    return m_handleSize;
}

float CSlider::normalizedAt(const CPoint& where) const
{
    const CCoord origin = isHorizontal() ? m_size.left : m_size.top;
    const CCoord travel = static_cast<CCoord>(m_maxPos - m_minPos);
    if (travel <= 0.0)
        return getValueNormalized();
    float normalized = static_cast<float>((axisOf(where) - origin - m_minPos - getHandleSizePx() / 2.0) / travel);
    normalized = std::clamp(normalized, 0.0f, 1.0f);
    return isInverse() ? 1.0f - normalized : normalized;
}

void CSlider::draw(CDrawContext* context)
{
    if (getBackground())
        getBackground()->draw(context, m_size, m_offset);
    if (m_handle) {
        const CCoord travel = static_cast<CCoord>(m_maxPos - m_minPos);
        const float v = isInverse() ? 1.0f - getValueNormalized() : getValueNormalized();
        const CCoord position = m_minPos + v * travel;
        CRect handleRect(0, 0, m_handle->getWidth(), m_handle->getHeight());
        if (isHorizontal())
            handleRect.offset(m_size.left + position, m_size.top + m_offset.y);
        else
            handleRect.offset(m_size.left + m_offset.x, m_size.top + position);
        m_handle->draw(context, handleRect);
    }
    setDirty(false);
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    if (checkDefaultValue(buttons)) {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    m_dragging = true;
    m_oldButtons = buttons;
    m_startAxis = axisOf(where);
    m_startValue = getValueNormalized();
    const bool zoomed = (buttons & kZoomModifier) != 0;
    if (m_mode == kFreeClickMode && !zoomed) {
        const float before = getValue();
        setValueNormalized(normalizedAt(where));
        bounceValue();
        m_startValue = getValueNormalized();
        if (getValue() != before) {
            invalid();
            valueChanged();
        }
    } else if (m_mode == kTouchMode) {
        const CCoord travel = static_cast<CCoord>(m_maxPos - m_minPos);
        const float v = isInverse() ? 1.0f - getValueNormalized() : getValueNormalized();
        const CCoord handleStart = (isHorizontal() ? m_size.left : m_size.top) + m_minPos + v * travel;
        const CCoord axis = axisOf(where);
        if (axis < handleStart || axis > handleStart + getHandleSizePx()) {
            m_dragging = false;
            endEdit();
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        }
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!m_dragging || !buttons.isLeftButton())
        return kMouseEventNotHandled;
    const CCoord travel = static_cast<CCoord>(m_maxPos - m_minPos);
    if (travel <= 0.0)
        return kMouseEventHandled;
    const bool zoomed = (buttons & kZoomModifier) != 0;
    if ((m_oldButtons & kZoomModifier) != (buttons & kZoomModifier)) {
        // Pressing or releasing Shift mid-drag keeps the value where it is.
        m_startValue = getValueNormalized();
        m_startAxis = axisOf(where);
        m_oldButtons = buttons;
    }
    float normalized;
    if (m_mode == kFreeClickMode && !zoomed) {
        normalized = normalizedAt(where);
    } else {
        float delta = static_cast<float>((axisOf(where) - m_startAxis) / travel);
        if (zoomed)
            delta /= m_zoomFactor;
        normalized = m_startValue + (isInverse() ? -delta : delta);
    }
    const float before = getValue();
    setValueNormalized(normalized);
    bounceValue();
    if (getValue() != before) {
        invalid();
        valueChanged();
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&)
{
    if (m_dragging) {
        m_dragging = false;
        endEdit();
    }
    return kMouseEventHandled;
}

bool CSlider::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    const float before = getValue();
    float step = distance * getWheelInc();
    if (buttons & kZoomModifier)
        step *= 0.1f;
    setValueNormalized(getValueNormalized() + step);
    bounceValue();
    if (getValue() != before) {
        invalid();
        beginEdit();
        valueChanged();
        endEdit();
    }
    return true;
}

int32_t CSlider::onKeyDown(VstKeyCode& key)
{
    float step = 0.0f;
    switch (key.virt) {
    case VKEY_UP:
    case VKEY_RIGHT:
        step = getWheelInc();
        break;
    case VKEY_DOWN:
    case VKEY_LEFT:
        step = -getWheelInc();
        break;
    default:
        return -1;
    }
    if (key.modifier & MODIFIER_SHIFT)
        step *= 0.1f;
    const float before = getValue();
    setValueNormalized(getValueNormalized() + step);
    bounceValue();
    if (getValue() != before) {
        invalid();
        beginEdit();
        valueChanged();
        endEdit();
    }
    return 1;
}

bool CSlider::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CSlider") == 0 || CControl::isTypeOf(name);
}

} // namespace VSTGUI

/*
 * Keeps a linear map between a value and an angle and uses it both ways: to place points for
 * drawing and to read a value from the mouse. compute() rebuilds the map from the start angle, the
 * range angle and the value limits. A press either steps through positions at once or starts a
 * drag, which the move handler continues in linear or circular mode until release. Changes are
 * reported between beginEdit and endEdit, and redraws are requested without moving the old value.
 */
#include "Controls/CKnobFlatSwitch.h"

#include "Sdk/vstgui/CFrame.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 2.0f * PI;

} // namespace

CKnobFlatSwitch::CKnobFlatSwitch(const CRect& size, IControlListener* listener, int32_t tag,
    const KnobColourBlock* colours, int32_t positions)
    : CControl(size, listener, tag, nullptr)
    , m_colours(colours)
    , m_labelFont(owned(new CFontDesc("Arial", 0.0, kBoldFace)))
    , m_positions(positions)
{
    m_radius = static_cast<float>(size.getWidth() / 2.0);
    m_startAngle = 5.0f * PI / 4.0f;
    // compute() reads both angles, so they must be set before it runs.
    m_rangeAngle = -3.0f * PI / 2.0f;
    compute();
    setWantsFocus(true);
    if (positions == 2) {
        // The start must be moved first, because it uses a third of the full throw: 225 - 90 = 135
        // degrees. After the next line a third would be only 30 degrees.
        setStartAngle(m_startAngle + m_rangeAngle / 3.0f);
        setRangeAngle(m_rangeAngle / 3.0f);
    }
    // Only stepped knobs draw the short arc; the count of its segments is
    // not defined for any other number of positions (-2 would divide by 0).
    if (positions == 2)
        m_arcHalfWidth = 51;
    else if (positions > 2)
        m_arcHalfWidth = 104 / (positions + 2);
    // Missing colours or a divisor that is not positive fall back to 19, which keeps the division
    // below valid.
    m_divisor = colours && colours->insetDivisor > 0.0 ? colours->insetDivisor : 19.0;
    m_pointerInset = std::max(1.0, size.getWidth() / m_divisor);
    m_rimInset = static_cast<int32_t>(size.getWidth() / 14.0);
    markDirty();
}

void CKnobFlatSwitch::setLabel(const char* text)
{
    copyControlText(m_label, text);
}

// An inactive knob also stops taking the mouse, and onWheel checks the same flag.
void CKnobFlatSwitch::setActive(bool state)
{
    m_active = state;
    setMouseEnabled(state);
    markDirty();
}

void CKnobFlatSwitch::setStartAngle(float angle)
{
    m_startAngle = angle;
    compute();
}

void CKnobFlatSwitch::setRangeAngle(float angle)
{
    m_rangeAngle = angle;
    compute();
}

// The map is value = m_valuePerRadian * angle + m_valueOffset. For values 0 to 1 on the full throw
// the slope is -0.212 and the offset 0.833, so 5pi/4 gives 0 and -pi/4 gives 1. The half dead
// angle is then pi/4. The results hold only for the limits and angles read here, so a change to
// any of them needs another call.
void CKnobFlatSwitch::compute()
{
    m_valuePerRadian = m_rangeAngle != 0.0f ? (getMax() - getMin()) / m_rangeAngle : 0.0f;
    m_valueOffset = getMin() - m_valuePerRadian * m_startAngle;
    m_halfDeadAngle = (TWO_PI - std::fabs(m_rangeAngle)) / 2.0f;
    markDirty();
}

float CKnobFlatSwitch::angleOf(float value) const
{
    // The slope is 0 when the throw is 0 or the minimum equals the maximum; the division below
    // would then fail.
    if (m_valuePerRadian == 0.0f)
        return m_startAngle;
    return (value - m_valueOffset) / m_valuePerRadian;
}

CPoint CKnobFlatSwitch::polar(const CPoint& centre, float angle, double distance)
{
    // The sine is subtracted because y grows downwards on the screen while angles turn
    // counter-clockwise.
    return CPoint(centre.x + distance * std::cos(angle), centre.y - distance * std::sin(angle));
}

// Both ends are relative to the view's top-left corner, so a caller must add that corner before
// drawing.
void CKnobFlatSwitch::valueToPoints(CPoint& outer, CPoint& inner, float value) const
{
    const CPoint centre(m_radius, m_radius);
    const float angle = angleOf(value);
    outer = polar(centre, angle, m_radius - m_rimInset).offset(0.5, 0.5);
    inner = polar(centre, angle, m_radius - m_pointerInset).offset(0.5, 0.5);
}

void CKnobFlatSwitch::valueToPoint(CPoint& point) const
{
    point = polar(CPoint(m_radius, m_radius), angleOf(getValue()), m_radius - m_rimInset).offset(0.5, 0.5);
}

void CKnobFlatSwitch::zeroValueToPoint(CPoint& point) const
{
    point = polar(CPoint(m_radius, m_radius), angleOf(0.0f), m_radius - m_rimInset).offset(0.5, 0.5);
}

// Takes a value, not an angle, and puts the centre at (r, r). A caller with a radius other than
// the knob's must shift the result to its own centre.
void CKnobFlatSwitch::angleToPoint(CPoint& point, float value, float r) const
{
    point = polar(CPoint(r, r), angleOf(value), r - m_rimInset).offset(0.5, 0.5);
}

float CKnobFlatSwitch::valueFromPoint(const CPoint& point) const
{
    // atan2 gives -pi to pi, and the turn added below brings this to 0 to 2pi. The y difference is
    // reversed to match polar().
    float a = static_cast<float>(std::atan2(m_radius - point.y, point.x - m_radius));
    if (a < 0.0f)
        a += TWO_PI;
    float alpha = a - m_startAngle;
    auto wrapOnce = [](float angle) {
        if (angle < 0.0f)
            return angle + TWO_PI;
        if (angle > TWO_PI)
            return angle - TWO_PI;
        return angle;
    };
    // The dead zone below the knob is split in the middle: the half next to
    // the start gives the minimum, the half next to the end the maximum.
    if (m_rangeAngle < 0.0f) {
        // From here alpha is measured from the end of the throw, which is why the last line adds
        // to the maximum. For the top of a full throw, pi/2 - 5pi/4 + 3pi/2 = 3pi/4, and -0.212 *
        // 3pi/4 + 1 = 0.5.
        alpha -= m_rangeAngle;
        const float beta = wrapOnce(alpha);
        // On the full throw the dead zone is beta from 3pi/2 to 2pi, split at 7pi/4, which is
        // straight down. The wider test must come first, or the maximum's half would return the
        // minimum.
        if (beta > m_halfDeadAngle - m_rangeAngle)
            return getMax();
        if (beta > -m_rangeAngle)
            return getMin();
        // Brings the unwrapped angle back onto the throw: just before the end, 9pi/4 becomes pi/4
        // and gives a value below the maximum instead of far outside the range.
        if (alpha > m_halfDeadAngle - m_rangeAngle)
            alpha -= TWO_PI;
        if (alpha < -m_halfDeadAngle)
            alpha += TWO_PI;
        return m_valuePerRadian * alpha + getMax();
    }
    // For a counter-clockwise throw alpha stays measured from the start, so the half of the gap
    // just past the throw belongs to the maximum and the far half to the minimum.
    const float beta = wrapOnce(alpha);
    if (beta > m_halfDeadAngle + m_rangeAngle)
        return getMin();
    if (beta > m_rangeAngle)
        return getMax();
    if (alpha > m_halfDeadAngle + m_rangeAngle)
        alpha -= TWO_PI;
    if (alpha < -m_halfDeadAngle)
        alpha += TWO_PI;
    return m_valuePerRadian * alpha + getMin();
}

// Only prepares the context and clears the dirty mark; an override has to draw the shapes.
void CKnobFlatSwitch::draw(CDrawContext* context)
{
    if (sizeChanged()) {
        m_radius = static_cast<float>(getWidth() / 2.0);
        m_pointerInset = getWidth() / m_divisor;
    }
    context->setLineWidth(2.0);
    if (m_colours) {
        context->setFrameColor(m_colours->knobRim);
        context->setFillColor(m_colours->controlBackground);
    }
    context->setDrawMode(kAntiAliasing);
    setDirty(false);
}

void CKnobFlatSwitch::drawIndicator(CDrawContext* context)
{
    if (!m_colours)
        return;
    const CRect& box = getViewSize();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setLineStyle(CLineStyle(CLineStyle::kLineCapRound, CLineStyle::kLineJoinBevel));
    context->setLineWidth(1.0);
    const CPoint corner(box.left, box.top);
    // Arcs are built from many radial lines, 1/512 of the value range apart, with each line
    // shifted from view-relative points to the view's place.
    auto spoke = [&](float value) {
        CPoint outer;
        CPoint inner;
        valueToPoints(outer, inner, value);
        context->drawLine(outer + corner, inner + corner);
    };
    const float value = getValueNormalized();
    if (isStepped()) {
        context->setFrameColor(m_colours->controlActive);
        // The half width counts steps of 1/512: with three positions, 20 / 512 = 0.039, so an arc
        // at 0.5 runs from 0.461 to 0.539.
        const float half = static_cast<float>(m_arcHalfWidth) / 512.0f;
        for (float v = value - half; v <= value + half; v += 1.0f / 512.0f)
            spoke(v);
        context->setFrameColor(m_colours->knobRim);
        for (int32_t i = 0; i < m_positions; ++i)
            spoke(static_cast<float>(i) / static_cast<float>(m_positions - 1));
    } else {
        context->setFrameColor(m_active ? m_colours->controlActive : m_colours->controlInactive);
        for (float v = 0.0f; v <= value; v += 1.0f / 512.0f)
            spoke(v);
    }
    context->setFrameColor(m_active ? m_colours->knobIndicator : m_colours->controlInactive);
    context->setLineWidth(2.0);
    spoke(value);
}

void CKnobFlatSwitch::drawLabel(CDrawContext* context)
{
    if (!m_colours || !m_label[0])
        return;
    const CRect& box = getViewSize();
    const CRect textBox(box.left + 0.2 * box.getWidth(), box.top + box.getHeight() / 3.0 + 2.0,
        box.left + 0.8 * box.getWidth(), box.top + 2.0 * box.getHeight() / 3.0 + 2.0);
    // A 60 high view gives size 7; below a height of 24 the minimum of 1 applies.
    context->setFont(m_labelFont, std::max(1.0, box.getHeight() / 6.0 - 3.0), kBoldFace);
    context->setFontColor(m_colours->displayValueFont);
    context->drawString(m_label, textBox, kCenterText, true);
}

// Needs at least two positions, since last is a divisor. With three positions and value 0.5 the
// index is 1; a left click moves to 2, the next wraps to 0, and a right click from 0 goes to 2.
void CKnobFlatSwitch::stepBy(const CButtonState& buttons)
{
    // Steps from the position the value stands on, so that sums of
    // fractional steps can never leave the throw.
    const int32_t last = m_positions - 1;
    int32_t index = static_cast<int32_t>(static_cast<float>(last) * getValueNormalized() + 0.5f);
    index = std::clamp(index, 0, last);
    if (buttons.isLeftButton())
        index = index >= last ? 0 : index + 1;
    if (buttons.isRightButton())
        index = index <= 0 ? last : index - 1;
    setValueNormalized(static_cast<float>(index) / static_cast<float>(last));
}

void CKnobFlatSwitch::startDrag(const CPoint& where, const CButtonState& buttons)
{
    m_firstPoint = where;
    // onMouseDown calls onMouseMoved with the press point straight after this. The placeholder
    // lets that call through in circular mode, so the knob turns to the pointer at once; linear
    // mode stores the press point instead, so a plain press changes nothing.
    m_lastPoint = CPoint(-1, -1);
    m_startValue = getOldValue();
    m_entryValue = getValue();
    m_dragRange = LINEAR_DRAG_PIXELS;
    m_valuePerPixel = getRange() / m_dragRange;
    m_linear = false;
    m_dragButtons = buttons();
    const CFrame* frame = getFrame();
    const bool editorLinear = frame && frame->getEditor() && frame->getEditor()->getKnobMode() == kLinearMode;
    const bool alt = (buttons & kAlt) != 0;
    // Alt swaps the editor's mode for this drag. Without a frame or an editor, circular is the
    // default.
    const bool wantsLinear = editorLinear ? !alt : alt;
    if (wantsLinear && buttons.isLeftButton()) {
        // A full sweep takes 200 pixels, or 200 * 2.6 = 520 with the modifier held.
        if (buttons & kZoomModifier)
            m_dragRange = LINEAR_DRAG_PIXELS * m_zoomFactor;
        m_lastPoint = where;
        m_linear = true;
        m_valuePerPixel = getRange() / m_dragRange;
    } else {
        CPoint local = where;
        local.offset(-getViewSize().left, -getViewSize().top);
        // Starting from the value under the pointer keeps the first move from being taken for a
        // jump across the dead zone.
        m_startValue = valueFromPoint(local);
    }
}

CMouseEventResult CKnobFlatSwitch::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.getButtonState())
        return kMouseEventNotHandled;
    m_hovered = true;
    beginEdit();
    // The whole edit opens and closes within the press, so no later move or release is needed to
    // finish it.
    if (isStepped()) {
        stepBy(buttons);
        valueChanged();
        endEdit();
        markDirty();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (checkDefaultValue(buttons)) {
        endEdit();
        markDirty();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    startDrag(where, buttons);
    onMouseMoved(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CKnobFlatSwitch::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // Moves without a button only keep the hover state, and redraw just on entry.
    if (!buttons.getButtonState()) {
        if (getViewSize().pointInside(where) && !m_hovered) {
            m_hovered = true;
            markDirty();
        }
        return kMouseEventHandled;
    }
    // isEditing() keeps moves from changing the value when no drag is open.
    if (!buttons.isLeftButton() || !isEditing() || where == m_lastPoint)
        return kMouseEventHandled;
    m_lastPoint = where;
    if (m_linear) {
        // Up and right both raise the value: 10 pixels up and 10 right count as 20, or 0.1 of the
        // range at normal speed.
        const float diff = static_cast<float>((m_firstPoint.y - where.y) + (where.x - m_firstPoint.x));
        const int32_t state = buttons() & ~kDoubleClick;
        if (state != (m_dragButtons & ~kDoubleClick)) {
            // Pressing or releasing Shift mid-drag leaves the value where it is.
            m_dragRange = (buttons & kZoomModifier) ? LINEAR_DRAG_PIXELS * m_zoomFactor : LINEAR_DRAG_PIXELS;
            const float valuePerPixel = getRange() / m_dragRange;
            // Shifts the base so that the new speed gives the same value at this point. From 0.5
            // after 40 pixels at 0.005 the value is 0.7; at 0.00192 the base becomes 0.623, and
            // 0.623 + 40 * 0.00192 is 0.7 again.
            m_entryValue += diff * (m_valuePerPixel - valuePerPixel);
            m_valuePerPixel = valuePerPixel;
            m_dragButtons = state;
        }
        setValue(std::clamp(m_entryValue + diff * m_valuePerPixel, getMin(), getMax()));
    } else {
        CPoint local = where;
        local.offset(-getViewSize().left, -getViewSize().top);
        const float value = valueFromPoint(local);
        // The knob cannot jump across the dead zone below it.
        if (m_startValue - value > getRange() / 2.0f)
            setValue(getMax());
        else if (value - m_startValue > getRange() / 2.0f)
            setValue(getMin());
        else {
            setValue(value);
            // Moves only with accepted values. After 0.95, a pointer at 0.1 pins the knob to the
            // maximum of a 0 to 1 range, and it stays there until the pointer is back at 0.45 or
            // above.
            m_startValue = value;
        }
    }
    if (getValue() != getOldValue())
        valueChanged();
    markDirty();
    return kMouseEventHandled;
}

CMouseEventResult CKnobFlatSwitch::onMouseUp(CPoint&, const CButtonState&)
{
    // Cleared even if the pointer is still inside; the next move without a button sets it again.
    m_hovered = false;
    markDirty();
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CKnobFlatSwitch::onMouseExited(CPoint&, const CButtonState&)
{
    m_hovered = false;
    markDirty();
    return kMouseEventHandled;
}

bool CKnobFlatSwitch::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    float step = -distance * getWheelInc();
    if (buttons & kZoomModifier)
        step *= 0.1f;
    const float before = getValue();
    setValueNormalized(getValueNormalized() + step);
    // The edit is opened only for a real change, so turning the wheel against a limit sends
    // nothing to the listener, yet the event still counts as handled.
    if (getValue() != before) {
        invalid();
        beginEdit();
        valueChanged();
        endEdit();
    }
    return true;
}

bool CKnobFlatSwitch::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CKnobFlatSwitch") == 0 || CControl::isTypeOf(name);
}

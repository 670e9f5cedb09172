/*
 * Paints a text box and turns drags in two directions into a normalised value. The press opens an
 * edit and records the start point and start value; each move computes the target afresh from
 * those two, and release closes the edit. Hover state is kept apart from the edit and affects
 * drawing alone. The slider has no bitmaps, so draw paints everything, from the colour block and
 * the shared fonts.
 */
#include "Controls/CSliderFlat.h"

#include "Editor/EditorFontSet.h"
#include "Sdk/vstgui/CFrame.h"

using namespace VSTGUI;

namespace {

// A drag covers the whole range over this many pixels.
constexpr float VALUE_PER_PIXEL_UP = 0.002f;
// Half the vertical rate, so 100 pixels right add 0.1 where 100 pixels up add 0.2.
constexpr float VALUE_PER_PIXEL_RIGHT = 0.001f;
constexpr uint8_t VALUE_BAR_ALPHA = 128;

} // namespace

// The travel passed to the base is the height less the handle, held at 0 when the handle is taller
// than the box.
CSliderFlat::CSliderFlat(const CRect& size, IControlListener* listener, int32_t tag, CCoord handleSize,
    EditorFontSet* fonts, const ControlColourBlock* colours)
    : CSlider(size, listener, tag, 0, static_cast<int32_t>(std::max(0.0, size.getHeight() - handleSize)), nullptr,
        nullptr, CPoint(0, 0), kVertical | TWO_DIMENSIONAL_DRAG)
    , m_colours(colours)
    , m_fonts(fonts)
{
    setHandleSizePx(handleSize);
}

void CSliderFlat::setLabel(const char* text)
{
    // Requests no redraw itself; the text appears at the next draw. During a drag that follows at
    // once, because onMouseMoved invalidates after notifying the listener.
    copyControlText(m_label, text);
}

void CSliderFlat::setActive(bool state)
{
    // Changes the text colour in draw; the mouse handlers here do not consult it.
    m_active = state;
    CView::setDirty(true);
    invalid();
}

void CSliderFlat::setEndLabels(bool show, const char* left, const char* right)
{
    m_endLabels = show;
    // The null test must come before strlen; a null text keeps the stored label.
    if (left && std::strlen(left) > 1)
        copyControlText(m_leftLabel, left);
    if (right && std::strlen(right) > 1)
        copyControlText(m_rightLabel, right);
}

void CSliderFlat::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    if (m_colours) {
        context->setLineStyle(kLineSolid);
        context->setLineWidth(1.0);
        context->setDrawMode(kAliasing);
        context->setFrameColor(m_colours->highlightFrame);
        // Filled swaps the two colours: the font colour becomes the background, and the text takes
        // the background colour.
        context->setFillColor(m_filled ? m_colours->activeValueFont : m_colours->controlBackground);
        context->drawRect(box, kDrawFilledAndStroked);

        if (!m_active)
            context->setFontColor(m_colours->inactiveValueFont);
        else
            context->setFontColor(m_filled ? m_colours->controlBackground : m_colours->activeValueFont);
        if (m_fonts)
            context->setFont(m_fonts->getFont());
        const CCoord offset = m_textOffset;
        context->drawString(m_label, CRect(box.left, box.top + offset, box.right, box.bottom + offset), kCenterText,
            true);
        // Drawn after the label and half transparent, so the text shows through. In a box 102
        // wide, a value of 0.25 fills 25 of the 100 inner pixels.
        if (m_valueBar) {
            CColor bar = m_colours->activeValueFont;
            bar.alpha = VALUE_BAR_ALPHA;
            context->setFillColor(bar);
            context->drawRect(CRect(box.left + 1.0, box.top + 1.0,
                                  box.left + 1.0 + (box.getWidth() - 2.0) * getValueNormalized(), box.bottom - 1.0),
                kDrawFilled);
        }
        if (m_endLabels) {
            const CCoord middle = box.left + box.getWidth() / 2.0;
            context->drawString(m_leftLabel, CRect(box.left, box.top + offset, middle, box.bottom + offset), kLeftText,
                true);
            context->drawString(m_rightLabel, CRect(middle, box.top + offset, box.right, box.bottom + offset),
                kRightText, true);
        }
        if (m_hovered) {
            context->setDrawMode(kAntiAliasing);
            context->setLineWidth(1.0);
            context->setFrameColor(m_colours->highlightFrame);
            context->drawRect(CRect(box.left + 1.0, box.top + 1.0, box.right - 1.0, box.bottom - 1.0), kDrawStroked);
        }
    }
    setDirty(false);
}

CMouseEventResult CSliderFlat::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    // Stored as the distance from the top of the range, because y grows downwards: moving down
    // adds to it and lowers the value.
    m_startComplement = 1.0f - getValueNormalized();
    m_dragStart = where;
    if (checkDefaultValue(buttons)) {
        // The reset to the default is a complete edit, so it is closed here and no drag follows.
        endEdit();
        invalid();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    return kMouseEventHandled;
}

CMouseEventResult CSliderFlat::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // The highlight starts with the first move without a button, not on entry, so a drag does not
    // switch it on.
    if (!buttons.getButtonState() && getViewSize().pointInside(where) && !m_hovered) {
        m_hovered = true;
        CView::setDirty(true);
    }
    if (!buttons.isLeftButton() || !isEditing())
        return kMouseEventHandled;
    const float current = getValueNormalized();
    // Starting at 0.4, 50 pixels up and 100 right give f = -0.1 + 0.6 - 0.1 = 0.4, so the target
    // is 0.6. Measuring from the press point means that returning there without Shift restores the
    // start value.
    const float f = static_cast<float>(where.y - m_dragStart.y) * VALUE_PER_PIXEL_UP + m_startComplement
        - static_cast<float>(where.x - m_dragStart.x) * VALUE_PER_PIXEL_RIGHT;
    float target = 1.0f - f;
    if (buttons & kZoomModifier)
        target = current + (target - current) / m_shiftDivisor;
    const float before = getValue();
    setValueNormalized(target);
    // Compared after setting, so a move that leaves the value as it was does not notify the
    // listener.
    if (getValue() != before) {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CSliderFlat::onMouseUp(CPoint&, const CButtonState&)
{
    if (CFrame* frame = getFrame())
        frame->setCursor(kCursorDefault);
    // A reset to the default has already closed its edit, so endEdit must not run a second time.
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CSliderFlat::onMouseEntered(CPoint&, const CButtonState&)
{
    if (CFrame* frame = getFrame())
        frame->setCursor(kCursorSizeAll);
    return kMouseEventHandled;
}

CMouseEventResult CSliderFlat::onMouseExited(CPoint&, const CButtonState&)
{
    if (CFrame* frame = getFrame())
        frame->setCursor(kCursorDefault);
    m_hovered = false;
    CView::setDirty(true);
    return kMouseEventHandled;
}

bool CSliderFlat::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
    const CButtonState& buttons)
{
    // Only the sign changes; the step and the modifiers are left to CSlider.
    return CSlider::onWheel(where, axis, -distance, buttons);
}

bool CSliderFlat::isTypeOf(IdStringPtr name) const
{
    // Falling back to the base lets the view answer to its base class names too.
    return std::strcmp(name, "CSliderFlat") == 0 || CSlider::isTypeOf(name);
}

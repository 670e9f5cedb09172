/*
 * Draws a row or column of named segments, one of them selected, and lets a left click choose
 * among them. The control's value is the only record of the choice: onMouseDown writes index /
 * (count - 1), and selectedSegment turns that back into an index for draw. segmentRect serves the
 * painting alone; the click works out its segment from the view's size.
 */
#include "Controls/CMultiSwitch.h"

#include "Editor/EditorFontSet.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr CColor INACTIVE_TEXT_COLOUR(128, 128, 128, 255);

} // namespace

CMultiSwitch::CMultiSwitch(const CRect& size, IControlListener* listener, int32_t tag, int32_t count,
    EditorFontSet* fonts, const SwitchColourBlock* colours)
    : CControl(size, listener, tag)
    , m_count(std::clamp(count, 1, MAX_SEGMENTS))
    , m_fonts(fonts)
    , m_colours(colours)
{
    // Clicks step from the old value; until the owner sets one it is the value.
    setOldValue(getValue());
}

// In draw() this only turns the text grey; onMouseDown does not test it.
void CMultiSwitch::setActive(bool state)
{
    m_active = state;
    CView::setDirty(true);
}

// The array must hold at least as many entries as there are segments. A null array leaves the
// present names in place.
void CMultiSwitch::setNames(const char* const* names)
{
    if (!names)
        return;
    for (int32_t i = 0; i < m_count; ++i)
        copyControlText(m_names[i], names[i]);
}

const char* CMultiSwitch::getName(int32_t index) const
{
    return index >= 0 && index < m_count ? m_names[index] : "";
}

int32_t CMultiSwitch::selectedSegment() const
{
    const float value = getValue();
    if (m_count >= 2)
        return static_cast<int32_t>(static_cast<float>(m_count - 1) * value + 0.5f);
    // One segment: a row shows it selected only when on, a column always.
    return !m_horizontal || value >= 0.5f ? 0 : -1;
}

// Segments are shifted one unit to the right of an even split: in a row 90 wide with three
// segments, the middle one runs from left + 31 to left + 61.
CRect CMultiSwitch::segmentRect(int32_t index) const
{
    const CRect& box = getViewSize();
    if (m_horizontal) {
        const CCoord w = box.getWidth() / m_count;
        return CRect(box.left + 1.0 + index * w, box.top, box.left + 1.0 + (index + 1) * w, box.bottom);
    }
    const CCoord h = box.getHeight() / m_count;
    return CRect(box.left + 1.0, box.top + index * h, box.right + 1.0, box.top + (index + 1) * h);
}

CColor CMultiSwitch::shadeColour() const
{
    CColor shade = m_colours ? m_colours->controlBackground : CColor();
    // The subtraction is done in int, so a dark channel goes negative and is raised to 3 instead
    // of wrapping round: 40 becomes 24 and 10 becomes 3.
    auto darker = [](uint8_t channel) { return static_cast<uint8_t>(std::max(3, channel - 16)); };
    shade.red = darker(shade.red);
    shade.green = darker(shade.green);
    shade.blue = darker(shade.blue);
    shade.alpha = m_shadeAlpha;
    return shade;
}

void CMultiSwitch::draw(CDrawContext* context)
{
    // With no colours nothing is painted, but the flag is still cleared so the view does not go on
    // asking for a redraw.
    if (!m_colours) {
        setDirty(false);
        return;
    }
    const CRect& box = getViewSize();
    context->setLineStyle(kLineSolid);
    context->setLineWidth(1.0);
    context->setDrawMode(kAliasing);
    context->setFrameColor(m_colours->frame);
    CFontRef font = m_fonts ? m_fonts->getFont() : nullptr;
    CFontRef selectedFont = m_fonts ? m_fonts->getAltFont() : nullptr;
    const int32_t selected = selectedSegment();
    const CColor shade = shadeColour();

    for (int32_t i = 0; i < m_count; ++i) {
        const bool isSelected = i == selected && !(m_horizontal && m_noHighlight);
        CColor text = isSelected ? m_colours->activeValueFont : m_colours->inactiveValueFont;
        if (!m_active)
            text = INACTIVE_TEXT_COLOUR;
        // When m_filled is set, the selected segment keeps the plain background and the others get
        // the shade; otherwise all are plain.
        CColor fill = m_colours->controlBackground;
        if (m_filled)
            fill = isSelected ? m_colours->controlBackground : shade;
        const CRect segment = segmentRect(i);
        CRect filled = segment;
        if (m_horizontal)
            filled.inset(1.0, 0.0);
        context->setFillColor(fill);
        context->drawRect(filled, kDrawFilled);
        // Only a column sets its selected name in the alternative font. Without a font set the
        // font is null and the names are skipped.
        CFontRef segmentFont = !m_horizontal && isSelected ? selectedFont : font;
        if (segmentFont) {
            context->setFont(segmentFont);
            context->setFontColor(text);
            CRect textBox = segment;
            textBox.offset(0.0, m_textOffset);
            context->drawString(m_names[i], textBox, kCenterText, true);
        }
        if (m_horizontal)
            context->drawLine(CPoint(segment.left, box.top), CPoint(segment.left, box.bottom));
        else
            context->drawLine(CPoint(segment.left, segment.top), CPoint(segment.right, segment.top));
    }
    // Each segment draws only its leading edge, so a row still needs its closing line at the
    // right.
    if (m_horizontal)
        context->drawLine(CPoint(box.right - 1.0, box.top), CPoint(box.right - 1.0, box.bottom));
    setDirty(false);
}

CMouseEventResult CMultiSwitch::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Goes back to the old value before the button is checked, so a click with another button does
    // this too.
    setValue(getOldValue());
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    const CRect& box = getViewSize();
    if (!box.pointInside(where)) {
        // The edit is already open at this point, so this early return has to close it.
        endEdit();
        return kMouseEventNotHandled;
    }
    if (m_count < 2) {
        setValue(getValue() != 0.0f ? 0.0f : 1.0f);
    } else {
        const double n = m_count;
        const double along = m_horizontal ? where.x - box.left : where.y - box.top;
        const double size = m_horizontal ? box.getWidth() : box.getHeight();
        // Finds the segment under the click: with three segments over 90, a click at 45 gives 1.5
        // and so index 1. A click at the far edge gives 3, which the clamp brings back to 2.
        int32_t index = static_cast<int32_t>(n * (along - size / (2.0 * n)) / size + 0.5);
        index = std::clamp(index, 0, m_count - 1);
        setValue(static_cast<float>(index) / static_cast<float>(m_count - 1));
    }
    // A click on the selected segment is told too: see the class comment.
    valueChanged();
    endEdit();
    if (isDirty())
        invalid();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CMultiSwitch::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CMultiSwitch") == 0 || CControl::isTypeOf(name);
}

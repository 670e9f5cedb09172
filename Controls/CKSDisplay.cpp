/*
 * Plots a key-tracking curve on a striped strip and acts as the switch for its curve type.
 * setCurve fills the table and the centre key, and draw only reads them, so a new centre, slope or
 * type shows once setCurve has run. A click changes the control's value and tells the listener but
 * does not itself rebuild the table. The colour block is not owned and must outlive the view.
 */
#include "Controls/CKSDisplay.h"

#include "Controls/CurveLineStyle.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace {

constexpr float LOWEST_DRAWN = 0.05f;
constexpr float HIGHEST_DRAWN = 0.99f;
constexpr double CENTRE_LINE_WIDTH = 1.1;
constexpr double CURVE_LINE_WIDTH = 1.6;
constexpr double MARKER_LINE_WIDTH = 2.1;

// Steps of whole pixels: a view narrower than one stripe still moves on.
int32_t stepOf(double pixels)
{
    // Rounds to the nearest pixel but never to 0, which would keep the loops in draw from ending:
    // 0.25 becomes 1 and 2.5 becomes 3.
    return std::max(int32_t(pixels + 0.5), int32_t(1));
}

} // namespace

CKSDisplay::CKSDisplay(const CRect& size, IControlListener* listener, const GraphColourBlock* colours)
    : CControl(size, listener, TAG)
    , m_colours(colours)
{
    std::fill(m_table, m_table + KEYS, 0.5f);
}

void CKSDisplay::setCurve(float centre, float slope, int32_t curveType)
{
    // A centre of 0.5 gives key 60, which draw marks 40 key widths from the left edge, the middle
    // of the strip.
    m_centreKey = 80.0f * centre + 20.0f;
    KeyTrackCurve::build(m_table, m_centreKey, slope, curveType == 1 ? 1.0f : 0.0f);
    for (float& entry : m_table)
        entry = std::min(std::max(entry - 0.5f, LOWEST_DRAWN), HIGHEST_DRAWN);
    setDirty(true);
}

void CKSDisplay::setViewSizeIfChanged(const CRect& rect)
{
    if (rect != getViewSize()) {
        setViewSize(rect, true);
        // Without this a resized view would go on taking the mouse in its old rectangle.
        setMouseableArea(rect);
        setDirty(true);
    }
    setVisible(true);
}

// The result is a fifth of each channel, rounded down, with alpha kept: 64 becomes 12.
CColor CKSDisplay::darkened(const CColor& colour)
{
    const int level = std::min(colour.red / 3 + colour.green / 3 + colour.blue / 3 + 25, 255);
    auto channel = [level](uint8_t value) {
        const float darker = std::min(float(level), 0.2f * float(value));
        return uint8_t(darker > 0.0f ? int(darker) : 0);
    };
    return CColor(channel(colour.red), channel(colour.green), channel(colour.blue), colour.alpha);
}

void CKSDisplay::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    const auto width = int32_t(box.right - box.left);
    const auto height = double(int32_t(box.bottom - box.top));
    const double key = width * KEY_SHARE;
    const CColor stripe = m_colours->graphBackground;
    const CColor dark = darkened(stripe);

    context->setLineStyle(kLineSolid);
    context->setDrawMode(kAntiAliasing);
    // Each stripe is a line as wide as a key. At a width of 400 a key is 5 wide: light lines lie
    // at 0, 10, 20 and dark ones at 5, 15, 25.
    context->setLineWidth(key);
    const int32_t stripeStep = stepOf(2.0 * key);
    for (int32_t x = 0; x <= width; x += stripeStep) {
        context->setFrameColor(stripe);
        context->drawLine(CPoint(box.left + x, box.top), CPoint(box.left + x, box.top + height));
        context->setFrameColor(dark);
        context->drawLine(CPoint(box.left + x + key, box.top), CPoint(box.left + x + key, box.top + height));
    }
    context->setFrameColor(dark);
    context->setLineWidth(CENTRE_LINE_WIDTH);
    const double middle = box.top + 0.5 * height + 1.6;
    context->drawLine(CPoint(box.left, middle), CPoint(box.right, middle));

    context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
    context->setFrameColor(m_colours->graphSignal);
    context->setLineWidth(CURVE_LINE_WIDTH);
    // A width of 0 makes the key width 0, which must not reach the division x / key below.
    if (key > 0.0) {
        // The mask bounds the index only while KEYS is a power of two.
        auto curveY = [&](int32_t index) { return box.top + 1.0 + (1.0 - m_table[index & (KEYS - 1)]) * height; };
        m_points.clear();
        m_points.emplace_back(box.left, curveY(20));
        const int32_t curveStep = stepOf(key);
        // The 21.5 rounds to the nearest key, counted from 21 at the left edge: at a width of 400,
        // x = 100 gives key 41.
        for (int32_t x = 0; x <= width; x += curveStep)
            m_points.emplace_back(box.left + x, curveY(int32_t(x / key + 21.5)));
        context->setLineStyle(kCurveLineStyle);
        context->drawPolygon(m_points, kDrawStroked);
        context->setLineStyle(kLineSolid);
    }

    context->setLineWidth(MARKER_LINE_WIDTH);
    context->setFrameColor(m_colours->graphClip);
    const double markerX = box.left + (m_centreKey - 20.0) * key;
    context->drawLine(CPoint(markerX, box.top), CPoint(markerX, box.bottom));
    // The hover frame takes the colour and line width set for the marker.
    if (m_hovered)
        context->drawRect(CRect(box.left + 0.5, box.top, box.right - 0.5, box.bottom), kDrawStroked);
    setDirty(false);
}

CMouseEventResult CKSDisplay::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    setOldValue(getValue());
    beginEdit();
    setValue(getValue() == 0.0f ? 1.0f : 0.0f);
    valueChanged();
    endEdit();
    setDirty(true);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CKSDisplay::onMouseEntered(CPoint&, const CButtonState&)
{
    m_hovered = true;
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult CKSDisplay::onMouseExited(CPoint&, const CButtonState&)
{
    m_hovered = false;
    setDirty(true);
    return kMouseEventHandled;
}

bool CKSDisplay::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CKSDisplay") == 0 || CControl::isTypeOf(name);
}

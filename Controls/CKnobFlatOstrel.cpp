/*
 * Paints a knob in layers: body, then stepped ticks, value arc and pointer, then text. Drawing
 * first refreshes the geometry if the view size changed, lets the base class prepare the context,
 * and stops there if there are no colours. Angles and points come from the base class, so the arc,
 * ticks and pointer share one value-to-angle line. Drawing can also change state, because a
 * stepped knob's value is snapped to its nearest position.
 */
#include "Controls/CKnobFlatOstrel.h"

#include "Controls/EditorFrameSize.h"

#include <cmath>
#include <vector>

using namespace VSTGUI;

namespace {

// The label box behind the value text of knobs with positions -1 and 1.
constexpr CColor LABEL_BOX_COLOUR(0, 0, 0, 111);

} // namespace

CKnobFlatOstrel::CKnobFlatOstrel(const CRect& size, IControlListener* listener, int32_t tag,
    const KnobColourBlock* colours, int32_t positions)
    : CKnobFlatSwitch(size, listener, tag, colours, positions)
{
    updateGeometry();
    // A single space is the mark for "no text" that drawLabel tests for.
    setLabel(" ");
    setValue(0.0f);
    markDirty();
    // Differs from the 0 just set, so the mouse-move handler's comparison with the old value finds
    // a change even at 0.
    setOldValue(-1.0f);
}

// Storing the size last makes sizeChanged() false, so the base draw skips its own recalculation. A
// width of 40 gives radius 20, rim inset 2 (2.86 cut off) and pointer length base 8.5.
void CKnobFlatOstrel::updateGeometry()
{
    const CCoord width = getWidth();
    m_radius = static_cast<float>(width / 2.0);
    m_pointerInset = width / m_divisor;
    m_rimInset = static_cast<int32_t>(width / 14.0);
    m_pointerLengthBase = 0.2 * width + 0.5;
    m_cachedSize = getViewSize();
}

void CKnobFlatOstrel::draw(CDrawContext* context)
{
    if (sizeChanged())
        updateGeometry();
    CKnobFlatSwitch::draw(context);
    if (!m_colours)
        return;
    const CRect& box = getViewSize();
    const CCoord width = box.getWidth();

    context->setLineStyle(kLineSolid);
    context->setLineWidth(0.1 * width);
    context->setFrameColor(m_colours->knobRim);
    context->setFillColor(m_colours->controlBackground);
    context->setDrawMode(kAntiAliasing);
    CRect body = box;
    // The stroke reaches half its width, 0.05 of the view's width, beyond the ellipse; this larger
    // inset keeps it inside the view.
    body.inset(0.0714 * width + 1.0, 0.0714 * width + 1.0);
    context->drawEllipse(body, kDrawFilledAndStroked);

    drawIndicator(context);
    // Stepped knobs show their text at any width and without the mouse; continuous ones need
    // hovering and a width of at least 32.
    if (m_showLabel && (isHovered() || isStepped()) && (isStepped() || width >= 32.0))
        drawLabel(context);
    setDirty(false);
}

void CKnobFlatOstrel::drawSpoke(CDrawContext& context, float value, double lengthParameter) const
{
    const CRect& box = getViewSize();
    // The outer end also moves inwards, by about a ninth of the length. With width 40, divisor 19
    // and length 9.5, d is 1, so the pointer runs from 20 - 2 - 1 = 17 to 20 - 2.1 - 9.5 = 8.4
    // from the centre.
    const double d = lengthParameter == 0.0 ? 0.0 : std::trunc(lengthParameter / 9.0 + 0.5);
    const CPoint centre(m_radius, m_radius);
    const float angle = angleOf(value);
    const CPoint shift(box.left - 1.0 + 0.5, box.top - 1.0 + 0.5);
    const CPoint outer = polar(centre, angle, m_radius - m_rimInset - d) + shift;
    const CPoint inner = polar(centre, angle, m_radius - m_pointerInset - lengthParameter) + shift;
    context.drawLine(outer, inner);
}

void CKnobFlatOstrel::drawCorona(CDrawContext& context, float value) const
{
    const CRect& box = getViewSize();
    const CCoord height = box.getHeight();
    context.setFrameColor(isActive() ? m_colours->controlActive : m_colours->controlInactive);
    context.setLineStyle(kLineSolid);
    context.setLineWidth(std::max(1.0, 0.004 * editorFrameHeight(*this, context)));
    context.setDrawMode(kAntiAliasing | kNonIntegralMode);

    // The whole throw is cut into n segments, and point k stands at value k / n. At height 40, n
    // is 100: a unipolar 0.25 covers 0 to 25, a bipolar 0.75 covers 50 to 74, and the middle of
    // three positions covers 30 to 70.
    const double f = 2.5 * height;
    const int32_t n = static_cast<int32_t>(f + 0.5);
    // Heights below 0.2 round to no segments, and n is a divisor further down.
    if (n <= 0)
        return;
    int32_t first = 0;
    int32_t end = 0;
    if (isStepped()) {
        // Not clamped: at the first or last position the arc runs past the end of the throw by its
        // half width.
        first = static_cast<int32_t>(value * f) - getArcHalfWidth();
        end = static_cast<int32_t>(value * f) + getArcHalfWidth();
    } else if (isBipolar()) {
        if (value > 0.5f) {
            first = static_cast<int32_t>(f / 2.0);
            end = static_cast<int32_t>(value * f) - 1;
        } else {
            first = static_cast<int32_t>(value * f);
            end = static_cast<int32_t>(f / 2.0) - 1;
        }
    } else {
        end = static_cast<int32_t>(n * value + 0.5f);
    }
    const float r = static_cast<float>(0.46 * height);
    const CPoint shift(box.left + 0.021 * height, box.top + 0.021 * height);
    // Catches a unipolar knob at 0 and a bipolar one at its centre, where end is first - 1.
    if (end <= first)
        return;
    // The segments meet end to end: one stroked line through their ends
    // draws them all at once.
    std::vector<CPoint> ends;
    ends.reserve(static_cast<size_t>(end - first + 1));
    for (int32_t k = first; k <= end; ++k) {
        CPoint point;
        angleToPoint(point, static_cast<float>(k) / n, r);
        ends.push_back(point + shift);
    }
    context.drawPolygon(ends, kDrawStroked);
}

void CKnobFlatOstrel::drawIndicator(CDrawContext* context)
{
    // Follows the editor's width, not the knob's, so knobs of different sizes get equally thick
    // lines.
    const CCoord lineWidth = editorFrameWidth(*this, *context) / 233.0;
    const CLineStyle roundCaps(CLineStyle::kLineCapRound, CLineStyle::kLineJoinBevel);
    float value = getValueNormalized();
    if (isStepped()) {
        // The knob keeps the position it is drawn at.
        const float last = static_cast<float>(getPositions() - 1);
        // With three positions, 0.6 becomes trunc(1.2 + 0.5) = 1 and is stored as 0.5. A stepped
        // knob has at least two positions, so last is never 0.
        value = std::trunc(last * value + 0.5f) / last;
        setValueNormalized(value);
        context->setFrameColor(m_colours->knobRim);
        for (int32_t i = 0; i < getPositions(); ++i) {
            context->setLineStyle(roundCaps);
            context->setLineWidth(lineWidth);
            context->setDrawMode(kAntiAliasing | kNonIntegralMode);
            drawSpoke(*context, static_cast<float>(i) / last, m_pointerLengthBase + 12.0);
        }
        drawCorona(*context, value);
    } else if (m_showArc) {
        drawCorona(*context, value);
    }
    // drawCorona leaves its own colour, style and width in the context, so all of them are set
    // again for the pointer.
    context->setFrameColor(isActive() ? m_colours->knobIndicator : m_colours->controlInactive);
    context->setLineStyle(roundCaps);
    context->setLineWidth(lineWidth);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    drawSpoke(*context, value, m_pointerLengthBase + 1.0);
}

void CKnobFlatOstrel::drawLabel(CDrawContext* context)
{
    if (std::strcmp(getLabel(), " ") == 0)
        return;
    const CRect& box = getViewSize();
    const CCoord height = box.getHeight();
    const bool large = height >= 52.0;
    CRect textBox = box;
    // The height left over is also the font size: a 60 high view leaves 10.8, a 40 high one 9.6.
    textBox.inset(large ? 2.0 : 1.0, (large ? 0.41 : 0.38) * height);
    if (getPositions() == -1 || getPositions() == 1) {
        context->setFillColor(LABEL_BOX_COLOUR);
        context->setDrawMode(kAliasing);
        context->drawRect(textBox, kDrawFilled);
    }
    context->setFontColor(m_colours->displayValueFont);
    context->setFont(m_labelFont, std::max(1.0, textBox.getHeight()), kBoldFace);
    // Text that does not fit starts at the left edge, so its beginning stays readable.
    const bool tooWide = context->getStringWidth(getLabel()) >= box.getWidth() - 1.0;
    context->drawString(getLabel(), textBox, tooWide ? kLeftText : kCenterText, true);
}

bool CKnobFlatOstrel::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CKnobFlatOstrel") == 0 || CKnobFlatSwitch::isTypeOf(name);
}

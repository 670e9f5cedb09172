/*
 * Draws a slider whose handle box is as thick as the view's short side. updateGeometry derives
 * thickness and travel from a whole-pixel rectangle and hands the same figures to the base slider,
 * so clicks and drawing agree. handleRect turns the normalized value into a position with them,
 * and draw builds the coloured part of the track, the shadow and the handle around that rectangle.
 * The size last measured is cached, so that draw can measure again when the view no longer matches
 * it.
 */
#include "Controls/CSliderNano.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr CColor RESTING_HANDLE_COLOUR(128, 128, 128, 255);
constexpr float SHIFT_DIVISOR = 10.2f;

// Tracks thinner than three pixels keep whole pixels, so they stay crisp.
CCoord trackSide(CCoord side)
{
    if (side < 2.0)
        return 1.0;
    if (side < 3.0)
        return 2.0;
    return side;
}

} // namespace

// The base class gets a zero range and no bitmaps; updateGeometry supplies the real range once the
// style is known to vertical(). The colour block is kept as a pointer and has to outlive the
// slider.
CSliderNano::CSliderNano(const CRect& size, IControlListener* listener, int32_t tag,
    const ControlColourBlock* colours, int32_t style)
    : CSlider(size, listener, tag, 0, 0, nullptr, nullptr, CPoint(0, 0), style)
    , m_colours(colours)
{
    setMode(kFreeClickMode);
    setZoomFactor(SHIFT_DIVISOR);
    CRect rounded = size;
    updateGeometry(rounded.makeIntegral());
}

void CSliderNano::updateGeometry(const CRect& size)
{
    if (vertical()) {
        m_handleThickness = size.getWidth();
        m_travel = size.getHeight() - size.getWidth();
    } else {
        m_handleThickness = size.getHeight();
        m_travel = size.getWidth() - size.getHeight();
    }
    // The kit slider's free click then puts the handle's centre under the pointer.
    setHandleSizePx(m_handleThickness);
    setMinPos(0);
    // A view shorter along its track than across it gives a negative travel, which counts as 0 so
    // the handle stays put.
    setMaxPos(static_cast<int32_t>(std::max(0.0, m_travel)));
    m_cachedSize = size;
}

void CSliderNano::setViewSize(const CRect& rect, bool invalidate)
{
    // The base call comes first, so that the handle size and range set below have the last word.
    CSlider::setViewSize(rect, invalidate);
    CRect rounded = rect;
    updateGeometry(rounded.makeIntegral());
}

void CSliderNano::setActive(bool state)
{
    m_active = state;
    invalidRect(getViewSize());
    // The qualified call goes straight to CView's version, past any override of setDirty.
    CView::setDirty(true);
}

CRect CSliderNano::handleRect() const
{
    CRect box = getViewSize();
    box.makeIntegral();
    // y grows downwards, so a vertical slider flips the value. A view 20 wide and 120 high has a
    // travel of 100; at 0.25 the flipped value is 0.75 and the handle covers 75 to 95 below the
    // top.
    const float v = vertical() ? 1.0f - getValueNormalized() : getValueNormalized();
    const CCoord p = std::floor(v * std::max(0.0, m_travel));
    if (vertical())
        return CRect(box.left, box.top + p, box.left + m_handleThickness, box.top + p + m_handleThickness);
    return CRect(box.left + p, box.top, box.left + p + m_handleThickness, box.top + m_handleThickness);
}

void CSliderNano::draw(CDrawContext* context)
{
    CRect box = getViewSize();
    box.makeIntegral();
    if (box != m_cachedSize)
        updateGeometry(box);
    if (!m_colours) {
        // Without colours nothing can be painted, but the dirty flag is still cleared as after a
        // normal draw.
        setDirty(false);
        return;
    }
    const CCoord width = box.getWidth();
    const CCoord height = box.getHeight();
    const bool isVertical = vertical();

    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    const CCoord thickness = std::max(2.0, (isVertical ? width : height) / 8.0);
    CRect track;
    if (isVertical) {
        const CCoord left = box.left + width / 2.0 - width / 16.0;
        track = CRect(left, box.top, left + trackSide(thickness), box.top + trackSide(height));
    } else {
        const CCoord top = box.top + height / 2.0 - height / 16.0;
        track = CRect(box.left, top, box.left + trackSide(width), top + trackSide(thickness));
    }
    context->setFillColor(bipolar ? m_colours->sliderTrackBack : m_colours->sliderTrackFront);
    context->drawRect(track, kDrawFilled);

    const CRect handle = handleRect();
    // With one polarity this is the part beyond the handle, painted over a track already in the
    // front colour. Bipolar reverses the two colours and paints from the middle to the handle's
    // centre; when both coincide the part is empty and is skipped.
    CRect valuePart = track;
    if (isVertical) {
        const CCoord centre = handle.bottom - width / 2.0;
        const CCoord middle = track.top + track.getHeight() / 2.0;
        valuePart.top = bipolar ? std::min(centre, middle) : track.top;
        valuePart.bottom = bipolar ? std::max(centre, middle) : centre;
    } else {
        const CCoord centre = handle.left + height / 2.0;
        const CCoord middle = track.left + track.getWidth() / 2.0;
        valuePart.left = bipolar ? std::min(centre, middle) : centre;
        valuePart.right = bipolar ? std::max(centre, middle) : track.right + 1.0;
    }
    CColor valueColour = bipolar ? m_colours->sliderTrackFront : m_colours->sliderTrackBack;
    if (isVertical && !bipolar && !m_active)
        valueColour.alpha = 128;
    context->setFillColor(valueColour);
    if (!valuePart.isEmpty())
        context->drawRect(valuePart, kDrawFilled);

    const float v = getValueNormalized();
    // Only a square handle greys out at rest, which is exactly 0.5 when bipolar and below 0.01
    // otherwise. A round one greys out only when inactive.
    const bool resting = squareHandle && (bipolar ? v == 0.5f : v < 0.01f);
    context->setFillColor(m_active && !resting ? m_colours->controlActive : RESTING_HANDLE_COLOUR);
    context->setFrameColor(m_colours->knobRim);
    context->setLineStyle(kLineSolid);
    context->setLineWidth(std::max(2.0, 0.05 * (isVertical ? width : height)));

    CRect inner = handle;
    // A tenth comes off each side, leaving room for the rim: a thickness of 20 gives a body of 16.
    inner.inset(0.1 * m_handleThickness, 0.1 * m_handleThickness);
    // The shadow is drawn before the handle, which then covers all but its shifted edge. For a
    // body of 16, s is 8 and the shift is 0.8 right and 3.2 down.
    if (handleShadow && m_active) {
        const CCoord s = inner.getWidth() / 2.0;
        CRect shadow = inner;
        shadow.offset(0.1 * s, 0.4 * s);
        CGraphicsPath path;
        SharedPointer<CGradient> gradient;
        if (squareHandle) {
            path.addRect(shadow);
            gradient = owned(CGradient::create(0.8, 0.93, CColor(0, 0, 0, 255), CColor(0, 0, 0, 0)));
            context->fillLinearGradient(&path, *gradient, CPoint(shadow.left, shadow.top),
                CPoint(shadow.left, shadow.bottom));
        } else {
            path.addEllipse(shadow);
            gradient = owned(CGradient::create(0.6, 1.0, CColor(0, 0, 0, 255), CColor(0, 0, 0, 0)));
            context->fillRadialGradient(&path, *gradient, shadow.getCenter(), s);
        }
    }
    if (squareHandle)
        context->drawRect(inner, kDrawFilledAndStroked);
    else
        context->drawEllipse(inner, kDrawFilledAndStroked);
    setDirty(false);
}

bool CSliderNano::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CSliderNano") == 0 || CSlider::isTypeOf(name);
}

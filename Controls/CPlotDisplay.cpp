/*
 * Paints a framed box with one curve across it, sampled from a copy the view owns. Both setCurve
 * overloads replace that copy and mark the view dirty, so the caller's array is not needed
 * afterwards; draw reads the copy and maps pixel columns to the nearest stored value.
 */
#include "Controls/CPlotDisplay.h"

#include "Controls/CurveLineStyle.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

constexpr uint8_t FRAME_ALPHA = 55;

} // namespace

CPlotDisplay::CPlotDisplay(const CRect& size, const GraphColourBlock* colours)
    : CView(size)
    , m_colours(colours)
{
    // Until the first setCurve the view shows a straight ramp from 0 to 1.
    for (size_t i = 0; i < CURVE_POINTS; ++i)
        m_curve[i] = float(i) / float(CURVE_POINTS - 1);
}

void CPlotDisplay::setCurve(const float* curve)
{
    std::memcpy(m_curve, curve, sizeof m_curve);
    setDirty(true);
}

void CPlotDisplay::setCurve(const std::atomic<float>* curve)
{
    // Relaxed loads keep each value whole but order nothing between them, so a copy taken during a
    // write may mix old and new points.
    for (size_t i = 0; i < CURVE_POINTS; ++i)
        m_curve[i] = curve[i].load(std::memory_order_relaxed);
    setDirty(true);
}

void CPlotDisplay::draw(CDrawContext* context)
{
    const CRect& size = getViewSize();
    const CRect box(std::round(size.left), std::round(size.top), std::round(size.right), std::round(size.bottom));
    context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
    context->setLineStyle(kLineSolid);
    context->setLineWidth(1.0);
    context->setFillColor(m_colours->graphBackground);
    CColor frame = m_colours->highlightFrame;
    frame.alpha = FRAME_ALPHA;
    context->setFrameColor(frame);
    context->drawRect(box, kDrawFilledAndStroked);

    context->setFrameColor(m_colours->graphSignal);
    const auto width = int32_t(box.getWidth());
    const auto rise = double(int32_t(box.getHeight() - 5.0));
    auto pointAt = [&](int32_t i) {
        // Adding 0.5 before truncating rounds to the nearest value: at width 200, column 1 gives
        // 3.055 and reads index 3.
        const auto index = size_t(std::trunc(double(i) * double(CURVE_POINTS - 1) / width + 0.5));
        return CPoint(box.left + i, box.top + 1.0 + rise - rise * m_curve[index]);
    };
    m_points.clear();
    // Below 3 pixels the loop does not run, so a zero width never reaches the division.
    for (int32_t i = 1; i <= width - 2; ++i)
        m_points.push_back(pointAt(i));
    context->setLineStyle(kCurveLineStyle);
    context->drawPolygon(m_points, kDrawStroked);
    context->setLineStyle(kLineSolid);
    setDirty(false);
}

bool CPlotDisplay::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CPlotDisplay") == 0 || CView::isTypeOf(name);
}

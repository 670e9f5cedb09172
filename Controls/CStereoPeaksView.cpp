/*
 * Paints two level bars with hold marks. setLevels only stores the new targets; the falling bars
 * and the rising marks advance inside draw, so their speed follows the number of draws and not the
 * clock. drawBar does the work for one channel and updates that channel's shown level and mark
 * through references.
 */
#include "Controls/CStereoPeaksView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

constexpr double REST_ABOVE_BOTTOM = 2.0;
// A mark this close to the top shows in the clip colour.
constexpr double CLIP_ZONE = 10.0;

} // namespace

CStereoPeaksView::CStereoPeaksView(const CRect& size, const GraphColourBlock* colours)
    : CControl(size, nullptr, -1)
    , m_colours(colours)
{
}

// The square root spreads out quiet levels: a peak of 0.25 fills half the height. Values above 1
// are stored as they are and limited in drawBar.
void CStereoPeaksView::setLevels(float peakLeft, float peakRight)
{
    // A negative peak (never published by the engine) reads as silence.
    m_levelLeft = std::sqrt(std::max(peakLeft, 0.0f));
    m_levelRight = std::sqrt(std::max(peakRight, 0.0f));
    setDirty(true);
}

void CStereoPeaksView::resetPeakHold()
{
    m_holdLeft = HoldMark();
    m_holdRight = HoldMark();
    setDirty(true);
}

double CStereoPeaksView::holdY(const HoldMark& mark) const
{
    const CRect& box = getViewSize();
    if (!mark.raised)
        return box.bottom - REST_ABOVE_BOTTOM;
    // The inverse of the share computed in drawBar, so a mark comes back at the same y while the
    // size is unchanged.
    return box.bottom - mark.heightShare * box.getHeight();
}

void CStereoPeaksView::drawBar(CDrawContext& context, double areaLeft, double areaRight, float level, float& shown,
    HoldMark& mark)
{
    const CRect& box = getViewSize();
    const double height = box.getHeight();
    context.setFillColor(m_colours->graphBackground);
    context.drawRect(CRect(areaLeft, box.top, areaRight, box.bottom), kDrawFilled);

    // A rise shows at once, a fall is limited: from 0.8 with a new level of 0.3, this draw shows
    // 0.7.
    shown = std::max(std::min(std::max(level, 0.0f), 1.0f), shown - FALL_PER_DRAW);
    shown = std::max(shown, 0.0f);
    double barTop = box.bottom - 1.0 - height * shown;
    context.setFillColor(m_colours->graphSignal);
    context.drawRect(CRect(areaLeft + 1.0, barTop, areaRight - 1.0, box.bottom - 1.0), kDrawFilled);

    // A full bar ends one pixel above the view, so the mark is placed from a limited top instead.
    // The bar itself is already drawn.
    if (barTop < box.top)
        barTop = box.top + 1.0;
    double markY = holdY(mark);
    // In a view from 0 to 100, a shown level of 0.5 puts the bar's top at 49, the mark at 50 and
    // the share at 0.5. A silent bar's top, 99, lies below the resting mark at 98 and leaves it at
    // rest. The height test prevents a division by zero.
    if (barTop < markY && height > 0.0) {
        markY = barTop + 1.0;
        mark.raised = true;
        mark.heightShare = (box.bottom - markY) / height;
    }
    context.setFrameColor(markY <= box.top + CLIP_ZONE ? m_colours->graphClip : m_colours->graphPeak);
    context.drawRect(CRect(areaLeft + 1.0, markY, areaRight - 1.0, markY + 3.0), kDrawStroked);
}

void CStereoPeaksView::draw(CDrawContext* context)
{
    const CRect& box = getViewSize();
    // Five units per bar and one for the gap: a width of 110 gives bars at 0 to 50 and 60 to 110.
    const double unit = box.getWidth() / 11.0;
    context->setFrameColor(m_colours->highlightFrame);
    context->setFillColor(m_colours->graphBackground);
    context->setLineWidth(1.0);
    context->setLineStyle(kLineSolid);
    context->setDrawMode(CDrawMode(kAliasing | kNonIntegralMode));
    drawBar(*context, box.left, box.left + 5.0 * unit, m_levelLeft, m_shownLeft, m_holdLeft);
    drawBar(*context, box.left + 6.0 * unit, box.right, m_levelRight, m_shownRight, m_holdRight);
    setDirty(false);
}

CMouseEventResult CStereoPeaksView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton || !getViewSize().pointInside(where))
        return kMouseEventNotHandled;
    resetPeakHold();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CStereoPeaksView::isTypeOf(IdStringPtr name) const
{
    return std::strcmp(name, "CStereoPeaksView") == 0 || CControl::isTypeOf(name);
}

/*
 * Draws two horizontal ticks and two connecting lines over the panel, taking their ends from the
 * control rectangles of the layout.
 */
#include "Panel/EchoSectionLayout.h"

namespace Id = ParameterId;

using VSTGUI::CPoint;

bool EchoSectionLayout::draw(VSTGUI::CDrawContext* context, const PanelLayout& layout, const PanelUnits& units,
    const VSTGUI::CColor& tickColour, const VSTGUI::CColor& lineColour) const
{
    if (!context)
        return false;
    // The easy view has nothing to draw, which still counts as success.
    if (!layout.fullView)
        return true;
    const auto& rects = layout.controlRects;
    // The ticks mark the two rows of the section's lower half.
    context->setDrawMode(VSTGUI::kAliasing);
    // The ticks stay one pixel wide at every zoom, while the lines below grow with the horizontal
    // scale: 5 becomes 7.5 at 1.5.
    context->setLineWidth(1.0);
    context->setFrameColor(tickColour);
    for (const double rowY : { 296.0 + 108.0, 296.0 + 152.0 }) {
        const double y = units.y(rowY);
        context->drawLine(CPoint(rects[Id::ECHO_LP].left, y), CPoint(rects[Id::ECHO_HP].right, y));
    }
    context->setDrawMode(VSTGUI::kAntiAliasing);
    context->setLineWidth(5.0 * units.sx());
    context->setFrameColor(lineColour);
    const CPoint mix = rects[Id::MIX_TO_DELAYS].getCenter();
    context->drawLine(mix, rects[Id::DELAY_TIME1].getCenter());
    context->drawLine(mix, rects[Id::DELAY_TIME2].getCenter());
    return true;
}

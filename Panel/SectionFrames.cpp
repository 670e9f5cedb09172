/*
 * Keeps two colours taken from the theme and paints the panel's section frames with them. draw
 * gets a fresh list of polygons from outlines, which lays the sections out in unscaled units and
 * scales them in one final pass, then hands each polygon to drawClosedPolygon. The info area is
 * painted part-way through that list, so the order of the list and the index test in draw belong
 * together.
 */
#include "Panel/SectionFrames.h"

#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Panel/PanelColours.h"

#include <cmath>

using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {

using Outline = std::vector<CPoint>;

Outline moved(const Outline& outline, double dx, double dy)
{
    Outline result = outline;
    for (CPoint& p : result)
        p.offset(dx, dy);
    return result;
}

} // namespace

SectionFrames::SectionFrames(const AppearanceHandler& appearance)
    : m_fill(PanelColours::withAlpha(
          PanelColours::brightenColour(appearance.getColour(AppearanceHandler::MAIN_BACKGROUND), 0.9f), 98))
    , m_stroke(PanelColours::brightenColour(appearance.getColour(AppearanceHandler::KNOB_RIM), 0.5f))
{
}

std::vector<std::vector<CPoint>> SectionFrames::outlines(const PanelLayout& layout, const PanelUnits& units)
{
    // The pointers on the bottom and left edges point at the section below or
    // beside; their depth of 4 is horizontal units also where it is vertical.
    const double d = 4.0 * units.sx() / units.sy();
    // peaksRect is already scaled, so its edge is divided back here; the loop at the end scales
    // every corner.
    const double peaksRight = layout.peaksRect.right / units.sx();
    const Outline topStrip = { { 6, 55 }, { 520, 55 }, { 520, 115 }, { 499, 115 }, { 491, 115 + d }, { 483, 115 },
        { 6, 115 } };
    const Outline oscillators = { { 6, 121 }, { 520, 121 }, { 512, 183 }, { 520, 245 }, { 499, 245 },
        { 491, 245 + d }, { 483, 245 }, { 6, 245 } };
    const Outline matrix = { { 6, 381 }, { 520, 381 }, { 520, 446 }, { 674, 446 }, { 674, 588 }, { 6, 588 } };
    const Outline envelope = { { 525, 55 }, { 674, 55 }, { 674, 245 }, { 525, 245 } };
    const Outline repeat = { { 681.5, 201 }, { 788, 201 }, { 788, 245 }, { 681.5, 245 }, { 681.5, 231 },
        { 681.5 - 4.0, 223 }, { 681.5, 215 } };
    const Outline output = { { 794, 201 }, { peaksRight + 0.5, 201 }, { peaksRight + 0.5, 294.5 }, { 794, 294.5 } };
    const Outline equaliser = { { 681.5, 299 }, { 889.5, 299 }, { 889.5, 518 }, { 865, 518 }, { 857, 518 + d },
        { 849, 518 }, { 681.5, 518 } };
    const Outline echo = { { 895.5, 299 }, { 1103.5, 299 }, { 1103.5, 518 }, { 895.5, 518 } };
    const Outline limiter = { { 681.5, 523.6 }, { 889.5, 523.6 }, { 889.5, 588 }, { 681.5, 588 } };

    // Index 6 must stay the first repeat outline, since draw paints the info area just before it.
    // Copies are moved before scaling, so the offsets are in units: 681.5 + 214 = 895.5 lines the
    // second limiter up with the echo's left edge.
    std::vector<Outline> all = { topStrip, oscillators, moved(oscillators, 0, 129.8), matrix, envelope,
        moved(envelope, 0, 195.5), repeat, moved(repeat, 0, 49.5), output, equaliser, echo, limiter,
        moved(limiter, 214, 0) };
    for (Outline& outline : all) {
        for (CPoint& p : outline)
            p = units.point(p.x, p.y);
    }
    return all;
}

void SectionFrames::draw(VSTGUI::CDrawContext* context, const PanelLayout& layout, const PanelUnits& units) const
{
    if (!context)
        return;
    context->setLineWidth(lineWidth(units));
    context->setFrameColor(m_stroke);
    context->setFillColor(m_fill);
    std::vector<Outline> all = outlines(layout, units);
    for (size_t i = 0; i < all.size(); ++i) {
        // The info area lies under the envelope sections' neighbours.
        if (i == 6) {
            context->setDrawMode(VSTGUI::kAntiAliasing);
            // The fill covers infoRect alone, while the frame runs on to one unit past the bottom
            // right of peaksRect.
            context->drawRect(layout.infoRect, VSTGUI::kDrawFilled);
            context->drawRect(CRect(layout.infoRect.left, layout.infoRect.top, layout.peaksRect.right + units.x(1.0),
                                  layout.peaksRect.bottom + units.y(1.0)),
                VSTGUI::kDrawStroked);
        }
        drawClosedPolygon(*context, all[i]);
    }
}

void SectionFrames::drawClosedPolygon(VSTGUI::CDrawContext& context, std::vector<CPoint>& points) const
{
    if (points.empty())
        return;
    context.setDrawMode(VSTGUI::kAntiAliasing);
    // Halves go up: 681.5 becomes 682. The caller's points are changed, which draw can allow
    // because its list is a local one.
    for (CPoint& p : points)
        p(std::floor(p.x + 0.5), std::floor(p.y + 0.5));
    VSTGUI::CGraphicsPath* path = context.createGraphicsPath();
    path->beginSubpath(points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        path->addLine(points[i]);
    path->closeSubpath();
    // The stroke comes first, so the translucent fill also tints the inner half of the line.
    context.drawGraphicsPath(path, VSTGUI::CDrawContext::kPathStroked);
    context.drawGraphicsPath(path, VSTGUI::CDrawContext::kPathFilled);
    // Gives up the reference that createGraphicsPath handed over; without this each polygon drawn
    // would leak a path.
    path->forget();
}

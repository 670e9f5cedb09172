#pragma once
// The outlines of the panel's sections and the info area behind the help box,
// the envelope displays, the oscilloscope and the peak meters: translucent
// panels a little brighter than the theme's background, edged in its knob
// rim colour. Every corner is put on a whole pixel, so the outlines stay sharp
// at every zoom step.

#include "Panel/PanelLayout.h"
#include "Panel/PanelUnits.h"
#include "Sdk/vstgui/CDrawContext.h"

#include <vector>

class AppearanceHandler;

class SectionFrames {
public:
    explicit SectionFrames(const AppearanceHandler& appearance);

    // Nothing without a context.
    void draw(VSTGUI::CDrawContext* context, const PanelLayout& layout, const PanelUnits& units) const;

    // The corners of each section in panel units, in the order they are drawn.
    static std::vector<std::vector<VSTGUI::CPoint>> outlines(const PanelLayout& layout, const PanelUnits& units);

    const VSTGUI::CColor& fillColour() const { return m_fill; }
    const VSTGUI::CColor& strokeColour() const { return m_stroke; }
    // Line width of the outlines in pixels.
    static double lineWidth(const PanelUnits& units) { return 0.9 * units.sx(); }

private:
    // Rounds each corner to a whole pixel in place, then strokes and fills the closed outline.
    void drawClosedPolygon(VSTGUI::CDrawContext& context, std::vector<VSTGUI::CPoint>& points) const;

    VSTGUI::CColor m_fill;
    VSTGUI::CColor m_stroke;
};

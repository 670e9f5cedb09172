#pragma once
// What the dialogue views share: their geometry in units of their own
// rectangle (u = 4 % of the width, v = 4 % of the height), the backdrop and
// panel they draw first, and the brackets their titles are drawn in.

#include "Sdk/vstgui/CDrawContext.h"

#include <string>

namespace DialogueLook {

struct Geometry {
    VSTGUI::CRect view;
    double u;
    double v;
    // Inset by sideUnits·u left and right and 3.9v top and bottom.
    VSTGUI::CRect panel;
};

Geometry geometryOf(const VSTGUI::CRect& view, double sideUnits);

// The kit's Arial at the given size.
VSTGUI::SharedPointer<VSTGUI::CFontDesc> makeFont(double size);

// The backdrop over the whole view and the panel, both filled and outlined in
// the panel colour at line width 2; leaves the font, the text colour, the
// outline colour and the line width set for what follows.
void drawFrame(VSTGUI::CDrawContext& context, const Geometry& geometry, VSTGUI::CFontDesc* font);

// A box filled in the button colour and outlined as the context stands, its
// caption centred.
void drawBox(VSTGUI::CDrawContext& context, const VSTGUI::CRect& box, const char* caption,
    VSTGUI::CPoint captionOffset = VSTGUI::CPoint(0, 0));

// "[   " + text + "   ]".
std::string bracketed(const char* text);

} // namespace DialogueLook

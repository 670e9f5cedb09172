#pragma once
// The texts painted beside the panel's controls: what each is, and the
// rectangle (or point) it goes to, for one layout. Most follow a control's
// rectangle by a rule (above it, below it, left of it, ...), so they move with
// the control between the views and at every size.

#include "Panel/PanelLayout.h"
#include "Panel/PanelUnits.h"
#include "Sdk/vstgui/VstguiTypes.h"

#include <vector>

struct PanelLabel {
    enum Group {
        // Drawn with the echo section's graphics.
        ECHO_SECTION,
        BOTH_VIEWS,
        FULL_VIEW,
        EASY_VIEW
    };

    const char* text;
    Group group;
    // Drawn by the rectangle rule into rect, or at point with the kit's anchor.
    bool atPoint;
    VSTGUI::CRect rect;
    VSTGUI::CPoint point;
    VSTGUI::CHoriTxtAlign align;
    // Section captions: 80 % of the font size, half transparent.
    bool caption;
};

class PanelLabels {
public:
    // The labels of the layout's view mode, in the order they are painted:
    // the echo section's, those of both views, then those of the view mode.
    static std::vector<PanelLabel> compute(const PanelLayout& layout, const PanelUnits& units);
};

#pragma once
// The places in the header strip behind the tool bar. The preset controls
// take fixed fractions of the view's width, so they stay in proportion at every
// zoom step; the randomiser, the help label and the theme menu follow them.
// The tool bar places its own controls by the same rule; the panel paints the
// strip under them and hands the last three places to the tool bar.

#include "Panel/PanelUnits.h"
#include "Sdk/vstgui/VstguiTypes.h"

struct PanelHeaderPlaces {
    // A view of that width in pixels, at those scale factors.
    static PanelHeaderPlaces compute(double viewWidth, const PanelUnits& units);

    VSTGUI::CRect mainMenuButton;
    VSTGUI::CRect compareLabel;
    VSTGUI::CRect saveButton;
    VSTGUI::CRect categoryMenu;
    VSTGUI::CRect programMenu;
    VSTGUI::CRect randomise;
    VSTGUI::CRect help;
    // The three colour bars of the theme menu's icon: left edges and one width.
    double colourBarLeft[3] = {};
    double colourBarWidth = 0.0;
    VSTGUI::CRect appearanceMenu;
};

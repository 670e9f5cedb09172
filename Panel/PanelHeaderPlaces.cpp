/*
 * Lays the header out as one chain from left to right: a place starts from the right edge of the
 * one before it, so widening one shifts those after it. Gaps and preset controls scale with the
 * view's width, the icons with sx, and vertical positions with sy.
 */
#include "Panel/PanelHeaderPlaces.h"

#include <cmath>

namespace {

double roundHalfUp(double value)
{
    // Halves go up for negative values too: -2.5 gives -2, where std::round gives -3.
    return std::floor(value + 0.5);
}

VSTGUI::CRect roundedRect(double left, double top, double right, double bottom)
{
    return VSTGUI::CRect(roundHalfUp(left), roundHalfUp(top), roundHalfUp(right), roundHalfUp(bottom));
}

} // namespace

PanelHeaderPlaces PanelHeaderPlaces::compute(double viewWidth, const PanelUnits& units)
{
    const double w = viewWidth;
    const double sx = units.sx();
    const double sy = units.sy();
    const double gap = 0.01 * w;
    PanelHeaderPlaces places;

    const double mainMenuRight = 5.0 * sx + 0.048 * w;
    places.mainMenuButton = roundedRect(5.0 * sx, 7.0 * sy, mainMenuRight, 29.0 * sy);

    // The compare label starts from the button's unrounded edge, the save
    // button from the label's rounded one: the tool bar does the same.
    const double compareLeft = mainMenuRight + gap;
    places.compareLabel = roundedRect(compareLeft, 10.0 * sy, compareLeft + 0.057 * w, 26.0 * sy);
    const double saveLeft = places.compareLabel.right + gap;
    places.saveButton = roundedRect(saveLeft, 10.0 * sy, saveLeft + 0.057 * w, 26.0 * sy);

    const double categoryLeft = places.saveButton.right + gap;
    // Nine tenths of the program menu's width, and the two touch without a gap: at width 1000 and
    // sx 1 they span 197 to 431 and 431 to 691.
    const double categoryRight = categoryLeft + 0.26 * w * 0.9;
    places.categoryMenu = VSTGUI::CRect(categoryLeft, 5.0 * sy, categoryRight, 31.0 * sy);
    const double programRight = categoryRight + 0.26 * w;
    places.programMenu = VSTGUI::CRect(categoryRight, 5.0 * sy, programRight, 31.0 * sy);

    const double randomiseLeft = programRight + 1.1 * gap;
    const double menuCentre = (places.programMenu.top + places.programMenu.bottom) / 2.0;
    places.randomise = VSTGUI::CRect(randomiseLeft, menuCentre - 10.0 * sy, randomiseLeft + 57.0 * sx, menuCentre + 10.0 * sy);

    const double helpLeft = places.randomise.right + 2.0 * gap;
    const double helpTop = 5.0 * sy;
    places.help = VSTGUI::CRect(helpLeft, helpTop, helpLeft + std::floor(16.0 * sx), helpTop + std::floor(26.0 * sy - 2.0));

    const double barsLeft = places.help.right + 2.0 * gap;
    places.colourBarWidth = 5.25 * sx;
    places.colourBarLeft[0] = barsLeft;
    places.colourBarLeft[1] = barsLeft + 5.25 * sx;
    // Starts one pixel early, so it overlaps the second bar.
    places.colourBarLeft[2] = places.colourBarLeft[1] + 5.25 * sx - 1.0;
    // Works out as barsLeft - 1; with the width below, the menu reaches one pixel past the bars on
    // both sides.
    const double menuLeft = places.colourBarLeft[2] - 10.5 * sx;
    places.appearanceMenu = VSTGUI::CRect(menuLeft, 5.0 * sy + 6.5 * sy, menuLeft + 15.75 * sx + 1.0, 5.0 * sy + 26.0 * sy - 6.5 * sy);
    return places;
}

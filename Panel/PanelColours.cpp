/*
 * Computes new channel values in int or float and narrows them to 0..255 last; alpha passes
 * through except in withAlpha.
 */
#include "Panel/PanelColours.h"

#include <algorithm>

using VSTGUI::CColor;

namespace PanelColours {

namespace {

uint8_t clampChannel(int value)
{
    // Clamping must come before the cast: 300 cast directly would wrap to 44.
    return uint8_t(std::clamp(value, 0, 255));
}

} // namespace

CColor brightenColour(const CColor& colour, float factor)
{
    const float gain = 2.0f * factor;
    return CColor(clampChannel(int(colour.red * gain)), clampChannel(int(colour.green * gain)),
        clampChannel(int(colour.blue * gain)), colour.alpha);
}

CColor softenColour(const CColor& colour)
{
    const int level = std::min(255, (colour.red + colour.green + colour.blue) / 3 + 25);
    // For example (200, 100, 60) has level 145 and becomes (145, 145, 120).
    auto soften = [level](uint8_t channel) { return clampChannel(std::min(level, 2 * channel)); };
    return CColor(soften(colour.red), soften(colour.green), soften(colour.blue), colour.alpha);
}

CColor withAlpha(CColor colour, uint8_t alpha)
{
    colour.alpha = alpha;
    return colour;
}

} // namespace PanelColours

#pragma once
// Colour arithmetic of the panel background.

#include "Sdk/vstgui/VstguiTypes.h"

#include <cstdint>

namespace PanelColours {

// Red, green and blue each times 2 x factor, truncated and kept in 0..255;
// alpha as it was. A factor of 0.5 gives the colour itself.
VSTGUI::CColor brightenColour(const VSTGUI::CColor& colour, float factor);
// A paler, greyer form of the colour: each channel becomes the smaller of
// twice itself and the mean of the three plus 25.
VSTGUI::CColor softenColour(const VSTGUI::CColor& colour);
VSTGUI::CColor withAlpha(VSTGUI::CColor colour, uint8_t alpha);

} // namespace PanelColours

#pragma once
// The echo section's own graphics: in the full view two ticks between its
// filter sliders and the lines from the delay mix knob to the two delay
// times. Its controls are placed with the rest of the layout, from the
// section's origin; its labels come with the panel's labels.

#include "Panel/PanelLayout.h"
#include "Panel/PanelUnits.h"
#include "Sdk/vstgui/CDrawContext.h"

class EchoSectionLayout {
public:
    // False without a context.
    bool draw(VSTGUI::CDrawContext* context, const PanelLayout& layout, const PanelUnits& units,
        const VSTGUI::CColor& tickColour, const VSTGUI::CColor& lineColour) const;
};

#pragma once
// The colour blocks the controls draw with. Each block sits at a fixed place
// inside the appearance handler for the life of the instance; a control keeps
// a pointer to its block and reads it at every draw, so a theme change needs
// nothing but a redraw. Fields are named after the colour item they are
// filled from; the initial values are the colours shown before any theme.

#include "Sdk/vstgui/VstguiTypes.h"

// Sliders, microtuning sliders and caption, wave picture, kick menus.
struct ControlColourBlock {
    VSTGUI::CColor controlBackground{122, 122, 122, 255};
    VSTGUI::CColor highlightFrame{32, 32, 32, 255};
    VSTGUI::CColor controlActive{0, 0, 0, 255};
    VSTGUI::CColor knobRim{201, 201, 201, 255};
    VSTGUI::CColor activeValueFont{215, 215, 255, 255};
    VSTGUI::CColor inactiveValueFont{128, 128, 128, 255};
    VSTGUI::CColor sliderTrackBack{5, 5, 5, 255};
    VSTGUI::CColor sliderTrackFront{255, 115, 115, 255};
};

// Multi-position switches; the on/off and three-state buttons use the same
// shape with the frame taken from plainFrameRGB instead of highlightFrameRGB.
struct SwitchColourBlock {
    VSTGUI::CColor controlActive{201, 201, 201, 255};
    VSTGUI::CColor controlBackground{122, 122, 122, 255};
    VSTGUI::CColor frame{122, 122, 122, 255};
    VSTGUI::CColor inactiveValueFont{32, 32, 32, 255};
    VSTGUI::CColor activeValueFont{254, 254, 254, 255};
};

// Flat knobs. fixedColour, the flag and the inset divisor never come from a theme.
struct KnobColourBlock {
    VSTGUI::CColor controlBackground{122, 122, 122, 255};
    VSTGUI::CColor fixedColour{122, 122, 122, 255};
    VSTGUI::CColor knobRim{32, 32, 32, 255};
    VSTGUI::CColor controlActive{186, 186, 186, 255};
    VSTGUI::CColor knobIndicator{215, 215, 255, 255};
    VSTGUI::CColor displayValueFont{215, 215, 255, 255};
    VSTGUI::CColor controlInactive{115, 115, 115, 255};
    bool flag = false;
    double insetDivisor = 19.0;
};

// Envelope, key-tracking and curve displays, oscilloscope and peak meters.
struct GraphColourBlock {
    VSTGUI::CColor graphBackground{46, 46, 46, 255};
    VSTGUI::CColor sliderTrackBack{98, 98, 98, 255};
    VSTGUI::CColor highlightFrame{32, 32, 32, 255};
    VSTGUI::CColor graphSignal{200, 200, 200, 255};
    VSTGUI::CColor graphPeak{215, 215, 215, 255};
    VSTGUI::CColor graphClip{215, 0, 0, 255};
    VSTGUI::CColor labelFont{221, 221, 255, 255};
    VSTGUI::CColor controlActive{98, 255, 98, 255};
};

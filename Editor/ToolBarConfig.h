#pragma once
// What the product tells the framework's tool bar: the tags of its main menu
// and zoom control, where the theme menu, the help label and the randomiser
// pad go (view pixels at the current zoom), the about text, and which main
// menu entries are offered (one bit each).

#include "Sdk/vstgui/VstguiTypes.h"

#include <cstdint>

class AboutBoxText;

struct ToolBarConfig {
    int32_t mainMenuTag = 0;
    int32_t zoomTag = 0;
    VSTGUI::CRect appearanceMenuRect;
    VSTGUI::CRect helpRect;
    // A height of 0 or less means no randomiser pad.
    VSTGUI::CRect randomiseRect;
    AboutBoxText* aboutText = nullptr;
    int32_t menuFlags = 0;
};

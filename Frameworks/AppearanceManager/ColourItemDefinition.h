#pragma once
// One colour item a theme can set: its number, the key the theme document
// uses for it and the colour a theme that does not name it gets.

#include "Frameworks/AppearanceManager/AppearanceColour.h"

#include <cstddef>
#include <string>

struct ColourItemDefinition {
    size_t index = 0;
    std::string name;
    AppearanceColour defaultColour;
};

#pragma once
// The GUI font the build generates, registered as the editor registers it.

#include "Editor/CustomFontRegistry.h"

#include <string>

namespace GuiFontForTests {

inline std::string fontFile()
{
    return QUORIN_GUI_FONT_FILE;
}

inline bool registerGuiFont()
{
    return getCustomFontRegistry()->registerFont("Rirez", fontFile());
}

} // namespace GuiFontForTests

#pragma once
// The family of the GUI font the build generates and the editor registers.
constexpr const char* GUI_FONT_FAMILY = "Rirez";

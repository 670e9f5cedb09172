#pragma once
// The editor's own fixed colours, which do not follow the appearance theme.
// The dialogue views and the log viewer draw with the four dialogue colours;
// the others keep the palette whole for whoever needs a plain colour.

#include "Sdk/vstgui/VstguiTypes.h"

namespace GuiPalette {

using VSTGUI::CColor;

// In the order of the kit's ten named colours, with our own values.
inline constexpr CColor kPaletteTranslucentWhite{255, 255, 255, 102};
inline constexpr CColor kPaletteBlack{0, 0, 0, 255};
inline constexpr CColor kPaletteWhite{255, 255, 255, 255};
inline constexpr CColor kPaletteGrey{102, 102, 125, 255};
inline constexpr CColor kPaletteRed{201, 0, 0, 255};
inline constexpr CColor kPaletteGreen{32, 46, 32, 255};
inline constexpr CColor kPaletteBlue{0, 0, 111, 255};
inline constexpr CColor kPaletteYellow{210, 201, 0, 255};
inline constexpr CColor kPaletteMagenta{255, 0, 255, 255};
inline constexpr CColor kPaletteCyan{0, 255, 255, 255};

inline constexpr CColor kPaletteLightGrey{201, 201, 201, 255};
inline constexpr CColor kPaletteSlate{111, 111, 118, 255};
inline constexpr CColor kPaletteTeal{111, 201, 201, 255};
inline constexpr CColor kPaletteLavender{127, 127, 201, 255};
inline constexpr CColor kPaletteNight{32, 32, 50, 255};
inline constexpr CColor kPalettePaleBlue{201, 201, 255, 255};
inline constexpr CColor kPaletteAqua{111, 255, 255, 255};
inline constexpr CColor kPaletteMidGrey{102, 102, 102, 255};

// Backdrop laid over the whole editor behind a dialogue or the log viewer.
inline constexpr CColor kDialogBackdropColor{40, 120, 255, 111};
// Panel fill, every dialogue outline, the log list's row background.
inline constexpr CColor kDialogPanelColor{53, 53, 53, 255};
// Dialogue and log texts, the help link's outline.
inline constexpr CColor kDialogTextColor{255, 255, 188, 255};
// The "OK", "YES", "NO" and "Save" boxes, the log list's scrollers.
inline constexpr CColor kDialogButtonColor{255, 102, 102, 144};

inline constexpr CColor kPaletteShadow{53, 53, 55, 111};

} // namespace GuiPalette

#pragma once
// The texts of the panel's help box: one entry per parameter control (entry
// 0 for the peak meter, entry k + 1 for the control of parameter k), one per
// view that is not a parameter, the text shown where nothing has help of its
// own, and the text of the modulation target menus. Every line holds at most
// MAX_LINE_LENGTH characters, so that it fits the box at every zoom step.

#include "Controls/ToolTipText.h"

#include <cstdint>

namespace PanelHelpTexts {

constexpr int32_t NUM_PARAMETER_ENTRIES = 134;
constexpr int32_t PEAK_METER_ENTRY = 0;
constexpr int32_t MAX_LINE_LENGTH = 35;

enum ToolEntry : int32_t {
    HELP_LABEL_ENTRY,
    ZOOM_ENTRY,
    THEME_MENU_ENTRY,
    MAIN_MENU_ENTRY,
    MICRO_TUNING_ENTRY,
    SCOPE_ENTRY,
    NUM_TOOL_ENTRIES
};

// Entry 0 to 133; anything else answers the default text.
const ToolTipText& parameterEntry(int32_t entry);
// The help of the control that edits the parameter.
inline const ToolTipText& forParameter(int32_t index) { return parameterEntry(index + 1); }
const ToolTipText& toolEntry(ToolEntry entry);
const ToolTipText& defaultText();
const ToolTipText& targetMenuText();

// No line holds anything but blanks.
bool isEmpty(const ToolTipText& text);

} // namespace PanelHelpTexts

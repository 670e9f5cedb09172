#pragma once
// Tags of the tool bar's controls. None is a parameter index, so no begin or
// end edit of theirs is taken for a parameter's, hover help never shows a
// parameter's text for them, and no menu of theirs looks like one of the
// panel's target menus (tags below 4). The zoom control and the main menu
// take their tags (19001, 19002) from the product's tool-bar configuration;
// the panel's own controls use 19003 to 19099 and the save dialogue's
// buttons 19101 and 19102.

#include <cstdint>

namespace ToolBarTags {

constexpr int32_t COMPARE_LABEL = 19201;
constexpr int32_t SAVE_BUTTON = 19202;
constexpr int32_t CATEGORY_MENU = 19203;
constexpr int32_t PROGRAM_MENU = 19204;
constexpr int32_t CATEGORY_STEPPER = 19205;
constexpr int32_t PROGRAM_STEPPER = 19206;
constexpr int32_t HELP_LABEL = 19207;
constexpr int32_t THEME_MENU = 19208;

constexpr bool isToolBarTag(int32_t tag) { return tag >= COMPARE_LABEL && tag <= THEME_MENU; }

} // namespace ToolBarTags

#pragma once
// The editor's side of the themes: registers the 22 colour items and the 8
// decorations, reloads and selects themes, remembers the user's choice in the
// user settings and keeps the selected theme's colours, in the GUI kit's form,
// in the colour blocks the controls read.
//
// Kit form of a theme colour: red, green and blue x 0.95 (in single precision,
// truncated, so 0..255 gives 0..242) and alpha x 255. Alphas outside 0..1 are
// taken as the nearest end and a NaN alpha as the item's default alpha, so
// whatever a user's theme file holds, the conversion stays defined.

#include "Frameworks/AppearanceManager/ColourBlocks.h"

#include <cstddef>

class Appearance;
class AppearanceFactory;
class AppearanceManager;
class UserSettings;
struct AppearanceColour;

class AppearanceHandler {
public:
    enum ColourItem : size_t {
        MAIN_BACKGROUND = 0,
        CONTROL_BACKGROUND,
        CONTROL_ACTIVE,
        CONTROL_INACTIVE,
        HIGHLIGHT_LINE,
        PLAIN_LINE,
        HIGHLIGHT_FRAME,
        PLAIN_FRAME,
        DISPLAY_VALUE_FONT,
        ACTIVE_VALUE_FONT,
        INACTIVE_VALUE_FONT,
        LABEL_FONT,
        TOOLTIP_FONT,
        SLIDER_TRACK_BACK,
        SLIDER_TRACK_FRONT,
        KNOB_RIM,
        KNOB_INDICATOR,
        GRAPH_BACKGROUND,
        GRAPH_SIGNAL,
        GRAPH_PEAK,
        GRAPH_CLIP,
        DECO_RGBA,
        NUM_COLOUR_ITEMS
    };
    enum Decoration : size_t {
        DECO_NONE = 0,
        DECO_BITMAP1,
        DECO_BITMAP2,
        DECO_BITMAP3,
        DECO_GRADIENTS,
        DECO_BITMAP2_AND_SHADOWS,
        DECO_BITMAP3_AND_SHADOWS,
        DECO_GRADIENTS_AND_SHADOWS,
        NUM_DECORATIONS
    };

    AppearanceHandler(AppearanceFactory& factory, AppearanceManager& manager, UserSettings& settings);

    AppearanceHandler(const AppearanceHandler&) = delete;
    AppearanceHandler& operator=(const AppearanceHandler&) = delete;

    // Reads every theme again and selects the stored choice (by file path,
    // then by name, else the first theme). Writes nothing to the settings.
    void reload();
    // The user's pick from the theme menu; remembered in the settings.
    void selectAppearance(size_t index);
    void updateColours();

    // These need a selected theme: only while the editor is open.
    VSTGUI::CColor getColour(size_t itemNum) const;
    size_t getDecoration() const;
    // Frame colour from highlightFrameRGB, text colour from tooltipFontRGB;
    // a template so that this framework needs no header of the controls.
    template <typename ToolTip>
    void applyToolTipColours(ToolTip& toolTip) const
    {
        toolTip.m_frameColour = getColour(HIGHLIGHT_FRAME);
        toolTip.m_textColour = getColour(TOOLTIP_FONT);
        toolTip.setDirty(true);
    }

    const Appearance* getSelectedAppearance() const { return m_selected; }

    static VSTGUI::CColor toKitColour(const AppearanceColour& colour, float alphaForNaN);

    // Read directly by the controls, through pointers they keep.
    ControlColourBlock controlColours;
    SwitchColourBlock switchColours;
    SwitchColourBlock plainSwitchColours;
    KnobColourBlock knobColours;
    GraphColourBlock graphColours;

private:
    AppearanceFactory* m_factory;
    AppearanceManager* m_manager;
    const Appearance* m_selected = nullptr;
    UserSettings* m_settings;
};

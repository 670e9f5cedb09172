/*
 * Registers the colour items and decorations with the factory, then turns the selected theme into
 * the colour blocks. Both reload and selectAppearance get a theme from the manager and pass
 * through updateColours, which converts colours with toKitColour. The theme belongs to the
 * manager, so m_selected holds only until the next loadAll there. The factory, manager and
 * settings are kept as pointers and must outlive the handler.
 */
#include "Frameworks/AppearanceManager/AppearanceHandler.h"

#include "Frameworks/AppearanceManager/Appearance.h"
#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/UserSettings.h"

#include <cmath>

namespace {

struct ItemSpec {
    const char* key;
    AppearanceColour defaultColour;
};

// Rows stand in the order of the ColourItem enum, since the row number becomes the item number; a
// row out of place would give a control another item's colour. The key is the name setColourByName
// matches.
constexpr ItemSpec colourItems[AppearanceHandler::NUM_COLOUR_ITEMS] = {
    {"mainBackgroundRGB", {24, 26, 29, 1.0f}},
    {"controlBackgroundRGB", {43, 43, 43, 1.0f}},
    {"controlActiveRGB", {16, 214, 97, 1.0f}},
    {"controlInactiveRGB", {104, 104, 104, 1.0f}},
    {"highlightLineRGB", {16, 214, 97, 1.0f}},
    {"plainLineRGB", {132, 132, 132, 1.0f}},
    {"highlightFrameRGB", {132, 132, 132, 1.0f}},
    {"plainFrameRGB", {32, 32, 32, 1.0f}},
    {"displayValueFontRGB", {192, 192, 192, 1.0f}},
    {"activeValueFontRGB", {16, 214, 97, 1.0f}},
    {"inactiveValueFontRGB", {129, 129, 129, 1.0f}},
    {"labelFontRGB", {192, 192, 192, 1.0f}},
    {"tooltipFontRGB", {197, 197, 197, 1.0f}},
    {"sliderTrackBackRGB", {5, 5, 7, 1.0f}},
    {"sliderTrackFrontRGB", {98, 98, 98, 1.0f}},
    {"knobRimRGB", {5, 5, 7, 1.0f}},
    {"knobIndicatorRGB", {250, 250, 250, 1.0f}},
    {"graphBackgroundRGB", {43, 43, 43, 1.0f}},
    {"graphSignalRGB", {200, 200, 200, 1.0f}},
    {"graphPeakRGB", {16, 214, 97, 1.0f}},
    {"graphClipRGB", {215, 0, 0, 1.0f}},
    {"decoRGBA", {82, 0, 0, 0.0f}},
};

// The order follows the Decoration enum: the position is the number a theme stores, so "gradients"
// is 4.
constexpr const char* decorationNames[AppearanceHandler::NUM_DECORATIONS] = {
    "none", "bitmap1", "bitmap2", "bitmap3", "gradients", "bitmap2AndShadows", "bitmap3AndShadows", "gradientsAndShadows",
};

// Truncates after scaling: 214 x 0.95 is 203.3 and gives 203, so the default controlActiveRGB (16,
// 214, 97) comes out as (15, 203, 92).
uint8_t scaledChannel(uint8_t channel)
{
    return static_cast<uint8_t>(static_cast<float>(channel) * 0.95f);
}

} // namespace

AppearanceHandler::AppearanceHandler(AppearanceFactory& factory, AppearanceManager& manager, UserSettings& settings)
    : m_factory(&factory)
    , m_manager(&manager)
    , m_settings(&settings)
{
    // The factory asserts that the numbers start at 0, so one factory serves one handler.
    for (size_t item = 0; item < NUM_COLOUR_ITEMS; ++item)
        factory.addColourItemDefinition(item, colourItems[item].key, colourItems[item].defaultColour);
    for (size_t decoration = 0; decoration < NUM_DECORATIONS; ++decoration)
        factory.addDecorationName(decoration, decorationNames[decoration]);
}

VSTGUI::CColor AppearanceHandler::toKitColour(const AppearanceColour& colour, float alphaForNaN)
{
    // A theme file may hold any alpha; only 0..1 maps onto the kit's 0..255,
    // and converting anything else (or NaN) to an integer would be undefined.
    float alpha = std::isnan(colour.alpha) ? alphaForNaN : colour.alpha;
    // The substitute may be NaN itself; the colour is then opaque.
    if (std::isnan(alpha))
        alpha = 1.0f;
    // An alpha of 1.7 ends as 255, -0.2 as 0, and 0.5 as 127, because 127.5 is truncated.
    alpha = std::fmin(std::fmax(alpha, 0.0f), 1.0f);
    return VSTGUI::CColor(scaledChannel(colour.red), scaledChannel(colour.green), scaledChannel(colour.blue),
        static_cast<uint8_t>(alpha * 255.0f));
}

void AppearanceHandler::reload()
{
    // This destroys the old themes, so m_selected dangles until the selection below replaces it;
    // no colour may be read in between.
    m_manager->loadAll();
    const std::string filePath = m_settings->getAppearanceFileName();
    const std::string name = m_settings->getAppearanceName();
    m_selected = m_manager->selectAppearance(filePath, name);
    updateColours();
}

void AppearanceHandler::selectAppearance(size_t index)
{
    // An index outside the list can yield null; the colour blocks and the settings then keep their
    // former values.
    m_selected = m_manager->selectAppearance(index);
    updateColours();
    if (m_selected) {
        m_settings->setAppearanceFileName(m_selected->getFilePath());
        m_settings->setAppearanceName(m_selected->getName());
    }
}

VSTGUI::CColor AppearanceHandler::getColour(size_t itemNum) const
{
    QUORIN_ASSERT(m_selected);
    // The item's default alpha goes along as the substitute for NaN: 0 for decoRGBA, 1 for the
    // other items.
    return toKitColour(m_selected->getColour(itemNum), m_factory->getColourItemDefinition(itemNum).defaultColour.alpha);
}

size_t AppearanceHandler::getDecoration() const
{
    QUORIN_ASSERT(m_selected);
    return m_selected->getDecoration();
}

// Changes the stored values only; nothing here asks a control to redraw.
void AppearanceHandler::updateColours()
{
    if (!m_selected)
        return;
    controlColours.controlBackground = getColour(CONTROL_BACKGROUND);
    controlColours.highlightFrame = getColour(HIGHLIGHT_FRAME);
    controlColours.controlActive = getColour(CONTROL_ACTIVE);
    controlColours.knobRim = getColour(KNOB_RIM);
    controlColours.activeValueFont = getColour(ACTIVE_VALUE_FONT);
    controlColours.inactiveValueFont = getColour(INACTIVE_VALUE_FONT);
    controlColours.sliderTrackBack = getColour(SLIDER_TRACK_BACK);
    controlColours.sliderTrackFront = getColour(SLIDER_TRACK_FRONT);

    switchColours.controlActive = getColour(CONTROL_ACTIVE);
    switchColours.controlBackground = getColour(CONTROL_BACKGROUND);
    switchColours.frame = getColour(HIGHLIGHT_FRAME);
    switchColours.inactiveValueFont = getColour(INACTIVE_VALUE_FONT);
    switchColours.activeValueFont = getColour(ACTIVE_VALUE_FONT);

    // Must follow the filling of switchColours: the plain block is a copy of it that differs only
    // in its frame colour.
    plainSwitchColours = switchColours;
    plainSwitchColours.frame = getColour(PLAIN_FRAME);

    knobColours.controlBackground = getColour(CONTROL_BACKGROUND);
    knobColours.knobRim = getColour(KNOB_RIM);
    knobColours.controlActive = getColour(CONTROL_ACTIVE);
    knobColours.knobIndicator = getColour(KNOB_INDICATOR);
    knobColours.displayValueFont = getColour(DISPLAY_VALUE_FONT);
    knobColours.controlInactive = getColour(CONTROL_INACTIVE);

    graphColours.graphBackground = getColour(GRAPH_BACKGROUND);
    graphColours.sliderTrackBack = getColour(SLIDER_TRACK_BACK);
    graphColours.highlightFrame = getColour(HIGHLIGHT_FRAME);
    graphColours.graphSignal = getColour(GRAPH_SIGNAL);
    graphColours.graphPeak = getColour(GRAPH_PEAK);
    graphColours.graphClip = getColour(GRAPH_CLIP);
    graphColours.labelFont = getColour(LABEL_FONT);
    graphColours.controlActive = getColour(CONTROL_ACTIVE);
}

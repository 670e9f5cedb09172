/*
 * Prepares the settings folder, the GUI font and the factory themes for the gallery. Constructing
 * Themes does the loading, and ready then tells whether font and themes came through, so a caller
 * asks it before selecting a theme.
 */
#include "tools/gallery/GalleryThemes.h"

#include "Controls/GuiFontFamily.h"
#include "Editor/CustomFontRegistry.h"

#include <cstdlib>
#include <filesystem>

namespace Gallery {

namespace {

// Runs before the settings object reads its folder.
bool prepareSettings(const std::string& settingsFolder)
{
    const std::filesystem::path folder = std::filesystem::path(settingsFolder) / "settings";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return getCustomFontRegistry()->registerFont(GUI_FONT_FAMILY, QUORIN_GUI_FONT_FILE);
}

} // namespace

// Members are initialised in the order of their declaration, not of this list, so m_fontRegistered
// must be declared ahead of settings for prepareSettings to run in time.
Themes::Themes(const std::string& settingsFolder)
    : m_fontRegistered(prepareSettings(settingsFolder))
    , m_factory(m_messages)
    , manager(m_factory)
    , settings("Quorin")
    , handler(m_factory, manager, settings)
{
    manager.loadAll((std::filesystem::path(settingsFolder) / "no-user-themes").string(),
        QUORIN_SOURCE_ROOT "data/Appearance/Factory");
}

bool Themes::ready(std::string& problem) const
{
    if (!m_fontRegistered) {
        problem = std::string("cannot read the GUI font ") + QUORIN_GUI_FONT_FILE;
        return false;
    }
    if (!manager.allFilesLoaded() || count() == 0) {
        problem = "the factory themes did not load";
        return false;
    }
    return true;
}

} // namespace Gallery

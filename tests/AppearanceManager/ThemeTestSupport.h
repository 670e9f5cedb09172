#pragma once
// Theme documents for the tests, and a settings home of the test's own so
// that no test reads or writes the user's real settings.

#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/UserSettings.h"
#include "tests/Platform/EnvironmentScope.h"
#include "tests/Platform/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ThemeTest {

inline std::string themeDocument(const std::string& name, const std::string& appearanceSection = "  decoType: none\n")
{
    return "Theme:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: " + name + "\nAppearance:\n"
        + appearanceSection;
}

class SettingsHome {
public:
    // The folder is the settings home and the data home (user presets).
    explicit SettingsHome(const std::string& folder) : m_config("XDG_CONFIG_HOME", folder), m_data("XDG_DATA_HOME", folder) {}
    SettingsHome(const SettingsHome&) = delete;
    SettingsHome& operator=(const SettingsHome&) = delete;

private:
    EnvironmentScope m_config;
    EnvironmentScope m_data;
};

// The theme objects of one instance, as the product core holds them, with a
// temporary folder that is also the settings home.
struct ThemeRig {
    ThemeRig() : home(folder.path()), factory(messages), manager(factory), settings("Quorin"), handler(factory, manager, settings) {}

    // The folders of the test's own: "User" and "Factory" below the temporary folder.
    void loadFolders() { manager.loadAll(folder.file("User"), folder.file("Factory")); }
    // Our shipped factory themes, with no user themes.
    void loadShippedThemes() { manager.loadAll(folder.file("User"), std::string(QUORIN_SOURCE_ROOT) + "data/Appearance/Factory"); }
    // Selects the theme of that name through the handler; false when there is none.
    bool select(const std::string& name)
    {
        for (size_t i = 0; i < manager.getNumAppearances(); ++i) {
            if (manager.getAppearanceName(i) == name) {
                handler.selectAppearance(i);
                return true;
            }
        }
        return false;
    }

    TemporaryFolder folder;
    SettingsHome home;
    MessageList messages;
    AppearanceFactory factory;
    AppearanceManager manager;
    UserSettings settings;
    AppearanceHandler handler;
};

} // namespace ThemeTest

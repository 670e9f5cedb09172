#pragma once
// Theme documents for the tests, and a settings home of the test's own so
// that no test reads or writes the user's real settings.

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
    explicit SettingsHome(const std::string& folder)
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old, m_hadOld = true;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~SettingsHome()
    {
        if (m_hadOld)
            ::setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    SettingsHome(const SettingsHome&) = delete;
    SettingsHome& operator=(const SettingsHome&) = delete;

private:
    std::string m_old;
    bool m_hadOld = false;
};

} // namespace ThemeTest

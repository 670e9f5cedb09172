#pragma once
// A data folder and a settings and data home of the test's own, all
// temporary: the instance under test never reads or writes the developer's files.

#include "Frameworks/Platform/Platform.h"
#include "tests/Platform/TemporaryFolder.h"

#include <cstdlib>
#include <string>

class TemporaryHome {
public:
    TemporaryHome()
    {
        m_data.write("Presets/Factory/.keep");
        m_data.write("Presets/User/.keep");
        setenv("QUORIN_DATA_FOLDER", m_data.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_settings.path().c_str(), 1);
        setenv("XDG_DATA_HOME", m_settings.path().c_str(), 1);
        Platform::overrideDataFolder(m_data.path());
    }
    ~TemporaryHome()
    {
        Platform::overrideDataFolder("");
        unsetenv("QUORIN_DATA_FOLDER");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const TemporaryFolder& data() const { return m_data; }
    // The user presets folder in the test's own data home.
    std::string userPresetsFolder() const { return m_settings.file("Brevantic/Quorin/Presets/User"); }
    // A preset file in a category folder of the factory presets.
    void writeFactoryPreset(const std::string& relativePath, const std::string& document) const
    {
        m_data.write("Presets/Factory/" + relativePath, document);
    }

private:
    TemporaryFolder m_data;
    TemporaryFolder m_settings;
};

#pragma once
// The per-user view settings: zoom step, four view states, the chosen theme,
// and the maker's web site the tool bar's menu offers (name and address). Every read and write goes to the settings key at once, so all
// instances in all hosts of one user see each other's last writes.

#include "Frameworks/Platform/RegistryKey.h"

#include <cstdint>
#include <memory>
#include <string>

class UserSettings {
public:
    static constexpr const char* DEFAULT_WEB_SITE_NAME = "Brevantic web site";
    static constexpr const char* DEFAULT_WEB_SITE_ADDRESS = "https://www.brevantic.com/";

    explicit UserSettings(const std::string& productName);

    float getSkin() const;
    void setSkin(float zoomStep);

    // Stored as 1 for a value of 0.5 or more, else 0; any non-zero reads as on.
    uint32_t getScopeViewState() const;
    void setScopeViewState(float value);
    uint32_t getFirstRunState() const;
    void setFirstRunState(float value);
    uint32_t getMicroTuneViewState() const;
    void setMicroTuneViewState(float value);
    uint32_t getMultiControlsViewState() const;
    void setMultiControlsViewState(float value);

    std::string getAppearanceFileName() const;
    void setAppearanceFileName(const std::string& path);
    // Falls back to the default theme name, which the editor sets when it opens.
    std::string getAppearanceName() const;
    void setAppearanceName(const std::string& name);
    void setDefaultAppearanceName(const std::string& name) { m_defaultAppearanceName = name; }

    std::string getWebSiteName() const;
    void setWebSiteName(const std::string& name);
    std::string getWebSiteAddress() const;
    void setWebSiteAddress(const std::string& address);

    void writeDword(const std::string& name, uint32_t value);
    void writeString(const std::string& name, const std::string& value);

    RegistryKey& key() { return *m_key; }

private:
    void writeState(const char* name, float value);

    std::unique_ptr<RegistryKey> m_key;
    std::string m_defaultAppearanceName;
};

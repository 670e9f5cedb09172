/*
 * Gives each user setting a typed getter and setter, bound to a fixed name in the RegistryKey this
 * object owns. Setters write to the file at once and keep no copy here, so a getter returns what
 * the file holds, or its default. Write errors are dropped: after a failed write the next read
 * gives the earlier value.
 */
#include "Frameworks/Platform/UserSettings.h"

#include <cmath>

namespace {

// These names are the keys in the saved file; after a change to one, the value stored under the
// old name is no longer found and the default applies.
constexpr const char* skinName = "skin";
constexpr float defaultSkin = 2.0f;
constexpr const char* scopeViewStateName = "ScopeViewState";
constexpr const char* firstRunStateName = "FirstRunState";
constexpr const char* microTuneViewStateName = "microTuneViewState";
constexpr const char* multiControlsViewStateName = "multiControlsViewState";
constexpr const char* appearanceFileNameName = "appearanceFileName";
constexpr const char* appearanceNameName = "appearanceName";
constexpr const char* webSiteNameName = "webSiteName";
constexpr const char* webSiteAddressName = "webSiteAddress";

} // namespace

UserSettings::UserSettings(const std::string& productName)
    : m_key(std::make_unique<RegistryKey>(productName))
{
}

float UserSettings::getSkin() const
{
    // A zoom step that is no number at all counts as missing.
    const float zoomStep = m_key->readFloat(skinName, defaultSkin);
    // readFloat checks only the length, so four bytes that encode NaN or infinity do get this far.
    return std::isfinite(zoomStep) ? zoomStep : defaultSkin;
}

void UserSettings::setSkin(float zoomStep)
{
    m_key->writeValue(skinName, &zoomStep, sizeof zoomStep, RegistryKey::TYPE_BINARY);
}

// Until a value is stored, this state and the first-run state read as 1, the two below as 0.
uint32_t UserSettings::getScopeViewState() const { return m_key->readDword(scopeViewStateName, 1); }
void UserSettings::setScopeViewState(float value) { writeState(scopeViewStateName, value); }
uint32_t UserSettings::getFirstRunState() const { return m_key->readDword(firstRunStateName, 1); }
void UserSettings::setFirstRunState(float value) { writeState(firstRunStateName, value); }
uint32_t UserSettings::getMicroTuneViewState() const { return m_key->readDword(microTuneViewStateName, 0); }
void UserSettings::setMicroTuneViewState(float value) { writeState(microTuneViewStateName, value); }
uint32_t UserSettings::getMultiControlsViewState() const { return m_key->readDword(multiControlsViewStateName, 0); }
void UserSettings::setMultiControlsViewState(float value) { writeState(multiControlsViewStateName, value); }

std::string UserSettings::getAppearanceFileName() const { return m_key->readString(appearanceFileNameName, ""); }
void UserSettings::setAppearanceFileName(const std::string& path) { writeString(appearanceFileNameName, path); }

std::string UserSettings::getAppearanceName() const
{
    // The default is looked up at each call and not written to the file.
    return m_key->readString(appearanceNameName, m_defaultAppearanceName);
}

void UserSettings::setAppearanceName(const std::string& name) { writeString(appearanceNameName, name); }

std::string UserSettings::getWebSiteName() const { return m_key->readString(webSiteNameName, DEFAULT_WEB_SITE_NAME); }
void UserSettings::setWebSiteName(const std::string& name) { writeString(webSiteNameName, name); }

std::string UserSettings::getWebSiteAddress() const
{
    return m_key->readString(webSiteAddressName, DEFAULT_WEB_SITE_ADDRESS);
}

void UserSettings::setWebSiteAddress(const std::string& address) { writeString(webSiteAddressName, address); }

// Reduces a float to 0 or 1: 0.5 stores 1, 0.49 stores 0, and NaN stores 0 because the comparison
// fails.
void UserSettings::writeState(const char* name, float value) { writeDword(name, value >= 0.5f ? 1u : 0u); }

// Must stay four bytes wide, as readDword takes no other length.
void UserSettings::writeDword(const std::string& name, uint32_t value)
{
    m_key->writeValue(name, &value, sizeof value, RegistryKey::TYPE_DWORD);
}

// "abc" is stored as four bytes. Reading stops at the first zero byte, so text after an embedded
// zero does not come back.
void UserSettings::writeString(const std::string& name, const std::string& value)
{
    // Stored with its terminating zero byte, as the registry keeps text.
    m_key->writeValue(name, value.c_str(), value.size() + 1, RegistryKey::TYPE_STRING);
}

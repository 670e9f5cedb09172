#pragma once
// The theme objects of one instance, loaded with the shipped factory themes,
// with the settings kept in a folder of the caller's (never the user's own)
// and the GUI font registered: what the gallery and the draw benchmark draw with.

#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/UserSettings.h"

#include <string>

namespace Gallery {

class Themes {
public:
    // Points XDG_CONFIG_HOME at settingsFolder/settings for the process.
    explicit Themes(const std::string& settingsFolder);
    Themes(const Themes&) = delete;
    Themes& operator=(const Themes&) = delete;

    // False with a reason when the font or a factory theme could not be read.
    bool ready(std::string& problem) const;
    size_t count() const { return manager.getNumAppearances(); }
    std::string name(size_t index) const { return manager.getAppearanceName(index); }
    void select(size_t index) { handler.selectAppearance(index); }
    // The panel's background colour in the selected theme.
    VSTGUI::CColor background() const { return handler.getColour(AppearanceHandler::MAIN_BACKGROUND); }

private:
    bool m_fontRegistered;
    MessageList m_messages;
    AppearanceFactory m_factory;

public:
    AppearanceManager manager;
    UserSettings settings;
    AppearanceHandler handler;
};

} // namespace Gallery

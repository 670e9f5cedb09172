#pragma once
// The save dialogue: a name for the preset and the choice between saving a
// new user preset and overwriting the current one. It checks the name with
// the preset manager, asks with a message dialogue where a choice needs
// confirming, and records whether the outcome is an overwrite; the tool bar
// does the saving.

#include "Editor/MultiActionDialog.h"

class PresetManager;

class SaveDialog : public MultiActionDialog {
public:
    static constexpr const char* UNCHANGED_NAME_QUESTION = "Name hasn't changed, overwrite current preset?";
    static constexpr const char* OVERWRITE_ACTION = "Overwrite";
    static constexpr const char* NAME_TAKEN_MESSAGE
        = "Name already used for different user preset. Please choose another name.";
    static constexpr const char* EMPTY_NAME_MESSAGE = "Please enter a name for the preset.";

    SaveDialog(const VSTGUI::CRect& size, PresetManager* presetManager);

    bool isOverwrite() const { return m_overwrite; }

    void onOpen() override;
    bool onAction(int32_t action) override;
    bool saveUnderNewName();
    bool overwriteCurrent();
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    // Read by the tool bar after completion.
    bool m_overwrite = false;

private:
    void ask(const char* text, const char* action);
    void complete();

    PresetManager* m_presetManager;
};

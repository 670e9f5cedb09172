#pragma once
// The strip of controls at the top of the editor: the main menu, "compare"
// with its state label, the save button, the preset category and program
// menus with a previous/next pair under each, the zoom control, the help
// label, the theme menu and the randomiser pad. It is rebuilt into the frame
// at every opening of the window; the frame owns the controls and the tool
// bar keeps plain pointers, stale once the window has closed (the controller
// forwards to it only while a window is open).
//
// Menu entries are the managers' names and indices one to one: separators and
// the "missing files" entries only ever follow the last real entry.
//
// Dialogues, notices and the log viewer are shown as the frame's modal view;
// the frame holds them and the tool bar keeps no reference.

#include "Editor/ToolBarConfig.h"
#include "Sdk/vstgui/CControl.h"

#include <cstddef>
#include <cstdint>
#include <string>

class AboutBoxText;
class AppearanceManager;
class CKickPreviousNext;
class CKickTwiceZoom;
class CRandWidget;
class CSimpleLabel;
class EditorFontSet;
class EditorToPluginCoreInterface;
class MessageList;
class MultiActionDialogButton;
class PresetManager;
class SaveDialog;
class ToolBarListener;
namespace VSTGUI {
class CFrame;
class COptionMenu;
} // namespace VSTGUI

class ToolBar : public VSTGUI::IControlListener {
public:
    // Main-menu entries: each entry's tag is its bit in the configuration's menu flags.
    enum MainMenuEntry : int32_t {
        MENU_WEB_SITE = 1,
        MENU_ABOUT = 2,
        MENU_EXPLORE_PRESETS = 4,
        MENU_EXPLORE_THEMES = 8,
        MENU_RELOAD_THEMES = 16,
        MENU_CONVERT_OLD_BANK = 32,
        MENU_DIAGNOSTIC_LOG = 64,
    };
    static constexpr const char* ZOOM_NOTICE
        = "You may need to *close and open again* the plugin window for proper display.";
    static constexpr const char* MISSING_PRESETS = "Some preset files are missing";
    static constexpr const char* MISSING_THEMES = "Some appearance files are missing";
    static constexpr VSTGUI::CColor MODIFIED_COLOUR{255, 0, 0, 255};
    static constexpr VSTGUI::CColor UNMODIFIED_COLOUR{102, 102, 104, 255};

    ToolBar(PresetManager* presetManager, EditorToPluginCoreInterface* pluginCore, ToolBarListener* listener,
        AppearanceManager* appearanceManager, MessageList* messages);
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    // The maker's web site of the main menu's first entry (settings of the user's).
    void setWebSite(const std::string& name, const std::string& address);
    // Creates the controls and adds them to the frame. The configuration's
    // rectangles come from the content view, so this runs after it opened.
    void build(VSTGUI::CFrame* frame, float zoomFactor, EditorFontSet* fontSet, const ToolBarConfig& config);
    // After build: the theme in use (reported to the listener), the zoom step
    // the zoom control starts from, and the preset manager's selection.
    void initialiseState(float zoomStep);
    // Refills both preset menus and shows the selection.
    void setPresetSelection(size_t categoryIndex, size_t programIndex);
    // "original" or "current", the compare label red while the program is
    // edited, and the steppers at their menus' entries.
    void updateCompareState();
    // Turns the compare label red at the first edit of a program.
    void updateModifiedState();
    // After the frame took a new size.
    void onZoomChanged();

    void valueChanged(VSTGUI::CControl* control) override;

    // The controls of the open window (null before the first build).
    VSTGUI::COptionMenu* getMainMenu() const { return m_mainMenu; }
    VSTGUI::COptionMenu* getCategoryMenu() const { return m_categoryMenu; }
    VSTGUI::COptionMenu* getProgramMenu() const { return m_programMenu; }
    VSTGUI::COptionMenu* getAppearanceMenu() const { return m_appearanceMenu; }
    CKickPreviousNext* getCategoryStepper() const { return m_categoryStepper; }
    CKickPreviousNext* getProgramStepper() const { return m_programStepper; }
    CKickTwiceZoom* getZoomControl() const { return m_zoomControl; }
    CRandWidget* getRandomiser() const { return m_randomiser; }
    CSimpleLabel* getCompareLabel() const { return m_compareLabel; }
    CSimpleLabel* getCompareStateLabel() const { return m_compareStateLabel; }
    MultiActionDialogButton* getSaveButton() const { return m_saveButton; }
    SaveDialog* getSaveDialog() const { return m_saveDialog; }
    CSimpleLabel* getHelpLabel() const { return m_helpLabel; }
    CSimpleLabel* getZoomLabel() const { return m_zoomLabel; }
    const char* getHelpPage() const { return m_helpPage; }
    float getZoomFactor() const { return m_zoomFactor; }

private:
    static constexpr size_t HELP_PAGE_SIZE = 1024;

    void fillCategoryMenu();
    void fillProgramMenu();
    void fillAppearanceMenu(bool markMissingFiles);
    void selectShownProgram();
    void compare();
    void mainMenuChosen(int32_t tag);
    void save();
    void prepareSaveDialog();
    void overwriteCurrentProgram();
    void saveNewProgram();
    // A self-closing notice over the whole frame, or over this part of it.
    void showNotice(const std::string& text);
    void showNotice(const std::string& text, const VSTGUI::CRect& size);
    void reloadAppearances();
    void randomise();
    CSimpleLabel* addLabel(const VSTGUI::CRect& size, bool framed, VSTGUI::CHoriTxtAlign alignment, const char* text,
        int32_t tag);

    PresetManager* m_presetManager;
    EditorToPluginCoreInterface* m_pluginCore;
    ToolBarListener* m_listener;
    AppearanceManager* m_appearanceManager;
    VSTGUI::CFrame* m_frame = nullptr;
    VSTGUI::COptionMenu* m_mainMenu = nullptr;
    VSTGUI::COptionMenu* m_categoryMenu = nullptr;
    VSTGUI::COptionMenu* m_programMenu = nullptr;
    CKickPreviousNext* m_categoryStepper = nullptr;
    CKickPreviousNext* m_programStepper = nullptr;
    CSimpleLabel* m_helpLabel = nullptr;
    VSTGUI::COptionMenu* m_appearanceMenu = nullptr;
    CRandWidget* m_randomiser = nullptr;
    CKickTwiceZoom* m_zoomControl = nullptr;
    CSimpleLabel* m_zoomLabel = nullptr;
    CSimpleLabel* m_compareLabel = nullptr;
    CSimpleLabel* m_compareStateLabel = nullptr;
    SaveDialog* m_saveDialog = nullptr;
    MultiActionDialogButton* m_saveButton = nullptr;
    std::string m_webSiteName;
    std::string m_webSiteAddress;
    char m_helpPage[HELP_PAGE_SIZE] = {};
    float m_zoomFactor = 1.0f;
    bool m_lastModified = false;
    AboutBoxText* m_aboutText = nullptr;
    EditorFontSet* m_fontSet = nullptr;
    MessageList* m_messages;
};

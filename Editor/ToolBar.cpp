/*
 * Builds the editor's row of menus, labels, steppers and buttons, and turns their changes into
 * calls on the preset manager, the plug-in core and the listener. build must run before
 * initialiseState, which fills in the first selection. From then on the controls report to
 * valueChanged. A preset choice passes from stepper to menu, from the menu's index to the preset
 * manager, and then to the labels and the core. The menus hold the shown selection and the
 * steppers are set to follow them. m_lastModified remembers the edited state last painted.
 */
#include "Editor/ToolBar.h"

#include "Controls/CKickPreviousNext.h"
#include "Controls/CKickTwiceZoom.h"
#include "Controls/CRandWidget.h"
#include "Controls/CSimpleLabel.h"
#include "Editor/AboutBoxText.h"
#include "Editor/EditorFontSet.h"
#include "Editor/ModalViews.h"
#include "Editor/MultiActionDialogButton.h"
#include "Editor/SaveDialog.h"
#include "Editor/StringsViewer.h"
#include "Editor/ToolBarListener.h"
#include "Editor/ToolBarTags.h"
#include "Editor/cCustomDialogue.h"
#include "Editor/cTimedResponse.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Core/EditorCommands.h"
#include "Frameworks/Core/EditorToPluginCoreInterface.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Sdk/vstgui/CFrame.h"
#include "Sdk/vstgui/COptionMenu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// Menus drawn over the panel's own painting: the fill is fully transparent.
constexpr CColor MENU_BACK_COLOUR(32, 32, 32, 0);
constexpr CColor MENU_FONT_COLOUR(192, 192, 192, 255);
constexpr CColor STATE_LABEL_COLOUR(162, 162, 162, 255);
constexpr CColor DIM_LABEL_COLOUR(129, 129, 129, 129);
// The zoom control runs from 0 to this value.
constexpr float ZOOM_STEPS_LAST = 5.0f;
constexpr const char* CREDITS_TITLE = "Credits";
constexpr const char* DIAGNOSTIC_LOG_TITLE = "[ Diagnostic log ]";

// The tag serves both as the command given to mainMenuChosen and as a bit mask tested against the
// configuration's menuFlags, so entries need distinct bits to be switched on separately.
struct MainMenuText {
    int32_t tag;
    const char* text;
};
constexpr MainMenuText MAIN_MENU_TEXTS[] = {
    {ToolBar::MENU_WEB_SITE, nullptr}, // the web site's name
    {ToolBar::MENU_ABOUT, "about and help"},
    {ToolBar::MENU_EXPLORE_PRESETS, "explore user presets"},
    {ToolBar::MENU_EXPLORE_THEMES, "explore user appearance themes"},
    {ToolBar::MENU_RELOAD_THEMES, "reload appearance themes"},
    {ToolBar::MENU_CONVERT_OLD_BANK, "convert old preset / bank file"},
    {ToolBar::MENU_DIAGNOSTIC_LOG, "open diagnostic log"},
};

// A plain entry whatever its title: a preset or theme named "-" is no separator.
void addNamedEntry(COptionMenu& menu, const std::string& name, int32_t tag = -1)
{
    // A ready-made item avoids the overload of addEntry that takes a title and turns "-" into a
    // separator.
    menu.addEntry(new CMenuItem(name.c_str(), tag));
}

// Adds two lines, a separator and a disabled text. They must come after the names, so that the
// names keep their indices from 0, and after a stepper's range has been taken from the entry
// count.
void addMissingFilesEntry(COptionMenu& menu, const char* text)
{
    menu.addSeparator();
    menu.addEntry(text, -1, CMenuItem::kDisabled);
}

} // namespace

// Only stores pointers and the default web site; no control exists until build.
ToolBar::ToolBar(PresetManager* presetManager, EditorToPluginCoreInterface* pluginCore, ToolBarListener* listener,
    AppearanceManager* appearanceManager, MessageList* messages)
    : m_presetManager(presetManager)
    , m_pluginCore(pluginCore)
    , m_listener(listener)
    , m_appearanceManager(appearanceManager)
    , m_webSiteName(UserSettings::DEFAULT_WEB_SITE_NAME)
    , m_webSiteAddress(UserSettings::DEFAULT_WEB_SITE_ADDRESS)
    , m_messages(messages)
{
}

// The name is read once, when build fills the main menu, so it must be set before that to show up.
// The address is read at the moment the entry is chosen.
void ToolBar::setWebSite(const std::string& name, const std::string& address)
{
    m_webSiteName = name;
    m_webSiteAddress = address;
}

// The frame owns the label after addView, and the returned pointer is only borrowed. It needs
// m_frame and m_fontSet, which build sets first.
CSimpleLabel* ToolBar::addLabel(const CRect& size, bool framed, CHoriTxtAlign alignment, const char* text, int32_t tag)
{
    auto* label = new CSimpleLabel(size, framed, alignment);
    label->setText(text);
    // Each label fits its own size, so it needs a font of its own.
    label->setLabelFont(nullptr, m_fontSet->getFont()->getName().c_str());
    label->setTag(tag);
    m_frame->addView(label);
    return label;
}

void ToolBar::build(CFrame* frame, float zoomFactor, EditorFontSet* fontSet, const ToolBarConfig& config)
{
    QUORIN_ASSERT(frame && fontSet);
    m_frame = frame;
    m_fontSet = fontSet;
    m_zoomFactor = zoomFactor;
    m_lastModified = false;
    m_helpPage[0] = '\0';
    // With the buffer emptied first, strncat acts as a bounded copy: it takes at most
    // HELP_PAGE_SIZE - 1 characters and always writes the terminator. Without a help page the
    // string stays empty.
    if (config.aboutText && config.aboutText->getHelpPage())
        std::strncat(m_helpPage, config.aboutText->getHelpPage(), HELP_PAGE_SIZE - 1);
    m_fontSet->getLargeFont();

    // Heights and small margins scale with the zoom factor, while most widths are fractions of the
    // frame's width. At zoom 1 and width 1000, the main menu spans 5 to 53, compare 63 to 120,
    // save 130 to 187, the category menu 197 to 431 and the program menu 431 to 691.
    const double a = zoomFactor;
    const double width = frame->getWidth();
    const double right = frame->getViewSize().right;

    m_mainMenu = new COptionMenu(CRect(5 * a, 7 * a, 5 * a + 0.048 * width, 29 * a), this, config.mainMenuTag, nullptr,
        nullptr, kNoFrame | kNoDrawStyle | kNoTextStyle);
    for (const MainMenuText& entry : MAIN_MENU_TEXTS) {
        if (!(config.menuFlags & entry.tag))
            continue;
        // The log is offered only if some preset or appearance file failed to load.
        if (entry.tag == MENU_DIAGNOSTIC_LOG && m_presetManager->allFilesLoaded() && m_appearanceManager->allFilesLoaded())
            continue;
        m_mainMenu->addEntry(new CMenuItem(entry.text ? entry.text : m_webSiteName.c_str(), entry.tag));
    }
    m_mainMenu->setBackColor(MENU_BACK_COLOUR);
    frame->addView(m_mainMenu);

    const double compareLeft = 5 * a + 0.048 * width + 0.01 * width;
    m_compareLabel = addLabel(CRect(compareLeft, 10 * a, compareLeft + 0.057 * width, 26 * a).makeIntegral(), true,
        kCenterText, "compare", ToolBarTags::COMPARE_LABEL);
    // Makes this object the receiver of the label's clicks, which arrive in valueChanged.
    m_compareLabel->setListener(this);

    m_compareStateLabel = addLabel(CRect(compareLeft, 32 * a, compareLeft + 0.057 * width, 46 * a).makeIntegral(),
        false, kCenterText, "current", -1);
    m_compareStateLabel->setMouseEnabled(false);
    m_compareStateLabel->setTextColour(STATE_LABEL_COLOUR);

    // Measured from the label's rounded rectangle, so the gap starts at the edge that is really
    // drawn.
    const double saveLeft = m_compareLabel->getViewSize().right + 0.01 * width;
    const CRect saveRect = CRect(saveLeft, 10 * a, saveLeft + 0.057 * width, 26 * a).makeIntegral();
    // The button holds the dialogue; it is shown only as the frame's modal view.
    m_saveDialog = new SaveDialog(frame->getViewSize(), m_presetManager);
    m_saveButton = new MultiActionDialogButton(saveRect, this, ToolBarTags::SAVE_BUTTON, m_saveDialog);
    m_saveButton->getLabel()->setLabelFont(nullptr, m_fontSet->getFont()->getName().c_str());
    frame->addView(m_saveButton);

    const double categoryLeft = saveRect.right + 0.01 * width;
    const double programLeft = categoryLeft + 0.234 * width;
    const double programRight = programLeft + 0.26 * width;
    // The steppers are created before the menus because fillCategoryMenu and fillProgramMenu set
    // the steppers' maximum. Each one has the same left and right edges as its menu above.
    m_categoryStepper = new CKickPreviousNext(CRect(categoryLeft, 32 * a, programLeft, 44 * a), this);
    m_categoryStepper->setTag(ToolBarTags::CATEGORY_STEPPER);
    frame->addView(m_categoryStepper);
    m_programStepper = new CKickPreviousNext(CRect(programLeft, 32 * a, programRight, 44 * a), this);
    m_programStepper->setTag(ToolBarTags::PROGRAM_STEPPER);
    frame->addView(m_programStepper);

    // Gives both preset menus the same look. It reads m_fontSet when called, and the large font is
    // replaced later by onZoomChanged.
    const auto presetMenu = [&](const CRect& size, int32_t tag) {
        auto* menu = new COptionMenu(size, this, tag, nullptr, nullptr, kNoFrame | kPopupStyle);
        menu->setBackColor(MENU_BACK_COLOUR);
        menu->setFontColor(MENU_FONT_COLOUR);
        menu->setFont(m_fontSet->getLargeFont());
        return menu;
    };
    m_categoryMenu = presetMenu(CRect(categoryLeft, 5 * a, programLeft, 31 * a), ToolBarTags::CATEGORY_MENU);
    fillCategoryMenu();
    // fillProgramMenu reads the current category, so the category menu must be filled and set to
    // its first entry before the call below.
    m_categoryMenu->setValue(0.0f);
    frame->addView(m_categoryMenu);
    m_programMenu = presetMenu(CRect(programLeft, 5 * a, programRight, 31 * a), ToolBarTags::PROGRAM_MENU);
    fillProgramMenu();
    frame->addView(m_programMenu);

    m_zoomControl = new CKickTwiceZoom(CRect(right - 53 * a, 10 * a, right - 2 * a, 26 * a), this, config.zoomTag);
    m_zoomControl->setMin(0.0f);
    m_zoomControl->setMax(ZOOM_STEPS_LAST);
    frame->addView(m_zoomControl);
    m_zoomLabel = addLabel(CRect(right - 89 * a + 1, 10 * a + 2, right - 53 * a - 1, 26 * a - 2), false, kRightText,
        "zoom", -1);
    m_zoomLabel->setTextColour(DIM_LABEL_COLOUR);

    m_helpLabel = addLabel(config.helpRect, false, kCenterText, "help", ToolBarTags::HELP_LABEL);
    m_helpLabel->setTextColour(DIM_LABEL_COLOUR);
    m_helpLabel->setListener(this);
    m_helpLabel->setMouseEnabled(true);

    m_appearanceMenu = new COptionMenu(config.appearanceMenuRect, this, ToolBarTags::THEME_MENU, nullptr, nullptr,
        kNoFrame | kNoDrawStyle | kNoTextStyle | kPopupStyle);
    // This first fill marks missing theme files; a later reload does not.
    fillAppearanceMenu(true);
    m_appearanceMenu->setBackColor(MENU_BACK_COLOUR);
    frame->addView(m_appearanceMenu);

    // A rectangle without height means no randomiser. The pointer is cleared first, so after
    // another build it cannot refer to an earlier widget, and a null pointer matches no reporting
    // control in valueChanged.
    m_randomiser = nullptr;
    if (config.randomiseRect.getHeight() > 0) {
        m_randomiser = new CRandWidget(config.randomiseRect, this);
        m_randomiser->setTag(RANDOMISE_COMMAND);
        frame->addView(m_randomiser);
    }
    m_aboutText = config.aboutText;
}

// Rebuilds the list without choosing an entry; callers set the value afterwards.
void ToolBar::fillCategoryMenu()
{
    m_categoryMenu->removeAllEntry();
    for (const std::string& name : m_presetManager->getCategoryNames()) {
        // Categories without programs are left out, so choosing a listed one gives the program
        // menu at least one name.
        if (!m_presetManager->getProgramsInCategory(name).empty())
            addNamedEntry(*m_categoryMenu, name);
    }
    // Counted before the missing files lines are added, so the stepper cannot reach them. Three
    // names give a maximum of 2 although the menu may end up with five lines. An empty menu gives
    // 0 rather than -1.
    m_categoryStepper->setMax(float(std::max(0, m_categoryMenu->getNbEntries() - 1)));
    if (!m_presetManager->allFilesLoaded())
        addMissingFilesEntry(*m_categoryMenu, MISSING_PRESETS);
}

// Lists the programs of the category the category menu now shows, so that menu's value must be set
// first. As in fillCategoryMenu, callers choose the entry afterwards.
void ToolBar::fillProgramMenu()
{
    m_programMenu->removeAllEntry();
    const CMenuItem* category = m_categoryMenu->getCurrent();
    // With no category, or with the separator before the missing files line as the current entry,
    // the program list stays empty.
    if (category && !category->isSeparator()) {
        for (const Program* program : m_presetManager->getProgramsInCategory(category->getTitle()))
            addNamedEntry(*m_programMenu, program->getName());
    }
    // Taken before the missing files lines are added, for the same reason as the category
    // stepper's range.
    m_programStepper->setMax(float(std::max(0, m_programMenu->getNbEntries() - 1)));
    if (!m_presetManager->allFilesLoaded())
        addMissingFilesEntry(*m_programMenu, MISSING_PRESETS);
}

void ToolBar::fillAppearanceMenu(bool markMissingFiles)
{
    m_appearanceMenu->removeAllEntry();
    for (size_t i = 0; i < m_appearanceManager->getNumAppearances(); ++i)
        addNamedEntry(*m_appearanceMenu, m_appearanceManager->getAppearanceName(i));
    if (markMissingFiles && !m_appearanceManager->allFilesLoaded())
        addMissingFilesEntry(*m_appearanceMenu, MISSING_THEMES);
}

// Needs the controls made by build. The listener hears of the appearance here, but not of the zoom
// step, which is only displayed.
void ToolBar::initialiseState(float zoomStep)
{
    size_t index = m_appearanceManager->getSelectedIndex();
    // An index past the end, such as 4 in a menu of three entries, falls back to the first.
    if (index >= size_t(m_appearanceMenu->getNbEntries()))
        index = 0;
    m_appearanceMenu->setValue(float(index));
    // Setting a control's value does not notify its listener, so the choice is passed on by hand.
    m_listener->appearanceChosen(m_appearanceMenu->getCurrentIndex(false));

    m_zoomControl->setValue(zoomStep);
    // Equal old and new values leave no difference that the kit would take for a pending change.
    m_zoomControl->setOldValue(zoomStep);

    setPresetSelection(m_presetManager->getCurrentCategoryIndex(), m_presetManager->getCurrentProgramIndex());
}

// Brings the menus, steppers and compare label in line with the given indices. The order matters:
// the program list depends on the category's value, and updateCompareState copies both menu values
// to the steppers. The core is not told; a caller that needs this follows with selectShownProgram.
void ToolBar::setPresetSelection(size_t categoryIndex, size_t programIndex)
{
    fillCategoryMenu();
    m_categoryMenu->setValue(float(categoryIndex));
    fillProgramMenu();
    m_programMenu->setValue(float(programIndex));
    updateCompareState();
}

// Repaints what depends on the current program: which value set is active, whether it has been
// edited, and the stepper positions. The preset manager must already have the right program
// selected, because the state is read from there.
void ToolBar::updateCompareState()
{
    const Program& program = m_presetManager->getCurrentProgram();
    m_compareStateLabel->setText(program.isCurrentActive() ? "current" : "original");
    // Remembered so that updateModifiedState can tell cheaply whether the label already shows an
    // edit.
    m_lastModified = program.isModified();
    m_compareLabel->setTextColour(m_lastModified ? MODIFIED_COLOUR : UNMODIFIED_COLOUR);
    m_compareLabel->invalid();
    // The menus are the source here. Since the old value is set as well, the kit sees no change,
    // and setDirty has to ask for the redraw.
    for (auto [stepper, menu] : {std::pair{m_categoryStepper, m_categoryMenu}, std::pair{m_programStepper, m_programMenu}}) {
        stepper->setValue(menu->getValue());
        stepper->setOldValue(menu->getValue());
        stepper->setDirty(true);
    }
}

// Handles only the step from unedited to edited, and costs little when nothing has changed. The
// way back, for example after another program is selected, goes through updateCompareState.
void ToolBar::updateModifiedState()
{
    if (m_lastModified || !m_presetManager->getCurrentProgram().isModified())
        return;
    m_lastModified = true;
    updateCompareState();
}

void ToolBar::onZoomChanged()
{
    // Without the menus build has not run yet, and there is nothing to adjust.
    if (!m_categoryMenu)
        return;
    // The font set follows the factor the frame now shows.
    m_zoomFactor = m_fontSet->getScale();
    m_saveButton->setDisplayArea(m_frame->getViewSize());
    // The menus keep the font they were given, so they need the one for the new scale.
    CFontRef large = m_fontSet->getLargeFont();
    m_categoryMenu->setFont(large);
    m_programMenu->setFont(large);
}

// Receives the changes of all the tool bar's controls and tells them apart by pointer, not by tag.
// For a stepper, the value is first copied to its menu, because the code that follows reads only
// the menus.
void ToolBar::valueChanged(CControl* control)
{
    if (control == m_categoryStepper || control == m_categoryMenu) {
        if (control == m_categoryStepper)
            m_categoryMenu->setValue(m_categoryStepper->getValue());
        // A new category brings a new program list, so the old program index means nothing and the
        // first program is taken.
        fillProgramMenu();
        m_programMenu->setValue(0.0f);
        selectShownProgram();
    } else if (control == m_programStepper || control == m_programMenu) {
        if (control == m_programStepper)
            m_programMenu->setValue(m_programStepper->getValue());
        selectShownProgram();
    } else if (control == m_compareLabel) {
        compare();
    } else if (control == m_mainMenu) {
        if (const CMenuItem* entry = m_mainMenu->getCurrent())
            mainMenuChosen(entry->getTag());
    } else if (control == m_saveButton) {
        save();
    } else if (control == m_helpLabel) {
        Platform::shellOpen(Platform::getDataFilePath(m_helpPage));
    } else if (control == m_appearanceMenu) {
        m_listener->appearanceChosen(m_appearanceMenu->getCurrentIndex(false));
    } else if (control == m_zoomControl) {
        // Comes before the notice, whose rectangle is taken from the frame's size after the
        // change.
        m_listener->zoomChanged(m_zoomControl->getValue());
        // Inset from the new size: the tool bar above stays reachable.
        CRect notice = m_frame->getViewSize();
        // At a zoom factor of 2 the notice is inset by 50 at each side and by 180 at top and
        // bottom.
        notice.inset(25 * m_zoomFactor, 90 * m_zoomFactor);
        showNotice(ZOOM_NOTICE, notice);
    } else if (control == m_randomiser) {
        randomise();
    }
    // Runs after every branch, so an edit caused by any of these controls colours the compare
    // label.
    updateModifiedState();
}

// Makes the program shown in the menus the current one. The selection comes first because
// updateCompareState reads the manager's current program, and the core should hear of the change
// only once it is in place.
void ToolBar::selectShownProgram()
{
    m_presetManager->selectProgram(size_t(m_categoryMenu->getCurrentIndex(false)),
        size_t(m_programMenu->getCurrentIndex(false)));
    updateCompareState();
    m_pluginCore->programChanged();
    m_frame->invalid();
}

// Switches between the stored and the edited values of the same program. If the edited set is
// active, the label turns to "original" and VALUE_INITIAL is chosen; the next click reverses both.
void ToolBar::compare()
{
    Program& program = m_presetManager->getCurrentProgram();
    // Read once before the switch, so the label and the value type follow the same answer.
    const bool showOriginal = program.isCurrentActive();
    m_compareStateLabel->setText(showOriginal ? "original" : "current");
    program.setValueType(showOriginal ? VALUE_INITIAL : VALUE_CURRENT);
    // The program stays the same, so only its parameters are refreshed, after the value type has
    // been set.
    m_pluginCore->refreshParameters();
}

void ToolBar::mainMenuChosen(int32_t tag)
{
    switch (tag) {
    case MENU_WEB_SITE:
        Platform::shellOpen(m_webSiteAddress);
        break;
    case MENU_ABOUT:
        // The about text is optional; without one the dialogue opens with no lines and no help
        // page.
        if (m_aboutText)
            showCustomDialogue(m_frame, CREDITS_TITLE, m_aboutText->getLines(), m_aboutText->getLineCount(),
                m_aboutText->getHelpPage());
        else
            showCustomDialogue(m_frame, CREDITS_TITLE, nullptr, 0, nullptr);
        break;
    case MENU_EXPLORE_PRESETS:
        Platform::shellExplore(Platform::getPresetsFolder(true));
        break;
    case MENU_EXPLORE_THEMES:
        Platform::shellExplore(Platform::getAppearanceFolder(true));
        break;
    case MENU_RELOAD_THEMES:
        reloadAppearances();
        break;
    case MENU_DIAGNOSTIC_LOG:
        // The viewer copies the lines, so messages added later do not appear in a window already
        // open.
        showStringsViewer(m_frame, DIAGNOSTIC_LOG_TITLE, *m_messages, m_fontSet);
        break;
    default:
        break;
    }
}

void ToolBar::save()
{
    // The button reports 1 when it has just shown the dialogue, 0 when the
    // dialogue completed; a cancelled dialogue reports nothing.
    if (m_saveButton->getValue() > 0.5f)
        prepareSaveDialog();
    else if (m_saveDialog->isOverwrite())
        overwriteCurrentProgram();
    else
        saveNewProgram();
}

// Builds the dialogue's title and suggested name from the program's state. An edited factory
// preset "Bell" gives "Save edited factory preset as user preset named:" and "Bell user edit". An
// unedited user preset gives "Save user preset as preset named:" and keeps its name.
void ToolBar::prepareSaveDialog()
{
    const Program& program = m_presetManager->getCurrentProgram();
    std::string title = "Save ";
    if (program.isModified())
        title += "edited ";
    std::string name = program.getName();
    if (program.isFactory()) {
        title += "factory preset as user preset named:";
        name += " user edit";
    } else {
        title += "user preset as preset named:";
    }
    m_saveDialog->prepare(title.c_str(), name.c_str());
}

void ToolBar::overwriteCurrentProgram()
{
    Program& program = m_presetManager->getCurrentProgram();
    // Must be read before overwriteProgram, which can change the active set.
    const bool showedOriginal = !program.isCurrentActive();
    if (m_presetManager->overwriteProgram(&program)) {
        showNotice("Preset \"" + program.getName() + "\" has been overwritten");
        m_lastModified = false;
        updateCompareState();
    } else {
        showNotice("Failed to save preset " + program.getName());
    }
    // Overwriting stores the edited values and makes them the active set: the
    // engine and the panel, which showed the original, take them too.
    if (showedOriginal && program.isCurrentActive()) {
        updateCompareState();
        m_pluginCore->refreshParameters();
    }
}

// Works in an order that keeps failures harmless to the list: copy the program, write the file,
// and only then add it to the manager. If either of the first two steps fails, the copy is
// discarded and the current program keeps its edits.
void ToolBar::saveNewProgram()
{
    const std::string name = m_saveDialog->getName();
    // Taken before addProgram, after which the manager's current program can be the new one.
    Program& before = m_presetManager->getCurrentProgram();
    std::unique_ptr<Program> copy = m_presetManager->newUserProgramFromCurrent(name);
    if (!copy || !m_presetManager->saveProgramAsNewFile(*copy, Platform::getPresetsFolder(true))) {
        showNotice("Failed to copy preset " + name);
        return;
    }
    showNotice("New preset was saved with the name \"" + name + "\"");
    // The copy is moved away here and must not be used below; the notice uses the separate name
    // string.
    m_presetManager->addProgram(std::move(copy), true);
    // The edits now live in the new preset; the one they were made on is as stored.
    before.revert();
    // The menus must list the new preset before selectShownProgram reads their indices and informs
    // the core.
    setPresetSelection(m_presetManager->getCurrentCategoryIndex(), m_presetManager->getCurrentProgramIndex());
    selectShownProgram();
}

// Covers the whole frame, unlike the zoom notice, which passes a smaller rectangle.
void ToolBar::showNotice(const std::string& text)
{
    showNotice(text, m_frame->getViewSize());
}

void ToolBar::showNotice(const std::string& text, const CRect& size)
{
    ModalViews::show(m_frame, new cTimedResponse(size, text.c_str()));
}

void ToolBar::reloadAppearances()
{
    // Must come first, because the menu is then refilled from the appearance manager's list.
    m_listener->reloadAppearances();
    // After a reload the menu holds the names only, even when files still fail.
    fillAppearanceMenu(false);
    m_appearanceMenu->setValue(float(m_appearanceManager->getSelectedIndex()));
    // Reported by hand, as in initialiseState, so that the reloaded appearance is applied.
    m_listener->appearanceChosen(m_appearanceMenu->getCurrentIndex(false));
}

void ToolBar::randomise()
{
    const float amount = m_randomiser->getAmount();
    // Squaring gives finer control at the low end: an amount of 0.1 sends 10, 0.5 sends 250 and 1
    // sends 1000. Adding 0.5 rounds to the nearest whole number before the cast cuts off the
    // fraction.
    m_pluginCore->processCommand(RANDOMISE_COMMAND, int32_t(amount * amount * 1000.0f + 0.5f));
    m_pluginCore->programChanged();
}

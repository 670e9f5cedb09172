/*
 * Owns the one content view of the editor and counts the font resources it has added, so that the
 * destructor can undo both. The tool bar record mixes constants set once with rectangles read from
 * the live view, so a view has to be created before the tool bar asks for it.
 */
#include "Panel/EditorConfiguration.h"

#include "Editor/CustomFontRegistry.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/Platform.h"
#include "Panel/EditorContentView.h"
#include "Panel/VstSynthAboutBox.h"

#include <new>

EditorConfiguration::EditorConfiguration(Modulations* modulations, DspDisplayBuffer* displayBuffer,
    DspCurveBuffer* curveBuffer)
    : m_modulations(modulations)
    , m_displayBuffer(displayBuffer)
    , m_curveBuffer(curveBuffer)
{
}

EditorConfiguration::~EditorConfiguration()
{
    const std::string path = fontFilePath();
    // Additions are counted by getFontFilePath, and each needs a removal of its own: three calls
    // there mean three rounds here.
    for (; m_fontResourceCount > 0; --m_fontResourceCount)
        removeFontResource(path);
    delete m_contentView;
}

std::string EditorConfiguration::fontFilePath()
{
    return Platform::getDataFilePath("Fonts/Rirez.ttf");
}

std::string EditorConfiguration::getFontFilePath()
{
    const std::string path = fontFilePath();
    addFontResource(path);
    ++m_fontResourceCount;
    return path;
}

ToolBarConfig* EditorConfiguration::getToolBarConfig()
{
    // The lambda runs once, at the first call; the rectangles below are refreshed every time
    // because zoom and view mode move them.
    static ToolBarConfig config = [] {
        ToolBarConfig constant;
        constant.mainMenuTag = MAIN_MENU_TAG;
        constant.zoomTag = ZOOM_TAG;
        constant.menuFlags = MENU_FLAGS;
        constant.aboutText = &VstSynthAboutBox::instance();
        return constant;
    }();
    QUORIN_ASSERT(m_contentView);
    config.appearanceMenuRect = m_contentView->getAppearanceMenuRect();
    config.helpRect = m_contentView->getHelpRect();
    config.randomiseRect = m_contentView->getRandomiseRect();
    return &config;
}

ZoomableEditorContentView* EditorConfiguration::createContentView(ZoomableEditorController* controller,
    AppearanceHandler* appearanceHandler, UserSettings* settings, EditorFontSet* fontSet,
    EditorToPluginCoreInterface* pluginCore)
{
    // A view left from an earlier opening is deleted first, so there is never more than one.
    delete m_contentView;
    // A failed allocation gives null instead of an exception, and the caller receives that null.
    m_contentView = new (std::nothrow) EditorContentView(controller, appearanceHandler, settings, fontSet, pluginCore,
        m_modulations, m_displayBuffer, m_curveBuffer);
    return m_contentView;
}

void EditorConfiguration::destroyContentView(ZoomableEditorContentView*)
{
    delete m_contentView;
    m_contentView = nullptr;
}

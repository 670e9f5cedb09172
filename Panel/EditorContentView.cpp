#include "Panel/EditorContentView.h"

#include "Editor/CustomFontRegistry.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/Platform/Platform.h"
#include "Panel/PanelHeaderPlaces.h"
#include "Panel/PanelUnits.h"
#include "Sdk/vstgui/CFrame.h"

using namespace VSTGUI;

EditorContentView::EditorContentView(ZoomableEditorController* controller, AppearanceHandler* appearanceHandler,
    UserSettings* settings, EditorFontSet* fontSet, EditorToPluginCoreInterface* pluginCore, Modulations* modulations,
    DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer)
    : m_controller(controller)
    , m_appearanceHandler(appearanceHandler)
    , m_settings(settings)
    , m_fontSet(fontSet)
    , m_pluginCore(pluginCore)
    , m_modulations(modulations)
    , m_displayBuffer(displayBuffer)
    , m_curveBuffer(curveBuffer)
{
}

EditorContentView::~EditorContentView()
{
    close();
}

bool EditorContentView::open(double width, double height, CFrame* frame)
{
    m_frame = frame;
    if (m_fontResource.empty()) {
        m_fontResource = Platform::getDataFilePath("Fonts/Rirez.ttf");
        addFontResource(m_fontResource);
    }
    buildBackground(CRect(0, 0, width, height));
    return true;
}

int EditorContentView::close()
{
    m_frame = nullptr;
    if (!m_fontResource.empty()) {
        removeFontResource(m_fontResource);
        m_fontResource.clear();
    }
    return 0;
}

void EditorContentView::buildBackground(const CRect& size)
{
    const PanelHeaderPlaces header
        = PanelHeaderPlaces::compute(size.getWidth(), PanelUnits(size.getWidth(), size.getHeight()));
    m_randomiseRect = header.randomise;
    m_helpRect = header.help;
    m_appearanceMenuRect = header.appearanceMenu;
    if (!m_frame || !m_appearanceHandler->getSelectedAppearance())
        return;
    m_frame->setBackgroundColor(m_appearanceHandler->getColour(AppearanceHandler::MAIN_BACKGROUND));
    m_frame->invalid();
}

void EditorContentView::setParameter(int32_t, float) {}

void EditorContentView::appearanceChanged()
{
    if (m_frame)
        buildBackground(m_frame->getViewSize());
}

void EditorContentView::zoomChanged(const CRect& size)
{
    buildBackground(size);
}

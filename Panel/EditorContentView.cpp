#include "Panel/EditorContentView.h"

#include "Editor/CustomFontRegistry.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/Platform/Platform.h"
#include "Sdk/vstgui/CFrame.h"

using namespace VSTGUI;

namespace {

// Panel units: the panel is designed on 1111 x 725.
constexpr float PANEL_WIDTH = 1111.0f;
constexpr float PANEL_HEIGHT = 725.0f;

// The tool bar's three places in the header strip, in panel units.
const CRect randomiseUnits(779.165, 8, 836.165, 28);
const CRect helpUnits(858.385, 5, 874.385, 29);
const CRect appearanceMenuUnits(895.605, 11.5, 912.355, 24.5);

CRect toView(const CRect& units, float xScale, float yScale)
{
    return CRect(units.left * xScale, units.top * yScale, units.right * xScale, units.bottom * yScale);
}

} // namespace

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
    const float xScale = float(size.getWidth()) / PANEL_WIDTH;
    const float yScale = float(size.getHeight()) / PANEL_HEIGHT;
    m_randomiseRect = toView(randomiseUnits, xScale, yScale);
    m_helpRect = toView(helpUnits, xScale, yScale);
    m_appearanceMenuRect = toView(appearanceMenuUnits, xScale, yScale);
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

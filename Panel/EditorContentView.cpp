#include "Panel/EditorContentView.h"

#include "Editor/CustomFontRegistry.h"
#include "Editor/EditorFontSet.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Panel/KVLBackgroundBitmap.h"
#include "Sdk/vstgui/CDrawContext.h"
#include "Sdk/vstgui/CFrame.h"

#include <algorithm>
#include <iterator>

namespace {

// Shown until the user picks a theme.
constexpr const char* DEFAULT_THEME = "clear go grey shade";

} // namespace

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
    if (m_fontResource.empty()) {
        m_fontResource = Platform::getDataFilePath("Fonts/Rirez.ttf");
        addFontResource(m_fontResource);
    }
    m_previousFullView = m_fullView;
    m_fullView = m_settings && m_settings->getMultiControlsViewState() != 0;
    if (m_settings)
        m_settings->setDefaultAppearanceName(DEFAULT_THEME);
    m_frame = frame;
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
    const double width = size.getWidth();
    const double height = size.getHeight();
    const bool canPaint = m_frame && m_appearanceHandler && m_appearanceHandler->getSelectedAppearance()
        && width >= 1.0 && height >= 1.0;
    if (!canPaint) {
        // The tool bar still needs its places for the size.
        const PanelLayout layout = PanelLayout::compute(width, height, m_fullView);
        m_layout.appearanceMenuRect = layout.appearanceMenuRect;
        m_layout.helpRect = layout.helpRect;
        m_layout.randomiseRect = layout.randomiseRect;
        return;
    }
    auto context = COffscreenContext::create(m_frame, width, height);
    if (!context)
        return;
    // The painter's texts are drawn in the GUI font at the zoomed size.
    if (m_fontSet)
        context->setFont(m_fontSet->getFont());
    auto painter = owned(new KVLBackgroundBitmap(width, height, *m_appearanceHandler, m_fullView));
    painter->draw(context, CRect(0, 0, width, height));
    context->endDraw();

    // Entries of parameters without a control keep what they held.
    PanelLayout painted = painter->getLayout();
    painted.copyControlRects(m_layout.controlRects);
    std::copy(std::begin(m_layout.controlRects), std::end(m_layout.controlRects), std::begin(painted.controlRects));
    m_layout = painted;
    // The captions resized the shared font while they were drawn.
    if (m_fontSet)
        m_fontSet->getFont();

    m_frame->setBackground(context->getBitmap());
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

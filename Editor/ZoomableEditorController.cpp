/*
 * Ties one editor window to the plug-in: open creates the content view, its frame and then the
 * tool bar, and pushes the whole current program; close takes them down again. In between,
 * setParameter and programChanged only leave values in atomic slots, which idle collects for the
 * content view and the tool bar. The user's choices in the tool bar come back through TBL, which
 * passes them to the settings or the theme handler and then to the window.
 */
#include "Editor/ZoomableEditorController.h"

#include "Editor/CustomFontRegistry.h"
#include "Editor/EditorFontSet.h"
#include "Editor/EditorFrameHolder.h"
#include "Editor/VstguiEditor.h"
#include "Editor/ZoomTable.h"
#include "Editor/ZoomableEditorConfiguration.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/Program.h"
#include "Sdk/vstgui/CFrame.h"

using namespace VSTGUI;

// The number of value slots is fixed here from the current program; setParameter drops an index
// beyond it.
ZoomableEditorController::ZoomableEditorController(PresetManager* presetManager,
    EditorToPluginCoreInterface* pluginCore, AppearanceManager* appearanceManager, MessageList* messages,
    AppearanceHandler* appearanceHandler, UserSettings* settings, ZoomableEditorConfiguration* configuration)
    : m_pluginCore(pluginCore)
    , m_presetManager(presetManager)
    , m_appearanceManager(appearanceManager)
    , m_messages(messages)
    , m_toolBarListener(this)
    , m_toolBar(presetManager, pluginCore, &m_toolBarListener, appearanceManager, messages)
    , m_configuration(configuration)
    , m_appearanceHandler(appearanceHandler)
    , m_settings(settings)
    , m_baseWidth(configuration->getWidth())
    , m_baseHeight(configuration->getHeight())
    , m_numSlots(presetManager->getCurrentProgram().getNumValues())
    , m_values(new std::atomic<float>[m_numSlots])
    , m_valueChanged(new std::atomic<bool>[m_numSlots])
{
    for (size_t i = 0; i < m_numSlots; ++i) {
        m_values[i].store(0.0f, std::memory_order_relaxed);
        m_valueChanged[i].store(false, std::memory_order_relaxed);
    }
    m_vstguiEditor = new VstguiEditor(m_pluginCore);
    // The font set does not exist yet, so this only works out the window size that getWidth and
    // getHeight report; open gives the fonts their scale.
    applyZoomFactor(zoomFactorForStep(m_settings->getSkin()));
    getCustomFontRegistry()->registerFont(m_configuration->getFontName(), m_configuration->getFontFilePath());
    m_fontSet = new EditorFontSet(m_configuration->getFontName());
}

ZoomableEditorController::~ZoomableEditorController()
{
    // close still uses m_vstguiEditor to end open edits, so it has to run before the deletes
    // below.
    if (isOpen())
        close();
    delete m_fontSet;
    delete m_vstguiEditor;
}

CFrame* ZoomableEditorController::getFrame() const
{
    return m_frameHolder ? m_frameHolder->getFrame() : nullptr;
}

Program* ZoomableEditorController::getCurrentProgram() const
{
    return &m_presetManager->getCurrentProgram();
}

void ZoomableEditorController::applyZoomFactor(double factor)
{
    m_zoomedWidth = factor * m_baseWidth;
    m_zoomedHeight = factor * m_baseHeight;
    if (m_fontSet)
        m_fontSet->setScale(float(factor));
}

bool ZoomableEditorController::open(void* parentWindow)
{
    if (m_frameHolder)
        return false;
    m_appearanceHandler->reload();
    // The step is read again at each opening, because another instance may have changed the shared
    // setting since construction.
    const float step = m_settings->getSkin();
    const double factor = zoomFactorForStep(step);
    applyZoomFactor(factor);
    m_fontSet->setScale(float(factor));

    m_frameHolder = new EditorFrameHolder();
    m_contentView = m_configuration->createContentView(this, m_appearanceHandler, m_settings, m_fontSet, m_pluginCore);
    CFrame* frame = m_contentView
        ? m_frameHolder->openFrame(parentWindow, m_zoomedWidth, m_zoomedHeight, m_vstguiEditor, m_contentView)
        : nullptr;
    if (!frame) {
        // The content view was never opened, so it is only destroyed.
        delete m_frameHolder;
        m_frameHolder = nullptr;
        m_configuration->destroyContentView(m_contentView);
        m_contentView = nullptr;
        return false;
    }
    m_vstguiEditor->setFrame(frame);
    m_shownFactor = factor;
    m_toolBar.setWebSite(m_settings->getWebSiteName(), m_settings->getWebSiteAddress());
    // The configuration's rectangles come from the content view opened above.
    m_toolBar.build(frame, float(factor), m_fontSet, *m_configuration->getToolBarConfig());
    // initialiseState reports the theme through TBL::appearanceChosen, which reads this flag to
    // tell that report from a choice by the user.
    m_opening = true;
    m_toolBar.initialiseState(step);
    m_opening = false;

    // Values recorded before now are older than the program pushed here.
    m_recording.store(true);
    m_anyValueChanged.store(false);
    for (size_t i = 0; i < m_numSlots; ++i)
        m_valueChanged[i].store(false, std::memory_order_relaxed);
    m_selectionChanged.store(false);
    // Recording is already on, so a value that arrives during this push is flagged and handed over
    // at the next idle.
    pushCurrentProgram();
    return true;
}

void ZoomableEditorController::pushCurrentProgram()
{
    const Program* program = getCurrentProgram();
    for (size_t i = 0; i < program->getNumValues(); ++i)
        m_contentView->setParameter(int32_t(i), program->getValue(i));
}

void ZoomableEditorController::close()
{
    // Recording stops first, so that later calls from other threads return without leaving
    // anything for a window that is going away.
    m_recording.store(false);
    if (m_contentView && m_frameHolder)
        m_contentView->close();
    if (m_frameHolder) {
        if (CFrame* frame = m_frameHolder->getFrame()) {
            // The frame holds its modal view's one reference and releases it.
            frame->setModalView(nullptr);
        }
        delete m_frameHolder;
        m_frameHolder = nullptr;
        m_vstguiEditor->setFrame(nullptr);
        // Edits are ended after the frame is gone, which also catches a gesture cut off by the
        // removal of its view. Tags that have already had their end are no longer listed and get
        // no second one.
        m_vstguiEditor->endOpenEdits();
    }
    m_configuration->destroyContentView(m_contentView);
    m_contentView = nullptr;
}

void ZoomableEditorController::idle()
{
    if (!m_frameHolder)
        return;
    // Recorded values go in before the frame's own idle, so the views they change can be redrawn
    // in the same pass.
    forwardRecordedValues();
    m_frameHolder->getFrame()->idle();
    if (m_contentView)
        m_contentView->idle();
}

void ZoomableEditorController::forwardRecordedValues()
{
    if (m_selectionChanged.exchange(false, std::memory_order_acquire)) {
        const uint64_t selection = m_selection.load(std::memory_order_relaxed);
        m_toolBar.setPresetSelection(size_t(selection >> 32), size_t(selection & 0xffffffffu));
    }
    // The common flag is cleared before the slots are scanned. A value arriving during the scan
    // sets it again and is found at the next idle; clearing it afterwards could leave that value
    // waiting until some other one changed.
    if (!m_anyValueChanged.exchange(false, std::memory_order_acquire) || !m_contentView)
        return;
    for (size_t i = 0; i < m_numSlots; ++i) {
        // The slot's flag is cleared before its value is read. A write between the two steps
        // raises the flag again, so at worst the same value is forwarded twice, never lost.
        // Several writes between two idles reach the view as the latest one only.
        if (m_valueChanged[i].exchange(false, std::memory_order_acquire))
            m_contentView->setParameter(int32_t(i), m_values[i].load(std::memory_order_relaxed));
    }
}

void ZoomableEditorController::setParameter(size_t index, float value)
{
    if (index >= m_numSlots || !m_recording.load(std::memory_order_relaxed))
        return;
    m_values[index].store(value, std::memory_order_relaxed);
    m_valueChanged[index].store(true, std::memory_order_release);
    // Set last, with release order: an idle that sees this flag also sees the slot's flag and
    // value stored above.
    m_anyValueChanged.store(true, std::memory_order_release);
}

void ZoomableEditorController::programChanged(size_t categoryIndex, size_t programIndex)
{
    if (!m_recording.load(std::memory_order_relaxed))
        return;
    // Category 3 and program 5 are stored as 0x0000000300000005; the reader gets 3 back by
    // shifting right 32 bits and 5 by masking the low half. A second change before the next idle
    // replaces the first.
    m_selection.store((uint64_t(uint32_t(categoryIndex)) << 32) | uint32_t(programIndex), std::memory_order_relaxed);
    m_selectionChanged.store(true, std::memory_order_release);
}

void ZoomableEditorController::dspNotification(intptr_t a, intptr_t b, intptr_t c)
{
    // The product's engine sends none; a notification is an editor-thread call.
    if (m_contentView)
        m_contentView->dspNotification(a, b, c);
}

void ZoomableEditorController::setZoom(float newStep)
{
    const double factor = zoomFactorForStep(newStep);
    applyZoomFactor(factor);
    // Without a window only the reported size and the font scale change.
    if (!m_frameHolder)
        return;
    // The frame is scaled relative to what it shows now: going from step 3 to step 5 gives 1.98 /
    // 1.40, about 1.41. m_shownFactor therefore moves on only when the resize succeeds.
    const float ratio = float(factor / m_shownFactor);
    CRect shown;
    if (m_frameHolder->resize(m_zoomedWidth, m_zoomedHeight, ratio, shown)) {
        m_shownFactor = factor;
        m_toolBar.onZoomChanged();
    } else
        applyZoomFactor(m_shownFactor);
    if (m_contentView)
        m_contentView->zoomChanged(shown);
}

void ZoomableEditorController::TBL::appearanceChosen(int index)
{
    AppearanceManager& manager = *m_controller->m_appearanceManager;
    AppearanceHandler& handler = *m_controller->m_appearanceHandler;
    // At opening the tool bar reports the theme the reload selected; storing
    // it as the user's choice would forget a stored theme that is missing
    // for a while.
    const bool alreadyShown = index >= 0 && size_t(index) == manager.getSelectedIndex()
        && handler.getSelectedAppearance();
    // Only the report made during opening, for a theme already selected, takes the other branch,
    // which refreshes the colours and selects nothing. A negative index counts as theme 0.
    if (!(m_controller->m_opening && alreadyShown))
        handler.selectAppearance(size_t(index < 0 ? 0 : index));
    else
        handler.updateColours();
    if (m_controller->m_contentView)
        m_controller->m_contentView->appearanceChanged();
}

void ZoomableEditorController::TBL::zoomChanged(float step)
{
    // The setting is written before the resize is tried, so a size the host refuses does not take
    // the stored step back.
    m_controller->m_settings->setSkin(step);
    m_controller->setZoom(step);
}

void ZoomableEditorController::TBL::reloadAppearances()
{
    m_controller->m_appearanceHandler->reload();
}

#pragma once
// The framework's editor: what the plug-in core and the VST editor adapter
// drive through EditorCore. It lives as long as the instance; a window exists
// only between open and close. From construction on it knows the zoomed
// window size, so a host may ask for it before the first open.
//
// Threads: open, close, idle and zooming run on the host's GUI thread.
// setParameter and programChanged may come on any thread (hosts automate from
// their audio thread): they only record the value in a lock-free slot, and
// the next idle hands it to the content view and the tool bar. Nothing here
// takes a lock or starts a thread.

#include "Editor/ToolBar.h"
#include "Editor/ToolBarListener.h"
#include "Frameworks/Core/EditorCore.h"
#include "Sdk/vstgui/VstguiTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class AppearanceHandler;
class AppearanceManager;
class EditorFontSet;
class EditorFrameHolder;
class EditorToPluginCoreInterface;
class MessageList;
class PresetManager;
class Program;
class UserSettings;
class VstguiEditor;
class ZoomableEditorConfiguration;
class ZoomableEditorContentView;
namespace VSTGUI {
class CFrame;
}

class ZoomableEditorController final : public EditorCore {
public:
    // The tool bar's callbacks.
    class TBL : public ToolBarListener {
    public:
        explicit TBL(ZoomableEditorController* controller) : m_controller(controller) {}
        void appearanceChosen(int index) override;
        void zoomChanged(float step) override;
        void reloadAppearances() override;

    private:
        ZoomableEditorController* m_controller;
    };

    ZoomableEditorController(PresetManager* presetManager, EditorToPluginCoreInterface* pluginCore,
        AppearanceManager* appearanceManager, MessageList* messages, AppearanceHandler* appearanceHandler,
        UserSettings* settings, ZoomableEditorConfiguration* configuration);
    // Closes a window that is still open.
    ~ZoomableEditorController();
    ZoomableEditorController(const ZoomableEditorController&) = delete;
    ZoomableEditorController& operator=(const ZoomableEditorController&) = delete;

    // ---- EditorCore
    // False, with nothing left behind, when a window is already open or none
    // can be made in the parent window.
    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;
    void setParameter(size_t index, float value) override;
    void programChanged(size_t categoryIndex, size_t programIndex) override;
    void dspNotification(intptr_t a, intptr_t b, intptr_t c) override;
    int32_t getWidth() override { return int32_t(m_zoomedWidth); }
    int32_t getHeight() override { return int32_t(m_zoomedHeight); }

    // The preset manager's current program, else its default program.
    Program* getCurrentProgram() const;
    // Resizes the open window to the step. The ratio is taken from the
    // factor the frame shows, since the stored step is shared by every
    // instance; a size the host refuses leaves the reported size and the
    // fonts at what the frame shows.
    void setZoom(float newStep);

    bool isOpen() const { return m_frameHolder != nullptr; }
    VSTGUI::CFrame* getFrame() const;
    ZoomableEditorContentView* getContentView() const { return m_contentView; }
    EditorFontSet* getFontSet() const { return m_fontSet; }
    VstguiEditor* getVstguiEditor() const { return m_vstguiEditor; }
    TBL& getToolBarListener() { return m_toolBarListener; }
    // Built anew at every opening; not to be used while closed.
    ToolBar& getToolBar() { return m_toolBar; }
    // The zoom factor of the open window's frame.
    double getShownZoomFactor() const { return m_shownFactor; }

private:
    void applyZoomFactor(double factor);
    void forwardRecordedValues();
    void pushCurrentProgram();

    EditorToPluginCoreInterface* m_pluginCore;
    PresetManager* m_presetManager;
    AppearanceManager* m_appearanceManager;
    MessageList* m_messages;
    TBL m_toolBarListener;
    ToolBar m_toolBar;
    EditorFontSet* m_fontSet = nullptr;
    VstguiEditor* m_vstguiEditor = nullptr;
    ZoomableEditorConfiguration* m_configuration;
    EditorFrameHolder* m_frameHolder = nullptr;
    ZoomableEditorContentView* m_contentView = nullptr;
    AppearanceHandler* m_appearanceHandler;
    UserSettings* m_settings;
    double m_baseWidth;
    double m_baseHeight;
    double m_zoomedWidth = 0.0;
    double m_zoomedHeight = 0.0;
    double m_shownFactor = 1.0;
    // While open builds the window.
    bool m_opening = false;

    // Values recorded on any thread, handed on at idle. A slot's flag is set
    // after its value, so the reader that clears the flag sees the value.
    size_t m_numSlots;
    std::unique_ptr<std::atomic<float>[]> m_values;
    std::unique_ptr<std::atomic<bool>[]> m_valueChanged;
    std::atomic<bool> m_anyValueChanged { false };
    // Category index in the high half, program index in the low half, so
    // the two are always read as one pair.
    std::atomic<uint64_t> m_selection { 0 };
    std::atomic<bool> m_selectionChanged { false };
    // Whether values are recorded at all: only while a window is open.
    std::atomic<bool> m_recording { false };
};

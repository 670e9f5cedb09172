#pragma once
// The kit's plug-in editor binding: the frame's editor interface plus the
// host-facing open, close and idle of an editor. The VST 2 adapter forwards
// the host's editor calls to it; on Linux the parent is an X11 window id.
// (The binding's COM initialisation on Windows has no Linux counterpart.)

#include "Sdk/vstgui/CFrame.h"

namespace VSTGUI {

class PluginGUIEditor : public VSTGUIEditorInterface {
public:
    explicit PluginGUIEditor(void* effect = nullptr) : m_effect(effect) {}
    ~PluginGUIEditor() override = default;
    PluginGUIEditor(const PluginGUIEditor&) = delete;
    PluginGUIEditor& operator=(const PluginGUIEditor&) = delete;

    // Remembers the parent window; a derived editor builds its frame in it.
    virtual bool open(void* parentWindow)
    {
        m_systemWindow = parentWindow;
        return true;
    }
    virtual void close() { m_systemWindow = nullptr; }
    virtual bool isOpen() const { return m_systemWindow != nullptr; }
    // The host's idle: the frame reads its window events, fires timers and redraws.
    virtual void idle()
    {
        if (m_frame)
            m_frame->idle();
    }
    // Keys the host hands on (effEditKeyDown / effEditKeyUp).
    virtual bool onKeyDown(VstKeyCode& key) { return m_frame && m_frame->platformOnKeyDown(key) == 1; }
    virtual bool onKeyUp(VstKeyCode& key) { return m_frame && m_frame->platformOnKeyUp(key) == 1; }
    virtual bool setKnobMode(int32_t mode)
    {
        m_knobMode = mode;
        return true;
    }
    int32_t getKnobMode() const override { return m_knobMode; }

    void setFrame(CFrame* frame) { m_frame = frame; }
    void* getEffect() const { return m_effect; }
    void* getSystemWindow() const { return m_systemWindow; }

private:
    void* m_effect;
    void* m_systemWindow = nullptr;
    int32_t m_knobMode = kCircularMode;
};

} // namespace VSTGUI

#pragma once
// Base of a plug-in's editor: the effect's dispatcher forwards the host's
// editor requests (effEditGetRect, effEditOpen, effEditClose, effEditIdle,
// key events) to these virtuals. The base holds the parent window the host
// gave at open (on Linux an X11 Window id), null while closed.

#include "Sdk/vst2/VstAbi.h"

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect = nullptr) : m_effect(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    AudioEffect* getEffect() const { return m_effect; }

    // Stores a pointer to the editor's own rectangle in *rect; false when there is none.
    virtual bool getRect(ERect** rect)
    {
        *rect = nullptr;
        return false;
    }
    // Only remembers the parent window: a derived editor creates its view inside it.
    virtual bool open(void* parentWindow)
    {
        m_systemWindow = parentWindow;
        return false;
    }
    virtual void close() { m_systemWindow = nullptr; }
    virtual bool isOpen() { return m_systemWindow != nullptr; }
    virtual void idle() {}

    virtual bool onKeyDown(VstKeyCode&) { return false; }
    virtual bool onKeyUp(VstKeyCode&) { return false; }
    virtual bool setKnobMode(VstInt32) { return false; }

protected:
    AudioEffect* m_effect = nullptr;
    void* m_systemWindow = nullptr;
};

#pragma once
// Passes the host's editor requests to the editor object. The host's idle
// calls are the editor's only clock.

#include "Sdk/vst2/AEffEditor.h"

class EditorCore;

class VstEditor : public AEffEditor {
public:
    VstEditor(AudioEffect* effect, EditorCore* editor);

    // The editor's present (zoomed) size, from the top left corner.
    bool getRect(ERect** rect) override;
    bool open(void* parentWindow) override;
    void close() override;
    bool isOpen() override { return m_systemWindow != nullptr; }
    void idle() override;

private:
    EditorCore* m_editor;
    ERect m_rect {};
};

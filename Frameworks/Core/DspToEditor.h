#pragma once
// Passes an engine notification on to the editor unchanged, when one is open.

#include "Frameworks/Core/DspToEditorInterface.h"

class PluginCore;

class DspToEditor : public DspToEditorInterface {
public:
    explicit DspToEditor(PluginCore* core) : m_core(core) {}
    void dspNotification(intptr_t a, intptr_t b, intptr_t c) override;

private:
    PluginCore* m_core;
};

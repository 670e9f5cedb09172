#pragma once
// The engine's way back to the plug-in core.

#include "Frameworks/Core/DspToPluginCoreInterface.h"

class PluginCore;

class DspToPlugin : public DspToPluginCoreInterface {
public:
    explicit DspToPlugin(PluginCore* core) : m_core(core) {}
    void selectProgram(size_t index) override;
    void reapplyProgramToDsp() override;

private:
    PluginCore* m_core;
};

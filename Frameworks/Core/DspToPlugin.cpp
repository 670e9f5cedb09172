/*
 * Forwards the engine's requests to the core; the re-send uses APPLY_DSP_ONLY, meant for the
 * engine alone.
 */
#include "Frameworks/Core/DspToPlugin.h"

#include "Frameworks/Core/PluginCore.h"

void DspToPlugin::selectProgram(size_t index)
{
    m_core->selectProgram(index);
}

void DspToPlugin::reapplyProgramToDsp()
{
    m_core->applyProgram(m_core->getCurrentProgram(), APPLY_DSP_ONLY);
}

#pragma once
// The engine's way back to the plug-in core.

#include <cstddef>

class DspToPluginCoreInterface {
public:
    // Select the program at that index in the current category and apply it.
    virtual void selectProgram(size_t index) = 0;
    // Send the current program's values to the engine again (after a rate change).
    virtual void reapplyProgramToDsp() = 0;

protected:
    ~DspToPluginCoreInterface() = default;
};

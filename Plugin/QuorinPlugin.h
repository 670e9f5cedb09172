#pragma once
// The product's plug-in core: the framework's core plus the modulation routes
// and the randomiser. The editor side (themes, user settings, the theme
// handler, the editor configuration and controller) joins here as members
// built after the core and torn down before it; until then the product has
// no editor object and getEditor answers null.

#include "Frameworks/Core/EditorCommands.h"
#include "Frameworks/Core/PluginCore.h"
#include "YarvLibrary/RandomGenerator.h"

#include <cstdint>

class Modulations;

class QuorinPlugin : public PluginCore {
public:
    QuorinPlugin(PluginProperties* properties, Parameters* parameters, Modulations* modulations, DspEngine* dsp);
    ~QuorinPlugin() override;

    // Randomises every parameter outside the fixed set; amount in thousandths.
    void processCommand(int32_t command, int32_t amount) override;
    EditorCore* getEditor() override { return nullptr; }

    // The parameters the randomiser leaves alone.
    static bool isFixedForRandomiser(size_t index);

private:
    void setUpModulations();

    Modulations* m_modulations;
    // The randomiser's draws: the sequence of the runtime generator the
    // product was designed with, never seeded, one per instance.
    RandomGenerator m_random;
};

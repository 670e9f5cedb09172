#pragma once
// The product's plug-in core: the framework's core plus the editor side
// (themes, user settings, the theme handler, the editor configuration and
// controller), the modulation routes and the randomiser. The editor side is
// built after the core and torn down before it, controller first. Themes are
// read only when the editor first opens.

#include "Editor/ZoomableEditorController.h"
#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Core/EditorCommands.h"
#include "Frameworks/Core/PluginCore.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Panel/EditorConfiguration.h"
#include "YarvLibrary/RandomGenerator.h"

#include <cstdint>

class DspCurveBuffer;
class DspDisplayBuffer;
class Modulations;

class QuorinPlugin : public PluginCore {
public:
    QuorinPlugin(PluginProperties* properties, Parameters* parameters, Modulations* modulations, DspEngine* dsp,
        DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer);
    ~QuorinPlugin() override;

    // Randomises every parameter outside the fixed set; amount in thousandths.
    void processCommand(int32_t command, int32_t amount) override;
    EditorCore* getEditor() override { return &m_editorController; }
    ZoomableEditorController& getEditorController() { return m_editorController; }
    AppearanceManager& getAppearanceManager() { return m_appearanceManager; }
    UserSettings& getUserSettings() { return m_userSettings; }

    // The parameters the randomiser leaves alone.
    static bool isFixedForRandomiser(size_t index);

private:
    void setUpModulations();

    AppearanceFactory m_appearanceFactory;
    AppearanceManager m_appearanceManager;
    UserSettings m_userSettings;
    AppearanceHandler m_appearanceHandler;
    EditorConfiguration m_editorConfiguration;
    ZoomableEditorController m_editorController;
    Modulations* m_modulations;
    // The randomiser's draws: the sequence of the runtime generator the
    // product was designed with, never seeded, one per instance.
    RandomGenerator m_random;
};

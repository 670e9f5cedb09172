#pragma once
// The panel's content view in an offscreen frame, in the colours of a
// shipped theme, with the GUI font and the pictures the build generates, and
// settings of the test's own, reading engine records of the test's own.

#include "Editor/EditorFontSet.h"
#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Frameworks/Platform/Platform.h"
#include "Panel/EditorContentView.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/Editor/GuiFontForTests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class EditorToPluginCoreInterface;
class Modulations;

class PanelTestRig : public ThemeTest::ThemeRig {
public:
    explicit PanelTestRig(const std::string& theme = "clear go grey shade")
    {
        EXPECT_TRUE(GuiFontForTests::registerGuiFont());
        Platform::overrideDataFolder(QUORIN_PLUGIN_FOLDER);
        loadShippedThemes();
        EXPECT_TRUE(select(theme)) << theme;
    }
    ~PanelTestRig()
    {
        if (view)
            view->close();
        Platform::overrideDataFolder("");
    }
    PanelTestRig(const PanelTestRig&) = delete;
    PanelTestRig& operator=(const PanelTestRig&) = delete;

    // A new frame of the zoomed size with a panel opened in it, in the view
    // mode the settings then hold.
    void openPanel(bool fullView, double zoom = 1.0, EditorToPluginCoreInterface* core = nullptr,
        Modulations* modulations = nullptr)
    {
        if (view)
            view->close();
        settings.setMultiControlsViewState(fullView ? 1.0f : 0.0f);
        fonts.setScale(float(zoom));
        frame = VSTGUI::owned(new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 1111 * zoom, 725 * zoom), nullptr));
        view = std::make_unique<EditorContentView>(
            nullptr, &handler, &settings, &fonts, core, modulations, &displayBuffer, &curveBuffer);
        EXPECT_TRUE(view->open(1111 * zoom, 725 * zoom, frame));
    }

    EditorFontSet fonts { "Rirez" };
    DspDisplayBuffer displayBuffer;
    DspCurveBuffer curveBuffer;
    VSTGUI::SharedPointer<VSTGUI::CFrame> frame;
    std::unique_ptr<EditorContentView> view;
};

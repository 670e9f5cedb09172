#pragma once
// The product's panel inside the editor window: the painted background with
// its layout for the current view mode, and the rectangles the tool bar
// places its theme menu, help label and randomiser pad in (view pixels at the
// present zoom).

#include "Editor/ZoomableEditorContentView.h"
#include "Panel/PanelLayout.h"
#include "Sdk/vstgui/VstguiTypes.h"

#include <string>

class AppearanceHandler;
class DspCurveBuffer;
class DspDisplayBuffer;
class EditorFontSet;
class EditorToPluginCoreInterface;
class Modulations;
class UserSettings;
class ZoomableEditorController;

class EditorContentView : public ZoomableEditorContentView {
public:
    EditorContentView(ZoomableEditorController* controller, AppearanceHandler* appearanceHandler,
        UserSettings* settings, EditorFontSet* fontSet, EditorToPluginCoreInterface* pluginCore,
        Modulations* modulations, DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer);
    ~EditorContentView() override;

    bool open(double width, double height, VSTGUI::CFrame* frame) override;
    int close() override;
    void idle() override {}
    void setParameter(int32_t index, float value) override;
    void dspNotification(intptr_t, intptr_t, intptr_t) override {}
    void appearanceChanged() override;
    void zoomChanged(const VSTGUI::CRect& size) override;

    const VSTGUI::CRect& getAppearanceMenuRect() const { return m_layout.appearanceMenuRect; }
    const VSTGUI::CRect& getHelpRect() const { return m_layout.helpRect; }
    const VSTGUI::CRect& getRandomiseRect() const { return m_layout.randomiseRect; }
    // The layout of the last background build; its control rectangles rounded to whole pixels.
    const PanelLayout& getLayout() const { return m_layout; }
    bool isFullView() const { return m_fullView; }

private:
    // Paints the background for the view size and mode, makes it the frame's
    // background and takes the layout the controls are placed by.
    void buildBackground(const VSTGUI::CRect& size);

    ZoomableEditorController* m_controller;
    AppearanceHandler* m_appearanceHandler;
    UserSettings* m_settings;
    EditorFontSet* m_fontSet;
    EditorToPluginCoreInterface* m_pluginCore;
    Modulations* m_modulations;
    DspDisplayBuffer* m_displayBuffer;
    DspCurveBuffer* m_curveBuffer;
    VSTGUI::CFrame* m_frame = nullptr;
    // The GUI font file as added while the view is open ("" when closed).
    std::string m_fontResource;
    bool m_fullView = false;
    bool m_previousFullView = true;
    PanelLayout m_layout;
};

#pragma once
// The product's panel inside the editor window: the themed background, and
// the rectangles the tool bar places its theme menu, help label and
// randomiser pad in (view pixels at the present zoom).

#include "Editor/ZoomableEditorContentView.h"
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

    const VSTGUI::CRect& getAppearanceMenuRect() const { return m_appearanceMenuRect; }
    const VSTGUI::CRect& getHelpRect() const { return m_helpRect; }
    const VSTGUI::CRect& getRandomiseRect() const { return m_randomiseRect; }

private:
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
    VSTGUI::CRect m_appearanceMenuRect;
    VSTGUI::CRect m_helpRect;
    VSTGUI::CRect m_randomiseRect;
};

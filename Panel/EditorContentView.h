#pragma once
// The product's panel inside the editor window: the painted background with
// its layout for the current view mode, one control per parameter at its
// place, the displays, the help box and the labels that are not parameters,
// and the rectangles the tool bar places its theme menu, help label and
// randomiser pad in (view pixels at the present zoom).
//
// Every view belongs to the frame once added; the view keeps pointers only,
// forgotten at close.

#include "Editor/ZoomableEditorContentView.h"
#include "Panel/PanelLayout.h"
#include "Sdk/vstgui/CControl.h"
#include "Sdk/vstgui/VstguiTypes.h"

#include <string>

class AppearanceHandler;
class CEnvDisplay;
class CKSDisplay;
class CMTCaption;
class CPlotDisplay;
class CSimpleLabel;
class CSliderNano;
class CStereoPeaksView;
class CStereoWavsView;
class CToolTip;
class DspCurveBuffer;
class DspDisplayBuffer;
class EditorFontSet;
class EditorToPluginCoreInterface;
class Modulations;
class UserSettings;
class ZoomableEditorController;

namespace VSTGUI {
class CTextEdit;
}

class EditorContentView : public ZoomableEditorContentView, public VSTGUI::IControlListener {
public:
    // Tags of the panel's own controls that edit no parameter.
    static constexpr int32_t ENV1_PRESETS_TAG = 19004;
    static constexpr int32_t ENV2_PRESETS_TAG = 19005;
    static constexpr int32_t DELAY1_TEXT_TAG = 19010;
    static constexpr int32_t DELAY2_TEXT_TAG = 19011;
    static constexpr int32_t EQ_SHIFT_TAG = 19014;
    static constexpr int32_t MICRO_TUNING_SWITCH_TAG = 19015;
    static constexpr int32_t SCOPE_SWITCH_TAG = 19016;

    EditorContentView(ZoomableEditorController* controller, AppearanceHandler* appearanceHandler,
        UserSettings* settings, EditorFontSet* fontSet, EditorToPluginCoreInterface* pluginCore,
        Modulations* modulations, DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer);
    ~EditorContentView() override;

    bool open(double width, double height, VSTGUI::CFrame* frame) override;
    int close() override;
    // Moves what the engine published into the displays, picks the help for
    // what lies under the mouse and shows the first-run message once.
    void idle() override;
    void setParameter(int32_t index, float value) override;
    void dspNotification(intptr_t, intptr_t, intptr_t) override {}
    void appearanceChanged() override;
    void zoomChanged(const VSTGUI::CRect& size) override;

    void valueChanged(VSTGUI::CControl* control) override;

    // The help box's text for what lies under the mouse; the envelope
    // displays take the box's place over the envelopes' sliders.
    void updateHoverHelp(VSTGUI::CFrame* frame);
    // The first-run picture over the whole frame; false without a frame.
    bool showFirstRunMessage(VSTGUI::CFrame* frame);

    // The panel's own views that a test or the idle refresh reads.
    CEnvDisplay* getEnvelopeDisplay(int32_t envelope) const { return envelope == 2 ? m_envDisplay2 : m_envDisplay1; }
    CToolTip* getToolTip() const { return m_toolTip; }
    CStereoPeaksView* getPeakMeter() const { return m_peaks; }
    CStereoWavsView* getScope() const { return m_scope; }
    CPlotDisplay* getEqPlot() const { return m_eqPlot; }
    CSimpleLabel* getStatusLabel() const { return m_statusLabel; }
    // 0 aftertouch, 1 mod wheel, 2 pitch bend.
    CSimpleLabel* getReadoutLabel(int32_t readout) const;

    const VSTGUI::CRect& getAppearanceMenuRect() const { return m_layout.appearanceMenuRect; }
    const VSTGUI::CRect& getHelpRect() const { return m_layout.helpRect; }
    const VSTGUI::CRect& getRandomiseRect() const { return m_layout.randomiseRect; }
    // The layout of the last background build; its control rectangles rounded to whole pixels.
    const PanelLayout& getLayout() const { return m_layout; }
    bool isFullView() const { return m_fullView; }
    // The control of a parameter; null where the panel has none (or none yet).
    VSTGUI::CControl* getControl(int32_t index) const;
    VSTGUI::CControl* getEqShiftSlider() const;
    // The rectangle a knob of that layout rectangle takes: knobs of 41 and 52
    // pixels grow so that their rims meet the shadows painted for them.
    static VSTGUI::CRect grownKnobRect(const VSTGUI::CRect& rect);

private:
    // Paints the background for the view size and mode, makes it the frame's
    // background and takes the layout the controls are placed by.
    void buildBackground(const VSTGUI::CRect& size);
    void addControls();
    void addKnob(int32_t index, int32_t steps, float defaultValue);
    void addFlatSlider(int32_t index);
    void addNanoSlider(int32_t index, int32_t style, bool square, float defaultValue = -1.0f);
    CSimpleLabel* createValueLabel(int32_t index);
    VSTGUI::CTextEdit* addDelayTimeText(const VSTGUI::CRect& rect, int32_t tag);
    // Shows the controls of the current view mode at the places of its layout.
    void updateMultiControlsView(bool initial);
    VSTGUI::CRect placeOf(int32_t index) const;
    // The refresh shared by values from the user and from outside.
    void updateDependentDisplays(int32_t index);
    void updateDisplayText(int32_t index, VSTGUI::CControl* control);
    void updateEnvelopeDisplay(int32_t index, float value);
    void updateDependentControls(int32_t index, float value);
    void setActive(int32_t index, bool active);
    // Both equaliser corners follow the EQ shift slider from where they stood.
    void applyEqShift(float shift);
    template <typename View>
    View* add(View* view);
    // The parts of the idle refresh.
    void readEngineDisplays();
    void handleFirstRun();
    // Which envelope's area (its four sliders and preset switch) holds the
    // point: 1, 2, or 0 for neither.
    int32_t envelopeAreaAt(const VSTGUI::CPoint& where) const;
    void showEnvelopeDisplays(int32_t envelope);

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

    VSTGUI::CControl* m_controls[PanelLayout::NUM_CONTROL_RECTS] = {};
    bool m_isKnob[PanelLayout::NUM_CONTROL_RECTS] = {};
    CEnvDisplay* m_envDisplay1 = nullptr;
    CEnvDisplay* m_envDisplay2 = nullptr;
    CToolTip* m_toolTip = nullptr;
    CSimpleLabel* m_aftertouchLabel = nullptr;
    CSimpleLabel* m_modWheelLabel = nullptr;
    CSimpleLabel* m_pitchBendLabel = nullptr;
    CStereoPeaksView* m_peaks = nullptr;
    CStereoWavsView* m_scope = nullptr;
    CPlotDisplay* m_eqPlot = nullptr;
    VSTGUI::CTextEdit* m_delay1Text = nullptr;
    VSTGUI::CTextEdit* m_delay2Text = nullptr;
    CMTCaption* m_microTuningCaption = nullptr;
    CSimpleLabel* m_statusLabel = nullptr;
    CSliderNano* m_eqShift = nullptr;
    // The high-pass and low-pass values the EQ shift slider moves from.
    float m_eqShiftStartHighPass = 0.0f;
    float m_eqShiftStartLowPass = 1.0f;
    bool m_applyingEqShift = false;
    // Set for every new view; cleared once the settings were read at idle.
    bool m_firstRunPending = true;
    // The scope's write index at the last copy; -1 copies at the next idle.
    int32_t m_lastScopeIndex = -1;
};

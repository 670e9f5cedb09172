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

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

class AppearanceHandler;
class CEnvDisplay;
class CKSDisplay;
class CKickTwiceMenu;
class CMTCaption;
class CMTSliders;
class CMovieBitmapExt;
class CMultiSwitch;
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
    static constexpr int32_t VIEW_MODE_TAG = -1;
    // The delay-time fields take 0 to 2000 ms.
    static constexpr float MAX_DELAY_MS = 2000.0f;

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
    CMovieBitmapExt* getWavePicture() const { return m_wavePicture; }
    CMultiSwitch* getEnvelopePresetSwitch(int32_t envelope) const { return envelope == 2 ? m_env2Presets : m_env1Presets; }
    CMultiSwitch* getScopeSwitch() const { return m_scopeSwitch; }
    CMultiSwitch* getMicroTuningSwitch() const { return m_microTuningSwitch; }
    CMultiSwitch* getViewModeSwitch() const { return m_viewModeSwitch; }
    CMTSliders* getMicroTuningSliders() const { return m_microTuningSliders; }
    CMTCaption* getMicroTuningCaption() const { return m_microTuningCaption; }
    CStereoWavsView* getScope() const { return m_scope; }
    VSTGUI::CTextEdit* getDelayTimeText(int32_t line) const { return line == 2 ? m_delay2Text : m_delay1Text; }
    CToolTip* getToolTip() const { return m_toolTip; }
    CStereoPeaksView* getPeakMeter() const { return m_peaks; }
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
    // The rectangle a knob of that layout rectangle takes: knobs 41 and 52
    // units wide grow by 3 and 1 units on every side, so that their rims meet
    // the shadows painted for them (at zoom 1.0 units are pixels).
    static VSTGUI::CRect grownKnobRect(const VSTGUI::CRect& rect, double unitWidth, double scaleX, double scaleY);
    static VSTGUI::CRect grownKnobRect(const VSTGUI::CRect& rect) { return grownKnobRect(rect, rect.getWidth(), 1.0, 1.0); }
    // A delay-time field's text as a value: milliseconds 0..2000 as 0..1. The
    // number may carry the unit the field shows ("800 ms"); a text that is not
    // a number is refused.
    static bool parseDelayTimeText(const char* text, float& value);
    // The positions of an envelope-preset switch: attack, decay, sustain, release.
    static constexpr int32_t NUM_ENVELOPE_PRESETS = 5;
    static const float kEnvelopePresets[NUM_ENVELOPE_PRESETS][4];

private:
    // Paints the background for the view size and mode, makes it the frame's
    // background and takes the layout the controls are placed by.
    void buildBackground(const VSTGUI::CRect& size);
    void addControls();
    void addKnob(int32_t index, int32_t steps, float defaultValue);
    void addFlatSlider(int32_t index);
    void addNanoSlider(int32_t index, int32_t style, bool square, float defaultValue = -1.0f);
    void addOnOffSwitch(int32_t index, float defaultValue = -1.0f);
    void addGainSwitch(int32_t index, float defaultValue = -1.0f);
    // An on/off or three-state switch; none where the layout has no room.
    template <typename Switch>
    void addSwitch(int32_t index, float defaultValue);
    CMultiSwitch* addMultiSwitch(const VSTGUI::CRect& rect, int32_t tag, std::initializer_list<const char*> names);
    void addParameterSwitch(int32_t index, std::initializer_list<const char*> names, bool stacked, double textOffset = 0.0);
    CKickTwiceMenu* addMenu(int32_t index, const std::vector<std::string>& entries);
    void addTargetMenu(int32_t index, uint64_t source);
    void setMenuColours(CKickTwiceMenu& menu) const;
    void addWavePicture();
    void addMicroTuning();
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
    // The value-changed paths of the panel's own switches and fields.
    void targetMenuChanged(int32_t index, float value);
    void delayTimeTextChanged(VSTGUI::CTextEdit* field, int32_t delayIndex, int32_t syncIndex);
    void applyEnvelopePreset(int32_t position, int32_t envelope);
    void viewModeChanged(float value);
    void scopeSwitchChanged(float value);
    void microTuningSwitchChanged(float value);
    void showMicroTuningLabel(int32_t index);
    // One value the panel sets on its own, as a whole edit of the parameter.
    void editParameter(int32_t index, float value);
    void placeControls();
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
    // The window's thread: the only one that may change the panel.
    std::thread::id m_guiThread;
    // The GUI font file as added while the view is open ("" when closed).
    std::string m_fontResource;
    bool m_fullView = false;
    bool m_previousFullView = true;
    PanelLayout m_layout;
    // The layout in panel units for the present mode (the knobs' growth).
    PanelLayout m_unitLayout;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;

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
    CMovieBitmapExt* m_wavePicture = nullptr;
    CMultiSwitch* m_env1Presets = nullptr;
    CMultiSwitch* m_env2Presets = nullptr;
    CMultiSwitch* m_scopeSwitch = nullptr;
    CMultiSwitch* m_microTuningSwitch = nullptr;
    CMultiSwitch* m_viewModeSwitch = nullptr;
    CMTSliders* m_microTuningSliders = nullptr;
    // The high-pass and low-pass values the EQ shift slider moves from.
    float m_eqShiftStartHighPass = 0.0f;
    float m_eqShiftStartLowPass = 1.0f;
    bool m_applyingEqShift = false;
    // Set for every new view; cleared once the settings were read at idle.
    bool m_firstRunPending = true;
    // The scope's write index at the last copy; -1 copies at the next idle.
    int32_t m_lastScopeIndex = -1;
};

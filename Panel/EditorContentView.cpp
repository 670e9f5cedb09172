/*
 * Builds the editor panel's views over one painted background and carries values both ways between
 * them and the plugin core. Painting yields the layout, so opening, zooming and changing the view
 * mode all paint first and then place views from the new rectangles. A user's change enters
 * through valueChanged, goes to the core and then through setParameter, which also shows values
 * that come from the core and refreshes dependent texts, curves and active states. Some controls
 * stand for no single parameter and carry tags of their own. The frame pointer marks the open
 * state, and close() clears it together with the view pointers.
 */
#include "Panel/EditorContentView.h"

#include "Editor/CustomFontRegistry.h"
#include "Editor/EditorFontSet.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Controls/CEnvDisplay.h"
#include "Controls/CKSDisplay.h"
#include "Controls/CGain2OnOff.h"
#include "Controls/CKickTwiceMenu.h"
#include "Controls/CKnobFlatOstrel.h"
#include "Controls/CMTCaption.h"
#include "Controls/CMTSliders.h"
#include "Controls/CMovieBitmapExt.h"
#include "Controls/CMultiSwitch.h"
#include "Controls/CSimpleOnOff.h"
#include "Controls/CPlotDisplay.h"
#include "Controls/CSimpleLabel.h"
#include "Controls/CSliderFlat.h"
#include "Controls/CSliderNano.h"
#include "Controls/CStereoPeaksView.h"
#include "Controls/CStereoWavsView.h"
#include "Controls/CToolTip.h"
#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/EditorToPluginCoreInterface.h"
#include "Frameworks/Core/Modulations.h"
#include "Editor/ToolBar.h"
#include "Editor/ZoomableEditorController.h"
#include "Panel/KVLBackgroundBitmap.h"
#include "Sdk/vstgui/CDrawContext.h"
#include "Sdk/vstgui/CFrame.h"
#include "Sdk/vstgui/CTextEdit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

namespace Id = ParameterId;

// Shown until the user picks a theme.
constexpr const char* DEFAULT_THEME = "clear go grey shade";
constexpr const char* GUI_FONT_FAMILY = "Rirez";
constexpr const char* WAVE_PICTURE_FILE = "Docs+PNGs/waveBitmap.png";

// The modulation sources of the three target menus.
constexpr uint64_t LFO_SOURCE = 1;
constexpr uint64_t MOD_WHEEL_SOURCE = 2;
constexpr uint64_t AFTERTOUCH_SOURCE = 3;

// The six kick menus, which keep colours of their own.
const int32_t kMenus[] = { ParameterId::MENU_FILTER, ParameterId::BURST_FILE_SELECTOR, ParameterId::LFO1_TARGETS,
    ParameterId::LFO1_TYPE, ParameterId::CC_TARGETS, ParameterId::AT_TARGETS };

// Knob positions: 1 continuous, -1 bipolar (centre detent), n > 1 steps.
constexpr int32_t CONTINUOUS = 1;
constexpr int32_t BIPOLAR = -1;
// The kit control's own default.
constexpr float KIT_DEFAULT = 0.5f;

// One row of the knob tables that addKnob works through. The default value is given to the control
// itself; unlike the flat sliders, knobs do not ask the core for it.
struct KnobSpec {
    int32_t index;
    int32_t steps;
    float defaultValue;
};

// In the order they are added: later views lie on top.
const KnobSpec kKnobs[] = {
    { Id::WAVE, 5, KIT_DEFAULT },
    { Id::HARMONICS, CONTINUOUS, 0.0f },
    { Id::LAG1, CONTINUOUS, KIT_DEFAULT },
    { Id::LAG2, CONTINUOUS, KIT_DEFAULT },
    { Id::LAG3, CONTINUOUS, KIT_DEFAULT },
    { Id::RANGE1, CONTINUOUS, KIT_DEFAULT },
    { Id::RANGE2, CONTINUOUS, KIT_DEFAULT },
    { Id::RANGE3, CONTINUOUS, KIT_DEFAULT },
    { Id::SPEED1, CONTINUOUS, KIT_DEFAULT },
    { Id::SPEED2, CONTINUOUS, KIT_DEFAULT },
    { Id::SPEED3, CONTINUOUS, KIT_DEFAULT },
    { Id::STEREO, CONTINUOUS, KIT_DEFAULT },
    { Id::MATRIX_8VA_SHIFT, 3, KIT_DEFAULT },
    { Id::MATRIX_PITCH, BIPOLAR, KIT_DEFAULT },
    { Id::GLIDE_DELAYS, CONTINUOUS, KIT_DEFAULT },
    { Id::MATRIX_DAMP, CONTINUOUS, KIT_DEFAULT },
    { Id::FEEDBACK_AMOUNT, CONTINUOUS, 0.0f },
    { Id::GAIN_OUT, CONTINUOUS, 0.5f },
    { Id::PAN, BIPOLAR, 0.5f },
    { Id::NOISE, CONTINUOUS, 0.0f },
    { Id::SUB_OSC, CONTINUOUS, 0.0f },
    { Id::FREQ_FILTER, CONTINUOUS, 0.5f },
    { Id::RESO_FILTER, CONTINUOUS, 0.0f },
    { Id::GAIN_FILTER, CONTINUOUS, 0.0f },
    { Id::ADSR_FILTER, BIPOLAR, 0.5f },
    { Id::OSC1_MIX, CONTINUOUS, 0.0f },
    { Id::FB_WAVE1, CONTINUOUS, KIT_DEFAULT },
    { Id::FM_WAVE1, CONTINUOUS, KIT_DEFAULT },
    { Id::FM_ENV, BIPOLAR, KIT_DEFAULT },
    { Id::FM_MOD_NUMBER, 2, KIT_DEFAULT },
};

// These are added late in addControls, after the displays, so they lie above the views that came
// before them.
const KnobSpec kEchoKnobs[] = {
    { Id::MIX_TO_DELAYS, BIPOLAR, KIT_DEFAULT },
    { Id::DELAY_TIME1, CONTINUOUS, KIT_DEFAULT },
    { Id::DELAY_TIME2, CONTINUOUS, KIT_DEFAULT },
    { Id::FEEDBACK_ECHO, CONTINUOUS, KIT_DEFAULT },
    { Id::ECHO_PITCH, BIPOLAR, KIT_DEFAULT },
    { Id::DRY_WET_ECHO, CONTINUOUS, KIT_DEFAULT },
    { Id::ECHO_LR, BIPOLAR, KIT_DEFAULT },
    { Id::CROSSFEED, CONTINUOUS, KIT_DEFAULT },
};

} // namespace

using namespace VSTGUI;

// Stores the pointers and does no GUI work. The destructor deletes none of these objects, so they
// must stay valid for as long as the view is open.
EditorContentView::EditorContentView(ZoomableEditorController* controller, AppearanceHandler* appearanceHandler,
    UserSettings* settings, EditorFontSet* fontSet, EditorToPluginCoreInterface* pluginCore, Modulations* modulations,
    DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer)
    : m_controller(controller)
    , m_appearanceHandler(appearanceHandler)
    , m_settings(settings)
    , m_fontSet(fontSet)
    , m_pluginCore(pluginCore)
    , m_modulations(modulations)
    , m_displayBuffer(displayBuffer)
    , m_curveBuffer(curveBuffer)
{
}

EditorContentView::~EditorContentView()
{
    // Takes back the font resource if nobody closed the view before. A second close() does nothing
    // more, since the pointers are null and the font path is empty by then.
    close();
}

bool EditorContentView::open(double width, double height, CFrame* frame)
{
    // The stored path doubles as the sign that the font has been added: opening twice without a
    // close in between adds it once, and the single removal in close() balances it.
    if (m_fontResource.empty()) {
        m_fontResource = Platform::getDataFilePath("Fonts/Rirez.ttf");
        addFontResource(m_fontResource);
    }
    m_previousFullView = m_fullView;
    // Without settings the panel opens in the easy view.
    m_fullView = m_settings && m_settings->getMultiControlsViewState() != 0;
    if (m_settings)
        m_settings->setDefaultAppearanceName(DEFAULT_THEME);
    m_frame = frame;
    // setParameter asserts that it runs on the thread recorded here, so open() has to be called on
    // the GUI thread.
    m_guiThread = std::this_thread::get_id();
    m_lastScopeIndex = -1;
    // The order matters. Painting fills m_layout, addControls reads its rectangles from there, and
    // the last step shows or hides the controls that exist by then.
    buildBackground(CRect(0, 0, width, height));
    addControls();
    updateMultiControlsView(true);
    return true;
}

int EditorContentView::close()
{
    // The views were handed to the frame by addView, so they are only forgotten here and not
    // deleted. With the frame pointer null, setParameter and appearanceChanged return early, and a
    // late call cannot reach a view that is gone.
    m_frame = nullptr;
    std::fill(std::begin(m_controls), std::end(m_controls), nullptr);
    std::fill(std::begin(m_isKnob), std::end(m_isKnob), false);
    m_envDisplay1 = m_envDisplay2 = nullptr;
    m_toolTip = nullptr;
    m_aftertouchLabel = m_modWheelLabel = m_pitchBendLabel = m_statusLabel = nullptr;
    m_peaks = nullptr;
    m_scope = nullptr;
    m_eqPlot = nullptr;
    m_delay1Text = m_delay2Text = nullptr;
    m_microTuningCaption = nullptr;
    m_eqShift = nullptr;
    m_wavePicture = nullptr;
    m_env1Presets = m_env2Presets = nullptr;
    m_scopeSwitch = m_microTuningSwitch = m_viewModeSwitch = nullptr;
    m_microTuningSliders = nullptr;
    if (!m_fontResource.empty()) {
        removeFontResource(m_fontResource);
        m_fontResource.clear();
    }
    return 0;
}

void EditorContentView::buildBackground(const CRect& size)
{
    const double width = size.getWidth();
    const double height = size.getHeight();
    // The scales are relative to the base size of 1111 by 725: a width of 1666.5 gives 1.5. The
    // two directions are kept apart, so the code does not depend on a fixed aspect ratio.
    m_scaleX = width / 1111.0;
    m_scaleY = height / 725.0;
    // The layout at base size is kept beside the scaled one because placeOf recognises a knob by
    // its unscaled width, which stays the same at every zoom.
    m_unitLayout = PanelLayout::compute(1111.0, 725.0, m_fullView);
    const bool canPaint = m_frame && m_appearanceHandler && m_appearanceHandler->getSelectedAppearance()
        && width >= 1.0 && height >= 1.0;
    if (!canPaint) {
        // The tool bar still needs its places for the size.
        const PanelLayout layout = PanelLayout::compute(width, height, m_fullView);
        // Only these three rectangles are taken over, so the control rectangles stay as the last
        // painted layout left them.
        m_layout.appearanceMenuRect = layout.appearanceMenuRect;
        m_layout.helpRect = layout.helpRect;
        m_layout.randomiseRect = layout.randomiseRect;
        return;
    }
    auto context = COffscreenContext::create(m_frame, width, height);
    if (!context)
        return;
    // The painter's texts are drawn in the GUI font at the zoomed size.
    if (m_fontSet)
        context->setFont(m_fontSet->getFont());
    // owned() takes over the reference that the new object starts with, so the painter is released
    // when this method returns. Its layout has to be read before that.
    auto painter = owned(new KVLBackgroundBitmap(width, height, *m_appearanceHandler, m_fullView));
    painter->draw(context, CRect(0, 0, width, height));
    // Drawing has to end before the bitmap is handed to the frame.
    context->endDraw();

    // Entries of parameters without a control keep what they held.
    PanelLayout painted = painter->getLayout();
    // The rectangles travel in a circle: the painted ones are laid over the old ones in m_layout,
    // and the merged array goes back into the new layout. The whole layout can then be assigned
    // without losing the entries that had to be kept.
    painted.copyControlRects(m_layout.controlRects);
    std::copy(std::begin(m_layout.controlRects), std::end(m_layout.controlRects), std::begin(painted.controlRects));
    m_layout = painted;
    // The captions resized the shared font while they were drawn.
    if (m_fontSet)
        m_fontSet->getFont();

    m_frame->setBackground(context->getBitmap());
    m_frame->invalid();
}

CControl* EditorContentView::getControl(int32_t index) const
{
    // An index outside the array gives null, just like a parameter that has no control, so callers
    // need only one test.
    return index >= 0 && index < PanelLayout::NUM_CONTROL_RECTS ? m_controls[index] : nullptr;
}

CControl* EditorContentView::getEqShiftSlider() const
{
    return m_eqShift;
}

// Widens a knob's rectangle by an amount chosen from its unscaled width: 52 gives one unit on
// every side, 41 gives three and other widths none. The units are then scaled. At 1.5 a knob of
// unit width 41 is 61.5 wide, grows by 4.5 on the left and on the right, and ends at 70.5. The
// small tolerance allows for rounding, since the width is the difference of two coordinates.
CRect EditorContentView::grownKnobRect(const CRect& rect, double unitWidth, double scaleX, double scaleY)
{
    const double growth = std::abs(unitWidth - 52.0) < 1e-9 ? 1.0 : std::abs(unitWidth - 41.0) < 1e-9 ? 3.0 : 0.0;
    CRect grown = rect;
    grown.extend(growth * scaleX, growth * scaleY);
    return grown;
}

// The common source of a control's place, used when a knob is added and again by placeControls, so
// a knob keeps its growth after a zoom. The m_isKnob flag has to be set before the call, otherwise
// the plain rectangle comes back.
CRect EditorContentView::placeOf(int32_t index) const
{
    const CRect& rect = m_layout.controlRects[index];
    return m_isKnob[index] ? grownKnobRect(rect, m_unitLayout.controlRects[index].getWidth(), m_scaleX, m_scaleY) : rect;
}

// Hands the view to the frame, which owns it from then on, and returns the typed pointer so that
// the caller can go on setting it up. The order of the calls is the stacking order.
template <typename View>
View* EditorContentView::add(View* view)
{
    m_frame->addView(view);
    return view;
}

void EditorContentView::addKnob(int32_t index, int32_t steps, float defaultValue)
{
    // A rectangle without width means that the layout has no place for this knob. Its entry in
    // m_controls then stays null, so code that goes through a range of knobs has to test each one.
    if (m_layout.controlRects[index].getWidth() <= 0.0)
        return;
    // Set before placeOf is called just below, which reads it.
    m_isKnob[index] = true;
    auto* knob = add(new CKnobFlatOstrel(placeOf(index), this, index, &m_appearanceHandler->knobColours, steps));
    knob->setDefaultValue(defaultValue);
    m_controls[index] = knob;
}

void EditorContentView::addFlatSlider(int32_t index)
{
    const CRect& rect = m_layout.controlRects[index];
    // The rectangle's height is passed a second time as an argument of its own, so a new slider
    // always starts with the height of the current zoom.
    auto* slider = add(new CSliderFlat(rect, this, index, rect.getHeight(), m_fontSet, &m_appearanceHandler->controlColours));
    if (m_pluginCore)
        slider->setDefaultValue(m_pluginCore->getParameterDefault(size_t(index)));
    m_controls[index] = slider;
}

void EditorContentView::addNanoSlider(int32_t index, int32_t style, bool square, float defaultValue)
{
    auto* slider = add(new CSliderNano(m_layout.controlRects[index], this, index, &m_appearanceHandler->controlColours, style));
    slider->squareHandle = square;
    slider->handleShadow = m_layout.shadows;
    // A negative value means that no default was asked for and the slider keeps its own. Zero is a
    // real default, as the two envelope time sliders show.
    if (defaultValue >= 0.0f)
        slider->setDefaultValue(defaultValue);
    m_controls[index] = slider;
}

CSimpleLabel* EditorContentView::createValueLabel(int32_t index)
{
    const CRect& control = m_layout.controlRects[index];
    const double sy = m_frame->getViewSize().getHeight() / 725.0;
    // The label is a strip from 36 to 22 base units above the control, 14 units high. For a
    // control whose top is at 400, at base size, it runs from 364 to 378.
    const CRect rect(control.left, control.top - 36.0 * sy, control.right, control.top - 22.0 * sy);
    auto* label = add(new CSimpleLabel(rect, false, kRightText));
    CColor colour = m_appearanceHandler->getColour(AppearanceHandler::LABEL_FONT);
    // The text is drawn fully opaque whatever alpha the theme's colour carries.
    colour.alpha = 255;
    label->setTextColour(colour);
    label->setLabelFont(m_fontSet ? m_fontSet->getFont() : nullptr, GUI_FONT_FAMILY);
    label->setText("0");
    return label;
}

CTextEdit* EditorContentView::addDelayTimeText(const CRect& rect, int32_t tag)
{
    auto* text = add(new CTextEdit(rect, this, tag));
    if (m_fontSet)
        text->setFont(m_fontSet->getFont());
    text->setBackColor(CColor(1, 1, 1, 98));
    // The field converts typed text with the same parser that delayTimeTextChanged uses, so both
    // accept and refuse the same texts.
    text->setStringToValueFunction(
        [](UTF8StringPtr typed, float& value, CTextEdit*) { return parseDelayTimeText(typed, value); });
    text->setFontColor(m_appearanceHandler->getColour(AppearanceHandler::DISPLAY_VALUE_FONT));
    return text;
}

// Creates the panel's views at the rectangles of m_layout, so buildBackground must have run.
// Moving a block changes which view lies on top. Parameter controls are entered in m_controls
// under their parameter index, which is also their tag; views with a job of their own are kept in
// separate fields. Without a frame or a selected theme nothing is added and those pointers stay
// null.
void EditorContentView::addControls()
{
    if (!m_frame || !m_appearanceHandler || !m_appearanceHandler->getSelectedAppearance())
        return;
    const double sx = m_scaleX;
    const double sy = m_scaleY;
    // Without settings the large oscilloscope is shown, and the FM knobs below start hidden.
    const bool largeScope = !m_settings || m_settings->getScopeViewState() != 0;
    constexpr int32_t HORIZONTAL = CSliderNano::HORIZONTAL_STYLE;
    constexpr int32_t VERTICAL = CSliderNano::VERTICAL_STYLE;

    for (const KnobSpec& knob : kKnobs)
        addKnob(knob.index, knob.steps, knob.defaultValue);
    // The FM knobs share the oscilloscope's place.
    for (int32_t index = Id::FB_WAVE1; index <= Id::FM_MOD_NUMBER; ++index) {
        // addKnob leaves the entry null when the layout gives the knob no width.
        if (m_controls[index])
            m_controls[index]->setVisible(!largeScope);
    }

    addWavePicture();
    addMenu(Id::MENU_FILTER, { "LP12", "LP24", "LP24 ladder", "LP18 ladder", "BPHP ladder", "HP12", "BP12", "flanger" });
    addNanoSlider(Id::DRY_WET_FILTER, HORIZONTAL, true, 1.0f);
    for (const int32_t index : { Id::ON1, Id::ON2, Id::ON3 })
        addGainSwitch(index);
    addGainSwitch(Id::SUB_WAVE, 0.0f);
    addNanoSlider(Id::DEPTH_SAT_LIM, HORIZONTAL, false);
    addNanoSlider(Id::OUT_BOOST_SAT_LIM, HORIZONTAL, false);

    addOnOffSwitch(Id::HIGH_PASS_FIXED_FILTER);
    addOnOffSwitch(Id::SUB_8VA, 1.0f);
    for (const int32_t index : { Id::KF_FILTER, Id::FEEDBACK_PHASE, Id::EQ_ON, Id::ON_OFF_SAT_LIM, Id::OVERSAMPLE_X4 })
        addOnOffSwitch(index);
    addGainSwitch(Id::REVERB_ON);

    for (const int32_t index : { Id::VELOCITY_SENS1, Id::MASTER_TUNING, Id::EQ_HP_HZ, Id::EQ_LP_HZ, Id::EQ_BR_HZ,
             Id::EQ_BR_BW, Id::EQ_BR_GAIN, Id::DUO_PITCH, Id::VELOCITY_SENS_F })
        addFlatSlider(index);
    // These two start elsewhere than their parameters' defaults.
    m_controls[Id::DUO_PITCH]->setDefaultValue(0.0f);
    m_controls[Id::VELOCITY_SENS_F]->setDefaultValue(1.0f);

    for (const int32_t index : { Id::ATTACK1, Id::DECAY1, Id::SUSTAIN1, Id::RELEASE1, Id::ATTACK_F, Id::DECAY_F,
             Id::SUSTAIN_F, Id::RELEASE_F })
        addNanoSlider(index, VERTICAL, false);
    addNanoSlider(Id::ENV_TIME1, HORIZONTAL, false, 0.0f);
    addNanoSlider(Id::ENV_TIME2, HORIZONTAL, false, 0.0f);
    addFlatSlider(Id::PITCH_ENV);
    // This has to follow addFlatSlider, which has just stored the core's default; in the other
    // order this value would be overwritten. The same holds for the two corrected defaults further
    // up.
    m_controls[Id::PITCH_ENV]->setDefaultValue(0.5f);

    // The two envelope displays and the tool tip share the info area. All three are created
    // hidden, so they do not cover one another at the start.
    m_envDisplay1 = add(new CEnvDisplay(m_layout.infoRect, &m_appearanceHandler->graphColours));
    m_envDisplay1->setLabelNumber(1);
    m_envDisplay1->setVisible(false);
    m_envDisplay2 = add(new CEnvDisplay(m_layout.infoRect, &m_appearanceHandler->graphColours));
    m_envDisplay2->setLabelNumber(2);
    m_envDisplay2->setVisible(false);

    addNanoSlider(Id::FEEDBACK_ATTACK, VERTICAL, false);
    addNanoSlider(Id::FEEDBACK_RELEASE, VERTICAL, false);
    for (const int32_t index : { Id::EQ_GAIN, Id::EQ_BRIGHT, Id::REVERB_SIZE, Id::REVERB_MIX })
        addNanoSlider(index, HORIZONTAL, false);
    addNanoSlider(Id::GLIDE, HORIZONTAL, true);
    addNanoSlider(Id::BITS_SCALER, HORIZONTAL, true);
    // Plain horizontal sliders, as the kit draws them.
    addNanoSlider(Id::BURST_GAIN, VSTGUI::kHorizontal, true);
    addNanoSlider(Id::D_TIME_AT, VSTGUI::kHorizontal, true);
    // The cast holds because the call just above stored a CSliderNano at this index.
    static_cast<CSliderNano*>(m_controls[Id::D_TIME_AT])->bipolar = true;

    addMenu(Id::BURST_FILE_SELECTOR, { "cellonoise1", "chirp1", "chirp2", "chirp3", "click1", "pingBottle", "pingCymbs1",
        "pingCymbs2", "pluckGuitar1", "pluckGuitar2", "thumpPiano1", "tickWood1" });
    addOnOffSwitch(Id::BURST_PITCH_VELO);

    addParameterSwitch(Id::POLY_MONO, { "poly", "mono" }, false);
    addParameterSwitch(Id::OCTAVE, { "-1", "off", "+1" }, false);
    // With three names the middle position, "off", lies at 0.5.
    m_controls[Id::OCTAVE]->setDefaultValue(0.5f);
    addParameterSwitch(Id::REPEAT1, { "off", "1", "2", "all" }, false);
    addParameterSwitch(Id::REPEAT_F, { "off", "1", "2", "all" }, false);
    addParameterSwitch(Id::BURST_RESO_FILTER, { "R4", "R3", "R2", "R1", "off" }, true);
    addParameterSwitch(Id::ADSR2_HARM, { "off", "1", "2" }, false);
    // Two symbols of the GUI font: up and down.
    addParameterSwitch(Id::HARM_ENV_UP_OR_DOWN, { "\u00A7", "\u00B5" }, true);
    addParameterSwitch(Id::MEMORY, { "resonators", "memory 250", "memory 500" }, true, sy);
    addParameterSwitch(Id::MATRIX_MODE, { "mx conf. std", "mx conf. bal", "mx conf. wet" }, true, sy);
    addParameterSwitch(Id::AM_MAIN_SUB, { "<AM>" }, false);

    addTargetMenu(Id::LFO1_TARGETS, LFO_SOURCE);
    addTargetMenu(Id::CC_TARGETS, MOD_WHEEL_SOURCE);
    addTargetMenu(Id::AT_TARGETS, AFTERTOUCH_SOURCE);
    addMenu(Id::LFO1_TYPE, { "/\\ tri", "/ up", "\u03A0 sqr", "\\ down", "~ sine", "noise1", "S+H1", "noise2", "S+H2" });

    for (const int32_t index : { Id::LFO1_SPEED, Id::LFO1_DELAY, Id::LFO1_DEPTH, Id::PB_RANGE, Id::KT_CENTER, Id::KT_SLOPE })
        addFlatSlider(index);
    addOnOffSwitch(Id::KT_TO_HARMONICS);
    addOnOffSwitch(Id::KT_TO_AMPLITUDE);
    for (const int32_t index : { Id::TREM_VIBR_RATE, Id::TREM_VIBR_DELAY })
        addFlatSlider(index);
    for (const int32_t index : { Id::TREM_VIBR_AMPLITUDE, Id::TREM_VIBR_PITCH, Id::TREM_VIBR_FILTER })
        addNanoSlider(index, HORIZONTAL, true);

    CRect tipRect = m_layout.infoRect;
    // The tool tip stays clear of the info area's edge by 4 units at the sides and 5 at top and
    // bottom, scaled with the panel.
    tipRect.inset(4.0 * sx, 5.0 * sy);
    m_toolTip = add(new CToolTip(tipRect));
    if (m_fontSet)
        m_toolTip->setTipFont(m_fontSet->getFont());
    m_appearanceHandler->applyToolTipColours(*m_toolTip);
    m_toolTip->setVisible(false);

    // The GUI font's five envelope shapes.
    for (const int32_t envelope : { 1, 2 }) {
        // These switches carry tags of their own and are not entered in m_controls, because one
        // click on them sets four parameters. valueChanged hands it to applyEnvelopePreset.
        CMultiSwitch* presets = addMultiSwitch(envelope == 1 ? m_layout.env1PresetRect : m_layout.env2PresetRect,
            envelope == 1 ? ENV1_PRESETS_TAG : ENV2_PRESETS_TAG, { "\u00A3", "\u00A4", "\u00A5", "\u00A6", "\u00A7" });
        presets->setNoHighlight();
        presets->setValue(1.0f);
        (envelope == 1 ? m_env1Presets : m_env2Presets) = presets;
    }

    m_aftertouchLabel = createValueLabel(Id::AT_TARGETS);
    m_modWheelLabel = createValueLabel(Id::CC_TARGETS);
    m_pitchBendLabel = createValueLabel(Id::PB_RANGE);

    m_peaks = add(new CStereoPeaksView(m_layout.peaksRect, &m_appearanceHandler->graphColours));
    m_scope = add(new CStereoWavsView(largeScope ? m_layout.scopeRect : m_layout.scopeRectCompact,
        &m_appearanceHandler->graphColours, this));
    // In its compact place the scope takes no mouse input, the same rule that scopeSwitchChanged
    // applies later.
    m_scope->setMouseEnabled(largeScope);
    m_scopeSwitch = addMultiSwitch(m_layout.scopeSwitchRect, SCOPE_SWITCH_TAG, { "wave 1 FM", "scope" });
    m_scopeSwitch->setValue(largeScope ? 1.0f : 0.0f);
    m_eqPlot = add(new CPlotDisplay(m_layout.eqPlotRect, &m_appearanceHandler->graphColours));

    auto* keyTrack = add(new CKSDisplay(m_layout.keyTrackRect, this, &m_appearanceHandler->graphColours));
    keyTrack->setTag(Id::CURVE_TYPE_KT);
    keyTrack->setDefaultValue(1.0f);
    // This display is itself the control of a parameter. Other methods cast this entry back to
    // CKSDisplay without a check, so no other kind of view may be stored here.
    m_controls[Id::CURVE_TYPE_KT] = keyTrack;

    for (const KnobSpec& knob : kEchoKnobs)
        addKnob(knob.index, knob.steps, knob.defaultValue);
    addFlatSlider(Id::ECHO_LP);
    addFlatSlider(Id::ECHO_HP);
    for (const int32_t index : { Id::SYNC1, Id::SYNC2, Id::ECHO_ON_OFF, Id::ECHO_ANA })
        addOnOffSwitch(index);

    m_delay1Text = addDelayTimeText(m_layout.delay1TextRect, DELAY1_TEXT_TAG);
    m_delay2Text = addDelayTimeText(m_layout.delay2TextRect, DELAY2_TEXT_TAG);

    addMicroTuning();

    const CRect& keyTrackRect = m_layout.keyTrackRect;
    // The status text starts 32 base units above the key-tracking display and is 14 high, which
    // leaves a gap of 18 between them.
    const double statusTop = keyTrackRect.top - 32.0 * sy;
    m_statusLabel = add(new CSimpleLabel(
        CRect(keyTrackRect.left, statusTop, keyTrackRect.left + 239.0 * sx, statusTop + 14.0 * sy), true, kLeftText));
    m_statusLabel->m_frameColour = m_appearanceHandler->getColour(AppearanceHandler::KNOB_RIM);
    m_statusLabel->setTextColour(m_appearanceHandler->getColour(AppearanceHandler::LABEL_FONT));
    m_statusLabel->setLabelFont(m_fontSet ? m_fontSet->getFont() : nullptr, GUI_FONT_FAMILY);
    m_statusLabel->setMouseEnabled(false);

    // This slider stands for no parameter of its own: it moves both EQ corners in the easy view.
    // It is therefore kept out of m_controls, and its value is set from the two corners by
    // updateMultiControlsView and setParameter.
    m_eqShift = add(new CSliderNano(m_layout.eqShiftRect, this, EQ_SHIFT_TAG, &m_appearanceHandler->controlColours,
        CSliderNano::HORIZONTAL_STYLE));
    m_eqShift->bipolar = true;
    m_eqShift->squareHandle = true;
    m_eqShift->handleShadow = m_layout.shadows;

    m_viewModeSwitch = addMultiSwitch(m_layout.viewModeRect, VIEW_MODE_TAG, { "easy", "full" });
    m_viewModeSwitch->setDimAlpha();
    // Shows the mode that open() took from the settings, so the first click leads to the other
    // one.
    m_viewModeSwitch->setValue(m_fullView ? 1.0f : 0.0f);
}

// Common body for the switch kinds, which differ only in their class. As with the knobs, a
// rectangle without width creates nothing, and a negative default leaves the control with its own.
template <typename Switch>
void EditorContentView::addSwitch(int32_t index, float defaultValue)
{
    const CRect& rect = m_layout.controlRects[index];
    if (rect.getWidth() <= 0.0)
        return;
    auto* button = add(new Switch(rect, this, index, &m_appearanceHandler->plainSwitchColours));
    if (defaultValue >= 0.0f)
        button->setDefaultValue(defaultValue);
    m_controls[index] = button;
}

void EditorContentView::addOnOffSwitch(int32_t index, float defaultValue)
{
    addSwitch<CSimpleOnOff>(index, defaultValue);
}

void EditorContentView::addGainSwitch(int32_t index, float defaultValue)
{
    addSwitch<CGain2OnOff>(index, defaultValue);
}

// The number of names fixes the number of positions, so the count and the texts are taken from the
// same list and cannot disagree. The switch is not entered in m_controls here: addParameterSwitch
// does that for parameters, and the other callers keep the pointer in a field.
CMultiSwitch* EditorContentView::addMultiSwitch(const CRect& rect, int32_t tag, std::initializer_list<const char*> names)
{
    auto* multiSwitch = add(new CMultiSwitch(rect, this, tag, int32_t(names.size()), m_fontSet,
        &m_appearanceHandler->switchColours));
    multiSwitch->setNames(names.begin());
    multiSwitch->setFilled(true);
    return multiSwitch;
}

// Uses the parameter index as the tag as well as the place in m_controls. valueChanged can
// therefore pass the value straight on to the core, and setParameter finds the same control again.
void EditorContentView::addParameterSwitch(int32_t index, std::initializer_list<const char*> names, bool stacked,
    double textOffset)
{
    CMultiSwitch* multiSwitch = addMultiSwitch(m_layout.controlRects[index], index, names);
    multiSwitch->setHorizontal(!stacked);
    multiSwitch->setTextOffset(textOffset);
    m_controls[index] = multiSwitch;
}

// Font and colours are given to the menu once at this point. zoomChanged and appearanceChanged
// repeat it only for the indices in kMenus, so a menu added here but missing there would keep its
// old font and colours.
CKickTwiceMenu* EditorContentView::addMenu(int32_t index, const std::vector<std::string>& entries)
{
    auto* menu = add(new CKickTwiceMenu(m_layout.controlRects[index], this, index));
    for (const std::string& entry : entries)
        menu->addEntry(entry.c_str());
    if (m_fontSet)
        menu->setMenuFont(m_fontSet->getFont());
    m_controls[index] = menu;
    setMenuColours(*menu);
    return menu;
}

// The entries are the targets that m_modulations allows for this source, and targetMenuChanged
// counts the same list to turn a value back into a position. Both must therefore pair a menu with
// the same source. Without m_modulations the menu stays empty.
void EditorContentView::addTargetMenu(int32_t index, uint64_t source)
{
    addMenu(index, m_modulations ? m_modulations->getAllowedTargetNames(source) : std::vector<std::string>());
}

void EditorContentView::setMenuColours(CKickTwiceMenu& menu) const
{
    const ControlColourBlock& block = m_appearanceHandler->controlColours;
    // The list is positional, so each colour's place decides what the menu paints with it. The
    // sixth and the eighth are fixed, while the others follow the theme.
    const CColor colours[CKickTwiceMenu::NUM_COLOURS] = { block.controlBackground, block.highlightFrame,
        block.controlActive, block.knobRim, block.activeValueFont, CColor(128, 128, 128, 255), block.sliderTrackBack,
        CColor(255, 115, 115, 255) };
    menu.setColours(colours);
    menu.setDirty(true);
}

void EditorContentView::addWavePicture()
{
    // Without its picture the control still steps the wave, with no frames to show.
    SharedPointer<CBitmap> picture = KVLBackgroundBitmap::loadScaledBitmap(WAVE_PICTURE_FILE, 1.0);
    // The bitmap holds its frames one below another, so a frame is the bitmap's height divided by
    // their number. A missing bitmap gives a height of zero.
    const CCoord stripHeight = picture ? picture->getHeight() / CMovieBitmapExt::NUM_FRAMES : 0.0;
    // The picture shares the tag of the WAVE knob, so a click on it takes the same way through
    // valueChanged as a turn of the knob. Only the knob is in m_controls; setParameter updates
    // both and so keeps them in step.
    m_wavePicture = add(new CMovieBitmapExt(m_layout.waveDisplayRect, this, Id::WAVE, stripHeight, picture,
        m_appearanceHandler->controlColours));
}

void EditorContentView::addMicroTuning()
{
    const bool open = m_settings && m_settings->getMicroTuneViewState() != 0;
    m_microTuningSwitch = addMultiSwitch(m_layout.microTuningButtonRect, MICRO_TUNING_SWITCH_TAG, { "[MT]" });
    m_microTuningSwitch->setValue(open ? 1.0f : 0.0f);
    // One view edits a whole octave of tuning parameters and needs a tag for every note. They are
    // counted up from TUNE_C, so the note parameters must stay consecutive and in this order.
    int32_t tags[CMTSliders::NOTES];
    for (int32_t note = 0; note < CMTSliders::NOTES; ++note)
        tags[note] = Id::TUNE_C + note;
    m_microTuningSliders = add(new CMTSliders(m_layout.microTuningRect, this, tags, m_fontSet,
        &m_appearanceHandler->controlColours));
    m_microTuningSliders->setVisible(open);
    // The caption lies in the same rectangle as the sliders, and only one of the two is visible at
    // a time. microTuningSwitchChanged keeps to the same rule.
    m_microTuningCaption = add(new CMTCaption(m_layout.microTuningRect, &m_appearanceHandler->controlColours));
    m_microTuningCaption->setLines("octave microtuning:", "click [MT] to open.");
    m_microTuningCaption->setVisible(!open);
}

// Brings visibility, places and the EQ shift slider into line with m_fullView. At the first call
// the controls have just been added at their right places, so nothing is moved and no repaint is
// requested.
void EditorContentView::updateMultiControlsView(bool initial)
{
    if (!m_frame)
        return;
    for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
        CControl* control = m_controls[i];
        if (!control)
            continue;
        if (PanelLayout::isFullViewOnly(i))
            control->setVisible(m_fullView);
    }
    // The layout changes with the mode.
    if (!initial)
        placeControls();
    // placeControls leaves this display out, so its place is set here, at the first call too.
    if (m_controls[Id::CURVE_TYPE_KT])
        static_cast<CKSDisplay*>(m_controls[Id::CURVE_TYPE_KT])->setViewSizeIfChanged(m_layout.keyTrackRect);
    if (m_delay1Text)
        m_delay1Text->setVisible(m_fullView);
    if (m_delay2Text)
        m_delay2Text->setVisible(m_fullView);
    if (m_eqShift) {
        m_eqShift->setVisible(!m_fullView);
        m_eqShift->setMouseEnabled(!m_fullView);
    }
    if (!m_fullView && m_controls[Id::EQ_HP_HZ] && m_controls[Id::EQ_LP_HZ]) {
        // The shift slider starts from the corners as they stand, and its position is their mean:
        // a high pass at 0.2 and a low pass at 0.8 put it at 0.5. Both start values are kept
        // because applyEqShift works from them and not from the last drag position.
        m_eqShiftStartHighPass = m_controls[Id::EQ_HP_HZ]->getValue();
        m_eqShiftStartLowPass = m_controls[Id::EQ_LP_HZ]->getValue();
        if (m_eqShift)
            m_eqShift->setValue((m_eqShiftStartHighPass + m_eqShiftStartLowPass) / 2.0f);
    }
    if (m_eqPlot)
        m_eqPlot->setViewSize(m_layout.eqPlotRect);
    if (m_wavePicture) {
        m_wavePicture->setVisible(m_fullView);
        m_wavePicture->setViewSize(m_layout.waveDisplayRect);
        m_wavePicture->setMouseableArea(m_layout.waveDisplayRect);
    }
    if (!initial)
        m_frame->invalid();
}

// Moves the existing views to the rectangles of the current m_layout, so the layout has to be
// computed first. Views left out here, such as the EQ plot and the micro-tuning sliders, are
// placed by the callers.
void EditorContentView::placeControls()
{
    auto place = [](CView* view, const CRect& rect) {
        if (!view)
            return;
        view->setViewSize(rect);
        // The area that takes mouse input is separate from the view's size. If it were not moved
        // too, clicks would still land at the old place.
        view->setMouseableArea(rect);
    };
    // The key-tracking display follows its own rectangle.
    for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
        if (m_controls[i] && i != Id::CURVE_TYPE_KT)
            place(m_controls[i], placeOf(i));
    }
    place(m_env1Presets, m_layout.env1PresetRect);
    place(m_env2Presets, m_layout.env2PresetRect);
    place(m_scopeSwitch, m_layout.scopeSwitchRect);
    place(m_microTuningSwitch, m_layout.microTuningButtonRect);
    place(m_viewModeSwitch, m_layout.viewModeRect);
    place(m_eqShift, m_layout.eqShiftRect);
    place(m_delay1Text, m_layout.delay1TextRect);
    place(m_delay2Text, m_layout.delay2TextRect);
    // The switch decides, since it holds the state on show. Without a switch the scope gets its
    // large place.
    if (m_scope)
        place(m_scope, m_scopeSwitch && m_scopeSwitch->getValue() < 0.5f ? m_layout.scopeRectCompact : m_layout.scopeRect);
}

// Shows a value in the panel and does not send it to the core. The texts on the controls are read
// back from the core, so the core must already have the new value when this is called;
// valueChanged and the other editing methods keep to that order.
void EditorContentView::setParameter(int32_t index, float value)
{
    if (index < 0 || !m_frame || index >= PanelLayout::NUM_CONTROL_RECTS)
        return;
    // Values from other threads are recorded by the controller and arrive at idle.
    QUORIN_ASSERT(std::this_thread::get_id() == m_guiThread);
    // The LFO depth's text names the unit of the LFO's target: only the text
    // follows; the depth's value stays where the core has it.
    if (index == Id::LFO1_TARGETS)
        updateDisplayText(Id::LFO1_DEPTH, m_controls[Id::LFO1_DEPTH]);
    // The notes share one view and have no entry of their own in m_controls, so this branch
    // finishes the work and returns. TUNE_C + 3, for example, sets note 3 of that view.
    if (index >= Id::TUNE_C && index <= Id::TUNE_B && m_microTuningSliders) {
        m_microTuningSliders->setNoteValue(index - Id::TUNE_C, value);
        showMicroTuningLabel(index);
        return;
    }
    // There is no return here: the knob of the same parameter is updated further down.
    if (index == Id::WAVE && m_wavePicture) {
        m_wavePicture->setValue(value);
        m_wavePicture->setDirty(true);
    }
    CControl* control = m_controls[index];
    if (!control)
        return;
    // The control gets its value before the three update calls because they read values back from
    // the controls: the key-tracking curve, the sync switches and the on/off tests of the lines
    // all do so.
    control->setValue(value);
    control->setDirty(true);
    updateDependentDisplays(index);
    updateEnvelopeDisplay(index, value);
    updateDependentControls(index, value);
    // The easy view's EQ shift moves the corners from where they stand now,
    // so its first drag after a preset or the host never jumps.
    if ((index == Id::EQ_HP_HZ || index == Id::EQ_LP_HZ) && !m_fullView && m_eqShift && !m_applyingEqShift) {
        (index == Id::EQ_HP_HZ ? m_eqShiftStartHighPass : m_eqShiftStartLowPass) = value;
        // While applyEqShift writes the corners, its flag keeps this block from running. Otherwise
        // every step of a drag would replace the start values and the slider would shift under the
        // user's hand.
        m_eqShift->setValue((m_eqShiftStartHighPass + m_eqShiftStartLowPass) / 2.0f);
        m_eqShift->setDirty(true);
    }
}

// Uses m_microTuningSliders without a test, so callers have to check it first, as both of them do.
// The label shows the text of the note changed last.
void EditorContentView::showMicroTuningLabel(int32_t index)
{
    if (!m_pluginCore)
        return;
    char text[128] = {};
    m_pluginCore->getParameterText(size_t(index), text, sizeof(text));
    m_microTuningSliders->setSliderLabel(text);
    m_microTuningSliders->setDirty(true);
}

void EditorContentView::updateDependentDisplays(int32_t index)
{
    // The control's own text comes first: the delay-time field further down copies the knob's
    // label, which this call has just renewed.
    updateDisplayText(index, m_controls[index]);
    // The delay-time fields show the knobs' times and take typed ones while
    // the line runs free of the tempo.
    if (m_delay1Text && m_delay2Text && m_controls[Id::SYNC1] && m_controls[Id::SYNC2] && m_controls[Id::DELAY_TIME1]
        && m_controls[Id::DELAY_TIME2]) {
        const CColor colour = m_appearanceHandler->getColour(AppearanceHandler::LABEL_FONT);
        const struct {
            CTextEdit* field;
            int32_t time;
            int32_t sync;
        } lines[] = { { m_delay1Text, Id::DELAY_TIME1, Id::SYNC1 }, { m_delay2Text, Id::DELAY_TIME2, Id::SYNC2 } };
        for (const auto& line : lines) {
            line.field->setFontColor(colour);
            if (index == line.time || index == line.sync) {
                line.field->setText(static_cast<CKnobFlatOstrel*>(m_controls[line.time])->getLabel());
                // A sync value above zero ties the line to the tempo. The field then takes no
                // mouse input and loses its background, so it reads as a plain display.
                const bool free = m_controls[line.sync]->getValue() <= 0.0f;
                line.field->setMouseEnabled(free);
                line.field->setTransparency(!free);
                line.field->setDirty(true);
            }
        }
    }
    // The test covers the range of EQ parameters from EQ_HP_HZ to EQ_BR_GAIN, so these have to
    // stay consecutive. The plot takes its curve from the shared buffer; nothing is computed from
    // the sliders here.
    if (index >= Id::EQ_HP_HZ && index <= Id::EQ_BR_GAIN && m_eqPlot && m_curveBuffer) {
        m_eqPlot->setCurve(m_curveBuffer->m_curve);
        m_eqPlot->setDirty(true);
    }
    if (index == Id::KT_CENTER || index == Id::KT_SLOPE || index == Id::CURVE_TYPE_KT) {
        // The three values together make up the curve, so a change of one reads the other two from
        // their controls. The curve type is rounded to a whole number: 0.4 gives 0 and 0.6 gives
        // 1.
        auto* keyTrack = static_cast<CKSDisplay*>(m_controls[Id::CURVE_TYPE_KT]);
        if (keyTrack && m_controls[Id::KT_CENTER] && m_controls[Id::KT_SLOPE])
            keyTrack->setCurve(m_controls[Id::KT_CENTER]->getValue(), m_controls[Id::KT_SLOPE]->getValue(),
                int32_t(keyTrack->getValue() + 0.5f));
    }
    // The delay lengths read in semitones as resonators, in milliseconds as memory.
    if (index == Id::MEMORY) {
        for (const int32_t lag : { Id::LAG1, Id::LAG2, Id::LAG3 })
            updateDisplayText(lag, m_controls[lag]);
    }
}

// Asks the core for the parameter's text and passes it to the kinds of control that can show one.
// Other kinds return before the redraw request. The pointer may be null, so callers can pass an
// entry of m_controls unchecked.
void EditorContentView::updateDisplayText(int32_t index, CControl* control)
{
    if (!control || !m_pluginCore)
        return;
    // The buffer starts zeroed, so the label becomes an empty text if the core writes nothing.
    char text[128] = {};
    m_pluginCore->getParameterText(size_t(index), text, sizeof(text));
    if (control->isTypeOf("CKnobFlatOstrel"))
        static_cast<CKnobFlatOstrel*>(control)->setLabel(text);
    else if (control->isTypeOf("CSliderFlat"))
        static_cast<CSliderFlat*>(control)->setLabel(text);
    else
        return;
    control->setDirty(true);
}

// Passes one envelope parameter on to the display of its envelope and ignores other indices. The
// stage is the distance from the attack parameter, so attack, decay, sustain and release must
// follow one another in that order in both groups.
void EditorContentView::updateEnvelopeDisplay(int32_t index, float v)
{
    CEnvDisplay* display = nullptr;
    int32_t stage = 0;
    if (index >= Id::ATTACK1 && index <= Id::RELEASE1) {
        display = m_envDisplay1;
        stage = index - Id::ATTACK1;
    } else if (index >= Id::ATTACK_F && index <= Id::RELEASE_F) {
        display = m_envDisplay2;
        stage = index - Id::ATTACK_F;
    }
    if (!display)
        return;
    // The engine's own curves from slider value to seconds and level.
    switch (stage) {
    case 0:
        // Squaring gives the short times more of the slider's travel: 0.5 shows 2 * 0.25 + 0.001 =
        // 0.501 seconds, and 0.1 shows 0.021. The small addend keeps the time above zero.
        display->setAttack(2.0f * v * v + 0.001f);
        break;
    case 1:
        display->setDecay(2.0f * v * v + 0.01f);
        break;
    case 2:
        // Maps the slider to a level from 0.001 to 1, so a slider at zero still shows a trace of
        // sustain.
        display->setSustain(0.999f * v + 0.001f);
        break;
    default:
        display->setRelease(2.0f * v * v);
        break;
    }
    display->setDirty(true);
}

// Passes the active state to a control through its real type, which is looked up by name before
// the cast. A missing control or a kind not listed here is left as it is, so a new kind of control
// needs a branch of its own. The index is not checked against the array, so callers must pass a
// valid one.
void EditorContentView::setActive(int32_t index, bool active)
{
    CControl* control = m_controls[index];
    if (!control)
        return;
    if (control->isTypeOf("CKnobFlatSwitch"))
        static_cast<CKnobFlatSwitch*>(control)->setActive(active);
    else if (control->isTypeOf("CSliderFlat"))
        static_cast<CSliderFlat*>(control)->setActive(active);
    else if (control->isTypeOf("CSliderNano"))
        static_cast<CSliderNano*>(control)->setActive(active);
    else if (control->isTypeOf("CSimpleOnOff"))
        static_cast<CSimpleOnOff*>(control)->setActive(active);
    else if (control->isTypeOf("CGain2OnOff"))
        static_cast<CGain2OnOff*>(control)->setActive(active);
    else if (control->isTypeOf("CMultiSwitch"))
        static_cast<CMultiSwitch*>(control)->setActive(active);
    else if (control->isTypeOf("CKickTwiceMenu"))
        static_cast<CKickTwiceMenu*>(control)->setEnabled(active);
    else
        return;
    control->setDirty(true);
}

// Decides which controls are active after a switch or a level has changed. setParameter calls it
// once the control holds the new value, so the cases that depend on several parameters can read
// them all from the controls. Parameters without a case change nothing else.
void EditorContentView::updateDependentControls(int32_t index, float v)
{
    const bool on = v >= 0.5f;
    // The values the delay lines' switches show stand for the program's.
    auto lineOn = [this](int32_t line, float threshold) { return m_controls[line] && m_controls[line]->getValue() >= threshold; };
    switch (index) {
    case Id::ON1:
    case Id::ON2:
    case Id::ON3: {
        const int32_t first = index == Id::ON1 ? Id::SPEED1 : index == Id::ON2 ? Id::SPEED2 : Id::SPEED3;
        // A line's three knobs are numbered one after another from its SPEED index, so the last is
        // first + 2.
        for (int32_t knob = first; knob < first + 3; ++knob)
            setActive(knob, on);
        // STEREO stays active while the second or the third line is on, so a change of one has to
        // look at the other: switching ON2 off leaves it active if ON3 is on. The first line has
        // no influence on it.
        if (index != Id::ON1)
            setActive(Id::STEREO, on || lineOn(index == Id::ON2 ? Id::ON3 : Id::ON2, 0.5f));
        // The feedback controls serve all three lines and become inactive only when the last one
        // is switched off.
        const bool feedback = lineOn(Id::ON1, 0.1f) || lineOn(Id::ON2, 0.1f) || lineOn(Id::ON3, 0.1f);
        for (const int32_t control : { Id::FEEDBACK_ATTACK, Id::FEEDBACK_RELEASE, Id::FEEDBACK_AMOUNT, Id::FEEDBACK_PHASE,
                 Id::GLIDE_DELAYS, Id::MATRIX_DAMP, Id::MATRIX_PITCH, Id::MATRIX_8VA_SHIFT })
            setActive(control, feedback);
        break;
    }
    case Id::REVERB_ON:
        setActive(Id::REVERB_SIZE, on);
        setActive(Id::REVERB_MIX, on);
        break;
    case Id::EQ_ON:
        for (int32_t slider = Id::EQ_HP_HZ; slider <= Id::EQ_BR_GAIN; ++slider)
            setActive(slider, on);
        break;
    case Id::WAVE:
        // The FM controls serve the FM wave, the first position, only.
        for (int32_t knob = Id::FB_WAVE1; knob <= Id::FM_MOD_NUMBER; ++knob)
            setActive(knob, v < 0.001f);
        break;
    case Id::BURST_GAIN:
        // A level of 0.01 or less counts as off, and the controls that shape this part become
        // inactive. OSC1_MIX and DRY_WET_FILTER use the same limit.
        for (const int32_t control : { Id::BURST_RESO_FILTER, Id::BURST_FILE_SELECTOR, Id::D_TIME_AT, Id::BURST_PITCH_VELO })
            setActive(control, v > 0.01f);
        break;
    case Id::SUB_OSC:
    case Id::AM_MAIN_SUB: {
        // Either parameter alone is enough to need the sub controls, so both are read from their
        // controls in place of the one value that has just changed.
        const bool sub = (m_controls[Id::SUB_OSC] && m_controls[Id::SUB_OSC]->getValue() > 0.001f)
            || (m_controls[Id::AM_MAIN_SUB] && m_controls[Id::AM_MAIN_SUB]->getValue() > 0.5f);
        setActive(Id::SUB_WAVE, sub);
        setActive(Id::SUB_8VA, sub);
        break;
    }
    case Id::OSC1_MIX:
        for (const int32_t control : { Id::WAVE, Id::HARMONICS, Id::DUO_PITCH })
            setActive(control, v > 0.01f);
        break;
    case Id::DRY_WET_FILTER:
        for (const int32_t control : { Id::FREQ_FILTER, Id::RESO_FILTER, Id::GAIN_FILTER, Id::ADSR_FILTER, Id::MENU_FILTER,
                 Id::KF_FILTER })
            setActive(control, v > 0.01f);
        break;
    default:
        break;
    }
}

// Moves both corners by the same amount, so their distance stays. From 0.2 and 0.6 the slider
// starts at 0.4; at 0.5 the high pass becomes 1.0 - 0.6 = 0.4 and the low pass 1.0 - 0.2 = 0.8. At
// 0.65 the low pass would be 1.1 and is held at 1.0. Because the start values do not change during
// the drag, going back to 0.5 gives 0.4 and 0.8 again.
void EditorContentView::applyEqShift(float shift)
{
    const float highPass = std::clamp(2.0f * shift - m_eqShiftStartLowPass, 0.0f, 1.0f);
    const float lowPass = std::clamp(2.0f * shift - m_eqShiftStartHighPass, 0.0f, 1.0f);
    // Raised around the setParameter calls below, which would otherwise take the moved corners as
    // new start values.
    m_applyingEqShift = true;
    if (m_pluginCore) {
        // Both edits are open before the first value is sent, and they are closed in the reverse
        // order, so the two changes overlap as one gesture.
        m_pluginCore->beginEdit(size_t(Id::EQ_HP_HZ));
        m_pluginCore->beginEdit(size_t(Id::EQ_LP_HZ));
        m_pluginCore->setParameterFromEditor(size_t(Id::EQ_HP_HZ), highPass);
        m_pluginCore->setParameterFromEditor(size_t(Id::EQ_LP_HZ), lowPass);
        m_pluginCore->endEdit(size_t(Id::EQ_LP_HZ));
        m_pluginCore->endEdit(size_t(Id::EQ_HP_HZ));
    }
    setParameter(Id::EQ_HP_HZ, highPass);
    setParameter(Id::EQ_LP_HZ, lowPass);
    m_applyingEqShift = false;
}

// Sends one value as a complete edit, with its own begin and end, for changes that do not come
// from dragging the parameter's own control. The panel is not touched, so a caller that wants the
// new value shown calls setParameter afterwards.
void EditorContentView::editParameter(int32_t index, float value)
{
    if (m_pluginCore) {
        m_pluginCore->beginEdit(size_t(index));
        m_pluginCore->setParameterFromEditor(size_t(index), value);
        m_pluginCore->endEdit(size_t(index));
    }
}

// Turns a typed time in milliseconds into a parameter value from 0 to 1. Blanks around the number,
// a leading plus and a unit "ms" in either case are accepted, so " +250 MS" reads as 250. An empty
// text, "250 s" and "1e3" are refused: the fixed format stops at the "e", and the rest is no unit.
// The value is written only when the whole text was understood.
bool EditorContentView::parseDelayTimeText(const char* text, float& value)
{
    if (!text)
        return false;
    const char* end = text + std::strlen(text);
    auto skipBlanks = [end](const char* at) {
        while (at < end && (*at == ' ' || *at == '\t'))
            ++at;
        return at;
    };
    const char* at = skipBlanks(text);
    // from_chars does not accept a leading plus, so it is skipped by hand.
    if (at < end && *at == '+')
        ++at;
    double milliseconds = 0.0;
    // from_chars reads the classic form whatever the locale.
    const auto [rest, error] = std::from_chars(at, end, milliseconds, std::chars_format::fixed);
    // from_chars also reads words such as "inf" and "nan" as numbers; the second test refuses them
    // before they reach the division.
    if (error != std::errc() || !std::isfinite(milliseconds))
        return false;
    at = skipBlanks(rest);
    // The unit the field shows may stay in the text.
    if (end - at >= 2 && (at[0] == 'm' || at[0] == 'M') && (at[1] == 's' || at[1] == 'S'))
        at = skipBlanks(at + 2);
    if (at != end)
        return false;
    // Times out of range are limited and not refused: "-5" gives 0, and anything above
    // MAX_DELAY_MS gives 1. Half of MAX_DELAY_MS gives 0.5.
    value = float(std::clamp(milliseconds, 0.0, double(MAX_DELAY_MS)) / double(MAX_DELAY_MS));
    return true;
}

// One row for each position of the preset switch, in the order of its symbols. The columns are
// attack, decay, sustain and release as slider values, not seconds: the decay of 0.98 in the
// second row is shown as 2 * 0.9604 + 0.01 = 1.9308 seconds.
const float EditorContentView::kEnvelopePresets[NUM_ENVELOPE_PRESETS][4] = {
    { 0.0f, 0.25f, 0.0f, 0.001f },
    { 0.01f, 0.98f, 0.0f, 0.01f },
    { 0.5f, 0.5f, 0.0f, 0.25f },
    { 0.01f, 1.0f, 0.9f, 0.1f },
    { 0.5f, 1.0f, 0.75f, 0.5f },
};

void EditorContentView::applyEnvelopePreset(int32_t position, int32_t envelope)
{
    // The position comes from a rounded control value and indexes the table directly, so it is
    // checked here.
    if (position < 0 || position >= NUM_ENVELOPE_PRESETS || (envelope != 1 && envelope != 2))
        return;
    const int32_t first = envelope == 1 ? Id::ATTACK1 : Id::ATTACK_F;
    // A click is no gesture of these four parameters: each gets an edit of its own.
    for (int32_t stage = 0; stage < 4; ++stage)
        editParameter(first + stage, kEnvelopePresets[position][stage]);
    // The panel follows in a second pass, when the core already has all four values.
    for (int32_t stage = 0; stage < 4; ++stage)
        setParameter(first + stage, kEnvelopePresets[position][stage]);
}

// Selects the new target before the core and the panel get the value, because setParameter then
// asks for the text of the LFO depth, which names the target's unit. An index other than the first
// two menus is taken for the aftertouch menu, so this may only be called for the three target
// menus.
void EditorContentView::targetMenuChanged(int32_t index, float value)
{
    const uint64_t source = index == Id::LFO1_TARGETS ? LFO_SOURCE : index == Id::CC_TARGETS ? MOD_WHEEL_SOURCE : AFTERTOUCH_SOURCE;
    if (m_modulations) {
        const size_t count = m_modulations->getAllowedTargetNames(source).size();
        if (count > 0) {
            // Rounds to the nearest entry: with five targets, 0.5 gives 4 * 0.5 + 0.5 = 2.5 and so
            // position 2, while 1.0 gives position 4. The count is tested first because count - 1
            // would wrap around for an empty list.
            const uint64_t position = uint64_t(float(count - 1) * std::clamp(value, 0.0f, 1.0f) + 0.5f);
            m_modulations->selectTarget(source, std::min<uint64_t>(position, count - 1));
        }
    }
    if (m_pluginCore)
        m_pluginCore->setParameterFromEditor(size_t(index), value);
    setParameter(index, value);
    // The LFO depth means something else for the new target: the engine takes
    // it again, as an edit of its own, and its text names the new unit.
    if (index == Id::LFO1_TARGETS && m_controls[Id::LFO1_DEPTH]) {
        editParameter(Id::LFO1_DEPTH, m_controls[Id::LFO1_DEPTH]->getValue());
        updateDisplayText(Id::LFO1_DEPTH, m_controls[Id::LFO1_DEPTH]);
    }
}

void EditorContentView::delayTimeTextChanged(CTextEdit* field, int32_t delayIndex, int32_t syncIndex)
{
    CControl* knob = m_controls[delayIndex];
    CControl* sync = m_controls[syncIndex];
    float value = 0.0f;
    // A refused text, or one typed while the line follows the tempo, gives way to the time the line has.
    if (sync && sync->getValue() <= 0.0f && parseDelayTimeText(field->getText().c_str(), value)) {
        editParameter(delayIndex, value);
        // Showing the value also rewrites the field from the knob's label, so the typed "250"
        // gives way to the text the core has for it.
        setParameter(delayIndex, value);
    } else if (knob) {
        updateDependentDisplays(delayIndex);
    }
}

void EditorContentView::viewModeChanged(float value)
{
    m_previousFullView = m_fullView;
    m_fullView = value != 0.0f;
    // A click on the position already chosen ends here, without a repaint and without writing the
    // setting.
    if (m_fullView == m_previousFullView)
        return;
    // The first pass switches the visibility. zoomChanged then repaints the background at the
    // unchanged size, which also computes the layout of the new mode. The second pass places what
    // zoomChanged leaves alone, such as the key-tracking display and the EQ plot, from that new
    // layout.
    updateMultiControlsView(false);
    zoomChanged(m_frame->getViewSize());
    updateMultiControlsView(false);
    if (m_settings)
        m_settings->setMultiControlsViewState(value >= 0.5f ? 1.0f : 0.0f);
}

void EditorContentView::scopeSwitchChanged(float value)
{
    const bool on = value >= 0.5f;
    if (m_scope) {
        const CRect& rect = on ? m_layout.scopeRect : m_layout.scopeRectCompact;
        // The scope is marked for redrawing at its old place and, after the move, at its new one.
        // Without the first call the part it leaves would keep its old picture.
        m_scope->invalid();
        m_scope->setViewSize(rect);
        m_scope->setMouseableArea(rect);
        m_scope->setMouseEnabled(on);
        m_scope->invalid();
    }
    for (int32_t index = Id::FB_WAVE1; index <= Id::FM_MOD_NUMBER; ++index) {
        if (m_controls[index]) {
            // The FM knobs and the large scope use the same place, so they are shown in turn. The
            // mouse state is switched along with the visibility.
            m_controls[index]->setVisible(!on);
            m_controls[index]->setMouseEnabled(!on);
        }
    }
    if (m_settings)
        m_settings->setScopeViewState(on ? 1.0f : 0.0f);
}

void EditorContentView::microTuningSwitchChanged(float value)
{
    const bool on = value >= 0.5f;
    if (m_microTuningSliders)
        m_microTuningSliders->setVisible(on);
    if (m_microTuningCaption) {
        m_microTuningCaption->setVisible(!on);
        // A relaxed load is enough because the flag only chooses a text and no other data is read
        // on the strength of it. The caption shows the state at the moment of the click.
        if (m_curveBuffer && m_curveBuffer->m_mtsConnected.load(std::memory_order_relaxed))
            m_microTuningCaption->setLines("MTS-ESP is", "connected.");
        else
            m_microTuningCaption->setLines("octave microtuning:", "click [MT] to open.");
        m_microTuningCaption->setDirty(true);
    }
    if (m_settings)
        m_settings->setMicroTuneViewState(on ? 1.0f : 0.0f);
}

// Receives the changes made in the panel and sorts them by tag. The target menus are tested before
// the general range, since they need their target selected as well. The delay fields are also
// compared by pointer. The second half serves tags that belong to the panel itself and need an
// open frame.
void EditorContentView::valueChanged(CControl* control)
{
    const int32_t tag = control->getTag();
    const float value = control->getValue();
    if (tag == Id::LFO1_TARGETS || tag == Id::CC_TARGETS || tag == Id::AT_TARGETS) {
        targetMenuChanged(tag, value);
    } else if (tag == DELAY1_TEXT_TAG && control == m_delay1Text) {
        delayTimeTextChanged(m_delay1Text, Id::DELAY_TIME1, Id::SYNC1);
    } else if (tag == DELAY2_TEXT_TAG && control == m_delay2Text) {
        delayTimeTextChanged(m_delay2Text, Id::DELAY_TIME2, Id::SYNC2);
    } else if (tag >= Id::TUNE_C && tag <= Id::TUNE_B) {
        // The core first: the text shown is the engine's for the new value.
        if (m_microTuningSliders && m_microTuningSliders->isVisible()) {
            m_microTuningSliders->setNoteValue(tag - Id::TUNE_C, value);
            if (m_pluginCore)
                m_pluginCore->setParameterFromEditor(size_t(tag), value);
            showMicroTuningLabel(tag);
        }
    } else if (tag >= 0 && tag < PanelLayout::NUM_CONTROL_RECTS) {
        // While the easy view's shift slider moves them, the corners are not the user's.
        const bool shifted = (tag == Id::EQ_HP_HZ || tag == Id::EQ_LP_HZ) && m_eqShift && m_eqShift->isVisible();
        // In the easy view a change reported by the corner sliders themselves is dropped. The
        // shift slider is not affected, because applyEqShift writes to the core and to
        // setParameter directly.
        if (!shifted) {
            if (m_pluginCore)
                m_pluginCore->setParameterFromEditor(size_t(tag), value);
            setParameter(tag, value);
        }
    }
    // viewModeChanged reads the frame's size without a test of its own and relies on this one.
    if (m_frame) {
        if (tag == ENV1_PRESETS_TAG || tag == ENV2_PRESETS_TAG)
            applyEnvelopePreset(int32_t(std::floor(value * 4.0f + 0.5f)), tag == ENV1_PRESETS_TAG ? 1 : 2);
        else if (control == m_viewModeSwitch)
            viewModeChanged(value);
        else if (tag == SCOPE_SWITCH_TAG)
            scopeSwitchChanged(value);
        else if (tag == MICRO_TUNING_SWITCH_TAG)
            microTuningSwitchChanged(value);
    }
    // updateMultiControlsView hides this slider in the full view, so the shift is applied only in
    // the easy view.
    if (tag == EQ_SHIFT_TAG && m_eqShift && m_eqShift->isVisible())
        applyEqShift(value);
    // Comes last, when the changes above have been made.
    if (m_controller)
        m_controller->getToolBar().updateModifiedState();
}

void EditorContentView::appearanceChanged()
{
    if (!m_frame)
        return;
    // Painting comes first because it also fills m_layout.shadows for the new theme, which the
    // slider handles below take over.
    buildBackground(m_frame->getViewSize());
    if (m_toolTip)
        m_appearanceHandler->applyToolTipColours(*m_toolTip);
    for (const int32_t index : kMenus) {
        if (m_controls[index])
            setMenuColours(*static_cast<CKickTwiceMenu*>(m_controls[index]));
    }
    for (CControl* control : m_controls) {
        if (control && control->isTypeOf("CSliderNano")) {
            static_cast<CSliderNano*>(control)->handleShadow = m_layout.shadows;
            control->setDirty(true);
        }
    }
    // The shift slider is not in m_controls, so the loop above does not reach it.
    if (m_eqShift) {
        m_eqShift->handleShadow = m_layout.shadows;
        m_eqShift->setDirty(true);
    }
}

void EditorContentView::zoomChanged(const CRect& size)
{
    // Runs even without a frame, because the tool bar's rectangles are still computed for the new
    // size then.
    buildBackground(size);
    if (!m_frame || !m_appearanceHandler)
        return;
    // Every control at its place of the new size: the kit's scaling of the
    // children keeps no growth and no rounding of the layout.
    placeControls();
    // Fetched after the repaint, whose captions change the size of the shared font. Views that
    // were given the font earlier get it again below.
    CFontRef font = m_fontSet ? m_fontSet->getFont() : nullptr;
    for (const int32_t index : kMenus) {
        if (m_controls[index] && font)
            static_cast<CKickTwiceMenu*>(m_controls[index])->setMenuFont(font);
    }
    for (CTextEdit* field : { m_delay1Text, m_delay2Text }) {
        if (!field)
            continue;
        if (font)
            field->setFont(font);
        field->setFontColor(m_appearanceHandler->getColour(AppearanceHandler::LABEL_FONT));
    }
    // These views have no entry in m_controls, so placeControls does not move them.
    if (m_microTuningSliders) {
        m_microTuningSliders->setViewSize(m_layout.microTuningRect);
        m_microTuningSliders->setMouseableArea(m_layout.microTuningRect);
    }
    if (m_microTuningCaption)
        m_microTuningCaption->setViewSize(m_layout.microTuningRect);
    if (m_wavePicture) {
        m_wavePicture->setViewSize(m_layout.waveDisplayRect);
        m_wavePicture->setMouseableArea(m_layout.waveDisplayRect);
    }
    if (m_toolTip && font)
        m_toolTip->setTipFont(font);
    if (m_statusLabel)
        m_statusLabel->setLabelFont(font, GUI_FONT_FAMILY);
}

// The control classes of the gallery, at about the sizes the panel gives
// them, fed the way the content view feeds them.
#include "tools/gallery/GalleryEntry.h"

#include "Controls/CEnvDisplay.h"
#include "Controls/CGain2OnOff.h"
#include "Controls/CKickTwiceMenu.h"
#include "Controls/CMovieBitmapExt.h"
#include "Controls/CMultiSwitch.h"
#include "Controls/CSimpleOnOff.h"
#include "Controls/CKnobFlatOstrel.h"
#include "Controls/CKSDisplay.h"
#include "Controls/CKickPreviousNext.h"
#include "Controls/CKickTwiceZoom.h"
#include "Controls/CMTCaption.h"
#include "Controls/CMTSliders.h"
#include "Controls/CPlotDisplay.h"
#include "Controls/CRandWidget.h"
#include "Controls/CSliderFlat.h"
#include "Controls/CSliderNano.h"
#include "Controls/CSimpleLabel.h"
#include "Controls/CStereoPeaksView.h"
#include "Controls/CStereoWavsView.h"
#include "Controls/CToolTip.h"
#include "Controls/GuiFontFamily.h"
#include "Editor/EditorFontSet.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "source/ParameterIds.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace Gallery {

namespace {

// The zoom control's tag, as the tool bar gives it.
constexpr int32_t ZOOM_CONTROL_TAG = 19001;

// The cast is not checked at run time, so the type named must be the class the same entry's make
// returns, or a base of it. An entry copied for another control needs the type changed in show and
// disable too.
template <typename View>
View& as(CView& view)
{
    return static_cast<View&>(view);
}

// The value and a value text, as the content view sets them.
template <typename Control>
void showWithValueText(CView& view, float value)
{
    auto& control = as<Control>(view);
    control.setValue(value);
    char text[16];
    // Rounds to whole percent, so 0.5 reads "50 %"; for values from 0 to 1 the text has at most
    // five characters.
    std::snprintf(text, sizeof text, "%d %%", int(std::lround(100.0 * value)));
    control.setLabel(text);
}

// The value set from outside, as the content view sets it: switches and
// menus step from the old value, which follows it.
void showFromOutside(CView& view, float value)
{
    // The value is passed on unscaled, so a control with a range beyond 0..1 needs its own
    // function, as the zoom entry has.
    auto& control = as<CControl>(view);
    control.setValue(value);
    control.setOldValue(value);
}

// Each braced entry fills the fields of Entry by position: name, width, height, make, show,
// disable, hoverAt, drawsValue. The name also becomes the name of the PNG, so it must be unique,
// or a later entry overwrites an earlier picture. make gets a rectangle already scaled by the zoom
// and returns a new view, which Renderer::build adds to its frame. The lambdas capture nothing, so
// one entry can make many views.
std::vector<Entry> makeEntries()
{
    std::vector<Entry> entries;

    entries.push_back({"CKnobFlatOstrel", 52, 52,
        [](const CRect& rect, Kit& kit) {
            return new CKnobFlatOstrel(rect, &kit.listener, ParameterId::HARMONICS, &kit.handler.knobColours, 1);
        },
        showWithValueText<CKnobFlatOstrel>,
        [](CView& view) { as<CKnobFlatOstrel>(view).setActive(false); }});

    // The same class as above under a suffixed name. With show left empty, showValue falls back to
    // setValueNormalized, so no value text is set.
    entries.push_back({"CKnobFlatOstrel-stepped", 41, 41,
        [](const CRect& rect, Kit& kit) {
            return new CKnobFlatOstrel(rect, &kit.listener, ParameterId::WAVE, &kit.handler.knobColours, 5);
        },
        {}, [](CView& view) { as<CKnobFlatOstrel>(view).setActive(false); }});

    entries.push_back({"CSliderFlat", 90, 18,
        [](const CRect& rect, Kit& kit) {
            // The height passed on is that of the scaled rectangle: 18 units are 27 pixels at zoom
            // 1.5.
            return new CSliderFlat(rect, &kit.listener, ParameterId::VELOCITY_SENS1, rect.getHeight(), &kit.fonts,
                &kit.handler.controlColours);
        },
        showWithValueText<CSliderFlat>,
        [](CView& view) { as<CSliderFlat>(view).setActive(false); }});

    entries.push_back({"CSliderNano", 80, 14,
        [](const CRect& rect, Kit& kit) {
            auto* slider = new CSliderNano(rect, &kit.listener, ParameterId::ATTACK1, &kit.handler.controlColours,
                CSliderNano::HORIZONTAL_STYLE);
            // Set on this horizontal slider only; the vertical entry keeps the default of the
            // class.
            slider->squareHandle = true;
            return slider;
        },
        {}, [](CView& view) { as<CSliderNano>(view).setActive(false); }});

    entries.push_back({"CSliderNano-vertical", 14, 70,
        [](const CRect& rect, Kit& kit) {
            return new CSliderNano(rect, &kit.listener, ParameterId::ATTACK1, &kit.handler.controlColours,
                CSliderNano::VERTICAL_STYLE);
        },
        {}, [](CView& view) { as<CSliderNano>(view).setActive(false); }});

    entries.push_back({"CSimpleOnOff", 18, 18,
        [](const CRect& rect, Kit& kit) {
            return new CSimpleOnOff(rect, &kit.listener, ParameterId::REVERB_ON, &kit.handler.plainSwitchColours);
        },
        showFromOutside, [](CView& view) { as<CSimpleOnOff>(view).setActive(false); }});

    // Takes the same size, tag and colours as CSimpleOnOff, so the two pictures differ by the
    // class alone.
    entries.push_back({"CGain2OnOff", 18, 18,
        [](const CRect& rect, Kit& kit) {
            return new CGain2OnOff(rect, &kit.listener, ParameterId::REVERB_ON, &kit.handler.plainSwitchColours);
        },
        showFromOutside, [](CView& view) { as<CGain2OnOff>(view).setActive(false); }});

    entries.push_back({"CMultiSwitch", 120, 18,
        [](const CRect& rect, Kit& kit) {
            auto* row = new CMultiSwitch(rect, &kit.listener, ParameterId::POLY_MONO, 4, &kit.fonts,
                &kit.handler.switchColours);
            // The four names belong to the count 4 given to the constructor; change both together.
            const char* names[] = {"off", "1", "2", "all"};
            row->setNames(names);
            row->setFilled(true);
            return row;
        },
        showFromOutside, [](CView& view) { as<CMultiSwitch>(view).setActive(false); }});

    // Three rows in 54 units leave 18 for each, the height of the single row above.
    entries.push_back({"CMultiSwitch-stacked", 70, 54,
        [](const CRect& rect, Kit& kit) {
            auto* column = new CMultiSwitch(rect, &kit.listener, ParameterId::POLY_MONO, 3, &kit.fonts,
                &kit.handler.switchColours);
            const char* names[] = {"resonators", "memory 250", "memory 500"};
            column->setNames(names);
            column->setHorizontal(false);
            column->setFilled(true);
            return column;
        },
        showFromOutside, [](CView& view) { as<CMultiSwitch>(view).setActive(false); }});

    // The mouse rests at 15 % of the width, 18 of 120 units, rather than in the middle.
    entries.push_back({"CKickTwiceMenu", 120, 24,
        [](const CRect& rect, Kit& kit) {
            auto* menu = new CKickTwiceMenu(rect, &kit.listener, ParameterId::MENU_FILTER);
            for (const char* entry : {"LP12", "LP24", "LP24 ladder", "LP18 ladder", "BPHP ladder", "HP12", "BP12",
                     "flanger"})
                menu->addEntry(entry);
            const ControlColourBlock& block = kit.handler.controlColours;
            // The colours go by position, so their order matters. More than NUM_COLOURS
            // initialisers would not compile, while fewer would compile and leave the rest
            // default-built.
            const CColor colours[CKickTwiceMenu::NUM_COLOURS] = {block.controlBackground, block.highlightFrame,
                block.controlActive, block.knobRim, block.activeValueFont, CColor(128, 128, 128, 255),
                block.sliderTrackBack, CColor(255, 115, 115, 255)};
            menu->setColours(colours);
            menu->setMenuFont(kit.fonts.getFont());
            return menu;
        },
        showFromOutside, [](CView& view) { as<CKickTwiceMenu>(view).setEnabled(false); }, CPoint(0.15, 0.5)});

    // Has neither show nor disable: the value goes in through setValueNormalized, and build draws
    // four pictures instead of five.
    entries.push_back({"CMovieBitmapExt", 42, 24,
        [](const CRect& rect, Kit& kit) {
            // owned takes over the reference that new creates without adding one, so strip gives
            // it up when the lambda returns.
            auto strip = owned(new CBitmap(CResourceDescription(QUORIN_WAVE_BITMAP_FILE)));
            // One step is a fifth of the strip's height: a strip 120 pixels high gives 24.
            return new CMovieBitmapExt(rect, &kit.listener, ParameterId::WAVE, strip->getHeight() / 5, strip,
                kit.handler.controlColours);
        },
        {}, {}});

    // For 0.5 the levels are 0.25 and 0.125, which stand at 0.5 and about 0.35, so the two bars
    // differ at each value above 0.
    entries.push_back({"CStereoPeaksView", 22, 80,
        [](const CRect& rect, Kit& kit) { return new CStereoPeaksView(rect, &kit.handler.graphColours); },
        [](CView& view, float value) {
            // The meter shows square roots: a peak of v squared stands at v.
            as<CStereoPeaksView>(view).setLevels(value * value, 0.5f * value * value);
        },
        {}});

    // The hover point lies at 0.955 of the height, about 86 of 90 units, close to the lower edge.
    entries.push_back({"CStereoWavsView", 200, 90,
        [](const CRect& rect, Kit& kit) { return new CStereoWavsView(rect, &kit.handler.graphColours, &kit.listener); },
        [](CView& view, float value) {
            float ring[CStereoWavsView::SAMPLE_COUNT];
            // One period takes 200 samples and the value is the amplitude, so value 0 gives a flat
            // line.
            for (int k = 0; k < CStereoWavsView::SAMPLE_COUNT; ++k)
                ring[k] = value * float(std::sin(2.0 * 3.14159265358979 * k / 200.0));
            auto& scope = as<CStereoWavsView>(view);
            scope.setSamples(ring, 0);
            // Values 0, 0.5 and 1 give zoom 0.25, 0.5 and 0.75, so amplitude and zoom change
            // together.
            scope.setZoom(0.25f + 0.5f * value);
        },
        {}, CPoint(0.5, 0.955)});

    entries.push_back({"CPlotDisplay", 160, 60,
        [](const CRect& rect, Kit& kit) { return new CPlotDisplay(rect, &kit.handler.graphColours); },
        [](CView& view, float value) {
            // A band-reject notch whose depth follows the value.
            float curve[CPlotDisplay::CURVE_POINTS];
            for (size_t i = 0; i < CPlotDisplay::CURVE_POINTS; ++i) {
                // The notch is centred on point 300. At value 1 the curve falls from about 0.8 to
                // 0.1 there and is back at 0.54 by point 340, where x is 1. At value 0 it is a
                // flat 0.8.
                const double x = (double(i) - 300.0) / 40.0;
                curve[i] = float(0.8 - 0.7 * value * std::exp(-x * x));
            }
            as<CPlotDisplay>(view).setCurve(curve);
        },
        {}});

    // The disabled picture comes from setThin here, where the entries above use setActive or
    // setEnabled.
    entries.push_back({"CEnvDisplay", 200, 90,
        [](const CRect& rect, Kit& kit) { return new CEnvDisplay(rect, &kit.handler.graphColours); },
        [](CView& view, float value) {
            // As the panel maps the envelope parameters to times and levels.
            auto& display = as<CEnvDisplay>(view);
            // Only the sustain follows the value, running from 0.001 to 1, so it alone makes the
            // pictures for 0 and 1 differ. The fixed settings 0.3, 0.6 and 0.5 give an attack of
            // 0.181, a decay of 0.73 and a release of 0.5.
            display.setAttack(2.0f * 0.3f * 0.3f + 0.001f);
            display.setDecay(2.0f * 0.6f * 0.6f + 0.01f);
            display.setSustain(0.999f * value + 0.001f);
            display.setRelease(2.0f * 0.5f * 0.5f);
        },
        [](CView& view) { as<CEnvDisplay>(view).setThin(true); }});

    entries.push_back({"CKSDisplay", 160, 40,
        [](const CRect& rect, Kit& kit) { return new CKSDisplay(rect, &kit.listener, &kit.handler.graphColours); },
        [](CView& view, float value) {
            auto& display = as<CKSDisplay>(view);
            // 0.5 belongs to the upper half, so only the value 0 picture gets 1 here and as the
            // control's value; the others get 0. The two tests must stay alike.
            display.setCurve(value, value, value < 0.5f ? 1 : 0);
            display.setValue(value < 0.5f ? 1.0f : 0.0f);
        },
        {}});

    // Notes 0, 3, 6 and 9 stay at 0.5. At value 0.5 the other notes stand there too, so the row is
    // level, while values 0 and 1 move them away from it.
    entries.push_back({"CMTSliders", 300, 150,
        [](const CRect& rect, Kit& kit) {
            // A tag left out of this list would compile and put a 0 at the end of the array.
            constexpr int32_t tags[CMTSliders::NOTES] = {ParameterId::TUNE_C, ParameterId::TUNE_C_SHARP,
                ParameterId::TUNE_D, ParameterId::TUNE_D_SHARP, ParameterId::TUNE_E, ParameterId::TUNE_F,
                ParameterId::TUNE_F_SHARP, ParameterId::TUNE_G, ParameterId::TUNE_G_SHARP, ParameterId::TUNE_A,
                ParameterId::TUNE_A_SHARP, ParameterId::TUNE_B};
            return new CMTSliders(rect, &kit.listener, tags, &kit.fonts, &kit.handler.controlColours);
        },
        [](CView& view, float value) {
            // Every third note stays untuned, the others take the value.
            for (int note = 0; note < CMTSliders::NOTES; ++note)
                as<CMTSliders>(view).setNoteValue(note, note % 3 == 0 ? 0.5f : value);
        },
        {}});

    entries.push_back({"CMTCaption", 200, 90,
        [](const CRect& rect, Kit& kit) { return new CMTCaption(rect, &kit.handler.controlColours); },
        [](CView& view, float value) {
            // Only the value 1 picture reaches 0.75 and shows the second text; the hovered one
            // stands at 0.5 and shows the first.
            if (value < 0.75f)
                as<CMTCaption>(view).setLines("octave microtuning:", "click [MT] to open.");
            else
                as<CMTCaption>(view).setLines("MTS-ESP is", "connected.");
        },
        {}});

    // The maximum is 5, so show scales by the same 5 and 0.5 becomes 2.5; change the numbers
    // together. The final false makes Renderer::check skip the comparison of value 0 with value 1,
    // though it still wants more than one colour.
    entries.push_back({"CKickTwiceZoom", 60, 18,
        [](const CRect& rect, Kit& kit) {
            auto* zoom = new CKickTwiceZoom(rect, &kit.listener, ZOOM_CONTROL_TAG);
            zoom->setMax(5.0f);
            return zoom;
        },
        [](CView& view, float value) {
            auto& zoom = as<CKickTwiceZoom>(view);
            zoom.setValue(5.0f * value);
            zoom.setOldValue(5.0f * value);
        },
        {}, CPoint(0.25, 0.5), false});

    // Works like the zoom entry with a maximum of 20, so 0.5 becomes 10. The hover point, 30 of 40
    // units across, lies in the right half.
    entries.push_back({"CKickPreviousNext", 40, 18,
        [](const CRect& rect, Kit& kit) {
            auto* steps = new CKickPreviousNext(rect, &kit.listener);
            steps->setMax(20.0f);
            return steps;
        },
        [](CView& view, float value) {
            auto& steps = as<CKickPreviousNext>(view);
            steps.setValue(20.0f * value);
            steps.setOldValue(20.0f * value);
        },
        {}, CPoint(0.75, 0.5), false});

    // hoverAt repeats its default because drawsValue comes after it and the fields are filled by
    // position. With show empty, a value reaches the widget only if it is a CControl.
    entries.push_back({"CRandWidget", 120, 18,
        [](const CRect& rect, Kit& kit) { return new CRandWidget(rect, &kit.listener); }, {}, {}, CPoint(0.5, 0.5),
        false});

    entries.push_back({"CSimpleLabel", 90, 16,
        [](const CRect& rect, Kit& kit) {
            auto* label = new CSimpleLabel(rect, true, kCenterText);
            label->setLabelFont(nullptr, GUI_FONT_FAMILY);
            label->m_frameColour = kit.handler.knobColours.knobRim;
            label->setTextColour(kit.handler.graphColours.labelFont);
            return label;
        },
        [](CView& view, float value) {
            char text[CSimpleLabel::TEXT_SIZE];
            // Maps 0, 0.5 and 1 to -24.0, -12.0 and 0.0 dB.
            std::snprintf(text, sizeof text, "%.1f dB", -24.0 + 24.0 * value);
            as<CSimpleLabel>(view).setText(text);
        },
        {}});

    entries.push_back({"CToolTip", 200, 80,
        [](const CRect& rect, Kit& kit) {
            auto* tip = new CToolTip(rect);
            tip->setTipFont(kit.fonts.getFont());
            kit.handler.applyToolTipColours(*tip);
            return tip;
        },
        [](CView& view, float value) {
            // The first and third lines switch at 0.25 and the second at 0.75, so 0, 0.5 and 1
            // each show a different text.
            ToolTipText text{};
            std::strcpy(text.lines[0], value < 0.25f ? "Use Shift + Click" : "Adjusts the sensitivity of");
            std::strcpy(text.lines[1], value < 0.75f ? "to fine tune the controls" : "envelope level");
            std::strcpy(text.lines[2], value < 0.25f ? "Same with mouse wheel" : "to MIDI velocity");
            as<CToolTip>(view).setLines(text);
        },
        {}});

    return entries;
}

} // namespace

// Built on the first call and kept until the program ends. Renderer may hold a pointer to an entry
// between calls because the vector is const and never grows.
const std::vector<Entry>& galleryEntries()
{
    static const std::vector<Entry> entries = makeEntries();
    return entries;
}

// The entry's own show goes first. Without one the value goes to the control as its normalised
// value, and a view that is no CControl stays as it was made. setDirty comes last in each case, so
// the view is marked for drawing whatever the setters did.
void showValue(const Entry& entry, CView& view, float value)
{
    if (entry.show)
        entry.show(view, value);
    else if (auto* control = dynamic_cast<CControl*>(&view))
        control->setValueNormalized(value);
    view.setDirty(true);
}

} // namespace Gallery

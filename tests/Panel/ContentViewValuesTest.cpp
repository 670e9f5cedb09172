// Values through the panel: a moved control reaches the core and comes back
// as its value text; values from outside move the controls, their texts,
// the envelope and key-tracking displays and the controls that depend on
// them; the easy view's EQ shift moves both corners from where they stand.
#include "Panel/EditorContentView.h"

#include "Controls/CEnvDisplay.h"
#include "Controls/CGain2OnOff.h"
#include "Controls/CKickTwiceMenu.h"
#include "Controls/CMultiSwitch.h"
#include "Controls/CSimpleOnOff.h"
#include "Controls/CKnobFlatOstrel.h"
#include "Controls/CSliderFlat.h"
#include "Controls/CSliderNano.h"
#include "Frameworks/Core/EditorToPluginCoreInterface.h"
#include "tests/Panel/PanelRecordingCore.h"
#include "tests/Panel/PanelTestRig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;
namespace Id = ParameterId;

namespace {

class PanelValues : public ::testing::Test, protected PanelTestRig {
protected:
    void open(bool fullView) { openPanel(fullView, 1.0, &core); }
    // A value from outside, as the controller sends it: the core holds it already.
    void fromOutside(int32_t index, float value)
    {
        core.values[index] = value;
        view->setParameter(index, value);
    }
    // The user moves a control to the value.
    void move(int32_t index, float value)
    {
        CControl* control = view->getControl(index);
        ASSERT_NE(control, nullptr) << index;
        control->setValue(value);
        view->valueChanged(control);
    }
    bool active(int32_t index) const
    {
        CControl* control = view->getControl(index);
        if (control->isTypeOf("CKnobFlatSwitch"))
            return static_cast<CKnobFlatSwitch*>(control)->isActive();
        if (control->isTypeOf("CSliderFlat"))
            return static_cast<CSliderFlat*>(control)->isActive();
        if (control->isTypeOf("CSimpleOnOff"))
            return static_cast<CSimpleOnOff*>(control)->isActive();
        if (control->isTypeOf("CGain2OnOff"))
            return static_cast<CGain2OnOff*>(control)->isActive();
        if (control->isTypeOf("CMultiSwitch"))
            return static_cast<CMultiSwitch*>(control)->isActive();
        if (control->isTypeOf("CKickTwiceMenu"))
            return static_cast<CKickTwiceMenu*>(control)->isEnabled();
        return static_cast<CSliderNano*>(control)->isActive();
    }
    std::string knobText(int32_t index) const { return static_cast<CKnobFlatOstrel*>(view->getControl(index))->getLabel(); }

    RecordingCore core;
};

} // namespace

TEST_F(PanelValues, AMovedControlReachesTheCoreAndShowsItsNewText)
{
    open(true);
    move(Id::FREQ_FILTER, 0.75f);
    ASSERT_EQ(core.log.size(), 1u);
    EXPECT_EQ(core.log[0], "set 61 0.750000");
    EXPECT_EQ(knobText(Id::FREQ_FILTER), "61:0.75");
    move(Id::LFO1_SPEED, 0.5f);
    EXPECT_STREQ(static_cast<CSliderFlat*>(view->getControl(Id::LFO1_SPEED))->getLabel(), "45:0.50");
    // Flat sliders take their parameter's default from the core.
    EXPECT_FLOAT_EQ(view->getControl(Id::PB_RANGE)->getDefaultValue(), 0.25f);
}

TEST_F(PanelValues, AValueFromOutsideMovesTheControlAndItsTextOnly)
{
    open(true);
    fromOutside(Id::DELAY_TIME1, 0.3f);
    EXPECT_FLOAT_EQ(view->getControl(Id::DELAY_TIME1)->getValue(), 0.3f);
    EXPECT_EQ(knobText(Id::DELAY_TIME1), "97:0.30");
    EXPECT_TRUE(core.log.empty()) << "nothing goes back to the core or the host";
    // A value for a parameter without a control changes nothing.
    view->setParameter(Id::UNUSED, 1.0f);
    view->setParameter(-1, 1.0f);
    EXPECT_TRUE(core.log.empty());
}

TEST_F(PanelValues, TheLfoTargetFromOutsideRefreshesTheDepthTextWithoutSendingIt)
{
    open(false);
    fromOutside(Id::LFO1_DEPTH, 0.4f);
    core.values[Id::LFO1_DEPTH] = 0.6f; // the engine's text for the new target
    fromOutside(Id::LFO1_TARGETS, 1.0f);
    EXPECT_STREQ(static_cast<CSliderFlat*>(view->getControl(Id::LFO1_DEPTH))->getLabel(), "47:0.60");
    EXPECT_FLOAT_EQ(view->getControl(Id::LFO1_DEPTH)->getValue(), 0.4f);
    EXPECT_TRUE(core.log.empty());
}

TEST_F(PanelValues, EnvelopeSlidersShapeTheirEnvelopeDisplay)
{
    open(false);
    CEnvDisplay* display = view->getEnvelopeDisplay(2);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->isVisible());
    EXPECT_EQ(display->getLabelNumber(), 2);
    display->setDirty(false);
    fromOutside(Id::SUSTAIN_F, 0.9f);
    EXPECT_TRUE(display->isDirty());
    view->getEnvelopeDisplay(1)->setDirty(false);
    fromOutside(Id::SUSTAIN_F, 0.2f);
    EXPECT_FALSE(view->getEnvelopeDisplay(1)->isDirty()) << "envelope 2's slider leaves envelope 1 alone";
}

struct DependentCase {
    int32_t source;
    float offValue;
    float onValue;
    std::vector<int32_t> dependents;
};

TEST_F(PanelValues, ControlsThatDependOnAnotherAreGreyedOutWithIt)
{
    open(true);
    const DependentCase cases[] = {
        { Id::OSC1_MIX, 0.0f, 0.5f, { Id::WAVE, Id::HARMONICS, Id::DUO_PITCH } },
        { Id::DRY_WET_FILTER, 0.01f, 0.02f, { Id::FREQ_FILTER, Id::RESO_FILTER, Id::GAIN_FILTER, Id::ADSR_FILTER } },
        { Id::BURST_GAIN, 0.0f, 0.3f, { Id::D_TIME_AT, Id::BURST_RESO_FILTER, Id::BURST_FILE_SELECTOR, Id::BURST_PITCH_VELO } },
        { Id::DRY_WET_FILTER, 0.0f, 1.0f, { Id::MENU_FILTER, Id::KF_FILTER } },
        { Id::SUB_OSC, 0.001f, 0.002f, { Id::SUB_WAVE, Id::SUB_8VA } },
        { Id::REVERB_ON, 0.0f, 1.0f, { Id::REVERB_SIZE, Id::REVERB_MIX } },
        { Id::EQ_ON, 0.4f, 0.5f, { Id::EQ_HP_HZ, Id::EQ_LP_HZ, Id::EQ_BR_HZ, Id::EQ_BR_BW, Id::EQ_BR_GAIN } },
    };
    for (const DependentCase& c : cases) {
        SCOPED_TRACE("parameter " + std::to_string(c.source));
        fromOutside(c.source, c.offValue);
        for (const int32_t dependent : c.dependents)
            EXPECT_FALSE(active(dependent)) << dependent;
        move(c.source, c.onValue);
        for (const int32_t dependent : c.dependents)
            EXPECT_TRUE(active(dependent)) << dependent;
    }
    // The AM switch alone keeps the sub oscillator's switches in play.
    fromOutside(Id::SUB_OSC, 0.0f);
    move(Id::AM_MAIN_SUB, 1.0f);
    EXPECT_TRUE(active(Id::SUB_WAVE));
    move(Id::AM_MAIN_SUB, 0.0f);
    EXPECT_FALSE(active(Id::SUB_8VA));
    // Delay 2 off while delay 3 runs keeps the stereo width; all three lines
    // below 0.1 grey out the feedback group, its phase switch too.
    fromOutside(Id::ON1, 0.0f);
    fromOutside(Id::ON3, 1.0f);
    move(Id::ON2, 0.0f);
    EXPECT_TRUE(active(Id::STEREO));
    EXPECT_TRUE(active(Id::FEEDBACK_PHASE));
    move(Id::ON3, 0.0f);
    EXPECT_FALSE(active(Id::STEREO));
    for (const int32_t dependent : { Id::FEEDBACK_ATTACK, Id::FEEDBACK_RELEASE, Id::FEEDBACK_AMOUNT, Id::FEEDBACK_PHASE,
             Id::GLIDE_DELAYS, Id::MATRIX_DAMP, Id::MATRIX_PITCH, Id::MATRIX_8VA_SHIFT })
        EXPECT_FALSE(active(dependent)) << dependent;
    move(Id::ON1, 0.5f);
    EXPECT_TRUE(active(Id::FEEDBACK_PHASE));
    // The FM controls serve the FM wave only: 0.001 is past it, 0.0009 still on it.
    fromOutside(Id::WAVE, 0.001f);
    EXPECT_FALSE(active(Id::FM_WAVE1));
    fromOutside(Id::WAVE, 0.0009f);
    EXPECT_TRUE(active(Id::FM_WAVE1));
}

TEST_F(PanelValues, TheEqShiftMovesBothCornersInsideEditsOfTheirOwn)
{
    open(false);
    fromOutside(Id::EQ_HP_HZ, 0.2f);
    fromOutside(Id::EQ_LP_HZ, 0.8f);
    CControl* shift = view->getEqShiftSlider();
    // The start values follow the values from outside, so the first drag does not jump.
    EXPECT_FLOAT_EQ(shift->getValue(), 0.5f);
    shift->setValue(0.6f);
    view->valueChanged(shift);
    const std::vector<std::string> expected = { "begin 34", "begin 35", "set 34 0.400000", "set 35 1.000000", "end 35",
        "end 34" };
    EXPECT_EQ(core.log, expected);
    EXPECT_FLOAT_EQ(view->getControl(Id::EQ_HP_HZ)->getValue(), 0.4f);
    EXPECT_FLOAT_EQ(view->getControl(Id::EQ_LP_HZ)->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(shift->getValue(), 0.6f) << "the slider stays where the user put it";
    // Back to the middle: both corners where they started.
    core.log.clear();
    shift->setValue(0.5f);
    view->valueChanged(shift);
    EXPECT_FLOAT_EQ(core.values[Id::EQ_HP_HZ], 0.2f);
    EXPECT_FLOAT_EQ(core.values[Id::EQ_LP_HZ], 0.8f);
    // The hidden corner sliders of the easy view send nothing of their own.
    core.log.clear();
    view->valueChanged(view->getControl(Id::EQ_HP_HZ));
    EXPECT_TRUE(core.log.empty());
}

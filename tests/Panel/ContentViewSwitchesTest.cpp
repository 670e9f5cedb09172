// The panel's switches, menus and fields: envelope presets, the delay-time
// fields, the view-mode, scope and microtuning switches with what they keep
// in the settings, the modulation target menus, the wave picture, and the
// knobs and sliders that keep their places through mode and zoom changes.
#include "Panel/EditorContentView.h"

#include "Controls/CEnvDisplay.h"
#include "Controls/CKickTwiceMenu.h"
#include "Controls/CKnobFlatOstrel.h"
#include "Controls/CMTCaption.h"
#include "Controls/CMTSliders.h"
#include "Controls/CMovieBitmapExt.h"
#include "Controls/CMultiSwitch.h"
#include "Controls/CSliderFlat.h"
#include "Controls/CSliderNano.h"
#include "Controls/CStereoWavsView.h"
#include "Frameworks/Core/Modulations.h"
#include "Sdk/vstgui/CTextEdit.h"
#include "tests/Panel/PanelRecordingCore.h"
#include "tests/Panel/PanelTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;
namespace Id = ParameterId;

namespace {

// Three sources with target lists of their own lengths.
void setUpTargets(Modulations& matrix)
{
    const char* sources[] = { "None", "Lfo1", "ModWheel", "Aftertouch" };
    const char* targets[] = { "off", "harmonics", "noise", "pitch", "filter" };
    for (uint64_t id = 0; id < 4; ++id)
        matrix.addSource(id, sources[id]);
    for (uint64_t id = 0; id < 5; ++id)
        matrix.addTarget(id, targets[id]);
    // Source 1 may reach all five targets, so its menu values 0, 0.25, 0.5, 0.75 and 1 stand for
    // ids 0 to 4. Source 2 has three entries, so 0.5 is its middle one, id 2, and 1 is id 4.
    // Source 0 gets no list.
    for (uint64_t target : { 0, 1, 2, 3, 4 })
        matrix.addAllowedTarget(1, target);
    for (uint64_t target : { 0, 2, 4 })
        matrix.addAllowedTarget(2, target);
    for (uint64_t target : { 0, 3 })
        matrix.addAllowedTarget(3, target);
    matrix.finalise();
}

// Every test opens its own panel through open(), then acts as the host with fromOutside() or as
// the user with choose(), and compares what RecordingCore logged. The log keeps growing until a
// test clears it, so a test clears it just before the step it wants to judge.
class PanelSwitches : public ::testing::Test, protected PanelTestRig {
protected:
    // The matrix is filled before any test body runs, so a panel opened later finds the target
    // lists in place.
    PanelSwitches() { setUpTargets(modulations); }
    // May be called again within one test, as the scope test does. Read view and its layout and
    // controls afresh after that, and keep no pointer or reference from the earlier panel.
    void open(bool fullView, double zoom = 1.0) { openPanel(fullView, zoom, &core, &modulations); }
    void fromOutside(int32_t index, float value)
    {
        // Writing the array directly leaves the core's log untouched, so anything logged
        // afterwards came from the panel. The core is updated before the panel is told, so a text
        // function that reads core.values sees the new value.
        core.values[index] = value;
        view->setParameter(index, value);
    }
    // The user sets the control to the value.
    void choose(CControl* control, float value)
    {
        // A fatal assertion leaves only this helper. With a null control the failure is recorded
        // and the calling test goes on.
        ASSERT_NE(control, nullptr);
        // The value goes in first because valueChanged receives nothing but the control and has to
        // read the value from it.
        control->setValue(value);
        view->valueChanged(control);
    }
    // What the host saw: begin, set, end for each parameter, in that order.
    static std::vector<std::string> wrapped(const std::vector<std::pair<int32_t, float>>& edits)
    {
        std::vector<std::string> log;
        for (const auto& [index, value] : edits) {
            log.push_back("begin " + std::to_string(index));
            // std::to_string prints a float with six decimals, so { 113, 0.75f } becomes "set 113
            // 0.750000". Logs are compared as text, and differences beyond the sixth decimal do
            // not show.
            log.push_back("set " + std::to_string(index) + " " + std::to_string(value));
            log.push_back("end " + std::to_string(index));
        }
        return log;
    }
    // Zoom as the editor controller does it: the frame and every child scaled,
    // then the panel told.
    void zoomTo(double factor)
    {
        // The ratio is relative to the present width, not to the design width of 1111, and so has
        // to be taken before the frame is resized. Going from 1355 wide back to factor 1.0 gives
        // 1111 / 1355, about 0.82.
        const double ratio = factor * 1111.0 / frame->getViewSize().getWidth();
        fonts.setScale(float(factor));
        const CRect size(0, 0, 1111.0 * factor, 725.0 * factor);
        ASSERT_TRUE(frame->setSize(size.getWidth(), size.getHeight()));
        frame->setViewSize(size);
        // The loop walks a copy of the child list, so it does not depend on the frame's own list
        // staying unchanged while children are resized.
        for (CView* child : std::vector<CView*>(frame->getChildren())) {
            const CRect& old = child->getViewSize();
            // The new rectangle is complete before setViewSize runs, because old may refer to the
            // very rectangle that call overwrites.
            const CRect scaled(old.left * ratio, old.top * ratio, old.right * ratio, old.bottom * ratio);
            child->setViewSize(scaled);
            child->setMouseableArea(scaled);
        }
        // The panel is told last, when the frame, its children and the font scale already have
        // their new values. It then puts its controls at the places of its own layout for this
        // size.
        view->zoomChanged(size);
    }

    RecordingCore core;
    Modulations modulations;
};

} // namespace

TEST_F(PanelSwitches, EnvelopePresetsSetTheirFourParametersEachInAnEditOfItsOwn)
{
    open(false);
    // One row for each switch position, one column for each of the four stages in parameter order.
    // Position 3 is sent as 3 / 4 = 0.75 and must log 0.01, 1.0, 0.9 and 0.1, each between its own
    // begin and end, twelve lines in all.
    const float rows[5][4] = { { 0, 0.25f, 0, 0.001f }, { 0.01f, 0.98f, 0, 0.01f }, { 0.5f, 0.5f, 0, 0.25f },
        { 0.01f, 1.0f, 0.9f, 0.1f }, { 0.5f, 1.0f, 0.75f, 0.5f } };
    for (const int32_t envelope : { 1, 2 }) {
        // The test counts on the four parameters of an envelope having consecutive ids, starting
        // at the attack.
        const int32_t first = envelope == 1 ? Id::ATTACK1 : Id::ATTACK_F;
        for (int32_t position = 0; position < 5; ++position) {
            SCOPED_TRACE("envelope " + std::to_string(envelope) + " preset " + std::to_string(position));
            core.log.clear();
            choose(view->getEnvelopePresetSwitch(envelope), float(position) / 4.0f);
            std::vector<std::pair<int32_t, float>> edits;
            for (int32_t stage = 0; stage < 4; ++stage)
                edits.push_back({ first + stage, rows[position][stage] });
            EXPECT_EQ(core.log, wrapped(edits));
            for (int32_t stage = 0; stage < 4; ++stage)
                EXPECT_FLOAT_EQ(view->getControl(first + stage)->getValue(), rows[position][stage]);
        }
    }
    // The envelope display of the preset's envelope follows.
    CEnvDisplay* display = view->getEnvelopeDisplay(2);
    display->setDirty(false);
    // The loop left envelope 2 on its last preset, so 0.75 really changes values: the first stage
    // goes from 0.5 to 0.01. With the dirty flag cleared just before, only this change can set it
    // again.
    choose(view->getEnvelopePresetSwitch(2), 0.75f);
    EXPECT_TRUE(display->isDirty());
}

TEST(DelayTimeText, ReadsMillisecondsWithOrWithoutTheUnitAndRefusesTheRest)
{
    // An accepted number is divided by 2000 and limited to 0 to 1: 250 gives 0.125, 3000 would
    // give 1.5 and becomes 1, and -5 becomes 0. Spaces around the text and the unit in either case
    // are allowed. "1e400" is too large for a double and must be refused, not limited to 1, and
    // "16/32" must not be read as 16.
    const struct {
        const char* text;
        bool taken;
        float value;
    } cases[] = {
        { "250", true, 0.125f }, { "3000", true, 1.0f }, { "-5", true, 0.0f }, { "800 ms", true, 0.4f },
        { " 500ms ", true, 0.25f }, { "1.5", true, 0.00075f }, { "0", true, 0.0f }, { "2000 MS", true, 1.0f },
        { "", false, 0 }, { "ms", false, 0 }, { "abc", false, 0 }, { "12x", false, 0 }, { "5 s", false, 0 },
        { "nan", false, 0 }, { "inf", false, 0 }, { "1e400", false, 0 }, { "16/32", false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Accepted values lie between 0 and 1, so -1 can only survive if the parser did not write
        // to it.
        float value = -1.0f;
        EXPECT_EQ(EditorContentView::parseDelayTimeText(c.text, value), c.taken);
        if (c.taken)
            EXPECT_NEAR(value, c.value, 1e-7f);
        else
            EXPECT_EQ(value, -1.0f) << "a refused text leaves the value alone";
    }
}

TEST_F(PanelSwitches, ADelayTimeFieldCommitsItsTimeInsideAnEditAndRefusesWhatIsNoTime)
{
    // Installed before the panel opens, so texts asked for while it is being built already have
    // this form. Adding 0.5 rounds to the nearest millisecond; plain truncation could turn a float
    // just under 800 into 799.
    core.textOf = [](size_t index, float value) {
        return index == Id::DELAY_TIME1 || index == Id::DELAY_TIME2 ? std::to_string(int(2000.0f * value + 0.5f)) + " ms"
                                                                      : std::to_string(index);
    };
    open(true);
    // The field accepts input only while its line does not follow the tempo, so sync has to be off
    // before anything is typed.
    fromOutside(Id::SYNC1, 0.0f);
    fromOutside(Id::DELAY_TIME1, 0.4f);
    CTextEdit* field = view->getDelayTimeText(1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getText(), "800 ms");
    EXPECT_TRUE(field->getMouseEnabled());

    // Committed as shown: the same time again, in an edit of its own.
    core.log.clear();
    frame->setFocusView(field);
    // Taking the focus away is what commits the field. Its text "800 ms" is parsed back to 800 /
    // 2000 = 0.4 and sent, although nothing was typed.
    frame->setFocusView(nullptr);
    EXPECT_EQ(core.log, wrapped({ { Id::DELAY_TIME1, 0.4f } }));
    EXPECT_EQ(field->getText(), "800 ms");
    EXPECT_FLOAT_EQ(view->getControl(Id::DELAY_TIME1)->getValue(), 0.4f);

    // The rows depend on their order: both refused texts must bring back the "500 ms" left by the
    // first row. The last row is limited to 1.0 and so shows 2000 ms, not the 3000 that was typed.
    const struct {
        const char* typed;
        bool taken;
        float value;
        const char* shown;
    } cases[] = {
        { "500", true, 0.25f, "500 ms" },
        { "abc", false, 0.0f, "500 ms" },
        { "", false, 0.0f, "500 ms" },
        { "3000 ms", true, 1.0f, "2000 ms" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        core.log.clear();
        // Emptying the field first keeps the old text out of the typed one. It also means that
        // after a refusal "500 ms" can only be there if the panel wrote it back.
        field->setText("");
        field->typeText(c.typed);
        frame->setFocusView(nullptr);
        if (c.taken)
            EXPECT_EQ(core.log, wrapped({ { Id::DELAY_TIME1, c.value } }));
        else
            EXPECT_TRUE(core.log.empty());
        EXPECT_EQ(field->getText(), c.shown) << "the field shows the line's time";
    }

    // While the line follows the tempo the field takes nothing.
    fromOutside(Id::SYNC1, 1.0f);
    EXPECT_FALSE(field->getMouseEnabled());
    core.log.clear();
    field->setText("500");
    // Calling valueChanged directly goes round the disabled mouse, so this shows that the panel
    // itself turns the edit down while sync is on.
    view->valueChanged(field);
    EXPECT_TRUE(core.log.empty());
    // The second field belongs to the second line.
    fromOutside(Id::SYNC2, 0.0f);
    core.log.clear();
    view->getDelayTimeText(2)->setText("100");
    view->valueChanged(view->getDelayTimeText(2));
    EXPECT_EQ(core.log, wrapped({ { Id::DELAY_TIME2, 0.05f } }));
}

TEST_F(PanelSwitches, TheViewModeSwitchRebuildsThePanelAndIsRemembered)
{
    open(false);
    EXPECT_FALSE(view->isFullView());
    for (const bool fullView : { true, false }) {
        SCOPED_TRACE(fullView ? "to full" : "to easy");
        choose(view->getViewModeSwitch(), fullView ? 1.0f : 0.0f);
        EXPECT_EQ(view->isFullView(), fullView);
        EXPECT_EQ(settings.getMultiControlsViewState(), fullView ? 1u : 0u);
        EXPECT_EQ(view->getLayout().fullView, fullView);
        // The expected places are computed here from the design size instead of being read from
        // the panel, so a panel that kept its old layout would be caught.
        PanelLayout expected = PanelLayout::compute(1111, 725, fullView);
        CRect rounded[PanelLayout::NUM_CONTROL_RECTS];
        expected.copyControlRects(rounded);
        for (int32_t i = 0; i < PanelLayout::NUM_CONTROL_RECTS; ++i) {
            CControl* control = view->getControl(i);
            if (!control || i == Id::CURVE_TYPE_KT)
                continue;
            SCOPED_TRACE("parameter " + std::to_string(i));
            // Knobs of this class take more room than their layout rectangle, while every other
            // control compared here must match its rectangle exactly.
            const CRect place = control->isTypeOf("CKnobFlatOstrel") ? EditorContentView::grownKnobRect(rounded[i]) : rounded[i];
            EXPECT_EQ(control->getViewSize(), place);
            // Two conditions have to hold: the parameter belongs to the current mode, and it does
            // not lie in the scope's area. Controls in that area stay hidden in both modes because
            // the large scope is showing throughout this test.
            EXPECT_EQ(control->isVisible(), (fullView || !PanelLayout::isFullViewOnly(i)) && !PanelLayout::isScopeAreaControl(i));
        }
        EXPECT_EQ(view->getWavePicture()->isVisible(), fullView);
        EXPECT_EQ(view->getEqShiftSlider()->isVisible(), !fullView);
        EXPECT_EQ(view->getDelayTimeText(1)->isVisible(), fullView);
    }
    // The sub oscillator's knob: 41 units in the full view, grown by 3 on every side.
    choose(view->getViewModeSwitch(), 1.0f);
    // The layout rectangle is 298 to 339 across and 147 to 188 down. Three units more on each side
    // make it 47 wide and high.
    EXPECT_EQ(view->getControl(Id::SUB_OSC)->getViewSize(), CRect(295, 144, 342, 191));
}

TEST_F(PanelSwitches, GrownKnobsKeepTheirSizeThroughZoomStepsAndModeChanges)
{
    open(true);
    const CRect atOpen = view->getControl(Id::SUB_OSC)->getViewSize();
    ASSERT_EQ(atOpen, CRect(295, 144, 342, 191));
    zoomTo(1355.0 / 1111.0);
    const double scale = 1355.0 / 1111.0;
    // Within the layout's rounding of the new size.
    const CRect zoomed = view->getControl(Id::SUB_OSC)->getViewSize();
    // At this scale, about 1.22, the expected width is 47 * 1.22, about 57.3, and the left edge is
    // near 359.8. The layout rounds its rectangles, hence the tolerance of one unit.
    EXPECT_NEAR(zoomed.getWidth(), 47.0 * scale, 1.0);
    EXPECT_NEAR(zoomed.left, 295.0 * scale, 1.0);
    // Going to the other mode and back would expose growth applied to an already grown rectangle,
    // which would add another six units to the width each time.
    choose(view->getViewModeSwitch(), 0.0f);
    choose(view->getViewModeSwitch(), 1.0f);
    EXPECT_EQ(view->getControl(Id::SUB_OSC)->getViewSize(), zoomed) << "a mode change keeps the grown size";
    zoomTo(1.0);
    // The comparison is exact, so the place has to come from the layout at this size. Scaling the
    // rounded rectangle up and down again could end slightly off.
    EXPECT_EQ(view->getControl(Id::SUB_OSC)->getViewSize(), atOpen);
    choose(view->getViewModeSwitch(), 0.0f);
    choose(view->getViewModeSwitch(), 1.0f);
    EXPECT_EQ(view->getControl(Id::SUB_OSC)->getViewSize(), atOpen);
    // The wave knob too (41 units in both modes).
    EXPECT_EQ(view->getControl(Id::WAVE)->getViewSize(), CRect(41, 152, 88, 199));
}

TEST_F(PanelSwitches, TheMicrotuningSlidersKeepTheirRectangleThroughModeAndZoomChanges)
{
    // Stored before the panel opens, so the sliders have to be showing from the start without a
    // touch on the switch.
    settings.setMicroTuneViewState(1.0f);
    open(false);
    // This pointer is used through every mode and zoom change below, so the test counts on the
    // panel moving the same object and not replacing it.
    CMTSliders* sliders = view->getMicroTuningSliders();
    ASSERT_NE(sliders, nullptr);
    EXPECT_TRUE(sliders->isVisible());
    EXPECT_FALSE(view->getMicroTuningCaption()->isVisible());
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(sliders->getViewSize(), view->getLayout().microTuningRect);
        // Two empty rectangles would also be equal, so these lower bounds make sure the sliders
        // really have an area.
        EXPECT_GT(sliders->getViewSize().getWidth(), 100.0);
        EXPECT_GT(sliders->getViewSize().getHeight(), 50.0);
    };
    check("at open");
    choose(view->getViewModeSwitch(), 1.0f);
    check("after the mode change");
    zoomTo(1.5);
    check("after a zoom step");
    choose(view->getViewModeSwitch(), 0.0f);
    check("after a mode change at the new zoom");
}

TEST_F(PanelSwitches, TheMicrotuningSwitchOpensTheSlidersWhoseNotesEditTheirParameters)
{
    open(false);
    CMTSliders* sliders = view->getMicroTuningSliders();
    EXPECT_FALSE(sliders->isVisible());
    EXPECT_TRUE(view->getMicroTuningCaption()->isVisible());
    choose(view->getMicroTuningSwitch(), 1.0f);
    EXPECT_TRUE(sliders->isVisible());
    EXPECT_FALSE(view->getMicroTuningCaption()->isVisible());
    EXPECT_EQ(settings.getMicroTuneViewState(), 1u);

    // A note's change reaches the core alone; its text shows on the editing slider.
    core.log.clear();
    CSliderFlat* editing = sliders->getSlider();
    // The tag tells the panel which note's parameter the shared editing slider stands for. D sharp
    // is parameter 113 and note 3, counting semitones from C as 0, which makes A note 9.
    editing->setTag(Id::TUNE_D_SHARP);
    choose(editing, 0.75f);
    // The panel adds no begin and end here, unlike the envelope presets and delay fields, which
    // wrap each set themselves.
    EXPECT_EQ(core.log, std::vector<std::string>({ "set 113 0.750000" }));
    EXPECT_FLOAT_EQ(sliders->getNoteValue(3), 0.75f);
    EXPECT_STREQ(editing->getLabel(), "113:0.75");
    // From outside: the note moves, nothing goes back.
    core.log.clear();
    fromOutside(Id::TUNE_A, 0.25f);
    EXPECT_FLOAT_EQ(sliders->getNoteValue(9), 0.25f);
    EXPECT_TRUE(core.log.empty());

    // Closed: the caption again, and notes typed into the hidden sliders go nowhere.
    choose(view->getMicroTuningSwitch(), 0.0f);
    EXPECT_FALSE(sliders->isVisible());
    EXPECT_TRUE(view->getMicroTuningCaption()->isVisible());
    EXPECT_STREQ(view->getMicroTuningCaption()->getLine1(), "octave microtuning:");
    EXPECT_EQ(settings.getMicroTuneViewState(), 0u);
    core.log.clear();
    // The slider still carries the D sharp tag, so an empty log can only come from the panel
    // ignoring it while the sliders are closed.
    choose(editing, 0.5f);
    EXPECT_TRUE(core.log.empty());
}

TEST_F(PanelSwitches, TheScopeSwitchTradesTheLargeScopeForTheFmKnobs)
{
    open(false);
    const PanelLayout& layout = view->getLayout();
    EXPECT_EQ(view->getScope()->getViewSize(), layout.scopeRect);
    // The panel opens with the large scope, so switching it off first makes both passes a real
    // change.
    for (const bool on : { false, true }) {
        SCOPED_TRACE(on ? "scope" : "FM knobs");
        choose(view->getScopeSwitch(), on ? 1.0f : 0.0f);
        EXPECT_EQ(view->getScope()->getViewSize(), on ? layout.scopeRect : layout.scopeRectCompact);
        EXPECT_EQ(view->getScope()->getMouseEnabled(), on);
        // The loop relies on the FM parameters having consecutive ids from FB_WAVE1 to
        // FM_MOD_NUMBER.
        for (int32_t knob = Id::FB_WAVE1; knob <= Id::FM_MOD_NUMBER; ++knob) {
            EXPECT_EQ(view->getControl(knob)->isVisible(), !on) << knob;
            EXPECT_EQ(view->getControl(knob)->getMouseEnabled(), !on) << knob;
        }
        EXPECT_EQ(settings.getScopeViewState(), on ? 1u : 0u);
    }
    // A panel opened with the FM knobs shows them and the small scope.
    choose(view->getScopeSwitch(), 0.0f);
    // The loop ended with the scope on, so it is switched off again first. The new panel can know
    // that choice only from the settings, which outlive the old one.
    open(false);
    EXPECT_EQ(view->getScope()->getViewSize(), view->getLayout().scopeRectCompact);
    EXPECT_TRUE(view->getControl(Id::FM_ENV)->isVisible());
    EXPECT_FLOAT_EQ(view->getScopeSwitch()->getValue(), 0.0f);
}

TEST_F(PanelSwitches, TargetMenusListTheirSourcesTargetsAndTheLfoDepthFollowsInAnEditOfItsOwn)
{
    open(false);
    const struct {
        int32_t index;
        uint64_t source;
    } menus[] = { { Id::LFO1_TARGETS, 1 }, { Id::CC_TARGETS, 2 }, { Id::AT_TARGETS, 3 } };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.index);
        auto* menu = static_cast<CKickTwiceMenu*>(view->getControl(m.index));
        // Menu entries must come in the order of the matrix's list, because a menu value is turned
        // into a target by position. The three menus have five, three and two entries.
        const std::vector<std::string> names = modulations.getAllowedTargetNames(m.source);
        ASSERT_EQ(menu->getNbEntries(), int32_t(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_STREQ(menu->getEntry(int32_t(i))->getTitle().c_str(), names[i].c_str());
    }
    // A depth of 0.3 set from outside makes the repeated depth edit below recognisable by its
    // value.
    fromOutside(Id::LFO1_DEPTH, 0.3f);
    core.log.clear();
    // The last entry: "filter" for the LFO.
    choose(view->getControl(Id::LFO1_TARGETS), 1.0f);
    EXPECT_EQ(modulations.getCurrentTarget(1), 4u);
    // The menu's own value goes out as a plain set, and the depth follows between begin and end
    // with its value unchanged.
    std::vector<std::string> expected = { "set 85 1.000000" };
    for (const std::string& line : wrapped({ { Id::LFO1_DEPTH, 0.3f } }))
        expected.push_back(line);
    EXPECT_EQ(core.log, expected);
    // The depth's text names the target's unit.
    core.textOf = [this](size_t index, float value) {
        // The text depends on the target held in the core: 0.5 * 4 = 2. The label is right only if
        // the new target reaches the core before the depth's text is asked for.
        return index == Id::LFO1_DEPTH ? "depth of " + std::to_string(int(core.values[Id::LFO1_TARGETS] * 4.0f))
                                       : std::to_string(value);
    };
    choose(view->getControl(Id::LFO1_TARGETS), 0.5f);
    EXPECT_EQ(modulations.getCurrentTarget(1), 2u);
    EXPECT_STREQ(static_cast<CSliderFlat*>(view->getControl(Id::LFO1_DEPTH))->getLabel(), "depth of 2");
    // The mod wheel's menu selects its own target and leaves the depth alone.
    core.log.clear();
    // With three entries 0.5 means the second one, which is target id 2. The single log line shows
    // that no depth edit follows, unlike with the LFO menu.
    choose(view->getControl(Id::CC_TARGETS), 0.5f);
    EXPECT_EQ(modulations.getCurrentTarget(2), 2u);
    EXPECT_EQ(core.log, std::vector<std::string>({ "set 87 0.500000" }));
}

TEST_F(PanelSwitches, TheWavePictureAndTheWaveKnobShowOneValue)
{
    open(true);
    CMovieBitmapExt* picture = view->getWavePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getNumSubPixmaps(), CMovieBitmapExt::NUM_FRAMES);
    fromOutside(Id::WAVE, 0.5f);
    // Each quarter of the value moves the picture on by one frame: 0.5 shows frame 2 and 0.75
    // shows frame 3.
    EXPECT_EQ(picture->getFrameIndex(), 2);
    // A click on the picture steps the wave: the core and the knob follow.
    core.log.clear();
    // The picture has no parameter value of its own. Its change is sent as the wave parameter, id
    // 0, and the knob is moved to match.
    choose(picture, 0.75f);
    EXPECT_EQ(core.log, std::vector<std::string>({ "set 0 0.750000" }));
    EXPECT_FLOAT_EQ(view->getControl(Id::WAVE)->getValue(), 0.75f);
    EXPECT_EQ(picture->getFrameIndex(), 3);
}

TEST_F(PanelSwitches, AThemeChangeGivesTheMenusTheNewColoursAndTheSlidersTheirShadows)
{
    open(false);
    ASSERT_TRUE(select("amber console"));
    // The controls are checked only after this call, which is where the panel hands them the
    // colours of the newly selected theme.
    view->appearanceChanged();
    EXPECT_TRUE(view->getLayout().shadows);
    const ControlColourBlock& block = handler.controlColours;
    for (const int32_t index : { Id::MENU_FILTER, Id::BURST_FILE_SELECTOR, Id::LFO1_TARGETS, Id::LFO1_TYPE, Id::CC_TARGETS,
             Id::AT_TARGETS }) {
        SCOPED_TRACE(index);
        auto* menu = static_cast<CKickTwiceMenu*>(view->getControl(index));
        EXPECT_EQ(menu->getColour(0), block.controlBackground);
        EXPECT_EQ(menu->getColour(4), block.activeValueFont);
        // Slots 5 and 7 are compared with fixed colours, while the other slots checked here must
        // match the theme's colour block.
        EXPECT_EQ(menu->getColour(5), CColor(128, 128, 128, 255));
        EXPECT_EQ(menu->getColour(6), block.sliderTrackBack);
        EXPECT_EQ(menu->getColour(7), CColor(255, 115, 115, 255));
    }
    EXPECT_TRUE(static_cast<CSliderNano*>(view->getControl(Id::GLIDE))->handleShadow);
    ASSERT_TRUE(select("clear go grey shade"));
    view->appearanceChanged();
    // The second theme has no shadows, so the flag has to be cleared as well as set when themes
    // change.
    EXPECT_FALSE(static_cast<CSliderNano*>(view->getControl(Id::GLIDE))->handleShadow);
}

TEST_F(PanelSwitches, AZoomStepGivesTheMenusAndFieldsTheZoomedFont)
{
    open(true);
    zoomTo(1.5);
    const double size = fonts.getFont()->getSize();
    // The base size is 14, so a zoom of 1.5 gives 21, and the delay field must have that same size
    // after the step.
    EXPECT_DOUBLE_EQ(size, 14.0 * 1.5);
    EXPECT_DOUBLE_EQ(view->getDelayTimeText(1)->getFont()->getSize(), size);
    EXPECT_EQ(view->getWavePicture()->getViewSize(), view->getLayout().waveDisplayRect);
    // Every control at its place of the new size.
    for (const int32_t index : { Id::GLIDE, Id::REVERB_ON, Id::POLY_MONO, Id::MENU_FILTER })
        EXPECT_EQ(view->getControl(index)->getViewSize(), view->getLayout().controlRects[index]) << index;
}

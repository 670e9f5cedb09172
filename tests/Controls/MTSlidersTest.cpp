// The microtuning editor and its caption: the cells, bars and markers where
// the values put them, the pure-tones and rotate boxes, Ctrl+click, and the
// note gestures through the hidden editing slider (drag, Shift, double click,
// wheel), each one begin and one end edit with the note's tag.
#include "Controls/CMTSliders.h"
#include "Controls/CSliderFlat.h"
#include "source/ParameterIds.h"
#include "tests/Controls/ControlTestRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using ControlTest::ControlEvent;
using ControlTest::ControlTestRig;

namespace {

constexpr int NOTES = CMTSliders::NOTES;
constexpr int32_t kTags[NOTES] = {ParameterId::TUNE_C, ParameterId::TUNE_C_SHARP, ParameterId::TUNE_D,
    ParameterId::TUNE_D_SHARP, ParameterId::TUNE_E, ParameterId::TUNE_F, ParameterId::TUNE_F_SHARP, ParameterId::TUNE_G,
    ParameterId::TUNE_G_SHARP, ParameterId::TUNE_A, ParameterId::TUNE_A_SHARP, ParameterId::TUNE_B};
static_assert(ParameterId::TUNE_C == 110 && ParameterId::TUNE_B == 121, "the panel's tags 110 to 121");

// 260 x 130 at (10, 10): u = 0.611, row height a = 20, column width b = 40.
// Bars run from y 50 to 100 (middle 75); the bottom row of cells from 120 to
// 140, the upper row from 100 to 120; note 0's bar is x 22..38, its cell
// 10..50; the ">>" box ends at 29.5, the "PT" box starts at 250.5.
const CRect kView(10, 10, 270, 140);

CPoint barCentre(int note)
{
    return CPoint(30 + 20 * note, 75);
}

class MTSliders : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.selectTheme(GetParam()));
        sliders = rig.add(new CMTSliders(kView, &rig.recorder, kTags, &rig.fonts, &rig.handler.controlColours));
    }
    const ControlColourBlock& colours() const { return rig.handler.controlColours; }
    void draw()
    {
        rig.frame->invalid();
        rig.render();
    }
    // Twelve whole gestures, one per note in order, each begin, one value, end.
    ::testing::AssertionResult twelveGestures() const
    {
        const auto& events = rig.recorder.events;
        if (events.size() != 3 * NOTES)
            return ::testing::AssertionFailure() << rig.recorder.describe();
        for (int note = 0; note < NOTES; ++note) {
            const ControlEvent* gesture = &events[3 * note];
            if (gesture[0].kind != ControlEvent::BEGIN_EDIT || gesture[1].kind != ControlEvent::VALUE_CHANGED
                || gesture[2].kind != ControlEvent::END_EDIT || gesture[0].tag != kTags[note]
                || gesture[1].tag != kTags[note] || gesture[2].tag != kTags[note])
                return ::testing::AssertionFailure() << "note " << note << ": " << rig.recorder.describe();
            if (gesture[1].value != sliders->getNoteValue(note))
                return ::testing::AssertionFailure() << "note " << note << " told " << gesture[1].value;
        }
        return ::testing::AssertionSuccess();
    }

    ControlTestRig rig{280, 150};
    CMTSliders* sliders = nullptr;
};

} // namespace

TEST_P(MTSliders, AFreshEditorShowsMinusOneHundredInEveryCell)
{
    draw();
    rig.writePNG(std::string("microtuning-fresh-") + GetParam() + ".png");
    for (int note = 0; note < NOTES; ++note)
        EXPECT_EQ(sliders->getCents(note), -100) << note;
    // The cells' zig-zag: even notes below, odd notes half a column on, above.
    EXPECT_EQ(sliders->getCellRect(0), CRect(10, 120, 50, 140));
    EXPECT_EQ(sliders->getCellRect(1), CRect(30, 100, 70, 120));
    EXPECT_EQ(sliders->getCellRect(11), CRect(230, 100, 270, 120));
    EXPECT_EQ(sliders->getBarRect(0), CRect(22, 50, 38, 100));
    // Text in the cells and the title in the value font colour.
    EXPECT_GT(rig.count(sliders->getCellRect(4), colours().activeValueFont, 40), 5);
    EXPECT_GT(rig.count(CRect(100, 10, 180, 28), colours().activeValueFont, 40), 5);
}

TEST_P(MTSliders, BarsAndMarkersShowTheValues)
{
    for (int note = 0; note < NOTES; ++note)
        sliders->setNoteValue(note, 0.25f);
    sliders->setNoteValue(2, 0.5f);
    sliders->setNoteValue(4, 1.0f);
    sliders->setNoteValue(6, 0.0f);
    draw();
    rig.writePNG(std::string("microtuning-values-") + GetParam() + ".png");
    // A bar at exactly 0 cents is filled with the track's front colour.
    EXPECT_EQ(rig.pixel(66, 60), colours().sliderTrackFront) << "note 2's bar, at x 62..78";
    EXPECT_EQ(rig.pixel(74, 60), colours().sliderTrackFront);
    EXPECT_EQ(rig.pixel(26, 60), colours().controlBackground);
    // Markers: value v at y = 50 + 50 x (1 - 0.98 v); 1 near the top, 0 at the bottom.
    EXPECT_EQ(rig.pixel(110 - 5, 51), colours().controlActive) << "note 4 at value 1";
    EXPECT_EQ(rig.pixel(150 - 5, 100), colours().controlActive) << "note 6 at value 0";
    const double quarter = 50 + 50 * (1 - 0.98 * 0.25);
    EXPECT_EQ(rig.pixel(30 - 5, int(quarter)), colours().controlActive);
    EXPECT_NE(rig.pixel(30 - 5, 51), colours().controlActive);
    // The marker of an untuned note is the thinner one: u + 0.5 against u + 2.
    const int thin = rig.count(CRect(63, 70, 77, 82), colours().controlActive, 10);
    const int thick = rig.count(CRect(23, int(quarter) - 6, 37, int(quarter) + 6), colours().controlActive, 10);
    EXPECT_LT(thin, thick);
}

TEST_P(MTSliders, PureTonesShowTheirOwnTableAndReportTwelveGestures)
{
    draw();
    rig.click(CPoint(260, 20));
    const int expected[NOTES] = {0, 12, 4, -6, -14, -2, -10, 2, 14, -16, 17, -12};
    EXPECT_TRUE(twelveGestures());
    EXPECT_FLOAT_EQ(sliders->getNoteValue(1), 0.56f);
    draw();
    for (int note = 0; note < NOTES; ++note)
        EXPECT_EQ(sliders->getCents(note), expected[note]) << CMTSliders::kNoteNames[note];
}

TEST_P(MTSliders, RotateMovesEveryOffsetOneSemitoneUp)
{
    for (int note = 0; note < NOTES; ++note)
        sliders->setNoteValue(note, 0.5f);
    sliders->setNoteValue(0, 0.56f);
    sliders->setNoteValue(11, 0.3f);
    draw();
    rig.click(CPoint(20, 20));
    EXPECT_TRUE(twelveGestures());
    EXPECT_FLOAT_EQ(sliders->getNoteValue(1), 0.56f);
    EXPECT_FLOAT_EQ(sliders->getNoteValue(0), 0.3f);
    EXPECT_FLOAT_EQ(sliders->getNoteValue(2), 0.5f);
    draw();
    EXPECT_EQ(sliders->getCents(1), 12);
    EXPECT_EQ(sliders->getCents(0), -40);
}

TEST_P(MTSliders, CtrlClickResetsEveryNoteWithEitherButton)
{
    for (CButtonState buttons : {CButtonState(kLButton | kControl), CButtonState(kRButton | kControl)}) {
        for (int note = 0; note < NOTES; ++note)
            sliders->setNoteValue(note, 0.1f * float(note % 5));
        rig.recorder.clear();
        rig.click(CPoint(150, 30), buttons);
        EXPECT_TRUE(twelveGestures());
        for (int note = 0; note < NOTES; ++note)
            EXPECT_EQ(sliders->getNoteValue(note), 0.5f);
    }
    draw();
    EXPECT_EQ(sliders->getCents(7), 0);
}

TEST_P(MTSliders, TheBoxesAndTheEmptyAreaDoNothingBeforeOrBesideTheirPlace)
{
    // Before the first draw the boxes are still empty.
    rig.click(CPoint(260, 20));
    rig.click(CPoint(20, 20));
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();
    draw();
    // The title, between the boxes and the bars, and a right click on a bar.
    rig.click(CPoint(150, 20));
    rig.click(CPoint(150, 40));
    rig.click(barCentre(3), kRButton);
    EXPECT_TRUE(rig.recorder.events.empty()) << rig.recorder.describe();
    EXPECT_FALSE(sliders->isEditing());
}

TEST_P(MTSliders, ADragOnANoteIsOneEditOfItsParameter)
{
    for (int note = 0; note < NOTES; ++note)
        sliders->setNoteValue(note, 0.5f);
    draw();
    // Press on note 3's bar, move up 100 pixels: the flat slider adds 0.2.
    rig.press(barCentre(3));
    EXPECT_TRUE(sliders->isEditing());
    EXPECT_EQ(sliders->getSelected(), 3);
    EXPECT_TRUE(sliders->getSlider()->isVisible());
    EXPECT_EQ(rig.frame->getCursor(), kCursorSizeAll);
    for (int step = 1; step <= 10; ++step)
        rig.move(barCentre(3) - CPoint(0, 10 * step), kLButton);
    draw();
    rig.writePNG(std::string("microtuning-editing-") + GetParam() + ".png");
    // The overlay: the slider's box over the lower half, the view's title gone.
    EXPECT_GT(rig.count(CRect(76, 76, 204, 139), colours().controlBackground, 0), 1000);
    rig.release(barCentre(3) - CPoint(0, 100));

    EXPECT_TRUE(rig.recorder.oneGesture(113)) << rig.recorder.describe();
    EXPECT_NEAR(rig.recorder.lastValue(), 0.7f, 1e-5);
    EXPECT_NEAR(sliders->getNoteValue(3), 0.7f, 1e-5);
    EXPECT_FALSE(sliders->isEditing());
    EXPECT_EQ(sliders->getSelected(), -1);
    EXPECT_FALSE(sliders->getSlider()->isVisible());
    EXPECT_EQ(rig.frame->getCursor(), kCursorDefault);
    draw();
    EXPECT_EQ(sliders->getCents(3), 40);

    // A second drag, on a cell of the upper row, names its own note.
    rig.recorder.clear();
    rig.drag(CPoint(130, 110), CPoint(180, 110));
    EXPECT_TRUE(rig.recorder.oneGesture(115)) << rig.recorder.describe();
    EXPECT_NEAR(sliders->getNoteValue(5), 0.55f, 1e-5) << "50 pixels to the right";
}

TEST_P(MTSliders, ShiftMovesCloseAFractionOfTheGap)
{
    for (int note = 0; note < NOTES; ++note)
        sliders->setNoteValue(note, 0.5f);
    draw();
    rig.press(barCentre(5), ControlTestRig::shifted());
    rig.move(barCentre(5) - CPoint(0, 100), ControlTestRig::shifted());
    rig.release(barCentre(5) - CPoint(0, 100), ControlTestRig::shifted());
    EXPECT_TRUE(rig.recorder.oneGesture(115)) << rig.recorder.describe();
    EXPECT_NEAR(sliders->getNoteValue(5), 0.5f + 0.2f / 15.2f, 1e-5);
}

TEST_P(MTSliders, ADoubleClickOnANoteSetsOneHalfAndItStays)
{
    for (int note = 0; note < NOTES; ++note)
        sliders->setNoteValue(note, 0.8f);
    draw();
    rig.doubleClick(barCentre(8));
    EXPECT_EQ(sliders->getNoteValue(8), 0.5f);
    EXPECT_FALSE(sliders->isEditing());
    EXPECT_TRUE(sliders->getMouseEnabled());
    // Two gestures: the first click, then the double click's reset.
    EXPECT_EQ(rig.recorder.count(ControlEvent::BEGIN_EDIT), 2) << rig.recorder.describe();
    EXPECT_EQ(rig.recorder.count(ControlEvent::END_EDIT), 2) << rig.recorder.describe();
    EXPECT_EQ(rig.recorder.lastValue(), 0.5f);
    EXPECT_EQ(rig.recorder.events.back().kind, ControlEvent::END_EDIT);
    for (const ControlEvent& event : rig.recorder.events)
        EXPECT_EQ(event.tag, 118);
    // Nothing afterwards takes it back.
    rig.move(barCentre(8) - CPoint(0, 30));
    draw();
    EXPECT_EQ(sliders->getNoteValue(8), 0.5f);
    EXPECT_EQ(sliders->getCents(8), 0);
}

TEST_P(MTSliders, TheWheelOnANoteStepsItAsTheFlatSliderDoes)
{
    for (int note = 0; note < NOTES; ++note)
        sliders->setNoteValue(note, 0.5f);
    draw();
    rig.wheel(barCentre(9), 1.0f);
    EXPECT_TRUE(rig.recorder.oneChange(119)) << rig.recorder.describe();
    EXPECT_NEAR(sliders->getNoteValue(9), 0.4f, 1e-6);
    rig.recorder.clear();
    rig.wheel(barCentre(9), -1.0f, CButtonState(kShift));
    EXPECT_TRUE(rig.recorder.oneChange(119)) << rig.recorder.describe();
    EXPECT_NEAR(sliders->getNoteValue(9), 0.41f, 1e-6);
    // Beside the notes the wheel is not the editor's.
    rig.recorder.clear();
    rig.wheel(CPoint(150, 30), 1.0f);
    EXPECT_TRUE(rig.recorder.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Themes, MTSliders, ::testing::Values("clear go grey shade", "paper light", "arctic slate"));

TEST(MTSlidersValues, CentsAreTruncatedExceptForFloatNoiseOnWholeNumbers)
{
    EXPECT_EQ(CMTSliders::centsOf(0.0f), -100);
    EXPECT_EQ(CMTSliders::centsOf(1.0f), 100);
    EXPECT_EQ(CMTSliders::centsOf(0.5f), 0);
    EXPECT_EQ(CMTSliders::centsOf(0.585f), 17);
    EXPECT_EQ(CMTSliders::centsOf(0.5f + 0.0049f), 0) << "0.98 cents";
    EXPECT_EQ(CMTSliders::centsOf(0.5f - 0.0049f), 0) << "-0.98 cents";
    EXPECT_EQ(CMTSliders::centsOf(0.7525f), 50) << "50.5 cents";
    for (int note = 0; note < NOTES; ++note) {
        const int cents = CMTSliders::kPureTonesCents[note];
        EXPECT_EQ(CMTSliders::centsOf(float(cents + 100) * 0.005f), cents) << note;
    }
}

TEST(MTSlidersValues, ACopySharesTheEditingSlider)
{
    ControlTest::EditRecorder recorder;
    EditorFontSet fonts("Rirez");
    ControlColourBlock colours;
    auto* sliders = new CMTSliders(kView, &recorder, kTags, &fonts, &colours);
    auto* copy = static_cast<CMTSliders*>(sliders->newCopy());
    EXPECT_EQ(copy->getSlider(), sliders->getSlider());
    EXPECT_TRUE(copy->isTypeOf("CMTSliders"));
    EXPECT_TRUE(copy->isTypeOf("CView"));
    sliders->forget();
    EXPECT_EQ(copy->getSlider()->getTag(), 110);
    copy->forget();
}

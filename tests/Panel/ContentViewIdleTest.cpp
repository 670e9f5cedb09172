// The panel at idle: the help box follows the mouse (the envelope displays
// take its place over the envelopes), the engine's published peaks, MIDI
// read-outs, scope samples, equaliser curve and tuning status reach their
// views, the first-run picture is shown once per user, and the credits show
// the about text.
#include "Panel/EditorContentView.h"

#include "Controls/CEnvDisplay.h"
#include "Controls/CMovieBitmapExt.h"
#include "Controls/CMultiSwitch.h"
#include "Controls/CPlotDisplay.h"
#include "Controls/CSimpleLabel.h"
#include "Controls/CStereoPeaksView.h"
#include "Controls/CStereoWavsView.h"
#include "Controls/CToolTip.h"
#include "Editor/DialogueLook.h"
#include "Editor/ToolBarTags.h"
#include "Editor/cCustomDialogue.h"
#include "Frameworks/Core/EditorCommands.h"
#include "Frameworks/Platform/UserSettings.h"
#include "Panel/PanelHelpTexts.h"
#include "Panel/VstSynthAboutBox.h"
#include "Sdk/vstgui/CDrawContext.h"
#include "Sdk/vstgui/COptionMenu.h"
#include "tests/Panel/PanelTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace VSTGUI;
namespace Id = ParameterId;
namespace Help = PanelHelpTexts;

namespace {

constexpr float kPi = 3.14159265f;

std::vector<std::string> linesOf(const ToolTipText& text)
{
    std::vector<std::string> lines;
    for (const auto& line : text.lines)
        lines.emplace_back(line, strnlen(line, ToolTipText::LINE_SIZE));
    return lines;
}

CPoint centreOf(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
}

class PanelIdle : public ::testing::Test, protected PanelTestRig {
protected:
    void SetUp() override
    {
        // The first-run picture is the business of its own tests.
        settings.setFirstRunState(0.0f);
    }
    void hover(const CPoint& where, int32_t buttons = 0)
    {
        frame->platformOnMouseMoved(where, CButtonState(buttons));
        view->idle();
    }
    void hoverControl(int32_t index)
    {
        CControl* control = view->getControl(index);
        ASSERT_NE(control, nullptr) << index;
        ASSERT_TRUE(control->isVisible()) << index;
        hover(centreOf(control->getViewSize()));
    }
    std::vector<std::string> shownHelp() const { return linesOf(view->getToolTip()->getLines()); }
    void writePng(const std::string& name)
    {
        frame->render();
        ASSERT_TRUE(frame->getBackBuffer()->writePNG((std::string(QUORIN_TEST_OUTPUT "/") + name).c_str()));
    }
    CColor pixel(double x, double y) const { return GuiTest::pixelAt(*frame->getBackBuffer(), int(x), int(y)); }
    CEnvDisplay& display(int32_t envelope) const { return *view->getEnvelopeDisplay(envelope); }
    // A control of the test's own, as another part of the window adds one.
    template <typename Control>
    Control* addOwn(Control* control)
    {
        frame->addView(control);
        return control;
    }
};

// A settings home where the message was never seen.
class PanelFirstRun : public PanelIdle {
protected:
    void SetUp() override {}
};

} // namespace

TEST_F(PanelIdle, OverAnEnvelopesSlidersBothDisplaysShowTheOtherThinAndTheHelpBoxGivesWay)
{
    openPanel(false);
    const CRect& infoRect = view->getLayout().infoRect;
    struct Case {
        int32_t slider;
        int32_t shownNormally;
    };
    for (const Case& c : { Case { Id::ATTACK_F, 2 }, Case { Id::RELEASE1, 1 }, Case { Id::SUSTAIN_F, 2 } }) {
        SCOPED_TRACE(c.slider);
        hoverControl(c.slider);
        EXPECT_TRUE(display(1).isVisible());
        EXPECT_TRUE(display(2).isVisible());
        EXPECT_EQ(display(1).isThin(), c.shownNormally != 1);
        EXPECT_EQ(display(2).isThin(), c.shownNormally != 2);
        EXPECT_FALSE(view->getToolTip()->isVisible());
        EXPECT_EQ(display(1).getViewSize(), infoRect);
    }
    writePng("panel-hover-envelope2.png");

    // Between the sliders, and over the preset switches, is still the envelope's area.
    const CRect& decay = view->getLayout().controlRects[Id::DECAY1];
    const CRect& sustain = view->getLayout().controlRects[Id::SUSTAIN1];
    hover(CPoint((decay.right + sustain.left) / 2.0, decay.top + 1.0));
    EXPECT_FALSE(display(1).isThin());
    EXPECT_TRUE(display(2).isThin());
    hover(centreOf(view->getLayout().env2PresetRect));
    EXPECT_TRUE(display(1).isThin());
    EXPECT_FALSE(display(2).isThin());

    // Anywhere else the help box comes back with that control's help.
    hoverControl(Id::GAIN_OUT);
    EXPECT_FALSE(display(1).isVisible());
    EXPECT_FALSE(display(2).isVisible());
    EXPECT_TRUE(view->getToolTip()->isVisible());
    EXPECT_EQ(shownHelp(), linesOf(Help::forParameter(Id::GAIN_OUT)));
    writePng("panel-hover-gain.png");
}

TEST_F(PanelIdle, TheHelpBoxShowsTheEntryOfWhatLiesUnderTheMouse)
{
    openPanel(true);
    const PanelLayout& layout = view->getLayout();
    struct Case {
        const char* what;
        CPoint where;
        const ToolTipText& text;
    };
    const Case cases[] = {
        { "peak meter", centreOf(view->getPeakMeter()->getViewSize()), Help::parameterEntry(Help::PEAK_METER_ENTRY) },
        { "oscilloscope", centreOf(view->getScope()->getViewSize()), Help::toolEntry(Help::SCOPE_ENTRY) },
        { "microtuning", centreOf(layout.microTuningRect), Help::toolEntry(Help::MICRO_TUNING_ENTRY) },
        { "help label", centreOf(layout.helpRect), Help::toolEntry(Help::HELP_LABEL_ENTRY) },
        { "theme menu", centreOf(layout.appearanceMenuRect), Help::toolEntry(Help::THEME_MENU_ENTRY) },
        { "wave knob", centreOf(view->getControl(Id::WAVE)->getViewSize()), Help::forParameter(Id::WAVE) },
        // The wave picture is a second control of the wave.
        { "wave picture", centreOf(view->getWavePicture()->getViewSize()), Help::forParameter(Id::WAVE) },
        { "scope switch", centreOf(view->getScopeSwitch()->getViewSize()), Help::defaultText() },
        { "stereo knob", centreOf(view->getControl(Id::STEREO)->getViewSize()), Help::forParameter(Id::STEREO) },
        { "LFO depth", centreOf(view->getControl(Id::LFO1_DEPTH)->getViewSize()), Help::forParameter(Id::LFO1_DEPTH) },
        // Its entry is empty: the box shows nothing.
        { "echo time 1", centreOf(view->getControl(Id::DELAY_TIME1)->getViewSize()), Help::forParameter(Id::DELAY_TIME1) },
        // Over the panel's plain background the default text stays.
        { "background", CPoint(layout.viewModeRect.left - 30.0, layout.viewModeRect.top), Help::defaultText() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From a control with a text of its own, so every change shows.
        hoverControl(Id::NOISE);
        hover(c.where);
        EXPECT_EQ(shownHelp(), linesOf(c.text));
        EXPECT_TRUE(view->getToolTip()->isVisible());
    }
    hoverControl(Id::DELAY_TIME1);
    for (const std::string& line : shownHelp())
        EXPECT_EQ(line, "");

    // A rectangle holds its left and top edges, not its right and bottom ones.
    hover(CPoint(layout.helpRect.left, layout.helpRect.top));
    EXPECT_EQ(shownHelp(), linesOf(Help::toolEntry(Help::HELP_LABEL_ENTRY)));
    hover(CPoint(layout.helpRect.right, layout.helpRect.bottom - 1.0));
    EXPECT_NE(shownHelp(), linesOf(Help::toolEntry(Help::HELP_LABEL_ENTRY)));
}

TEST_F(PanelIdle, ControlsThatEditNoParameterNeverShowAParametersHelp)
{
    openPanel(false);
    const PanelLayout& layout = view->getLayout();
    // The view-mode switch carries tag -1.
    CControl* viewMode = view->getViewModeSwitch();
    ASSERT_NE(viewMode, nullptr);
    ASSERT_EQ(viewMode->getTag(), -1);
    EXPECT_EQ(viewMode->getViewSize(), layout.viewModeRect);
    // The tool bar's controls, at places of their own in the header.
    auto header = [](double left) { return CRect(left, 5, left + 35, 29); };
    auto* zoom = addOwn(new CControl(header(5), nullptr, 19001));
    auto* mainMenu = addOwn(new COptionMenu(header(50), nullptr, 19002));
    auto* categoryMenu = addOwn(new COptionMenu(header(100), nullptr, ToolBarTags::CATEGORY_MENU));
    auto* randomiser = addOwn(new CControl(header(150), nullptr, RANDOMISE_COMMAND));
    auto* stepper = addOwn(new CControl(header(200), nullptr, ToolBarTags::PROGRAM_STEPPER));
    // A target menu of the panel's pop-up kind.
    auto* targetMenu = addOwn(new COptionMenu(header(250), nullptr, 2));

    struct Case {
        const char* what;
        CControl* control;
        const ToolTipText& text;
    };
    const Case cases[] = {
        { "view-mode switch", viewMode, Help::defaultText() },
        { "zoom control", zoom, Help::toolEntry(Help::ZOOM_ENTRY) },
        { "main menu", mainMenu, Help::toolEntry(Help::MAIN_MENU_ENTRY) },
        { "category menu", categoryMenu, Help::defaultText() },
        { "randomiser", randomiser, Help::defaultText() },
        { "program stepper", stepper, Help::defaultText() },
        { "target menu", targetMenu, Help::targetMenuText() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hoverControl(Id::GAIN_OUT);
        hover(centreOf(c.control->getViewSize()));
        EXPECT_EQ(shownHelp(), linesOf(c.text));
        for (int32_t index = 0; index < Id::COUNT && c.control != targetMenu; ++index) {
            if (!Help::isEmpty(Help::forParameter(index))) {
                EXPECT_NE(shownHelp(), linesOf(Help::forParameter(index))) << index;
            }
        }
    }
}

TEST_F(PanelIdle, TheHelpStaysWhileAButtonIsDownOrADialogueIsShown)
{
    openPanel(false);
    hoverControl(Id::GAIN_OUT);
    // Dragging across the envelopes changes nothing.
    hover(centreOf(view->getControl(Id::ATTACK1)->getViewSize()), kLButton);
    EXPECT_EQ(shownHelp(), linesOf(Help::forParameter(Id::GAIN_OUT)));
    EXPECT_FALSE(display(1).isVisible());
    EXPECT_TRUE(view->getToolTip()->isVisible());

    ASSERT_TRUE(view->showFirstRunMessage(frame));
    hover(centreOf(view->getControl(Id::NOISE)->getViewSize()));
    EXPECT_EQ(shownHelp(), linesOf(Help::forParameter(Id::GAIN_OUT)));

    // Once the dialogue is gone the help follows again; a mouse that left
    // the window leaves the default text.
    frame->setModalView(nullptr);
    view->idle();
    EXPECT_EQ(shownHelp(), linesOf(Help::forParameter(Id::NOISE)));
    EXPECT_FALSE(view->showFirstRunMessage(nullptr));
}

TEST_F(PanelIdle, PeaksPublishedWhileClosedShowAtTheFirstIdleAfterOpening)
{
    // The engine closes a window of 1024 samples and waits for a reader.
    for (int i = 0; i <= DspDisplayBuffer::PEAK_WINDOW; ++i)
        displayBuffer.addSample(i == 100 ? 0.64f : 0.1f, i == 200 ? 0.25f : -0.9f, 0, 0, 0);
    ASSERT_TRUE(displayBuffer.arePeaksReady());
    openPanel(false);
    const CRect meter = view->getPeakMeter()->getViewSize();
    frame->render();
    const CColor background = handler.graphColours.graphBackground;
    const CColor signal = handler.graphColours.graphSignal;
    const double unit = meter.getWidth() / 11.0;
    const double leftX = meter.left + 2.5 * unit;
    const double rightX = meter.left + 8.5 * unit;
    // A bar at level h has its top at bottom - 1 - height * h.
    auto yAt = [&](double level) { return meter.bottom - 1.0 - meter.getHeight() * level; };
    EXPECT_LE(GuiTest::colourDistance(pixel(leftX, yAt(0.3)), background), 2) << "nothing before the idle";

    view->idle();
    EXPECT_FALSE(displayBuffer.arePeaksReady()) << "read and handed back to the engine";
    writePng("panel-idle-peaks.png");
    // Shown as square roots: 0.8 on the left, 0.5 on the right.
    struct Probe {
        const char* what;
        double x;
        double level;
        CColor colour;
    };
    for (const Probe& p : { Probe { "left inside", leftX, 0.75, signal }, Probe { "left above", leftX, 0.86, background },
             Probe { "right inside", rightX, 0.45, signal }, Probe { "right above", rightX, 0.56, background } }) {
        SCOPED_TRACE(p.what);
        EXPECT_LE(GuiTest::colourDistance(pixel(p.x, yAt(p.level)), p.colour), 2);
    }
    EXPECT_FLOAT_EQ(view->getPeakMeter()->getShownLeft(), 0.8f);
    EXPECT_FLOAT_EQ(view->getPeakMeter()->getShownRight(), 0.5f);
}

TEST_F(PanelIdle, MidiReadoutsScopeCurveAndStatusReachTheirViews)
{
    openPanel(false);
    // The engine publishes the read-outs two samples into a peak window.
    for (int i = 0; i < 3; ++i)
        displayBuffer.addSample(std::sin(2.0f * kPi * float(i) / 64.0f), 0.0f, 100, 64, -8192);
    for (int i = 3; i < 5000; ++i)
        displayBuffer.addSample(0.5f * std::sin(2.0f * kPi * float(i) / 64.0f), 0.0f, 1, 2, 3);
    ASSERT_TRUE(displayBuffer.areReadoutsReady());
    for (size_t i = 0; i < DspCurveBuffer::CURVE_POINTS; ++i)
        curveBuffer.m_curve[i].store(float(i) / 511.0f);
    curveBuffer.setMtsStatus("MTS-ESP: tuned by the master");

    view->idle();
    EXPECT_FALSE(displayBuffer.areReadoutsReady());
    EXPECT_STREQ(view->getReadoutLabel(0)->getText(), "100");
    EXPECT_STREQ(view->getReadoutLabel(1)->getText(), "64");
    EXPECT_STREQ(view->getReadoutLabel(2)->getText(), "-8192");
    EXPECT_STREQ(view->getStatusLabel()->getText(), "MTS-ESP: tuned by the master");
    for (size_t i : { size_t(0), size_t(200), size_t(511) })
        EXPECT_FLOAT_EQ(view->getEqPlot()->getCurve()[i], float(i) / 511.0f) << i;

    // The scope starts at the oldest sample: the one after the newest write.
    int32_t writeIndex = 0;
    const std::atomic<float>* ring = displayBuffer.getScope(writeIndex);
    const float* shown = view->getScope()->getSamples();
    for (int32_t k : { 0, 1, 1000, 4095 })
        EXPECT_FLOAT_EQ(shown[k], ring[(writeIndex + k) % DspDisplayBuffer::SCOPE_SIZE].load()) << k;
    writePng("panel-idle-displays.png");

    // Nothing new published: the labels keep their numbers; a new status shows.
    curveBuffer.setMtsStatus("");
    view->idle();
    EXPECT_STREQ(view->getReadoutLabel(0)->getText(), "100");
    EXPECT_STREQ(view->getStatusLabel()->getText(), "");
}

TEST_F(PanelFirstRun, TheFirstRunPictureShowsInTheFirstWindowOnly)
{
    ASSERT_EQ(settings.getFirstRunState(), 1u);
    openPanel(false);
    EXPECT_EQ(frame->getModalView(), nullptr) << "shown at idle, not at open";
    view->idle();
    auto* dialogue = dynamic_cast<cCustomDialogue*>(frame->getModalView());
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->getViewSize(), frame->getViewSize());
    EXPECT_EQ(dialogue->getTitle(), nullptr);
    EXPECT_EQ(dialogue->getLineCount(), 0);
    EXPECT_TRUE(dialogue->getHelpPath().empty());
    ASSERT_NE(dialogue->getPicture(), nullptr);
    EXPECT_GT(dialogue->getPicture()->getWidth(), 100.0) << "the generated picture was loaded";
    writePng("panel-first-run.png");
    EXPECT_EQ(UserSettings("Quorin").getFirstRunState(), 0u) << "remembered for every instance";

    // A click closes it; later idles and the next window leave it closed.
    CPoint click(10, 10);
    dialogue->onMouseDown(click, CButtonState(kLButton));
    EXPECT_EQ(frame->getModalView(), nullptr);
    view->idle();
    EXPECT_EQ(frame->getModalView(), nullptr);
    openPanel(true);
    view->idle();
    EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(PanelIdle, ASeenMessageIsNotLookedUpAgainAtLaterIdles)
{
    openPanel(false);
    view->idle();
    ASSERT_EQ(frame->getModalView(), nullptr);
    // Were the settings read again, this would show the message now.
    settings.setFirstRunState(1.0f);
    for (int i = 0; i < 3; ++i)
        view->idle();
    EXPECT_EQ(frame->getModalView(), nullptr);
    // A new window reads them once.
    openPanel(false);
    view->idle();
    EXPECT_NE(frame->getModalView(), nullptr);
}

TEST_F(PanelIdle, TheCreditsShowEveryAboutLineInsideTheDialoguesPanel)
{
    // The smallest zoom step leaves the narrowest rows.
    openPanel(false, 988.0 / 1111.0);
    const AboutBoxText& about = VstSynthAboutBox::instance();
    ASSERT_TRUE(showCustomDialogue(frame, "Credits", about.getLines(), about.getLineCount(), about.getHelpPage()));
    auto* dialogue = dynamic_cast<cCustomDialogue*>(frame->getModalView());
    ASSERT_NE(dialogue, nullptr);
    ASSERT_EQ(dialogue->getLineCount(), 9);
    writePng("panel-credits-smallest.png");

    // A line's row starts one u inside the panel's left edge and ends at its
    // right edge; the nine rows end above the link to the help page.
    const CRect size = frame->getViewSize();
    const double u = 0.04 * size.getWidth();
    const double v = 0.04 * size.getHeight();
    const double rowWidth = size.getWidth() - 2.0 * 2.3 * u - u;
    auto context = COffscreenContext::create(frame, 10, 10);
    auto font = DialogueLook::makeFont(14);
    context->setFont(font);
    for (int line = 0; line < about.getLineCount(); ++line)
        EXPECT_LT(context->getStringWidth(dialogue->getLine(line)), rowWidth) << dialogue->getLine(line);
    context->endDraw();
    const double lastRowBottom = size.top + 3.9 * v + (4 + about.getLineCount()) * v;
    EXPECT_LE(lastRowBottom, dialogue->getLinkRect().top);
}

// The message, question, notice and custom dialogues drawn offscreen and
// clicked through the frame, and the rule by which each is shown and
// released as the frame's modal view.
#include "Editor/GuiPalette.h"
#include "Editor/ModalViews.h"
#include "Editor/cCustomDialogue.h"
#include "Editor/cMessageDialogue.h"
#include "Editor/cTimedResponse.h"
#include "Frameworks/Platform/Platform.h"
#include "tests/Editor/RecordingOpener.h"
#include "tests/Editor/DialogTestRig.h"
#include "tests/Platform/TemporaryFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

using namespace VSTGUI;
using namespace GuiPalette;
using DialogTest::Counted;

namespace {

// Records what a dialogue told its dependents.
struct Answers : CBaseObject {
    // Sender pointers are kept without a reference. A dialogue may be gone once it has answered,
    // so compare them but do not follow them. A null message is recorded as "(null)", because a
    // string cannot be built from null.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        senders.push_back(sender);
        messages.emplace_back(message ? message : "(null)");
        return kMessageNotified;
    }
    std::vector<CBaseObject*> senders;
    std::vector<std::string> messages;
};

class Dialogues : public DialogTest::DialogFrame {
protected:
    // A container standing in for the save dialogue the questions sit in.
    CViewContainer* addHost()
    {
        // Filled with the frame's own background, so the colours computed by backdrop() hold with
        // the host in between. The frame takes over the creation reference, and the returned
        // pointer is borrowed.
        auto* host = new CViewContainer(CRect(0, 0, WIDTH, HEIGHT));
        host->setBackgroundColor(rig.background);
        EXPECT_TRUE(ModalViews::show(frame, host));
        return host;
    }
    Answers answers;
    // Views may outlive a test's body (until the frame goes), so their counters live here.
    int deaths = 0;
    int otherDeaths = 0;
};

TEST_F(Dialogues, AQuestionIsDrawnInThePaletteColoursWithItsBoxesWhereTheGeometryPutsThem)
{
    CViewContainer* host = addHost();
    auto* question = new cMessageDialogue(CRect(0, 0, WIDTH, HEIGHT), "Name hasn't changed, overwrite current preset?",
        "Overwrite", &answers);
    host->addView(question);
    render();

    // u = 24, v = 16: panel (55.2, 62.4, 544.8, 337.6).
    expectNear(question->getYesRect(), CRect(182.4, 163.2, 230.4, 179.2));
    // Both boxes are 2u wide and v high, 48 by 16, and No starts 5u = 120 to the right of Yes.
    expectNear(question->getNoRect(), CRect(302.4, 163.2, 350.4, 179.2));
    // The point (20, 20) lies outside the panel, where the translucent backdrop shows over the
    // frame's background. A tolerance of 2 leaves room for rounding in the blend.
    EXPECT_LE(GuiTest::colourDistance(at(20, 20), backdrop(kDialogBackdropColor)), 2);
    EXPECT_LE(GuiTest::colourDistance(at(100, 250), kDialogPanelColor), 1);
    const CColor box = over(kDialogButtonColor, kDialogPanelColor);
    // Both points are a few pixels inside their box's left edge, clear of the centred caption.
    EXPECT_LE(GuiTest::colourDistance(at(186, 170), box), 2);
    EXPECT_LE(GuiTest::colourDistance(at(306, 170), box), 2);
    // Outlines in the panel colour, two pixels wide, at the view's and the panel's edges.
    EXPECT_LE(GuiTest::colourDistance(at(0, 200), kDialogPanelColor), 1);
    EXPECT_LE(GuiTest::colourDistance(at(55, 200), kDialogPanelColor), 1);
    // The bracketed question in its row, the captions in their boxes.
    EXPECT_GT(count(CRect(56, 78, 544, 95), kDialogTextColor, 40), 100);
    EXPECT_GT(count(question->getYesRect(), kDialogTextColor, 60), 15);
    EXPECT_GT(count(question->getNoRect(), kDialogTextColor, 60), 15);
    // The rows between the question and the boxes must stay free of text, which catches a message
    // drawn in the wrong row.
    EXPECT_EQ(count(CRect(56, 120, 544, 160), kDialogTextColor, 40), 0);
    savePng("question.png");
}

// One click and its expected outcome. A null action makes a plain message without boxes, and
// message is compared only when answered is true.
struct AnswerCase {
    const char* name;
    const char* action;
    CPoint where;
    int32_t button;
    bool answered;
    const char* message;
    int answer;
};

class QuestionAnswers : public Dialogues, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionAnswers, AnAnsweredDialogueTellsItsDependentsAndLeavesTheViewItSatIn)
{
    const AnswerCase& c = GetParam();
    CViewContainer* host = addHost();
    auto* dialogue = new Counted<cMessageDialogue>(deaths, CRect(0, 0, WIDTH, HEIGHT), "Question?", c.action, &answers);
    // The host takes over the creation reference, so removing the dialogue from it destroys the
    // dialogue and raises deaths.
    host->addView(dialogue);
    render();
    click(c.where, c.button);
    // An ignored click must change nothing: the dialogue stays a visible child and no dependent
    // hears of it.
    if (!c.answered) {
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_TRUE(host->isChild(dialogue));
        EXPECT_TRUE(dialogue->isVisible());
        EXPECT_EQ(deaths, 0);
        return;
    }
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], c.message);
    // The dialogue is already destroyed at this point, so nothing but its address may be used.
    EXPECT_EQ(answers.senders[0], static_cast<CBaseObject*>(dialogue));
    // Released once it has answered, not kept as a hidden child.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(host->getNbViews(), 0);
    // Answering closes the question alone; the container it sat in stays the modal view.
    EXPECT_EQ(frame->getModalView(), host);
}

// Yes spans x 182.4 to 230.4 and No 302.4 to 350.4, so 200 and 320 hit a box and 260 falls in the
// gap. The plain message takes a left click at any point and reports "No"; right clicks are
// ignored in both forms.
INSTANTIATE_TEST_SUITE_P(Clicks, QuestionAnswers,
    ::testing::Values(AnswerCase{"yes", "Overwrite", CPoint(200, 170), kLButton, true, "Overwrite", 1},
        AnswerCase{"no", "Overwrite", CPoint(320, 170), kLButton, true, "No", 0},
        AnswerCase{"outsideBothBoxes", "Overwrite", CPoint(260, 170), kLButton, false, nullptr, 0},
        AnswerCase{"rightClickOnYes", "Overwrite", CPoint(200, 170), kRButton, false, nullptr, 0},
        AnswerCase{"plainMessageAnywhere", nullptr, CPoint(10, 10), kLButton, true, "No", 0},
        AnswerCase{"plainMessageRightClick", nullptr, CPoint(10, 10), kRButton, false, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialogues, TheAnswerIsKeptForWhoeverStillHoldsTheDialogue)
{
    CViewContainer* host = addHost();
    auto* dialogue = new cMessageDialogue(CRect(0, 0, WIDTH, HEIGHT), "Question?", "Overwrite", &answers);
    // This adds a second reference. The host drops its own when the dialogue answers, which leaves
    // one, and the answer can still be read from the hidden object.
    SharedPointer<cMessageDialogue> held(dialogue);
    host->addView(dialogue);
    render();
    click(CPoint(200, 170));
    EXPECT_EQ(dialogue->getAnswer(), 1);
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_EQ(dialogue->getNbReference(), 1);
}

// ---- the self-closing notice

class Notices : public Dialogues {
protected:
    // The frame owns the notice, so the returned pointer is good only until the notice closes.
    cTimedResponse* showNotice()
    {
        auto* notice = new Counted<cTimedResponse>(deaths, CRect(0, 0, WIDTH, HEIGHT), "Preset saved");
        EXPECT_TRUE(ModalViews::show(frame, notice));
        return notice;
    }
};

TEST_F(Notices, ANoticeCountsFiveThreeOneAndClosesTwoAndAHalfSecondsAfterItOpened)
{
    // The clock is the test's own and moves only through idleAt, so the times below are exact
    // distances from this moment.
    const uint64_t opened = clockMs;
    cTimedResponse* notice = showNotice();
    idleAt(opened);
    EXPECT_EQ(notice->getCount(), 5);
    EXPECT_GT(count(CRect(34, 78, 566, 110), kDialogTextColor, 40), 100);
    // The count shown at each whole second, redrawn only when it is odd.
    const struct {
        uint64_t atMs;
        int count;
    } steps[] = {{499, 5}, {500, 4}, {1000, 3}, {1500, 2}, {2000, 1}, {2499, 1}};
    // The count falls by one every 500 ms from 5: at 499 it is still 5, at 1500 it is 5 - 3 = 2,
    // and at 2499 it is 1. The step at 2500 reaches 0 and closes the notice.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.atMs);
        idleAt(opened + step.atMs);
        // This has to stop the test on failure, since a closed notice would be destroyed and the
        // next line would read it.
        ASSERT_EQ(frame->getModalView(), notice);
        EXPECT_EQ(notice->getCount(), step.count);
    }
    EXPECT_EQ(deaths, 0);
    idleAt(opened + 2500);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(deaths, 1);
    // The backdrop is gone with it.
    EXPECT_EQ(at(20, 20), rig.background);
}

TEST_F(Notices, ALeftClickClosesANoticeAtOnceAndItsTimerNeverFiresAgain)
{
    cTimedResponse* notice = showNotice();
    // Keeps the notice alive after it closes, so that its timer and count can still be examined.
    SharedPointer<cTimedResponse> held(notice);
    idleAt(clockMs);
    click(CPoint(300, 200), kRButton);
    EXPECT_EQ(frame->getModalView(), notice);
    click(CPoint(300, 200));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_FALSE(notice->hasTimer());
    const int shown = notice->getCount();
    // Put back as a plain view, it would still count if its timer ran.
    frame->addView(notice);
    // addView takes over a reference, but the one in held is not its to take. This supplies the
    // one that removeView releases later; without it the object would be released once too often.
    notice->remember();
    // Ten seconds would be twenty steps of the count if the timer still ran.
    idleAt(clockMs + 10000);
    EXPECT_EQ(notice->getCount(), shown);
    frame->removeView(notice);
    EXPECT_EQ(deaths, 0);
}

TEST_F(Notices, ANoticeEndingWhileAnotherViewIsModalLeavesThatViewShown)
{
    auto* notice = new Counted<cTimedResponse>(deaths, CRect(0, 0, 100, 50), "Zoom");
    // Added as an ordinary child and not through ModalViews, so the host shown next is the modal
    // view when the notice runs out.
    frame->addView(notice);
    CViewContainer* host = addHost();
    // Seven rounds of 500 ms each, since idleAt stores the new time and the next round adds to it.
    // That makes 3500 ms, well past the 2500 at which a notice ends.
    for (uint64_t ms = 0; ms <= 3000; ms += 500)
        idleAt(clockMs + 500);
    EXPECT_LE(notice->getCount(), 0);
    EXPECT_EQ(frame->getModalView(), host);
    EXPECT_EQ(deaths, 0);
}

// ---- the custom dialogue and the credits

class CustomDialogues : public Dialogues {
protected:
    void SetUp() override
    {
        Dialogues::SetUp();
        // The slash is needed because relative names are appended directly: "Help/index.html"
        // becomes the folder's path followed by "/Help/index.html".
        Platform::overrideDataFolder(data.path() + "/");
    }
    void TearDown() override
    {
        Dialogues::TearDown();
        Platform::overrideDataFolder("");
    }
    // Null when no view is modal or when the modal view is of another type, so it also tells
    // whether a custom dialogue is open.
    cCustomDialogue* shown() const { return dynamic_cast<cCustomDialogue*>(frame->getModalView()); }

    const char* lines[3] = {"Quorin 1.0.2", "Sound and code: Brevantic", "Thanks for playing"};
    TemporaryFolder data;
};

TEST_F(CustomDialogues, CreditsShowTitleLinesLinkAndOkBoxWhereTheGeometryPutsThem)
{
    ASSERT_TRUE(showCustomDialogue(frame, "Credits", lines, 3, "Help/index.html"));
    cCustomDialogue* dialogue = shown();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->getHelpPath(), data.path() + "/Help/index.html");
    render();
    savePng("credits.png");

    // u = 24, v = 16, panel (55.2, 62.4, 544.8, 337.6): title row 78.4..94.4,
    // line i from 126.4 + 16i, link 272..288 centred on 300.
    EXPECT_GT(count(CRect(56, 79, 544, 94), kDialogTextColor, 40), 60);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double top = 126.4 + 16 * i;
        EXPECT_GT(count(CRect(79, top, 300, top + 16), kDialogTextColor, 40), 20);
        // Left-aligned from Pl + u.
        EXPECT_EQ(count(CRect(56, top, 78, top + 16), kDialogTextColor, 40), 0);
    }
    const CRect link = dialogue->getLinkRect();
    EXPECT_DOUBLE_EQ(link.top, 272);
    EXPECT_DOUBLE_EQ(link.bottom, 288);
    EXPECT_NEAR((link.left + link.right) / 2, 300, 1e-9);
    // 4.6 * 24 is 110.4, so the link must be wider than 210.4. A rectangle made of the padding
    // alone would fail.
    EXPECT_GT(link.getWidth(), 4.6 * 24 + 100); // the text's own width on top
    // A strip three pixels wide and ten high around the left edge. At least ten text-coloured
    // pixels in it mean that a vertical outline is drawn there.
    EXPECT_GE(count(CRect(link.left - 1, 275, link.left + 2, 285), kDialogTextColor, 40), 10);
    // The OK box (276, 321.6, 324, 337.6), its caption moved two pixels down.
    EXPECT_LE(GuiTest::colourDistance(at(279, 325), over(kDialogButtonColor, kDialogPanelColor)), 2);
    EXPECT_GT(count(CRect(277, 322, 323, 337), kDialogTextColor, 60), 10);
}

TEST_F(CustomDialogues, APictureIsDrawnAtTheTopLeftAndPushesTheOkBoxBelowThePanel)
{
    // The picture is a solid green block of 40 by 30, written into the redirected data folder so
    // that the dialogue finds it by its bare name.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(image, (data.path() + "/picture.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(image);

    // Title, lines and help page may be missing together; what remains is the panel and the OK
    // box.
    ASSERT_TRUE(showCustomDialogue(frame, nullptr, nullptr, 0, nullptr));
    shown()->setPicture("picture.png");
    shown()->setPicture("other.png"); // the first picture stays
    render();
    EXPECT_EQ(at(1, 1), kGreenCColor);
    // Pixel (39, 29) is the last one inside a 40 by 30 picture, so this and the next check fix its
    // size as well as its place.
    EXPECT_EQ(at(39, 29), kGreenCColor);
    EXPECT_NE(at(41, 31), kGreenCColor);
    // OK box at (276, 368, 324, 384), no longer inside the panel.
    const CColor box = over(kDialogButtonColor, backdrop(kDialogBackdropColor));
    // At y 368 the box lies below the panel's bottom edge of 337.6, so its translucent colour
    // mixes with the backdrop. The usual place at y 325 then shows bare panel.
    EXPECT_LE(GuiTest::colourDistance(at(279, 371), box), 2);
    EXPECT_LE(GuiTest::colourDistance(at(279, 325), kDialogPanelColor), 1);
}

TEST_F(CustomDialogues, AnyLeftClickOutsideTheLinkClosesTheDialogueAndTheOkBoxIsNoDifferent)
{
    // The points lie in the OK box, outside the panel and on its empty middle. Their y values
    // differ, so the trace below names the failing one.
    for (const CPoint where : {CPoint(300, 330), CPoint(10, 10), CPoint(300, 200)}) {
        SCOPED_TRACE(where.y);
        deaths = 0;
        // The last argument is the view to restore. With null there is none, so the frame has no
        // modal view after the click.
        ASSERT_TRUE(ModalViews::show(frame,
            new Counted<cCustomDialogue>(deaths, frame->getViewSize(), "Credits", lines, 3, nullptr, nullptr)));
        render();
        click(where, kRButton);
        EXPECT_NE(shown(), nullptr);
        click(where);
        EXPECT_EQ(frame->getModalView(), nullptr);
        EXPECT_EQ(deaths, 1);
    }
}

TEST_F(CustomDialogues, AClickOnTheLinkOpensTheHelpPageAndKeepsTheDialogue)
{
    RecordingOpener opener;
    ASSERT_TRUE(showCustomDialogue(frame, "Credits", lines, 3, "Help/index.html"));
    render();
    const CRect link = shown()->getLinkRect();
    // One pixel inside the top left corner, which counts as part of the link. The page opens and
    // the dialogue stays.
    click(CPoint(link.left + 1, link.top + 1));
    EXPECT_NE(shown(), nullptr);
    const std::string opened = opener.waitForOpened();
    EXPECT_EQ(opened, data.path() + "/Help/index.html");
    // The right and bottom edges are outside the link.
    click(CPoint(link.right, link.bottom));
    EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(CustomDialogues, ADialogueOverAModalViewShowsItAgainWhenItClosesAndHoldsItMeanwhile)
{
    int& viewerDeaths = otherDeaths;
    auto* viewer = new Counted<CViewContainer>(viewerDeaths, CRect(0, 0, WIDTH, HEIGHT));
    ASSERT_TRUE(ModalViews::show(frame, viewer));
    EXPECT_EQ(viewer->getNbReference(), 1);
    const char* error[] = {"Could not save to selected file name"};
    ASSERT_TRUE(showCustomDialogue(frame, "Error", error, 1, nullptr));
    EXPECT_FALSE(frame->isChild(viewer));
    // The frame gave up its reference when the dialogue took its place. Were the dialogue not
    // holding one, the viewer would be gone and could not be shown again.
    EXPECT_EQ(viewer->getNbReference(), 1); // the dialogue's reference alone
    EXPECT_EQ(shown()->getPreviousModalView(), viewer);
    render();
    click(CPoint(300, 330));
    EXPECT_EQ(frame->getModalView(), viewer);
    EXPECT_EQ(viewer->getNbReference(), 1); // the frame's, once more
    EXPECT_EQ(viewerDeaths, 0);
}

TEST_F(CustomDialogues, ClosingTheEditorUnderADialogueReleasesItAndTheViewItWouldRestoreOnce)
{
    int& viewerDeaths = otherDeaths;
    int& dialogueDeaths = deaths;
    // No pointer to the viewer is kept; the counter in the fixture tells what became of it after
    // the frame has gone.
    ASSERT_TRUE(ModalViews::show(frame, new Counted<CViewContainer>(viewerDeaths, CRect(0, 0, WIDTH, HEIGHT))));
    const char* error[] = {"Could not save to selected file name"};
    // getModalView is evaluated before show replaces the modal view, so the dialogue receives the
    // viewer as the one to restore.
    ASSERT_TRUE(ModalViews::show(frame, new Counted<cCustomDialogue>(dialogueDeaths, frame->getViewSize(), "Error",
                                             error, 1, nullptr, frame->getModalView())));
    render();
    closeEditor();
    // The frame's end releases the dialogue, and the dialogue in turn releases the viewer it held.
    // A count of 2 would mean a double release, and 0 a leak.
    EXPECT_EQ(dialogueDeaths, 1);
    EXPECT_EQ(viewerDeaths, 1);
}

TEST_F(CustomDialogues, ClosingTheEditorUnderANoticeOrCreditsReleasesThemOnce)
{
    int& noticeDeaths = deaths;
    ASSERT_TRUE(ModalViews::show(frame, new Counted<cTimedResponse>(noticeDeaths, frame->getViewSize(), "Saved")));
    // 600 ms is past the first step, so the notice is already counting when the frame goes.
    idleAt(clockMs + 600);
    closeEditor();
    EXPECT_EQ(noticeDeaths, 1);

    // closeEditor took the frame away, so a new one is built for the second half. The credits use
    // the other counter to keep the two results apart.
    SetUp();
    int& creditDeaths = otherDeaths;
    ASSERT_TRUE(ModalViews::show(frame,
        new Counted<cCustomDialogue>(creditDeaths, frame->getViewSize(), "Credits", lines, 3, nullptr, nullptr)));
    render();
    closeEditor();
    EXPECT_EQ(creditDeaths, 1);
}

TEST_F(CustomDialogues, ShowingWithoutAFrameFailsAndLeaksNothing)
{
    EXPECT_FALSE(showCustomDialogue(nullptr, "Credits", lines, 3, nullptr));
    // show owns the view it is given even when it fails, so the caller must not release it again.
    // The notice is destroyed once although there was no frame to hold it.
    EXPECT_FALSE(ModalViews::show(nullptr, new Counted<cTimedResponse>(deaths, CRect(0, 0, 10, 10), "x")));
    EXPECT_EQ(deaths, 1);
}

TEST_F(CustomDialogues, LinesAreCopiedAndCutToTheirBuffers)
{
    std::string longLine(2000, 'x');
    std::string changing = "before";
    const char* given[] = {longLine.c_str(), changing.c_str()};
    // This dialogue lives on the stack and is never given to a frame, so no reference count may
    // delete it.
    cCustomDialogue dialogue(CRect(0, 0, 10, 10), "t", given, 2, nullptr, nullptr);
    // The new text has the same length as the old one, so it can land in the same memory; a
    // dialogue that kept the pointer would now read "after!".
    changing = "after!";
    // 2000 characters are cut to 1023, which leaves room for the terminator in 1024 bytes.
    EXPECT_EQ(std::strlen(dialogue.getLine(0)), 1023u);
    EXPECT_STREQ(dialogue.getLine(1), "before");
    auto copy = owned(static_cast<cCustomDialogue*>(dialogue.newCopy()));
    EXPECT_STREQ(copy->getLine(1), "before");
    // The copy must have a buffer of its own: sharing the original's would leave it pointing at
    // freed memory once the original is gone.
    EXPECT_NE(copy->getLine(1), dialogue.getLine(1));
}

} // namespace

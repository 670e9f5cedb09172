// The log viewer: its layout and colours offscreen, its list and scroll
// bars, "OK" and "Save" clicked through the frame with the file chooser
// answered by the test, and what it releases when closed.
#include "Editor/EditorFontSet.h"
#include "Editor/GuiPalette.h"
#include "Editor/ModalViews.h"
#include "Editor/StringsViewer.h"
#include "Editor/StringsViewerBackgoundView.h"
#include "Editor/cCustomDialogue.h"
#include "Frameworks/Platform/LogFile.h"
#include "Sdk/vstgui/CNewFileSelector.h"
#include "tests/Editor/DialogTestRig.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace VSTGUI;
using namespace GuiPalette;
using DialogTest::Counted;

namespace {

// Read in binary so that line ends are compared byte for byte. A file that cannot be opened gives
// an empty string, just like an empty file.
std::string contentOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The frame's file chooser is replaced by one that notes what the selector was set up with and
// replies with answer, so no test waits for a real dialogue.
class LogViewer : public DialogTest::DialogFrame {
protected:
    void SetUp() override
    {
        DialogFrame::SetUp();
        Platform::setProductName("Quorin");
        messages.append("Warning: unrecognised key (Cutof) or bad value");
        messages.append("    file: Presets/User/Bass.yaml");
        frame->setFileChooser([this](CNewFileSelector& selector, std::vector<std::string>& chosen) {
            ++asked;
            title = selector.getTitle();
            defaultName = selector.getDefaultSaveName();
            style = selector.getStyle();
            if (const CFileExtension* extension = selector.getDefaultExtension())
                extensionText = extension->getDescription() + "|" + extension->getExtension();
            // An empty answer, the state each test starts with, stands for the user cancelling.
            if (answer.empty())
                return false;
            chosen.push_back(answer);
            return true;
        });
    }
    // The viewer belongs to the frame once shown. The returned pointer is good only until the
    // viewer closes, after which only deaths may be looked at.
    StringsViewer* show(const MessageList& lines)
    {
        auto* viewer = new Counted<StringsViewer>(deaths, frame, "[ Diagnostic log ]", lines, &fonts);
        EXPECT_TRUE(ModalViews::show(frame, viewer));
        render();
        return viewer;
    }
    void clickOk(StringsViewer* viewer) { click(viewer->getBackground()->getOkRect().getCenter()); }
    void clickSave(StringsViewer* viewer) { click(viewer->getBackground()->getSaveRect().getCenter()); }

    EditorFontSet fonts{"Rirez"};
    MessageList messages;
    TemporaryFolder folder;
    std::string answer;
    int asked = 0;
    std::string title;
    std::string defaultName;
    std::string extensionText;
    // Starts as a style other than the one expected, so the check on it cannot pass unless the
    // chooser ran.
    CNewFileSelector::Style style = CNewFileSelector::kSelectFile;
    int deaths = 0;
};

TEST_F(LogViewer, TheViewerIsLaidOutOverTheWholeEditorInThePaletteColours)
{
    StringsViewer* viewer = show(messages);
    savePng("log-viewer.png");
    const StringsViewerBackgoundView* background = viewer->getBackground();
    // u = 24, v = 16; panel (55.2, 62.4, 544.8, 337.6), centre 300.
    expectNear(background->getPanelRect(), CRect(55.2, 62.4, 544.8, 337.6));
    expectNear(background->getTitleRect(), CRect(55.2, 78.4, 544.8, 94.4));
    // The list is the panel moved in by u at the sides, 55.2 + 24 = 79.2, and runs from the
    // title's lower edge to 2v above the panel's: 337.6 - 32 = 305.6.
    expectNear(background->getListRect(), CRect(79.2, 94.4, 520.8, 305.6));
    // Both buttons are 2u (48) wide and v high, stand on the panel's lower edge and keep half a u
    // (12) from the centre: 240 to 288 and 312 to 360.
    expectNear(background->getOkRect(), CRect(240, 321.6, 288, 337.6));
    expectNear(background->getSaveRect(), CRect(312, 321.6, 360, 337.6));
    EXPECT_EQ(viewer->getViewSize(), frame->getViewSize());
    EXPECT_TRUE(viewer->getTransparency());

    EXPECT_LE(GuiTest::colourDistance(at(20, 20), backdrop(kDialogBackdropColor)), 2);
    EXPECT_LE(GuiTest::colourDistance(at(65, 200), kDialogPanelColor), 1);
    const CColor box = over(kDialogButtonColor, kDialogPanelColor);
    EXPECT_LE(GuiTest::colourDistance(at(243, 325), box), 2);
    EXPECT_LE(GuiTest::colourDistance(at(315, 325), box), 2);
    // Text is checked by counting pixels close to its colour, so small changes in glyph shape pass
    // but a missing label does not.
    EXPECT_GT(count(CRect(241, 322, 287, 337), kDialogTextColor, 60), 10);
    EXPECT_GT(count(CRect(313, 322, 359, 337), kDialogTextColor, 60), 10);
    EXPECT_GT(count(CRect(56, 79, 544, 94), kDialogTextColor, 40), 50);
    // Both lines in the list's first rows, on the panel colour.
    EXPECT_GT(count(CRect(80, 95, 500, 130), kDialogTextColor, 40), 80);
    // A point inside the list but below both lines, where the panel colour has to show through.
    EXPECT_LE(GuiTest::colourDistance(at(490, 200), kDialogPanelColor), 1);
}

TEST_F(LogViewer, OnlyALineWiderThanTheListGivesAHorizontalScrollBar)
{
    StringsViewer* narrow = show(messages);
    EXPECT_NE(narrow->getBrowser()->getVerticalScrollbar(), nullptr);
    EXPECT_EQ(narrow->getBrowser()->getHorizontalScrollbar(), nullptr);
    EXPECT_EQ(narrow->getBrowser()->getVerticalScrollbar()->getScrollerColor(), kDialogButtonColor);
    clickOk(narrow);

    MessageList wide = messages;
    // The list is 441.6 wide, so 300 letters overflow it as soon as each is wider than about 1.5
    // pixels.
    wide.append(std::string(300, 'W'));
    StringsViewer* viewer = show(wide);
    ASSERT_NE(viewer->getBrowser()->getHorizontalScrollbar(), nullptr);
    EXPECT_EQ(viewer->getBrowser()->getHorizontalScrollbar()->getScrollerColor(), kDialogButtonColor);

    StringsViewer* empty = nullptr;
    clickOk(viewer);
    empty = show(MessageList());
    // The vertical bar is there even with no lines; only the horizontal one depends on the
    // content.
    EXPECT_NE(empty->getBrowser()->getVerticalScrollbar(), nullptr);
    EXPECT_EQ(empty->getBrowser()->getHorizontalScrollbar(), nullptr);
}

TEST_F(LogViewer, OkClosesTheViewerAndReleasesItWhileOtherClicksOnThePanelDoNothing)
{
    StringsViewer* viewer = show(messages);
    // The first point is on the panel left of the list, the second in the gap between the buttons,
    // 288 to 312. The third click hits "OK" itself, but with the right button.
    click(CPoint(65, 320));
    click(CPoint(300, 330), kRButton);
    click(viewer->getBackground()->getOkRect().getCenter(), kRButton);
    EXPECT_EQ(frame->getModalView(), viewer);
    EXPECT_EQ(asked, 0);
    clickOk(viewer);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(deaths, 1);
}

TEST_F(LogViewer, SaveReplacesTheChosenFileWithTheLinesTheViewerWasOpenedWith)
{
    StringsViewer* viewer = show(messages);
    // The viewer has its own copy of the lines, so this one must not turn up in the file.
    messages.append("a line logged after opening");
    answer = folder.write("chosen.txt", "old content of the file\nsecond old line\n");
    clickSave(viewer);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(title, "Save Log");
    EXPECT_EQ(style, CNewFileSelector::kSelectSaveFile);
    EXPECT_EQ(extensionText, "Text file|txt");
    EXPECT_EQ(defaultName.rfind("Quorin-Messages-", 0), 0u);
    // The time in the name varies, so only the length is compared. The sample works for any moment
    // because each part of it has a fixed width.
    EXPECT_EQ(defaultName.size(), std::string("Quorin-Messages-2026-12-29-18-34-44.txt").size());
    EXPECT_EQ(contentOf(answer),
        "Warning: unrecognised key (Cutof) or bad value\n    file: Presets/User/Bass.yaml\n");
    EXPECT_EQ(frame->getModalView(), viewer);

    // An empty list writes an empty file.
    clickOk(viewer);
    StringsViewer* empty = show(MessageList());
    clickSave(empty);
    // The file still held two lines from the first save, so an empty result shows that it was
    // emptied, not left alone.
    EXPECT_EQ(contentOf(answer), "");
}

TEST_F(LogViewer, CancellingTheFileSelectorWritesNothing)
{
    StringsViewer* viewer = show(messages);
    // answer is still empty, so the chooser reports a cancel; asked shows that it was consulted at
    // all.
    clickSave(viewer);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(frame->getModalView(), viewer);
}

TEST_F(LogViewer, AFailedWriteShowsTheErrorOverTheViewerWhichComesBackAfterIt)
{
    StringsViewer* viewer = show(messages);
    // The folder does not exist, so the file cannot be created.
    answer = folder.file("missing-folder/log.txt");
    clickSave(viewer);
    auto* error = dynamic_cast<cCustomDialogue*>(frame->getModalView());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->getTitle(), "Error");
    ASSERT_EQ(error->getLineCount(), 1);
    EXPECT_STREQ(error->getLine(0), "Could not save to selected file name");
    // The error takes the viewer's place as modal view and remembers it, which is how the viewer
    // can come back after the click.
    EXPECT_EQ(error->getPreviousModalView(), viewer);
    EXPECT_EQ(viewer->getNbReference(), 1); // held by the dialogue alone
    render();
    click(CPoint(300, 200));
    EXPECT_EQ(frame->getModalView(), viewer);
    EXPECT_EQ(deaths, 0);
    clickOk(viewer);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(deaths, 1);
}

TEST_F(LogViewer, ClosingTheEditorUnderTheViewerOrItsErrorReleasesEachOnce)
{
    show(messages);
    closeEditor();
    EXPECT_EQ(deaths, 1);

    // closeEditor took the frame away, so the fixture is set up again by hand for the second case.
    // messages then holds its two lines twice, which does not matter here.
    SetUp();
    deaths = 0;
    StringsViewer* viewer = show(messages);
    answer = folder.file("missing-folder/log.txt");
    clickSave(viewer);
    ASSERT_NE(dynamic_cast<cCustomDialogue*>(frame->getModalView()), nullptr);
    closeEditor();
    // The error held the only reference to the viewer, so this release has to pass through the
    // error.
    EXPECT_EQ(deaths, 1);
}

TEST_F(LogViewer, TheShowFunctionHandsTheViewerToTheFrame)
{
    ASSERT_TRUE(showStringsViewer(frame, "[ Preset conversion ]", messages, &fonts));
    auto* viewer = dynamic_cast<StringsViewer*>(frame->getModalView());
    ASSERT_NE(viewer, nullptr);
    // The frame is the only holder left: the function keeps no reference of its own.
    EXPECT_EQ(viewer->getNbReference(), 1);
    EXPECT_EQ(viewer->getMessages().size(), 2u);
    EXPECT_FALSE(showStringsViewer(nullptr, "[ Preset conversion ]", messages, &fonts));
}

} // namespace

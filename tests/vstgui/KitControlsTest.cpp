/*
 * Exercises the kit's controls by feeding mouse, key and wheel events into a CFrame that is never
 * opened in a window. The frame routes an event to a control, which changes its value, tells the
 * listener and reports the edit to the editor interface under its tag; the tests compare these
 * traces. Hooks on the frame stand in for the menu list, the file dialog and text drawing, so the
 * answers are fixed by the test. The multi-bitmap arithmetic at the end needs no frame.
 */
#include "Sdk/vstgui/vstgui.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using GuiTest::pixelAt;

namespace {

// Keeps the value at the moment of each report, so the length of the vector is also the number of
// reports.
struct Listener : IControlListener {
    void valueChanged(CControl* control) override { values.push_back(control->getValue()); }
    std::vector<float> values;
};

// The frame is released in TearDown, before the members are destroyed, so editor and listener are
// still alive while the frame and its views go away. Tests hand their views to the frame with
// addView and do not release them.
class KitControls : public ::testing::Test {
protected:
    void SetUp() override { frame = new CFrame(CRect(0, 0, 300, 200), &editor); }
    void TearDown() override { frame->forget(); }
    void click(const CPoint& p, int32_t buttons = kLButton)
    {
        // Moves the clock well on before the press, so that two successive clicks are not taken
        // for a double click.
        time += 1000;
        frame->platformOnMouseDown(p, CButtonState(buttons), time);
        frame->platformOnMouseUp(p, CButtonState(buttons));
    }
    struct Editor : VSTGUIEditorInterface {
        void beginEdit(int32_t tag) override { edits.push_back(tag); }
        // The end of an edit is stored as a negative number in the same vector as the beginnings,
        // which keeps their order visible: tag 42 gives 42, then -1042.
        void endEdit(int32_t tag) override { edits.push_back(-1000 - tag); }
        std::vector<int32_t> edits;
    } editor;
    CFrame* frame = nullptr;
    Listener listener;
    uint64_t time = 0;
};

TEST_F(KitControls, AMenuEntryChosenThroughTheHookBecomesCurrentAndIsReported)
{
    auto* menu = new COptionMenu(CRect(10, 10, 110, 30), &listener, 42);
    menu->addEntry("one");
    menu->addSeparator();
    menu->addEntry("two");
    menu->addEntry("off", -1, CMenuItem::kDisabled);
    frame->addView(menu);
    EXPECT_EQ(menu->getNbEntries(), 4);
    // The value is the raw index of an entry, separator included: four entries give a maximum of
    // 3.
    EXPECT_EQ(menu->getMax(), 3.0f);

    std::vector<std::string> shown;
    int32_t answer = 2;
    // The hook captures answer by reference, so the loop further down changes the choice without
    // installing a new hook.
    frame->setMenuChooser([&](COptionMenu& m) {
        for (int32_t i = 0; i < m.getNbEntries(); ++i)
            shown.push_back(m.getEntry(i)->getTitle());
        return answer;
    });
    click(CPoint(20, 20));
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(menu->getValue(), 2.0f);
    // Raw index 2 has one separator before it, which leaves 1.
    EXPECT_EQ(menu->getCurrentIndex(), 1); // separators not counted
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
    ASSERT_EQ(listener.values.size(), 1u);
    // Exactly one begin and one end, in that order, for a single choice.
    EXPECT_EQ(editor.edits, (std::vector<int32_t>{42, -1042}));

    // Closing without a choice, or choosing a separator or a disabled entry, changes nothing.
    for (int32_t refused : {-1, 1, 3}) {
        answer = refused;
        EXPECT_FALSE(menu->popup());
    }
    EXPECT_EQ(menu->getValue(), 2.0f);
    EXPECT_EQ(listener.values.size(), 1u);

    EXPECT_TRUE(menu->setCurrent(0, false));
    EXPECT_EQ(menu->getValue(), 0.0f);
    // Without a hook and without a window there is no list to show.
    frame->setMenuChooser({});
    EXPECT_FALSE(menu->popup());
}

TEST_F(KitControls, AnEntryNamedDashIsAPlainEntryThatCanBeChosen)
{
    auto* menu = new COptionMenu(CRect(10, 10, 110, 30), &listener, 42);
    menu->addEntry("first");
    menu->addEntry("-");
    menu->addEntry(new CMenuItem("-", 7));
    menu->addSeparator();
    menu->addEntry("last");
    frame->addView(menu);
    EXPECT_FALSE(menu->getEntry(1)->isSeparator());
    EXPECT_FALSE(menu->getEntry(2)->isSeparator());
    EXPECT_TRUE(menu->getEntry(3)->isSeparator());

    // Indices without separators count both dashes: "last" is the fourth real entry.
    frame->setMenuChooser([](COptionMenu&) { return 1; });
    click(CPoint(20, 20));
    EXPECT_EQ(menu->getCurrentIndex(), 1);
    EXPECT_EQ(menu->getCurrent()->getTitle(), "-");
    ASSERT_EQ(listener.values.size(), 1u);
    // Raw indices are first 0, the dashes 1 and 2, the separator 3 and "last" 4. Leaving out the
    // separator turns 4 into 3.
    EXPECT_TRUE(menu->setCurrent(3, false));
    EXPECT_EQ(menu->getCurrent()->getTitle(), "last");
}

TEST_F(KitControls, TextTypedIntoATextEditIsCommittedByReturnAndRevertedByEscape)
{
    auto* edit = new CTextEdit(CRect(10, 10, 200, 30), &listener, 7, "12");
    // Typed text is read as a percentage: "150" becomes 1.5.
    edit->setStringToValueFunction([](UTF8StringPtr text, float& result, CTextEdit*) {
        result = static_cast<float>(std::atof(text)) / 100.0f;
        return true;
    });
    frame->addView(edit);
    click(CPoint(20, 20));
    EXPECT_TRUE(edit->isEditing());
    EXPECT_EQ(frame->getFocusView(), edit);
    VstKeyCode back;
    back.virt = VKEY_BACK;
    // Editing starts with the caret behind "12", so this leaves "1", and the typed characters then
    // give "15é".
    frame->platformOnKeyDown(back);
    edit->typeText("5é");
    EXPECT_EQ(edit->getEditText(), "15é");
    frame->platformOnKeyDown(back); // removes the whole two-byte character
    VstKeyCode zero;
    zero.character = '0';
    frame->platformOnKeyDown(zero);
    VstKeyCode enter;
    enter.virt = VKEY_RETURN;
    frame->platformOnKeyDown(enter);
    EXPECT_FALSE(edit->isEditing());
    // The second backspace left "15" and the zero made it "150". The listener hears of the whole
    // edit once, at the commit, not once per key.
    EXPECT_EQ(edit->getText(), "150");
    EXPECT_FLOAT_EQ(edit->getValue(), 1.5f);
    ASSERT_EQ(listener.values.size(), 1u);

    click(CPoint(20, 20));
    edit->typeText("99");
    VstKeyCode escape;
    escape.virt = VKEY_ESCAPE;
    frame->platformOnKeyDown(escape);
    // The typed 99 is dropped and the listener's count stays at one, so a reverted edit is not
    // reported.
    EXPECT_EQ(edit->getText(), "150");
    EXPECT_EQ(listener.values.size(), 1u);

    // A click elsewhere commits as well.
    click(CPoint(20, 20));
    edit->typeText("1");
    // The point lies outside the edit's rectangle, which ends at 200, 30. The "1" was appended to
    // the committed "150", hence "1501".
    click(CPoint(250, 150));
    EXPECT_EQ(edit->getText(), "1501");
    EXPECT_EQ(listener.values.size(), 2u);
}

TEST_F(KitControls, AKickButtonIsOneWhilePressedAndReportsTheReleaseInside)
{
    auto* button = new CTextButton(CRect(10, 10, 110, 40), &listener, 3, "Cancel");
    frame->addView(button);
    time += 1000;
    frame->platformOnMouseDown(CPoint(20, 20), CButtonState(kLButton), time);
    EXPECT_EQ(button->getValue(), 1.0f);
    frame->platformOnMouseUp(CPoint(20, 20), CButtonState(kLButton));
    // Press and release inside are two reports, 1 and then 0, so a listener that acts on any
    // report would act twice per click.
    EXPECT_EQ(listener.values, (std::vector<float>{1.0f, 0.0f}));

    // Dragged off before release: no release report.
    listener.values.clear();
    time += 1000;
    frame->platformOnMouseDown(CPoint(20, 20), CButtonState(kLButton), time);
    frame->platformOnMouseMoved(CPoint(200, 100), CButtonState(kLButton));
    // Leaving the button already resets its value, but silently: the listener holds just the 1
    // from the press, even after the release outside.
    EXPECT_EQ(button->getValue(), 0.0f);
    frame->platformOnMouseUp(CPoint(200, 100), CButtonState(kLButton));
    EXPECT_EQ(listener.values, (std::vector<float>{1.0f}));
}

TEST_F(KitControls, ASplashScreenShowsItsViewAsTheModalViewUntilUnsplashed)
{
    auto* dialog = new CViewContainer(CRect(0, 0, 300, 200));
    auto* splash = new CSplashScreen(CRect(10, 10, 50, 30), &listener, 0, dialog);
    frame->addView(splash);
    click(CPoint(20, 20));
    EXPECT_EQ(frame->getModalView(), dialog);
    EXPECT_EQ(splash->getValue(), 1.0f);
    EXPECT_EQ(listener.values.size(), 1u);
    // A right click is not the splash's.
    splash->unSplash();
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(splash->getValue(), 0.0f);
    // One reference is left once the dialogue is closed, so showing it as the modal view left no
    // extra one behind.
    EXPECT_EQ(dialog->getNbReference(), 1);
    click(CPoint(20, 20), kRButton);
    EXPECT_EQ(frame->getModalView(), nullptr);
    // Shown again, then the frame goes away with the dialogue on show.
    click(CPoint(20, 20));
    // The test stops here on purpose with the dialogue still modal, so that TearDown releases the
    // frame in that state.
    EXPECT_EQ(frame->getModalView(), dialog);
}

TEST_F(KitControls, SlidersFollowTheMouseAndTheWheelAndRestoreTheirDefault)
{
    // Vertical, value growing upwards, free click; handle 20 px over a 100 px view.
    auto* slider = new CSlider(CRect(0, 0, 20, 100), &listener, 5, 0, 80, nullptr, nullptr, CPoint(0, 0),
        kVertical | kBottom);
    // The handle's centre can travel 100 - 20 = 80 px, from y = 10 (value 1) to y = 90 (value 0),
    // so the value is (90 - y) / 80; y = 50 gives 0.5.
    slider->setHandleSizePx(20);
    slider->setDefaultValue(0.25f);
    frame->addView(slider);
    time += 1000;
    frame->platformOnMouseDown(CPoint(10, 10), CButtonState(kLButton), time);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f); // handle centre under the pointer, at the top
    frame->platformOnMouseMoved(CPoint(10, 50), CButtonState(kLButton));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    // The first move with Shift sets a new anchor and leaves the value at 0.5, although y = 90
    // would otherwise mean 0. Only the 8 px of the next move count, at a tenth of the normal rate,
    // which gives 0.49.
    frame->platformOnMouseMoved(CPoint(10, 50 + 40), CButtonState(kLButton | kShift));
    frame->platformOnMouseMoved(CPoint(10, 50 + 40 + 8), CButtonState(kLButton | kShift));
    EXPECT_NEAR(slider->getValue(), 0.5f - 0.1f / 10.0f, 1e-6); // 8 px of 80, divided by the zoom factor
    frame->platformOnMouseUp(CPoint(10, 98), CButtonState(kLButton));

    // One wheel step adds 0.1 to the 0.49 left by the drag; with Shift the step is 0.01, so the
    // next one goes down to 0.58.
    frame->platformOnWheel(CPoint(10, 50), kMouseWheelAxisY, 1.0f, CButtonState());
    EXPECT_NEAR(slider->getValue(), 0.59f, 1e-6);
    frame->platformOnWheel(CPoint(10, 50), kMouseWheelAxisY, -1.0f, CButtonState(kShift));
    EXPECT_NEAR(slider->getValue(), 0.58f, 1e-6);

    // The times are offsets from an unchanged clock, far enough apart that neither this press nor
    // the one below counts as the second of a double click.
    frame->platformOnMouseDown(CPoint(10, 10), CButtonState(kLButton | kControl), time + 5000);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    frame->platformOnMouseUp(CPoint(10, 10), CButtonState(kLButton));
    // Ctrl+Shift is not the default-value gesture, and a Shift-click does not jump.
    slider->setValue(0.7f);
    frame->platformOnMouseDown(CPoint(10, 60), CButtonState(kLButton | kControl | kShift), time + 9000);
    // A jump to y = 60 would have given (90 - 60) / 80 = 0.375, and the default-value gesture
    // 0.25.
    EXPECT_FLOAT_EQ(slider->getValue(), 0.7f);
}

TEST_F(KitControls, AStringListShowsItsRowsAndSelectsTheClickedOne)
{
    StringVector lines = {"first line", "second line", "third line"};
    auto* source = new GenericStringListDataBrowserSource(&lines);
    auto font = owned(new CFontDesc("DejaVu Sans", 12));
    source->setupUI(CColor(255, 255, 255, 0), kWhiteCColor, kGreyCColor, kBlueCColor, kBlueCColor, font, -1, 2);
    auto* browser = new CDataBrowser(CRect(0, 0, 200, 40), source,
        CDataBrowser::kVerticalScrollbar | CDataBrowser::kDontDrawFrame);
    browser->getVerticalScrollbar()->setScrollerColor(kRedCColor);
    frame->addView(browser);
    // The idle call draws the added view; the back buffer is read after it.
    frame->idle();
    const IPlatformBitmap& buffer = *frame->getBackBuffer();
    EXPECT_EQ(pixelAt(buffer, 190, 2), kRedCColor); // scroller at the top of its track
    int white = 0;
    // The rows have a blue background, whose red channel is zero, so a high red value can only
    // come from the white text. Counting pixels against a low bound keeps the check independent of
    // exact glyph shapes.
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 20; ++y)
            white += pixelAt(buffer, x, y).red > 128 ? 1 : 0;
    EXPECT_GT(white, 20); // text of the first row

    const CCoord rowHeight = source->dbGetRowHeight(browser);
    // One and a half row heights down is the middle of the second row, index 1, whatever height
    // the font leads to.
    click(CPoint(50, rowHeight * 1.5));
    EXPECT_EQ(browser->getSelectedRow(), 1);
    frame->platformOnWheel(CPoint(50, 10), kMouseWheelAxisY, -1.0f, CButtonState());
    // The furthest offset is the height of three rows less the 40 px of the view; with rows of 20
    // px that would be 20. One wheel step reaches this end and goes no further.
    EXPECT_DOUBLE_EQ(browser->getScrollOffset().y, 3 * rowHeight - 40);
}

TEST_F(KitControls, TheFileSelectorAsksTheHookOrBuildsArgumentVectorsForTheDialogs)
{
    auto selector = owned(CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile));
    selector->setTitle("Save Log");
    selector->setDefaultSaveName("Quorin-Messages-x.txt");
    // The semicolon and spaces would split the text in a shell. As one element of an argument
    // vector it must come through unchanged, which the comparisons below check.
    selector->setInitialDirectory("/home/u; rm -rf ~");
    selector->setDefaultExtension(CFileExtension("Text file", "txt"));
    ASSERT_EQ(selector->getExtensions().size(), 1u);

    const std::vector<std::string> zenity = selector->zenityArguments();
    const std::vector<std::string> expected = {"zenity", "--file-selection", "--title=Save Log", "--save",
        "--confirm-overwrite", "--filename=/home/u; rm -rf ~/Quorin-Messages-x.txt", "--file-filter=Text file | *.txt"};
    EXPECT_EQ(zenity, expected);
    const std::vector<std::string> kdialog = selector->kdialogArguments();
    // Only the elements from index 3 on are compared. The filter order differs between the tools:
    // kdialog takes the pattern before the description, zenity after it.
    EXPECT_EQ(kdialog[3], "--getsavefilename");
    EXPECT_EQ(kdialog[4], "/home/u; rm -rf ~/Quorin-Messages-x.txt");
    EXPECT_EQ(kdialog[5], "*.txt|Text file");

    frame->setFileChooser([](CNewFileSelector& s, std::vector<std::string>& chosen) {
        chosen.push_back("/tmp/" + s.getDefaultSaveName());
        return true;
    });
    ASSERT_TRUE(selector->runModal());
    ASSERT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_STREQ(selector->getSelectedFile(0), "/tmp/Quorin-Messages-x.txt");
    // An index past the last chosen file yields a null pointer.
    EXPECT_EQ(selector->getSelectedFile(1), nullptr);
    frame->setFileChooser([](CNewFileSelector&, std::vector<std::string>&) { return false; });
    EXPECT_FALSE(selector->runModal());
    // A cancelled run also drops the file chosen by the run before it.
    EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
}

TEST_F(KitControls, ValueDisplaysAndLabelsDrawTheirTextThroughTheRectangleRule)
{
    // Takes the place of real text drawing: it notes the string and returns true, so the check
    // depends on no font.
    struct Rule : ITextRectRule {
        bool drawStringInRect(CDrawContext&, UTF8StringPtr text, const CRect&, CHoriTxtAlign, bool) override
        {
            texts.push_back(text);
            return true;
        }
        std::vector<std::string> texts;
    } rule;
    frame->setTextRectRule(&rule);
    auto* display = new CParamDisplay(CRect(0, 0, 100, 20));
    display->setValue(0.5f);
    auto* label = new CTextLabel(CRect(0, 30, 100, 50), "label");
    auto* menu = new COptionMenu(CRect(0, 60, 100, 80), nullptr, -1);
    menu->addEntry("entry");
    frame->addView(display);
    frame->addView(label);
    frame->addView(menu);
    frame->idle();
    // The strings come in the order the views were added. The display formats 0.5 with two
    // decimals, and the menu shows its first entry without one having been chosen.
    EXPECT_EQ(rule.texts, (std::vector<std::string>{"0.50", "label", "entry"}));
}

} // namespace

TEST_F(KitControls, ADoubleClickOnASliderIsOneEditAndNegativeTagsReachNoHost)
{
    auto* slider = new CSlider(CRect(0, 0, 100, 20), &listener, 5, 0, 80, nullptr, nullptr, CPoint(0, 0),
        kHorizontal | kLeft);
    slider->setHandleSizePx(20);
    // In this mode a press does not move the handle to the pointer, so the clicks at x = 50 do not
    // set a value by position.
    slider->setMode(CSlider::kRelativeTouchMode);
    slider->setDefaultValue(0.25f);
    slider->setValue(0.75f);
    frame->addView(slider);
    click(CPoint(50, 10));
    // Drops the edits of the first click, so that what is compared below belongs to the second
    // press alone.
    editor.edits.clear();
    // The second press of a pair: the default comes back inside the press's own edit.
    frame->platformOnMouseDown(CPoint(50, 10), CButtonState(kLButton), time + 100);
    frame->platformOnMouseUp(CPoint(50, 10), CButtonState(kLButton));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    // A separate edit for the default value, nested in the press's own, would show as 5, 5, -1005,
    // -1005.
    EXPECT_EQ(editor.edits, (std::vector<int32_t>{5, -1005}));

    // Outside a gesture the default-value check makes its own edit.
    slider->setValue(0.5f);
    editor.edits.clear();
    EXPECT_TRUE(slider->checkDefaultValue(CButtonState(kLButton | kControl)));
    EXPECT_EQ(editor.edits, (std::vector<int32_t>{5, -1005}));

    editor.edits.clear();
    slider->setTag(-1);
    slider->setValue(0.5f);
    EXPECT_TRUE(slider->checkDefaultValue(CButtonState(kLButton | kControl)));
    // With a negative tag the editor hears nothing, yet the value still returns to its default.
    EXPECT_TRUE(editor.edits.empty());
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
}

TEST(MultiBitmapControl, OneImageIsTheStripDividedByTheCount)
{
    struct Strip : IMultiBitmapControl {
    } strip;
    EXPECT_EQ(strip.getNumSubPixmaps(), 0);
    // With a count of zero there is nothing to divide by, so the height stays 0 instead of
    // becoming infinite.
    strip.autoComputeHeightOfOneImage(100.0);
    EXPECT_DOUBLE_EQ(strip.getHeightOfOneImage(), 0.0) << "no count, no height";
    strip.setNumSubPixmaps(5);
    strip.autoComputeHeightOfOneImage(100.0);
    EXPECT_DOUBLE_EQ(strip.getHeightOfOneImage(), 20.0);
    // A height set directly replaces the computed 100 / 5 = 20 and need not match the count.
    strip.setHeightOfOneImage(12.5);
    EXPECT_DOUBLE_EQ(strip.getHeightOfOneImage(), 12.5);
}

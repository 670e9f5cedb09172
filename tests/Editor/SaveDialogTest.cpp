// The save dialogue behind the tool bar's save button: its layout at two
// sizes, its decisions against the preset manager, and what the host and
// the tool bar hear when its buttons are clicked through the frame.
#include "Controls/CSimpleLabel.h"
#include "Editor/MultiActionDialogButton.h"
#include "Editor/SaveDialog.h"
#include "Editor/cMessageDialogue.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "Frameworks/PresetManager/UniqueFileName.h"
#include "tests/Editor/DialogTestRig.h"
#include "tests/PresetManager/SmallParameterTable.h"
#include "tests/PresetManager/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace VSTGUI;
using DialogTest::Counted;

namespace {

// The product and version are the ones the fixture's ProgramFactory is built with.
std::string preset(const std::string& name)
{
    return "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: " + name
        + "\nParams:\n  Wave: 0.25\n";
}

// Takes the tool bar's place as the save button's listener and keeps the values in the order
// heard: 1 when the dialogue opens, 0 when a save or overwrite completes.
struct ValueRecorder : IControlListener {
    void valueChanged(CControl* control) override { values.push_back(control->getValue()); }
    std::vector<float> values;
};

class SaveDialogs : public DialogTest::DialogFrame, protected SmallParameterTable {
protected:
    void SetUp() override
    {
        // The base sets up first, because the dialogue and the button below need its frame.
        DialogFrame::SetUp();
        data.write("Presets/Factory/Lead.yaml", preset("Lead"));
        data.write("Presets/User/Bass.yaml", preset("Bass"));
        data.write("Presets/User/Pad.yaml", preset("Pad"));
        // The files have to be on disk before this call, which is where the manager is given the
        // two folders.
        manager.loadAll(data.file("Presets/Factory"), data.file("Presets/User"));
        manager.selectProgram(0, 0);
        // dialogDeaths tells a dialogue that was merely closed (0) from one that was released (1).
        dialog = new Counted<SaveDialog>(dialogDeaths, frame->getViewSize(), &manager);
        button = new MultiActionDialogButton(CRect(144, 10, 207, 26), &toolBar, 0, dialog);
        frame->addView(button);
    }

    void select(const std::string& category, const std::string& name)
    {
        const std::vector<std::string> categories = manager.getCategoryNames();
        // A category that is not found gives the index one past the end, such as 2 of 2, which the
        // next line refuses.
        const size_t categoryIndex = size_t(std::find(categories.begin(), categories.end(), category) - categories.begin());
        ASSERT_LT(categoryIndex, categories.size());
        const std::vector<Program*> programs = manager.getProgramsInCategory(category);
        for (size_t i = 0; i < programs.size(); ++i) {
            if (programs[i]->getName() == name) {
                // The second index is the position within the category, not among all programs.
                manager.selectProgram(categoryIndex, i);
                return;
            }
        }
        // Reached only when no name matched. FAIL and ASSERT leave this helper alone; the calling
        // test carries on with the old selection.
        FAIL() << name;
    }
    // The save button clicked and the dialogue filled as the tool bar does.
    void open()
    {
        // (150, 15) lies inside the button's rectangle of (144, 10) to (207, 26).
        click(CPoint(150, 15));
        ASSERT_EQ(frame->getModalView(), dialog);
        // Proposes the name of the selected preset, so a test has to call select before open. A
        // test that saves under another name calls setName afterwards.
        dialog->prepare("Save user preset as preset named:", manager.getCurrentProgram().getName().c_str());
        render();
    }
    CPoint centreOf(CView* view) const { return view->getViewSize().getCenter(); }
    // The parameter hides the member called button. Number 0 saves under the name in the edit
    // field, and number 1 overwrites the selected preset.
    void press(int button) { click(centreOf(dialog->getActionButton(button))); }
    // A message is a child of the dialogue, not a modal view of its own, so the frame's modal view
    // stays the dialogue while one is shown. Null means that none is open. The view is released
    // once answered, so ask again after a click instead of keeping the pointer.
    cMessageDialogue* message() const
    {
        for (CView* child : dialog->getChildren())
            if (auto* found = dynamic_cast<cMessageDialogue*>(child))
                return found;
        return nullptr;
    }
    // Every begin has its end, and no edit names parameter 0 or 1 (the
    // actions' numbers, which the buttons' tags must not be).
    void expectBalancedEditsOnNoParameter() const
    {
        using ControlTest::ControlEvent;
        int open = 0;
        for (const ControlEvent& event : rig.recorder.events) {
            SCOPED_TRACE(rig.recorder.describe());
            EXPECT_NE(event.tag, 0);
            EXPECT_NE(event.tag, 1);
            if (event.kind == ControlEvent::BEGIN_EDIT)
                ++open;
            if (event.kind == ControlEvent::END_EDIT)
                --open;
            // Checked after every event, because a total of 0 alone would let an end before its
            // begin through: end, begin runs -1, 0.
            EXPECT_GE(open, 0);
        }
        EXPECT_EQ(open, 0);
    }

    TempFolder data;
    // Members are initialised in the order they are declared, and the factory is built from
    // messages and the manager from the factory, so these three must keep this order.
    MessageList messages;
    ProgramFactory factory{parameters, "Quorin", "1.0.2", messages};
    PresetManager manager{factory};
    ValueRecorder toolBar;
    int dialogDeaths = 0;
    SaveDialog* dialog = nullptr;
    MultiActionDialogButton* button = nullptr;
};

TEST_F(SaveDialogs, TheLayoutFollowsTheDialoguesRectangleAlsoAfterAZoomStep)
{
    // W 600, H 400: pw 228, ph 156, x0 86.64, y0 60.84, mx 11.4, my 1.56, rh 31.2.
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        button->setDisplayArea(CRect(0, 0, 600 * scale, 400 * scale));
        // Expected edges are written for 600 by 400 and multiplied by the scale, so at 2.0 the
        // panel's left edge is 173.28.
        const auto s = [scale](double l, double t, double r, double b) {
            return CRect(l * scale, t * scale, r * scale, b * scale);
        };
        expectNear(dialog->getPanel()->getViewSize(), s(86.64, 60.84, 314.64, 216.84));
        expectNear(dialog->getTitleLabel()->getViewSize(), s(98.04, 62.4, 303.24, 78.0));
        // From here each control starts one rh of 31.2 below the one before, at 95.16, 126.36,
        // 157.56 and 188.76, and is half of that, 15.6, high. The sides are the panel's moved in
        // by mx: 86.64 + 11.4 = 98.04.
        expectNear(dialog->getNameEdit()->getViewSize(), s(98.04, 95.16, 303.24, 110.76));
        expectNear(dialog->getActionButton(0)->getViewSize(), s(98.04, 126.36, 303.24, 141.96));
        expectNear(dialog->getActionButton(1)->getViewSize(), s(98.04, 157.56, 303.24, 173.16));
        expectNear(dialog->getCancelButton()->getViewSize(), s(98.04, 188.76, 303.24, 204.36));
        // The clicks follow the views.
        expectNear(dialog->getCancelButton()->getMouseableArea(), s(98.04, 188.76, 303.24, 204.36));
        // The font grows with the row: 0.689 x 15.6 is about 10.75 at scale 1 and 21.5 at scale 2.
        EXPECT_NEAR(dialog->getCancelButton()->getFont()->getSize(), 0.689 * 15.6 * scale, 1e-9);
    }
    // The loop ends with a layout for 1200 by 800; the frame's own size has to be back before the
    // pixels are probed.
    button->setDisplayArea(frame->getViewSize());
    open();
    savePng("save-dialog.png");
    // The probes lie outside the panel, in its left margin between 86.64 and 98.04, and just
    // inside the left edge of the name field.
    EXPECT_LE(GuiTest::colourDistance(at(20, 20), backdrop(CColor(40, 120, 255, 111))), 2);
    EXPECT_LE(GuiTest::colourDistance(at(90, 100), CColor(53, 53, 53, 255)), 1);
    EXPECT_LE(GuiTest::colourDistance(at(100, 102), CColor(188, 188, 188, 255)), 1);
}

TEST_F(SaveDialogs, SavingANewNameCompletesAndTheToolBarHearsOneAndThenZero)
{
    select(PresetManager::USER_CATEGORY, "Bass");
    open();
    EXPECT_EQ(toolBar.values, std::vector<float>{1.0f});
    EXPECT_TRUE(dialog->getActionButton(1)->isVisible());
    dialog->setName("Deep Bass");
    press(0);
    // The 0 is what tells the tool bar to act. By then the dialogue has left the frame, yet its
    // name and overwrite flag must still be readable.
    EXPECT_EQ(toolBar.values, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_FALSE(dialog->isOverwrite());
    EXPECT_EQ(dialog->getName(), "Deep Bass");
    EXPECT_EQ(button->getValue(), 0.0f);
    expectBalancedEditsOnNoParameter();
    // The opening and the save together make one edit, not one each.
    EXPECT_EQ(rig.recorder.count(ControlTest::ControlEvent::BEGIN_EDIT), 1);
    // Closing does not release the dialogue, so the button can open it again.
    EXPECT_EQ(dialogDeaths, 0);
}

TEST_F(SaveDialogs, OverwritingAUserPresetCompletesWithTheOverwriteFlag)
{
    select(PresetManager::USER_CATEGORY, "Bass");
    open();
    press(1);
    EXPECT_TRUE(dialog->isOverwrite());
    // The listener hears the same 1 and 0 as for a new name; only the flag tells the two apart.
    EXPECT_EQ(toolBar.values, (std::vector<float>{1.0f, 0.0f}));
    // The flag is reset at the next opening.
    open();
    EXPECT_FALSE(dialog->isOverwrite());
    expectBalancedEditsOnNoParameter();
}

TEST_F(SaveDialogs, AnUnchangedUserNameAsksAndYesOverwritesWhileNoGoesBackToTheDialogue)
{
    select(PresetManager::USER_CATEGORY, "Bass");
    open();
    press(0);
    cMessageDialogue* question = message();
    ASSERT_NE(question, nullptr);
    // The question lies over the dialogue, which remains the frame's modal view until the answer
    // is yes.
    EXPECT_EQ(frame->getModalView(), dialog);
    render();
    click(question->getNoRect().getCenter());
    EXPECT_EQ(message(), nullptr); // answered and released
    EXPECT_EQ(frame->getModalView(), dialog);
    // After a no, nothing is reported and the edit stays open, so the same press can ask again
    // below.
    EXPECT_EQ(toolBar.values, std::vector<float>{1.0f});

    press(0);
    ASSERT_NE(message(), nullptr);
    render();
    click(message()->getYesRect().getCenter());
    EXPECT_EQ(message(), nullptr);
    EXPECT_TRUE(dialog->isOverwrite());
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(toolBar.values, (std::vector<float>{1.0f, 0.0f}));
    expectBalancedEditsOnNoParameter();
}

TEST_F(SaveDialogs, ANameOfAnotherUserPresetIsRefusedAndTheDialogueStaysOpen)
{
    select(PresetManager::USER_CATEGORY, "Bass");
    open();
    dialog->setName("Pad");
    press(0);
    ASSERT_NE(message(), nullptr);
    // (10, 10) is well away from the panel. The click dismisses the refusal and does not reach the
    // dialogue as a cancel.
    click(CPoint(10, 10));
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(frame->getModalView(), dialog);
    // The comparison is exact: another case is a new name.
    dialog->setName("pad");
    press(0);
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(toolBar.values, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(SaveDialogs, AFactoryPresetOffersNoOverwriteAndSavesUnderTheProposedNameAtOnce)
{
    select(PresetManager::FACTORY_CATEGORY, "Lead");
    open();
    EXPECT_FALSE(dialog->getActionButton(1)->isVisible());
    // The call itself refuses a factory preset, so hiding the button is not the only thing that
    // prevents the overwrite.
    EXPECT_FALSE(dialog->overwriteCurrent());
    // The proposed name goes through at once here, where an unchanged user preset's name brings up
    // a question.
    press(0);
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(toolBar.values, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_FALSE(dialog->isOverwrite());
}

TEST_F(SaveDialogs, CancelClosesTheDialogueWithoutTellingTheToolBar)
{
    open();
    click(centreOf(dialog->getCancelButton()));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(toolBar.values, std::vector<float>{1.0f});
    // The button falls back to 0 without its listener hearing of it, and the edit begun at the
    // opening still has to be ended.
    EXPECT_EQ(button->getValue(), 0.0f);
    expectBalancedEditsOnNoParameter();
}

TEST_F(SaveDialogs, AnEmptyNameIsRefusedAndAnOverLongOneIsCutAtACharacterBoundary)
{
    select(PresetManager::USER_CATEGORY, "Bass");
    open();
    dialog->setName("");
    press(0);
    cMessageDialogue* refusal = message();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(frame->getModalView(), dialog);
    click(CPoint(10, 10));
    // A refusal leaves the opening's 1 as the only value, so the tool bar never acts on an empty
    // name.
    EXPECT_EQ(toolBar.values, std::vector<float>{1.0f});

    // 239 ASCII bytes and a two-byte character across the limit.
    const std::string tooLong = std::string(Platform::MAX_SAFE_NAME_BYTES - 1, 'a') + "\xC3\xA9" + "tail";
    dialog->setName(tooLong);
    press(0);
    // A plain cut at 240 bytes would leave the 239 letters and a lone C3, which is not valid
    // UTF-8. The two-byte character is dropped whole, and the tail with it.
    EXPECT_EQ(dialog->getName(), std::string(Platform::MAX_SAFE_NAME_BYTES - 1, 'a'));
    EXPECT_EQ(toolBar.values, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(SaveDialogs, ClosingTheEditorUnderTheDialogueOrAMessageOverItReleasesEachOnce)
{
    select(PresetManager::USER_CATEGORY, "Bass");
    open();
    int messageDeaths = 0;
    // The message is added by hand, because one raised by the dialogue itself would not be
    // counted.
    dialog->addView(new Counted<cMessageDialogue>(messageDeaths, frame->getViewSize(),
        SaveDialog::UNCHANGED_NAME_QUESTION, SaveDialog::OVERWRITE_ACTION, dialog));
    render();
    // From here the view pointers are dead, so only the counters are read: 0 would mean a view
    // that was kept, 2 one released twice.
    closeEditor();
    EXPECT_EQ(messageDeaths, 1);
    EXPECT_EQ(dialogDeaths, 1);
}

TEST_F(SaveDialogs, ACopyOfTheButtonSharesItsLabelAndDialogue)
{
    EXPECT_TRUE(button->isTypeOf("MultiActionDialogButton"));
    EXPECT_TRUE(button->isTypeOf("CSplashScreen"));
    EXPECT_TRUE(button->isTypeOf("CControl"));
    // newCopy hands its reference to the caller, and owned takes it over without adding another,
    // so the copy goes at the end of the test.
    auto copy = owned(static_cast<MultiActionDialogButton*>(button->newCopy()));
    // These compare pointers: the copy must hold the same label and dialogue objects, not equal
    // ones.
    EXPECT_EQ(copy->getLabel(), button->getLabel());
    EXPECT_EQ(copy->getDialog(), button->getDialog());
    EXPECT_STREQ(button->getLabel()->getText(), "save");
    EXPECT_EQ(button->getLabel()->getViewSize(), button->getViewSize());
}

} // namespace

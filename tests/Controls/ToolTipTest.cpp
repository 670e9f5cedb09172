/*
 * Checks the tool tip control on its own and inside an offscreen frame: when it draws, whether
 * clicks pass through it, how long its lines may get and what a copy carries over. The fixture
 * builds the frame and the tip but leaves adding the tip to each test, so a test decides what lies
 * beneath it. Drawing is judged by rendering the frame and counting the back buffer pixels that
 * differ from the background.
 */
#include "Controls/CToolTip.h"

#include "Editor/TextAnchor.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/Editor/GuiFontForTests.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace {

ToolTipText linesOf(const char* first, const char* second = "")
{
    // Value-initialised, so the lines not set here stay empty. The texts must fit their line, as
    // strcpy checks no length.
    ToolTipText text{};
    std::strcpy(text.lines[0], first);
    std::strcpy(text.lines[1], second);
    return text;
}

class ToolTipInFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 200, 120), &editor);
        frame->setBackgroundColor(background);
        installTextRules(*frame);
        toolTip = new CToolTip(CRect(20, 10, 180, 110));
        toolTip->setLines(linesOf("Cutoff frequency", "of the filter"));
        toolTip->m_textColour = kWhiteCColor;
    }
    // Releases the added views with the frame, so a test that adds the tip must not forget it as
    // well.
    void TearDown() override { frame->forget(); }
    int pixelsUnlike(const CColor& colour)
    {
        frame->invalid();
        frame->render();
        int count = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                count += GuiTest::pixelAt(*frame->getBackBuffer(), x, y) != colour ? 1 : 0;
        return count;
    }

    const CColor background{40, 50, 60, 255};
    VSTGUIEditorInterface editor;
    CFrame* frame = nullptr;
    CToolTip* toolTip = nullptr;
};

} // namespace

TEST_F(ToolTipInFrame, DrawsNothingUntilItHasAFont)
{
    frame->addView(toolTip);
    EXPECT_EQ(pixelsUnlike(background), 0);
    ASSERT_TRUE(GuiFontForTests::registerGuiFont());
    // Null makes the tip pick its own font, expected to be Rirez, hence the registration just
    // before.
    toolTip->setTipFont(nullptr);
    ASSERT_NE(toolTip->getTipFont(), nullptr);
    EXPECT_EQ(toolTip->getTipFont()->getName(), "Rirez");
    EXPECT_GT(pixelsUnlike(background), 50);
}

TEST_F(ToolTipInFrame, AClickReachesTheControlBeneath)
{
    std::vector<std::string> log;
    // Added first and covering the whole frame, so it lies under the tip at the clicked point.
    frame->addView(new GuiTest::RecordingView(CRect(0, 0, 200, 120), "beneath", log));
    frame->addView(toolTip);
    toolTip->setTipFont(nullptr);
    frame->platformOnMouseDown(CPoint(100, 50), CButtonState(kLButton), 1000);
    frame->platformOnMouseUp(CPoint(100, 50), CButtonState(kLButton));
    EXPECT_NE(std::find(log.begin(), log.end(), "beneath:down"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "beneath:up"), log.end());
}

TEST(ToolTip, KeepsAtMost127CharactersOfEachLine)
{
    ToolTipText text;
    // Fills even the terminators, so a length of 127 shows that setLines ends each line itself.
    std::memset(&text, 'x', sizeof text);
    auto toolTip = owned(new CToolTip(CRect(0, 0, 10, 10)));
    toolTip->setLines(text);
    for (int line = 0; line < ToolTipText::NUM_LINES; ++line)
        EXPECT_EQ(std::strlen(toolTip->getLines().lines[line]), 127u);
}

TEST(ToolTip, ACopySharesTheFontAndKeepsLinesAndColours)
{
    auto font = owned(new CFontDesc("Rirez", 14));
    auto toolTip = owned(new CToolTip(CRect(0, 0, 10, 10)));
    EXPECT_EQ(toolTip->getTag(), -1);
    toolTip->setTipFont(font);
    EXPECT_EQ(toolTip->getFont(), font.get()) << "also the display's own font";
    toolTip->setLines(linesOf("one", "two"));
    toolTip->m_frameColour = kRedCColor;
    // Counted after setTipFont, so the original's own references are already included and the
    // difference is the copy's alone.
    const int references = font->getNbReference();
    auto copy = owned(static_cast<CToolTip*>(toolTip->newCopy()));
    EXPECT_EQ(font->getNbReference(), references + 2) << "the tip font and the display font";
    EXPECT_STREQ(copy->getLines().lines[1], "two");
    EXPECT_EQ(copy->m_frameColour, kRedCColor);
    // Never set in this test, so this is the colour the constructor gives.
    EXPECT_EQ(copy->m_textColour, CColor(255, 201, 100, 255));
    EXPECT_TRUE(copy->isTypeOf("CToolTip"));
    EXPECT_TRUE(copy->isTypeOf("CParamDisplay"));
    EXPECT_TRUE(copy->isTypeOf("CControl"));
    EXPECT_FALSE(copy->isTypeOf("CSimpleLabel"));
}

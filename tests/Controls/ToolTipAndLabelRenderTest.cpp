// A frame with the help box and labels, drawn offscreen in the colours of a
// factory theme, as the panel shows them.
#include "Controls/CSimpleLabel.h"
#include "Controls/CToolTip.h"
#include "Editor/EditorFontSet.h"
#include "Editor/TextAnchor.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/Editor/GuiFontForTests.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VSTGUI;
using GuiTest::colourDistance;

namespace {

class ThemedFrame : public ::testing::Test, protected ThemeTest::ThemeRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GuiFontForTests::registerGuiFont());
        loadShippedThemes();
        ASSERT_TRUE(messages.empty());
        ASSERT_TRUE(select("clear go grey shade"));

        background = handler.getColour(AppearanceHandler::MAIN_BACKGROUND);
        frame = new CFrame(CRect(0, 0, 360, 160), &editor);
        frame->setBackgroundColor(background);
        installTextRules(*frame);

        toolTip = new CToolTip(CRect(10, 10, 350, 98));
        ToolTipText text{};
        std::strcpy(text.lines[0], "Cutoff");
        std::strcpy(text.lines[1], "Sets the filter's corner frequency, far wider than the help box can show");
        std::strcpy(text.lines[2], "\xC2\xA3 \xC2\xA4 \xC2\xA5 \xC2\xA6 \xC2\xA7 \xC2\xB5 \xC2\xB6 \xCE\xA0 \xE2\x88\x9E");
        std::strcpy(text.lines[4], "Shift: fine");
        toolTip->setLines(text);
        toolTip->setTipFont(fonts.getFont());
        handler.applyToolTipColours(*toolTip);
        frame->addView(toolTip);

        plain = addLabel(CRect(10, 112, 170, 132), "compare", kCenterText);
        hovered = addLabel(CRect(190, 112, 350, 132), "-12.5 dB", kRightText);
    }
    void TearDown() override
    {
        if (frame)
            frame->forget();
    }
    CSimpleLabel* addLabel(const CRect& rect, const char* text, CHoriTxtAlign align)
    {
        auto* label = new CSimpleLabel(rect, true, align);
        label->setLabelFont(nullptr, "Rirez");
        label->m_frameColour = handler.getColour(AppearanceHandler::KNOB_RIM);
        label->setTextColour(handler.getColour(AppearanceHandler::LABEL_FONT));
        label->setText(text);
        frame->addView(label);
        return label;
    }
    void render()
    {
        frame->invalid();
        frame->render();
    }
    CColor at(int x, int y) const { return GuiTest::pixelAt(*frame->getBackBuffer(), x, y); }
    // Pixels of the area within `tolerance` of the colour.
    int count(const CRect& area, const CColor& colour, int tolerance = 8) const
    {
        int found = 0;
        for (int y = int(area.top); y < area.bottom; ++y)
            for (int x = int(area.left); x < area.right; ++x)
                found += colourDistance(at(x, y), colour) <= tolerance ? 1 : 0;
        return found;
    }
    int unlike(const CRect& area, const CColor& colour) const
    {
        return int(area.getWidth() * area.getHeight()) - count(area, colour, 0);
    }

    EditorFontSet fonts{"Rirez"};
    VSTGUIEditorInterface editor;
    CFrame* frame = nullptr;
    CToolTip* toolTip = nullptr;
    CSimpleLabel* plain = nullptr;
    CSimpleLabel* hovered = nullptr;
    CColor background;
};

} // namespace

TEST_F(ThemedFrame, ShowsTheHelpBoxAndLabelsInTheThemesColours)
{
    // Resting the mouse on the second label lights its outline.
    frame->platformOnMouseMoved(CPoint(260, 120), CButtonState(0));
    ASSERT_TRUE(hovered->isHovered());
    render();
    ASSERT_TRUE(frame->getBackBuffer()->writePNG(QUORIN_TEST_OUTPUT "/tooltip-and-labels.png"));

    const CColor tipText = handler.getColour(AppearanceHandler::TOOLTIP_FONT);
    const CColor labelText = handler.getColour(AppearanceHandler::LABEL_FONT);
    const CColor rim = handler.getColour(AppearanceHandler::KNOB_RIM);
    const double row = 88 / 5.5;

    // Rows 0, 1, 2 and 4 hold text in the tool tip colour, fully opaque; row 3
    // is empty, and the help box paints neither background nor frame.
    for (int line : {0, 1, 2, 4}) {
        SCOPED_TRACE(line);
        EXPECT_GT(count(CRect(10, 10 + line * row, 350, 10 + (line + 1) * row), tipText, 2), 10);
    }
    EXPECT_EQ(unlike(CRect(10, 10 + 3 * row + 1, 350, 10 + 4 * row), background), 0);
    EXPECT_EQ(at(10, 10), background);
    EXPECT_EQ(at(349, 97), background);
    // The long line is clipped at the box's right edge.
    EXPECT_GT(count(CRect(300, 10 + row, 350, 10 + 2 * row), tipText, 40), 0);
    EXPECT_EQ(unlike(CRect(350, 10, 360, 98), background), 0);
    // Nothing below the five rows' text bottom leaks out of the box.
    EXPECT_EQ(unlike(CRect(0, 98, 360, 112), background), 0);

    // Outlines: the theme's rim colour, or the text colour under the mouse.
    EXPECT_EQ(at(10, 112), rim);
    EXPECT_EQ(at(169, 131), rim);
    EXPECT_EQ(at(20, 131), rim);
    EXPECT_EQ(at(190, 112), labelText);
    EXPECT_EQ(at(349, 131), labelText);
    // Label texts: centred in the first, right-aligned in the second.
    EXPECT_GT(count(CRect(60, 113, 120, 131), labelText, 2), 10);
    EXPECT_EQ(count(CRect(11, 113, 40, 131), labelText, 40), 0);
    EXPECT_GT(count(CRect(300, 113, 349, 131), labelText, 2), 10);
    EXPECT_EQ(count(CRect(191, 113, 230, 131), labelText, 40), 0);
    EXPECT_EQ(unlike(CRect(0, 133, 360, 160), background), 0);
}

TEST_F(ThemedFrame, TranslucentTooltipColoursStillGiveOpaqueText)
{
    toolTip->m_textColour.alpha = 60;
    render();
    CColor opaque = toolTip->m_textColour;
    EXPECT_EQ(opaque.alpha, 255) << "the member itself keeps the change";
    EXPECT_GT(count(CRect(10, 10, 350, 26), opaque, 2), 10);
}

TEST_F(ThemedFrame, AThemeChangeShowsAtTheNextDrawWithTheNewColours)
{
    ASSERT_TRUE(select("paper light"));
    handler.applyToolTipColours(*toolTip);
    frame->setBackgroundColor(handler.getColour(AppearanceHandler::MAIN_BACKGROUND));
    render();
    EXPECT_GT(count(CRect(10, 10, 350, 26), handler.getColour(AppearanceHandler::TOOLTIP_FONT), 2), 10);
}

// The font set's font is shared by every view of the panel: drawing the help
// box (bold, 0.57 of a row) or a label (bold, fitted to its height) must not
// resize it or make it bold for the others.
TEST_F(ThemedFrame, DrawingLeavesTheSharedFontAsItWas)
{
    CFontDesc* shared = fonts.getFont();
    const CCoord size = shared->getSize();
    const int32_t style = shared->getStyle();
    plain->setLabelFont(shared, nullptr);
    hovered->setLabelFont(shared, nullptr);
    hovered->setText("a text far too wide to fit this label at its height");

    render();
    EXPECT_EQ(shared->getSize(), size);
    EXPECT_EQ(shared->getStyle(), style);
    // And a second draw looks exactly like the first.
    std::vector<CColor> first;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 360; ++x)
            first.push_back(at(x, y));
    render();
    int differing = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 360; ++x)
            differing += at(x, y) != first[size_t(y * 360 + x)] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

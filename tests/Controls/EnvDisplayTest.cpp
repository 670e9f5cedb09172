// The envelope display: the curve of its own envelope at the heights the
// settings give, the release a little past the middle, the thin look, and a
// picture that depends only on the settings, never on the draw before.
#include "Controls/CEnvDisplay.h"
#include "tests/Controls/ControlTestRig.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;
using ControlTest::ControlTestRig;

namespace {

// 200 x 100 pixels at (10, 10): the envelope runs at 50 steps a second, two
// steps per column; m = 95, a level v lies at y = 10 + 95 - 95 v + 1.
const CRect kDisplay(10, 10, 210, 110);

double levelY(double level)
{
    return 10 + 95 - 95 * level + 1;
}

class EnvDisplay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.selectTheme(GetParam()));
        display = rig.add(new CEnvDisplay(kDisplay, &rig.handler.graphColours));
    }
    CColor line() const { return rig.handler.graphColours.controlActive; }
    void draw()
    {
        rig.frame->invalid();
        rig.render();
    }
    // Covered by the curve to at least about two thirds.
    bool onCurve(int x, int y) const
    {
        const int full = GuiTest::colourDistance(line(), rig.background);
        return GuiTest::colourDistance(rig.pixel(x, y), line()) * 10 <= full * 4;
    }
    std::vector<CColor> picture() const
    {
        std::vector<CColor> pixels;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 220; ++x)
                pixels.push_back(rig.pixel(x, y));
        return pixels;
    }

    ControlTestRig rig{220, 120};
    CEnvDisplay* display = nullptr;
};

} // namespace

TEST_P(EnvDisplay, HoldsTheSustainUntilTheReleaseColumnThenFallsAndEnds)
{
    display->setAttack(0.0f);
    display->setDecay(0.01f);
    display->setSustain(0.5f);
    display->setRelease(0.01f);
    draw();
    rig.writePNG(std::string("envelope-") + GetParam() + ".png");
    // The sustain level is 0.501 from the fourth column on.
    const int sustainRow = int(levelY(0.501));
    for (int x : {20, 60, 100, 118}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(onCurve(x, sustainRow));
    }
    // Released at column w / 2 + 10 = 110 (x = 120): down to the floor within
    // two columns, where the curve ends.
    EXPECT_FALSE(onCurve(126, sustainRow));
    EXPECT_EQ(rig.countUnlike(CRect(125, 40, 220, 120), rig.background), 0);
    // The shadow: the fixed grey 1.4 pixels lower, one to the right.
    EXPECT_LE(GuiTest::colourDistance(rig.pixel(60, sustainRow + 1), CColor(127, 127, 127, 255)),
        GuiTest::colourDistance(rig.pixel(60, sustainRow + 1), line()));
}

TEST_P(EnvDisplay, AnAttackOfZeroStillRisesOverAFifthOfASecond)
{
    // 0.05 s is 2.5 steps: the first column stands at 0.8, not at the top.
    display->setAttack(0.0f);
    display->setDecay(0.01f);
    display->setSustain(0.5f);
    display->setRelease(0.01f);
    draw();
    // The rise is the vertical segment at x = L + 2, which lights column 11
    // left of the shadow.
    EXPECT_TRUE(onCurve(11, int(levelY(0.8)) + 5));
    EXPECT_FALSE(onCurve(11, int(levelY(0.8)) - 5));
    EXPECT_FALSE(onCurve(11, int(levelY(1.0))));
}

TEST_P(EnvDisplay, EveryDrawShowsTheSamePictureForTheSameSettings)
{
    // A release so long that a draw ends with the envelope still sounding.
    display->setAttack(0.0f);
    display->setDecay(0.5f);
    display->setSustain(0.5f);
    display->setRelease(8.0f);
    draw();
    const std::vector<CColor> first = picture();
    draw();
    EXPECT_TRUE(first == picture());
    display->setThin(true);
    display->setThin(false);
    draw();
    EXPECT_TRUE(first == picture());
}

TEST_P(EnvDisplay, TheThinLookHasNoShadow)
{
    display->setAttack(0.0f);
    display->setDecay(0.01f);
    display->setSustain(0.5f);
    display->setRelease(0.01f);
    const int sustainRow = int(levelY(0.501));
    draw();
    EXPECT_NE(rig.pixel(60, sustainRow + 1), rig.background);
    display->setThin(true);
    draw();
    // A quarter-pixel line: only its own row, faintly.
    EXPECT_EQ(rig.pixel(60, sustainRow + 1), rig.background);
    EXPECT_EQ(rig.pixel(60, sustainRow - 1), rig.background);
    EXPECT_NE(rig.pixel(60, sustainRow), rig.background);
}

INSTANTIATE_TEST_SUITE_P(Themes, EnvDisplay, ::testing::Values("clear go grey shade", "paper light", "plum velvet"));

TEST(EnvDisplayType, NamesItselfAsAViewAndKeepsItsLabelNumber)
{
    GraphColourBlock colours;
    CEnvDisplay display(kDisplay, &colours);
    display.setLabelNumber(2);
    EXPECT_TRUE(display.isTypeOf("CEnvDisplay"));
    EXPECT_TRUE(display.isTypeOf("CView"));
    EXPECT_FALSE(display.isTypeOf("CControl"));
    auto* copy = static_cast<CEnvDisplay*>(display.newCopy());
    EXPECT_EQ(copy->getLabelNumber(), 2);
    EXPECT_FALSE(copy->isThin());
    copy->forget();
}

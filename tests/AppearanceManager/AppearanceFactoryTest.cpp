/*
 * Writes small YAML themes to a temporary folder, reads them through the factory and checks the
 * colours, decoration and reports that come out. The fixture's read helper puts a test's
 * appearance section into a complete document, and the rig's message list collects what the
 * factory says about it. Unknown entries are expected to give a warning and leave the rest of the
 * theme readable, while a component of the wrong type yields no theme at all. Messages pile up
 * over the reads of one test, so the order of reads and checks matters.
 */
#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/UserSettings.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A factory with the product's items and decorations, registered the way the
// editor registers them (through the handler's constructor).
class ThemeDocument : public ::testing::Test, protected ThemeTest::ThemeRig {
protected:
    // Each call overwrites the same theme.yaml, so a test can read several versions in turn. The
    // section carries its own indentation and line ends; the result is null when the file is
    // refused.
    std::unique_ptr<Appearance> read(const std::string& appearanceSection)
    {
        const std::string path = folder.write("theme.yaml", ThemeTest::themeDocument("Test", appearanceSection));
        return factory.appearanceFromFile(path);
    }
    // Colour components must match exactly, while alpha is compared with the float tolerance of
    // EXPECT_FLOAT_EQ.
    static void expectColour(const AppearanceColour& colour, int red, int green, int blue, float alpha)
    {
        EXPECT_EQ(colour.red, red);
        EXPECT_EQ(colour.green, green);
        EXPECT_EQ(colour.blue, blue);
        EXPECT_FLOAT_EQ(colour.alpha, alpha);
    }
};

} // namespace

TEST_F(ThemeDocument, UnnamedItemsKeepTheirDefaultsAndTheDecorationIsNone)
{
    auto theme = read("  controlActiveRGB: [1, 2, 3, 0.25]\n");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(theme->getName(), "Test");
    EXPECT_EQ(theme->getFilePath(), folder.file("theme.yaml"));
    EXPECT_EQ(theme->getDecoration(), 0u);
    expectColour(theme->getColour(AppearanceHandler::CONTROL_ACTIVE), 1, 2, 3, 0.25f);
    expectColour(theme->getColour(AppearanceHandler::MAIN_BACKGROUND), 24, 26, 29, 1.0f);
    expectColour(theme->getColour(AppearanceHandler::GRAPH_CLIP), 215, 0, 0, 1.0f);
    // An item the file leaves out keeps its own default alpha too: 0 here, but 1 for the two items
    // above.
    expectColour(theme->getColour(AppearanceHandler::DECO_RGBA), 82, 0, 0, 0.0f);
}

TEST_F(ThemeDocument, ColourComponentsKeepTheirLowEightBitsAndAlphaIsUnclamped)
{
    auto theme = read("  mainBackgroundRGB: [255, 256, 300]\n"
                      "  graphClipRGB: [-1, 10, 10, 1.5]\n"
                      "  graphClipRGB: [200, 10, 10, 0.5]\n"
                      "  graphPeakRGB: [0, 0, 0, -2]\n");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(messages.empty());
    // 256 is 0x100 and keeps 0; 300 - 256 leaves 44. With three components the alpha becomes 1.
    expectColour(theme->getColour(AppearanceHandler::MAIN_BACKGROUND), 255, 0, 44, 1.0f);
    // The later entry of one item wins.
    expectColour(theme->getColour(AppearanceHandler::GRAPH_CLIP), 200, 10, 10, 0.5f);
    expectColour(theme->getColour(AppearanceHandler::GRAPH_PEAK), 0, 0, 0, -2.0f);
}

TEST_F(ThemeDocument, DecorationNamesAreExact)
{
    auto theme = read("  decoType: bitmap2\n");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->getDecoration(), 2u);
    // This must stay ahead of the second read: it shows the list is still empty, so messages[0]
    // below belongs to Bitmap2.
    EXPECT_TRUE(messages.empty());

    theme = read("  decoType: Bitmap2\n");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->getDecoration(), 0u);
    ASSERT_GE(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Warning: unrecognised decoration name: Bitmap2");
}

struct BadEntryCase {
    const char* entry;
    const char* message;
};

class ThemeDocumentBadEntry : public ThemeDocument, public ::testing::WithParamInterface<BadEntryCase> {};

// One bad entry is followed by a good one, which must still take effect. The report is four lines:
// the warning, then the key, the theme name and the file.
TEST_P(ThemeDocumentBadEntry, IsReportedWithItsContextAndTheRestIsRead)
{
    auto theme = read(std::string(GetParam().entry) + "  labelFontRGB: [9, 8, 7]\n");
    ASSERT_TRUE(theme);
    expectColour(theme->getColour(AppearanceHandler::LABEL_FONT), 9, 8, 7, 1.0f);
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], GetParam().message);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(messages[1].rfind("    key: ", 0), 0u);
    EXPECT_EQ(messages[2], "    preset/theme: Test");
    EXPECT_EQ(messages[3], "    file: " + folder.file("theme.yaml"));
}

// The value's shape picks the wording. A list of three is looked up as a colour, so even decoType
// is an unknown colour there; a list of five or a plain value is not, so a valid colour name is
// reported as an unknown item.
INSTANTIATE_TEST_SUITE_P(Entries, ThemeDocumentBadEntry,
    ::testing::Values(BadEntryCase{"  decoType: [1, 2, 3]\n", "Warning: unrecognised colour item name: decoType"},
        BadEntryCase{"  labelFontRGB: [1, 2, 3, 4, 5]\n", "Warning: unrecognised item name: labelFontRGB"},
        BadEntryCase{"  labelFontRgb: [1, 2, 3]\n", "Warning: unrecognised colour item name: labelFontRgb"},
        BadEntryCase{"  shade: 12\n", "Warning: unrecognised item name: shade"}));

TEST_F(ThemeDocument, AComponentThatIsNotAnIntegerRefusesTheWholeFile)
{
    EXPECT_FALSE(read("  labelFontRGB: [12.5, 0, 0]\n"));
    ASSERT_FALSE(messages.empty());
    // The line is counted from the top of the whole file, so 7 depends on how many lines
    // themeDocument puts before the section.
    EXPECT_EQ(messages[0].rfind("YAML error at line 7, column", 0), 0u) << messages[0];
    // The half-built theme is gone; the next file starts afresh.
    EXPECT_EQ(factory.getCurrentAppearance(), nullptr);
    EXPECT_FALSE(factory.appearanceFromFile(folder.file("missing.yaml")));
}

TEST_F(ThemeDocument, ThemesCarryTheFactoryModeTheyWereReadIn)
{
    // The text is the same in all three reads, so only the factory's mode can change the outcome.
    const std::string section = "  decoType: none\n";
    ASSERT_TRUE(read(section));
    EXPECT_FALSE(read(section)->isFactory());
    factory.setFactoryMode(true);
    EXPECT_TRUE(read(section)->isFactory());
}

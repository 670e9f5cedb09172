/*
 * Drives the handler as the editor would: build an instance, reload the themes, pick one, then
 * check the colour blocks that drawing code reads. The fixture points the platform's data folder
 * at a temporary one, so theme files written there are what a reload finds. Theme colours reach
 * the blocks scaled by 0.95 and truncated, with alpha turned into 0 to 255, so expected values
 * differ from those in the YAML. Rebuilding the instance within a test shows what survives in the
 * stored settings.
 */
#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/Platform/UserSettings.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using ThemeTest::themeDocument;
using VSTGUI::CColor;

namespace {

// The editor's view of the themes, on a data folder of the test's own.
class ThemeHandler : public ::testing::Test {
protected:
    ThemeHandler() : home(folder.file("config"))
    {
        // Redirected before the first instance is built, so that nothing it looks up comes from
        // the real data folder.
        Platform::overrideDataFolder(folder.path() + "/");
        makeInstance();
    }
    ~ThemeHandler() override { Platform::overrideDataFolder(""); }

    // A new instance, as after closing and reopening a host.
    void makeInstance()
    {
        // The handler goes first because it was built on references to the other three, and the
        // manager goes before its factory. New settings mean that a remembered choice has to come
        // from storage, not from the old object. The message list is kept, so reports add up
        // across instances.
        handler.reset();
        manager.reset();
        factory.reset();
        settings.reset();
        factory = std::make_unique<AppearanceFactory>(messages);
        manager = std::make_unique<AppearanceManager>(*factory);
        settings = std::make_unique<UserSettings>("Quorin");
        handler = std::make_unique<AppearanceHandler>(*factory, *manager, *settings);
    }

    // Declared ahead of home, whose constructor takes a path inside it.
    TemporaryFolder folder;
    ThemeTest::SettingsHome home;
    MessageList messages;
    std::unique_ptr<AppearanceFactory> factory;
    std::unique_ptr<AppearanceManager> manager;
    std::unique_ptr<UserSettings> settings;
    std::unique_ptr<AppearanceHandler> handler;
};

// Has no toolkit base class: applyToolTipColours works on it through the two colour members and
// setDirty alone, so these names must match what it uses.
struct FakeToolTip {
    void setDirty(bool state) { dirty = state; }
    CColor m_frameColour;
    CColor m_textColour;
    bool dirty = false;
};

} // namespace

TEST_F(ThemeHandler, BlocksHoldTheBuiltInColoursUntilTheFirstReload)
{
    // Nothing is selected before a reload, yet the blocks can already be drawn from. Each block
    // has its own starting values: controlActive is grey in the knob block and green in the graph
    // block.
    EXPECT_EQ(handler->getSelectedAppearance(), nullptr);
    EXPECT_EQ(handler->controlColours.controlBackground, CColor(122, 122, 122, 255));
    EXPECT_EQ(handler->controlColours.sliderTrackFront, CColor(255, 115, 115, 255));
    EXPECT_EQ(handler->switchColours.activeValueFont, CColor(254, 254, 254, 255));
    EXPECT_EQ(handler->knobColours.controlActive, CColor(186, 186, 186, 255));
    EXPECT_EQ(handler->knobColours.insetDivisor, 19.0);
    EXPECT_FALSE(handler->knobColours.flag);
    EXPECT_EQ(handler->graphColours.controlActive, CColor(98, 255, 98, 255));
}

TEST_F(ThemeHandler, TheInitThemeFillsTheBlocksInKitForm)
{
    handler->reload();
    // No theme file was written here, so the selection comes from the theme named Init.
    ASSERT_NE(handler->getSelectedAppearance(), nullptr);
    EXPECT_EQ(handler->getSelectedAppearance()->getName(), "Init");
    // 16, 214, 97 x 0.95 truncated.
    EXPECT_EQ(handler->controlColours.controlActive, CColor(15, 203, 92, 255));
    EXPECT_EQ(handler->graphColours.graphClip, CColor(204, 0, 0, 255));
    EXPECT_EQ(handler->switchColours.frame, CColor(125, 125, 125, 255));
    EXPECT_EQ(handler->plainSwitchColours.frame, CColor(30, 30, 30, 255));
    // This one stays at 122 whichever theme is selected; the test of the user's pick expects the
    // same value under another theme.
    EXPECT_EQ(handler->knobColours.fixedColour, CColor(122, 122, 122, 255));
    // The default red of 82 becomes 77.9 and is cut to 77; the alpha of 0 stays 0.
    EXPECT_EQ(handler->getColour(AppearanceHandler::DECO_RGBA), CColor(77, 0, 0, 0));
    EXPECT_EQ(handler->getDecoration(), 0u);

    FakeToolTip toolTip;
    handler->applyToolTipColours(toolTip);
    EXPECT_EQ(toolTip.m_frameColour, CColor(125, 125, 125, 255));
    EXPECT_EQ(toolTip.m_textColour, CColor(187, 187, 187, 255));
    EXPECT_TRUE(toolTip.dirty);
}

// The alpha is kept as YAML text, so spellings such as .inf and .nan pass through the parser as
// they would from a real file.
struct AlphaCase {
    const char* written;
    uint8_t expected;
};

class ThemeAlpha : public ThemeHandler, public ::testing::WithParamInterface<AlphaCase> {};

// Halves truncate; values beyond 0..1, infinities and NaN stay defined.
TEST_P(ThemeAlpha, BecomesAKitAlpha)
{
    folder.write("Appearance/Factory/t.yaml",
        themeDocument("T", std::string("  graphPeakRGB: [10, 20, 30, ") + GetParam().written + "]\n  decoType: gradients\n"));
    handler->reload();
    // The streamed messages[0] is evaluated only when the check fails, and then the list has at
    // least one entry.
    ASSERT_TRUE(messages.empty()) << messages[0];
    // 10, 20 and 30 times 0.95 give 9.5, 19 and 28.5, cut to 9, 19 and 28. Alpha is scaled by 255
    // instead, so 0.5 gives 127.5 and becomes 127.
    EXPECT_EQ(handler->graphColours.graphPeak, CColor(9, 19, 28, GetParam().expected));
    EXPECT_EQ(handler->getColour(AppearanceHandler::GRAPH_PEAK).alpha, GetParam().expected);
    EXPECT_EQ(handler->getDecoration(), AppearanceHandler::DECO_GRADIENTS);
}

INSTANTIATE_TEST_SUITE_P(Values, ThemeAlpha,
    ::testing::Values(AlphaCase{"0.5", 127}, AlphaCase{"1.0", 255}, AlphaCase{"0", 0}, AlphaCase{"1.5", 255},
        AlphaCase{"-0.5", 0}, AlphaCase{"1e30", 255}, AlphaCase{"-1e30", 0}, AlphaCase{".inf", 255},
        AlphaCase{"-.inf", 0}, AlphaCase{".nan", 255}));

// The counterpart of the .nan case above: graphPeakRGB falls back to 255, but decoRGBA has a
// default alpha of 0, so one fixed fallback could not satisfy both.
TEST_F(ThemeHandler, ANaNAlphaTakesTheItemsOwnDefault)
{
    folder.write("Appearance/Factory/t.yaml", themeDocument("T", "  decoRGBA: [10, 20, 30, .nan]\n"));
    handler->reload();
    EXPECT_EQ(handler->getColour(AppearanceHandler::DECO_RGBA).alpha, 0);
}

TEST_F(ThemeHandler, TheUsersPickIsFoundAgainByPathThenByName)
{
    folder.write("Appearance/Factory/a.yaml", themeDocument("Alpha", "  controlActiveRGB: [100, 0, 0]\n"));
    folder.write("Appearance/Factory/b.yaml", themeDocument("Beta", "  controlActiveRGB: [0, 100, 0]\n"));
    handler->reload();
    EXPECT_EQ(handler->getSelectedAppearance()->getName(), "Alpha") << "without a stored choice, the first theme";
    EXPECT_TRUE(settings->getAppearanceName().empty()) << "a reload writes nothing";

    // Picking a theme fills the blocks at once and stores both its name and its path, the two keys
    // a later instance searches by.
    handler->selectAppearance(1);
    EXPECT_EQ(handler->controlColours.controlActive, CColor(0, 95, 0, 255));
    EXPECT_EQ(settings->getAppearanceName(), "Beta");
    EXPECT_EQ(settings->getAppearanceFileName(), folder.file("Appearance/Factory/b.yaml"));

    // Beta is second in the folder, so finding it again shows that the stored choice was used and
    // not the first theme.
    makeInstance();
    handler->reload();
    EXPECT_EQ(handler->getSelectedAppearance()->getName(), "Beta");

    // The stored path now matches no file, which leaves the name as the key that still fits.
    std::filesystem::rename(folder.file("Appearance/Factory/b.yaml"), folder.file("Appearance/Factory/0.yaml"));
    makeInstance();
    handler->reload();
    EXPECT_EQ(handler->getSelectedAppearance()->getName(), "Beta");
    EXPECT_EQ(manager->getSelectedIndex(), 0u) << "0.yaml now comes first";
    EXPECT_EQ(handler->knobColours.fixedColour, CColor(122, 122, 122, 255));
}

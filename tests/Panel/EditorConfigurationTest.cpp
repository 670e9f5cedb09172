// The product's editor configuration: its constants, the font resource it
// adds and removes, the tool bar record it fills from the content view, and
// the content view's themed background.

#include "Editor/CustomFontRegistry.h"
#include "Frameworks/Platform/Platform.h"
#include "Panel/EditorConfiguration.h"
#include "Panel/EditorContentView.h"
#include "Panel/PanelHeaderPlaces.h"
#include "Panel/PanelUnits.h"
#include "Panel/VstSynthAboutBox.h"
#include "Sdk/vstgui/CFrame.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/vstgui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace VSTGUI;

namespace {

class Configuration : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::overrideDataFolder(themes.folder.path());
        std::filesystem::create_directories(themes.folder.file("Fonts"));
        std::filesystem::copy_file(QUORIN_GUI_FONT_FILE, fontPath());
        themes.folder.write("Appearance/Factory/Deep.yaml",
            ThemeTest::themeDocument("Deep", "  mainBackgroundRGB: [100, 40, 200, 1.0]\n  decoType: none\n"));
        themes.handler.reload();
    }
    void TearDown() override { Platform::overrideDataFolder(""); }

    std::string fontPath() const { return themes.folder.path() + "/Fonts/Rirez.ttf"; }

    ThemeTest::ThemeRig themes;
};

// The layout computes in single-precision scales, so edges match to a micro-pixel.
void expectNear(const CRect& actual, const CRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-6);
    EXPECT_NEAR(actual.top, expected.top, 1e-6);
    EXPECT_NEAR(actual.right, expected.right, 1e-6);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
}

} // namespace

TEST_F(Configuration, EveryFontResourceItAddsIsRemovedWithIt)
{
    CustomFontRegistry* registry = getCustomFontRegistry();
    const unsigned before = registry->getResourceCount(fontPath());
    {
        EditorConfiguration configuration(nullptr, nullptr, nullptr);
        EXPECT_EQ(configuration.getWidth(), 1111.0);
        EXPECT_EQ(configuration.getHeight(), 725.0);
        EXPECT_STREQ(configuration.getFontName(), "Rirez");
        EXPECT_EQ(configuration.getFontFilePath(), fontPath());
        EXPECT_EQ(configuration.getFontFilePath(), fontPath());
        EXPECT_EQ(configuration.getFontResourceCount(), 2u);
        EXPECT_EQ(registry->getResourceCount(fontPath()), before + 2);
    }
    EXPECT_EQ(registry->getResourceCount(fontPath()), before);
}

TEST_F(Configuration, TheToolBarRecordIsOneAndFollowsTheContentView)
{
    EditorConfiguration configuration(nullptr, nullptr, nullptr);
    ZoomableEditorContentView* view
        = configuration.createContentView(nullptr, &themes.handler, &themes.settings, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    auto frame = owned(new CFrame(CRect(0, 0, 1111, 725), nullptr));
    ASSERT_TRUE(view->open(1111, 725, frame));
    ToolBarConfig* record = configuration.getToolBarConfig();
    EXPECT_EQ(record->mainMenuTag, 19002);
    EXPECT_EQ(record->zoomTag, 19001);
    EXPECT_EQ(record->menuFlags, 95);
    EXPECT_EQ(record->menuFlags & 32, 0) << "no old bank converter in this product";
    EXPECT_EQ(record->aboutText, &VstSynthAboutBox::instance());
    expectNear(record->helpRect, CRect(858.385, 5, 874.385, 29));
    expectNear(record->randomiseRect, CRect(779.165, 8, 836.165, 28));
    expectNear(record->appearanceMenuRect, CRect(895.605, 11.5, 912.355, 24.5));

    // Zoomed to factor 2: a new call gives the new rectangles in the same record.
    view->zoomChanged(CRect(0, 0, 2222, 1450));
    EXPECT_EQ(configuration.getToolBarConfig(), record);
    const PanelHeaderPlaces zoomed = PanelHeaderPlaces::compute(2222, PanelUnits(2222, 1450));
    EXPECT_EQ(record->helpRect, zoomed.help);
    EXPECT_EQ(record->randomiseRect, zoomed.randomise);
    EXPECT_EQ(record->appearanceMenuRect, zoomed.appearanceMenu);
    EXPECT_EQ(record->mainMenuTag, 19002);
    view->close();

    // Whatever view is named, the one it made is deleted.
    configuration.destroyContentView(nullptr);
    EXPECT_EQ(configuration.getContentView(), nullptr);
    configuration.destroyContentView(nullptr);
}

TEST(AboutText, NineLinesNamingTheProductAndItsVersionAndTheHelpPage)
{
    const AboutBoxText& about = VstSynthAboutBox::instance();
    EXPECT_EQ(&VstSynthAboutBox::instance(), &about) << "one for the process";
    ASSERT_EQ(about.getLineCount(), 9);
    EXPECT_STREQ(about.getLines()[0], "Quorin");
    EXPECT_STREQ(about.getLines()[1], "Version 1.0.2");
    for (int line = 2; line < about.getLineCount(); ++line) {
        const std::string text = about.getLines()[line];
        EXPECT_FALSE(text.empty()) << line;
        // The credits dialogue copies at most 1023 characters of a line.
        EXPECT_LT(text.size(), 100u) << text;
    }
    EXPECT_NE(std::string(about.getLines()[2]).find("Brevantic"), std::string::npos) << "the rights line";
    EXPECT_STREQ(about.getHelpPage(), "Docs+PNGs/quorin.html");
    // The page ships in the plug-in folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(QUORIN_PLUGIN_FOLDER) + about.getHelpPage()));
}

TEST_F(Configuration, TheBackgroundShowsTheThemesMainColour)
{
    EditorConfiguration configuration(nullptr, nullptr, nullptr);
    ZoomableEditorContentView* view
        = configuration.createContentView(nullptr, &themes.handler, &themes.settings, nullptr, nullptr);
    auto frame = owned(new CFrame(CRect(0, 0, 1111, 725), nullptr));
    ASSERT_TRUE(view->open(1111, 725, frame));
    frame->render();
    // The kit's form of a theme colour: red, green and blue x 0.95, left of
    // every section; the header strip behind the tool bar in its own grey.
    const CColor expected(95, 38, 190, 255);
    EXPECT_EQ(GuiTest::pixelAt(*frame->getBackBuffer(), 2, 300), expected);
    EXPECT_EQ(GuiTest::pixelAt(*frame->getBackBuffer(), 300, 2), CColor(45, 45, 45, 255));
    EXPECT_EQ(view->close(), 0);
}

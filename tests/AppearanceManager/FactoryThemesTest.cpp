/*
 * Loads the factory themes from the source tree and checks them as a set: a clean load, distinct
 * names and decorations, complete colour sections and readable text. The fixture's constructor
 * loads them before the test body runs, and each test has its own theme objects, so a selection
 * made in one test does not reach another. Completeness is checked on the theme files and the
 * loaded themes, contrast on the colours the handler answers after a selection.
 */
#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/UserSettings.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <set>

using VSTGUI::CColor;

namespace {

// WCAG relative luminance and contrast ratio of two kit colours.
double luminance(const CColor& colour)
{
    // Turns a stored channel value into linear light: 0 gives 0.0 and 255 gives 1.0, with a
    // straight line near black and a power curve above it.
    const auto channel = [](uint8_t value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black has luminance 0 and white 1. Alpha takes no part.
    return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) + 0.0722 * channel(colour.blue);
}

double contrast(const CColor& a, const CColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class FactoryThemes : public ::testing::Test, protected ThemeTest::ThemeRig {
protected:
    FactoryThemes() { loadShippedThemes(); }
};

} // namespace

TEST_F(FactoryThemes, EveryThemeLoadsWithoutALogLine)
{
    EXPECT_TRUE(manager.allFilesLoaded());
    for (const std::string& line : messages)
        ADD_FAILURE() << line;
    // A theme added to or removed from the shipped folder changes this number, and
    // ControlTestRig::factoryThemes() has to follow.
    ASSERT_EQ(manager.getNumAppearances(), 8u);
    for (size_t i = 0; i < manager.getNumAppearances(); ++i) {
        EXPECT_TRUE(manager.getAppearance(i).isFactory());
        // "Init" is the name of the theme the manager lists when it finds no files, so it must not
        // turn up here.
        EXPECT_NE(manager.getAppearanceName(i), "Init");
    }
}

TEST_F(FactoryThemes, OneThemePerDecorationAndTheDefaultNameIsAmongThem)
{
    std::set<size_t> decorations;
    std::set<std::string> names;
    for (size_t i = 0; i < manager.getNumAppearances(); ++i) {
        decorations.insert(manager.getAppearance(i).getDecoration());
        names.insert(manager.getAppearanceName(i));
    }
    // A set drops duplicates, so two themes sharing a name would leave fewer names than list
    // entries.
    EXPECT_EQ(decorations.size(), size_t(AppearanceHandler::NUM_DECORATIONS));
    EXPECT_EQ(names.size(), manager.getNumAppearances());
    EXPECT_EQ(names.count("clear go grey shade"), 1u);

    // Chosen by its name, as the settings' default theme name does.
    handler.reload();
    EXPECT_EQ(manager.selectAppearance("", "clear go grey shade")->getDecoration(), 0u);
}

TEST_F(FactoryThemes, EveryThemeNamesEveryColourItemWithAnAlphaInRange)
{
    for (size_t i = 0; i < manager.getNumAppearances(); ++i) {
        const Appearance& theme = manager.getAppearance(i);
        SCOPED_TRACE(theme.getName());
        // A document without colour items still loads without a log line, as the short ones from
        // themeDocument() do, so the file itself is read to see whether each key is there.
        const YAML::Node section = YAML::LoadFile(theme.getFilePath())["Appearance"];
        for (size_t item = 0; item < factory.getNumColourItems(); ++item) {
            const std::string& key = factory.getColourItemDefinition(item).name;
            EXPECT_TRUE(section[key].IsSequence()) << key;
            EXPECT_GE(theme.getColour(item).alpha, 0.0f) << key;
            EXPECT_LE(theme.getColour(item).alpha, 1.0f) << key;
        }
    }
}

// Text must stay readable on what it is drawn on, in the kit form the
// controls receive.
TEST_F(FactoryThemes, TextColoursStandOutFromTheirBackgrounds)
{
    struct Pair {
        size_t text, background;
        double minimum;
    };
    const Pair pairs[] = {
        {AppearanceHandler::LABEL_FONT, AppearanceHandler::MAIN_BACKGROUND, 4.5},
        {AppearanceHandler::TOOLTIP_FONT, AppearanceHandler::MAIN_BACKGROUND, 4.5},
        {AppearanceHandler::ACTIVE_VALUE_FONT, AppearanceHandler::CONTROL_BACKGROUND, 3.0},
        {AppearanceHandler::GRAPH_SIGNAL, AppearanceHandler::GRAPH_BACKGROUND, 3.0},
        {AppearanceHandler::KNOB_INDICATOR, AppearanceHandler::CONTROL_BACKGROUND, 3.0},
    };
    for (size_t i = 0; i < manager.getNumAppearances(); ++i) {
        // The handler answers colours of the selected theme, so the selection has to come before
        // the pairs are compared.
        handler.selectAppearance(i);
        SCOPED_TRACE(manager.getAppearanceName(i));
        for (const Pair& pair : pairs) {
            EXPECT_GE(contrast(handler.getColour(pair.text), handler.getColour(pair.background)), pair.minimum)
                << factory.getColourItemDefinition(pair.text).name << " on "
                << factory.getColourItemDefinition(pair.background).name;
        }
    }
}

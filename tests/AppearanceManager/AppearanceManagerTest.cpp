/*
 * Writes small theme documents into a temporary folder, has the manager load the user and factory
 * folders, and checks the resulting list, the selection and the log. A test writes its files
 * before it calls load(), because a load takes in what the folders hold at that moment. The theme
 * objects come from ThemeRig and are built anew for each test, so no list, selection or message
 * carries over to the next one.
 */
#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/UserSettings.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

using ThemeTest::themeDocument;

namespace {

class ThemeList : public ::testing::Test, protected ThemeTest::ThemeRig {
protected:
    void load() { loadFolders(); }
    // Keeps list order and duplicate names, so one comparison checks both the order and the number
    // of themes.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (size_t i = 0; i < manager.getNumAppearances(); ++i)
            result.push_back(manager.getAppearanceName(i));
        return result;
    }
};

} // namespace

TEST_F(ThemeList, WithoutThemeFilesTheInitThemeIsSelected)
{
    // Nothing was written, and that is no error: the flag stays true and the log stays empty.
    load();
    ASSERT_EQ(manager.getNumAppearances(), 1u);
    EXPECT_EQ(manager.getAppearanceName(0), "Init");
    EXPECT_EQ(manager.getSelectedIndex(), 0u);
    ASSERT_NE(manager.getSelectedAppearance(), nullptr);
    EXPECT_EQ(manager.getSelectedAppearance()->getColour(AppearanceHandler::CONTROL_ACTIVE).green, 214);
    EXPECT_TRUE(manager.getSelectedAppearance()->getFilePath().empty());
    EXPECT_TRUE(manager.allFilesLoaded());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ThemeList, UserThemesComeFirstAndANameSelectsTheLaterFactoryTheme)
{
    // b.yaml is written before a.yaml, yet "Mine" from a.yaml is expected first, so neither the
    // time of writing nor the theme name sets the order.
    folder.write("User/b.yaml", themeDocument("Dark"));
    folder.write("User/a.yaml", themeDocument("Mine"));
    folder.write("User/deeper/still/c.yaml", themeDocument("Nested"));
    folder.write("User/.hidden/d.yaml", themeDocument("Hidden"));
    folder.write("User/notes.txt", "not a theme");
    folder.write("Factory/dark.yaml", themeDocument("Dark"));
    folder.write("Factory/light.yaml", themeDocument("Light"));
    load();
    for (const std::string& line : messages)
        ADD_FAILURE() << line;
    EXPECT_EQ(names(), (std::vector<std::string>{"Mine", "Dark", "Nested", "Dark", "Light"}));
    EXPECT_FALSE(manager.getAppearance(2).isFactory()) << "sub-folders of the user folder hold user themes";
    EXPECT_TRUE(manager.getAppearance(3).isFactory());
    EXPECT_EQ(manager.getSelectedAppearance(), nullptr) << "loading selects nothing";

    // With an empty path the name decides. "Dark" stands at index 1 (user) and index 3 (factory),
    // and the later one is taken.
    EXPECT_EQ(manager.selectAppearance("", "Dark"), &manager.getAppearance(3));
    EXPECT_EQ(manager.getSelectedIndex(), 3u);
    // A path that matches a loaded theme outranks the name: b.yaml is index 1, although "Light"
    // exists at index 4.
    EXPECT_EQ(manager.selectAppearance(folder.file("User/b.yaml"), "Light"), &manager.getAppearance(1));
    EXPECT_EQ(manager.selectAppearance("/gone.yaml", "gone"), &manager.getAppearance(0));
    // An index outside the list falls to the default theme, which does not
    // exist when files were read.
    EXPECT_EQ(manager.selectAppearance(size_t(99)), nullptr);
    EXPECT_EQ(manager.getSelectedIndex(), 0u);
}

TEST_F(ThemeList, ABrokenFileIsReportedAtEveryLoadAndTheOthersStay)
{
    folder.write("Factory/good.yaml", themeDocument("Good"));
    folder.write("Factory/bad.yaml", themeDocument("Bad", "  labelFontRGB: [x, 1, 2]\n"));
    load();
    EXPECT_EQ(names(), std::vector<std::string>{"Good"});
    EXPECT_FALSE(manager.allFilesLoaded());
    // The number of lines for one broken file is left open. The log is not emptied between loads,
    // so the second load must double it, and its first line stands at index linesAfterOneLoad.
    const size_t linesAfterOneLoad = messages.size();
    ASSERT_GT(linesAfterOneLoad, 0u);

    load();
    EXPECT_EQ(messages.size(), 2 * linesAfterOneLoad);
    EXPECT_EQ(messages[0], messages[linesAfterOneLoad]);
    EXPECT_EQ(names(), std::vector<std::string>{"Good"});

    folder.write("Factory/bad.yaml", themeDocument("Bad"));
    load();
    EXPECT_TRUE(manager.allFilesLoaded()) << "each load starts with a clean flag";
}

// Theme files read once for the process: a later instance (or the editor's
// next opening) gets the same themes and the same reports, a changed file is
// read again, and user and factory readings stay apart.
#include "Frameworks/AppearanceManager/AppearanceFileCache.h"

#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/AppearanceManager/AppearanceHandler.h"
#include "Frameworks/AppearanceManager/AppearanceManager.h"
#include "Frameworks/Platform/MessageList.h"
#include "tests/AppearanceManager/ThemeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ThemeTest::themeDocument;

namespace {

// Another instance's theme objects, reading the first rig's folders.
struct LaterInstance {
    // The members are built in declaration order, each from references to earlier ones. Loading
    // waits for the body because the handler's constructor is what registers the item names with
    // the factory; read sooner, the themes would meet unknown items.
    explicit LaterInstance(ThemeTest::ThemeRig& first)
        : factory(messages)
        , manager(factory)
        , handler(factory, manager, first.settings)
    {
        manager.loadAll(first.folder.file("User"), first.folder.file("Factory"));
    }
    // A list of its own, so this instance's reports can be compared with those of the first.
    MessageList messages;
    AppearanceFactory factory;
    AppearanceManager manager;
    AppearanceHandler handler;
};

// Copies the reports into a vector, so that one EXPECT_EQ checks count, order and text and prints
// both lists on a mismatch.
std::vector<std::string> lines(const MessageList& messages)
{
    std::vector<std::string> all;
    for (size_t i = 0; i < messages.size(); ++i)
        all.push_back(messages.getLine(i));
    return all;
}

class ThemeFileCache : public ::testing::Test, protected ThemeTest::ThemeRig {
protected:
    // The cache is shared by the whole process. Clearing it before and after each test keeps
    // entries from elsewhere out of the size check and leaves none behind.
    void SetUp() override { AppearanceFileCache::shared().clear(); }
    void TearDown() override { AppearanceFileCache::shared().clear(); }
};

} // namespace

TEST_F(ThemeFileCache, ALaterInstanceGetsTheSameThemesAndTheSameReports)
{
    folder.write("Factory/Dark.yaml", themeDocument("Dark", "  mainBackgroundRGB: [10, 20, 30, 1.0]\n  decoType: none\n"));
    folder.write("User/Mine.yaml", themeDocument("Mine", "  mainBackgroundRGB: [200, 0, 0, 0.5]\n  bogusRGB: [1, 2, 3, 1.0]\n"));
    // The bracket is never closed, so this file fails as YAML, whereas Mine.yaml parses and merely
    // names an unknown colour.
    folder.write("User/Broken.yaml", "Theme: [unclosed\n");
    loadFolders();
    // All three files count, the broken one included: its failure is kept as well, which lets a
    // later instance repeat the report.
    ASSERT_EQ(AppearanceFileCache::shared().size(), 3u);
    ASSERT_FALSE(messages.empty());
    // Together with the check above, this makes sure there are reports and a failed load for the
    // later instance to reproduce.
    ASSERT_FALSE(manager.allFilesLoaded());

    LaterInstance later(*this);
    EXPECT_EQ(lines(later.messages), lines(messages));
    EXPECT_FALSE(later.manager.allFilesLoaded());
    // Fatal on a mismatch, since the loop below uses the first manager's indices on both.
    ASSERT_EQ(later.manager.getNumAppearances(), manager.getNumAppearances());
    for (size_t i = 0; i < manager.getNumAppearances(); ++i) {
        SCOPED_TRACE(manager.getAppearanceName(i));
        const Appearance* a = &manager.getAppearance(i);
        const Appearance* b = &later.manager.getAppearance(i);
        EXPECT_NE(a, b) << "each instance owns its themes";
        EXPECT_EQ(b->getName(), a->getName());
        EXPECT_EQ(b->getFilePath(), a->getFilePath());
        EXPECT_EQ(b->isFactory(), a->isFactory());
        EXPECT_EQ(b->getDecoration(), a->getDecoration());
        for (size_t c = 0; c < a->getNumColours(); ++c) {
            EXPECT_EQ(b->getColour(c).red, a->getColour(c).red) << c;
            EXPECT_EQ(b->getColour(c).alpha, a->getColour(c).alpha) << c;
        }
    }
}

TEST_F(ThemeFileCache, AChangedFileIsReadAgainAndUserAndFactoryReadingsStayApart)
{
    folder.write("User/Mine.yaml", themeDocument("Mine", "  mainBackgroundRGB: [200, 0, 0, 1.0]\n"));
    loadFolders();
    // Same path, new content: an entry found by path alone would still give green 0 instead of 90.
    // The new text is also one character shorter, so the file's size changes along with its
    // content.
    folder.write("User/Mine.yaml", themeDocument("Mine", "  mainBackgroundRGB: [0, 90, 0, 1.0]\n"));
    LaterInstance later(*this);
    ASSERT_GE(later.manager.getNumAppearances(), 1u);
    const Appearance* mine = &later.manager.getAppearance(0);
    // Confirms that index 0 really is the user's theme before its colour and mode are checked.
    ASSERT_EQ(mine->getName(), "Mine");
    EXPECT_EQ(mine->getColour(AppearanceHandler::MAIN_BACKGROUND).green, 90);
    EXPECT_FALSE(mine->isFactory());

    // The same text read as a factory theme is a factory theme.
    factory.setFactoryMode(true);
    // The user reading of this very path and text has been made already, so handing it out again
    // would show up as a theme without the factory mark.
    std::unique_ptr<Appearance> asFactory = factory.appearanceFromFile(folder.file("User/Mine.yaml"));
    ASSERT_NE(asFactory, nullptr);
    EXPECT_TRUE(asFactory->isFactory());
    factory.setFactoryMode(false);
    // Back in user mode, the factory reading just made must not have taken the user reading's
    // place.
    std::unique_ptr<Appearance> asUser = factory.appearanceFromFile(folder.file("User/Mine.yaml"));
    ASSERT_NE(asUser, nullptr);
    EXPECT_FALSE(asUser->isFactory());
}

/*
 * Checks the folder walk by turning its callbacks into lines of text and comparing the whole list,
 * which covers order and nesting as well as content. The fixture builds a small tree anew for each
 * test, and walk() runs over it with a given extension and depth. The token returned on entering a
 * folder comes back on leaving it, which ties each "leave" line to its "enter" line.
 */
#include "Frameworks/Platform/Platform.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Records the walk as one line per call, relative to the walked folder.
class RecordingCallback : public Platform::DirTreeCallback {
public:
    explicit RecordingCallback(const std::string& root) : m_root(root + "/") {}

    void fileFound(const std::string& path) override
    {
        // A path that does not start with the root is kept whole, so it shows up as a mismatch
        // instead of being cut wrongly.
        calls.push_back("file " + (path.compare(0, m_root.size(), m_root) == 0 ? path.substr(m_root.size()) : path));
    }
    intptr_t enterDirectory(const char* entryName) override
    {
        calls.push_back(std::string("enter ") + entryName);
        // Counts up before returning, so the first folder entered gets 101 and the next 102.
        return ++m_nextToken;
    }
    void leaveDirectory(intptr_t token) override { calls.push_back("leave " + std::to_string(token)); }

    std::vector<std::string> calls;

private:
    std::string m_root;
    intptr_t m_nextToken = 100;
};

class DirTree : public ::testing::Test {
protected:
    // Byte order puts upper case first: "Sub" before "deep", "A" before "b".
    void SetUp() override
    {
        folder.write("b.yaml");
        folder.write("A.yaml");
        folder.write("Bass/deep.yaml");
        folder.write("Bass/Sub/lower.yaml");
        folder.write("Bass/notes.txt");
        // Differs from the wanted extension in letter case only.
        folder.write("c.YAML");
        folder.write(".hidden.yaml");
        // The file matches, but it lies in a hidden folder.
        folder.write(".git/config.yaml");
        folder.write("z.yaml");
    }

    std::vector<std::string> walk(const char* extension, int depth) const
    {
        RecordingCallback callback(folder.path());
        Platform::walkDirTree(folder.path(), callback, extension, depth);
        return callback.calls;
    }

    TemporaryFolder folder;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(DirTree, WalksEveryLevelInByteOrderWithSubFoldersInPlace)
{
    // Depth 0 sets no limit. Files and folders share one order, so Bass comes between A.yaml and
    // b.yaml. The hidden file is reported but .git is not entered, and c.YAML does not match. Sub,
    // entered second, is left first, hence 102 before 101.
    EXPECT_EQ(walk(".yaml", 0),
        (Calls { "file .hidden.yaml", "file A.yaml", "enter Bass", "enter Sub", "file Bass/Sub/lower.yaml",
            "leave 102", "file Bass/deep.yaml", "leave 101", "file b.yaml", "file z.yaml" }));
}

TEST_F(DirTree, DepthLimitsTheLevels)
{
    // The walked folder itself is level one, so at depth 1 Bass is not even entered; at depth 2 it
    // is, but Sub inside it leaves no trace.
    EXPECT_EQ(walk(".yaml", 1), (Calls { "file .hidden.yaml", "file A.yaml", "file b.yaml", "file z.yaml" }));
    EXPECT_EQ(walk(".yaml", 2),
        (Calls { "file .hidden.yaml", "file A.yaml", "enter Bass", "file Bass/deep.yaml", "leave 101", "file b.yaml",
            "file z.yaml" }));
}

TEST_F(DirTree, WithoutExtensionEveryFileMatches)
{
    const Calls calls = walk(nullptr, 2);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "file Bass/notes.txt"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "file c.YAML"), calls.end());
}

TEST_F(DirTree, FileNamedLikeTheExtensionMatchesAndShorterNamesDoNot)
{
    // The name ".yaml" is exactly as long as the extension, while "aml" has three characters
    // against five and so has no ending of that length to compare.
    TemporaryFolder other;
    other.write(".yaml");
    other.write("aml");
    RecordingCallback callback(other.path());
    Platform::walkDirTree(other.path(), callback, ".yaml", 0);
    EXPECT_EQ(callback.calls, (Calls { "file .yaml" }));
}

TEST_F(DirTree, LinkedFoldersAreNotFollowedButLinkedFilesCount)
{
    // This link leads back to the walked folder: following it without a depth limit would go round
    // in circles.
    ASSERT_EQ(symlink(folder.path().c_str(), folder.file("Bass/Loop").c_str()), 0);
    ASSERT_EQ(symlink(folder.file("z.yaml").c_str(), folder.file("Bass/linked.yaml").c_str()), 0);
    // The link has a matching name but no target, so it must not be reported; linked.yaml, whose
    // target is a regular file, is reported under its own name.
    ASSERT_EQ(symlink("/nowhere", folder.file("Bass/broken.yaml").c_str()), 0);
    EXPECT_EQ(walk(".yaml", 0),
        (Calls { "file .hidden.yaml", "file A.yaml", "enter Bass", "enter Sub", "file Bass/Sub/lower.yaml",
            "leave 102", "file Bass/deep.yaml", "file Bass/linked.yaml", "leave 101", "file b.yaml", "file z.yaml" }));
}

TEST_F(DirTree, SpecialFilesAreSkipped)
{
    // A named pipe with a matching extension: a reader that opened it would block until some
    // writer came.
    ASSERT_EQ(mkfifo(folder.file("pipe.yaml").c_str(), 0600), 0);
    const Calls calls = walk(".yaml", 1);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "file pipe.yaml"), calls.end());
}

TEST(DirTreeMissing, FolderThatCannotBeListedGivesAnEmptyWalk)
{
    RecordingCallback callback("/nonexistent");
    Platform::walkDirTree("/nonexistent/folder", callback, ".yaml", 0);
    EXPECT_TRUE(callback.calls.empty());
}

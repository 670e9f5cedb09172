/*
 * Checks where the platform layer places the plug-in's data, preset and appearance folders, and
 * which of them it creates when asked for a path. The tests on the fixture call overrideDataFolder
 * once the environment is set up, then ask for paths and compare them with temporary folders or
 * with the location of the test binary. The override and the environment belong to the whole
 * process, so they carry over from one test to the next unless they are put back.
 */
#include "Frameworks/Platform/Platform.h"
#include "tests/Platform/EnvironmentScope.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

class DataFolder : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that stops halfway does not pass its data folder
    // on to the next one.
    void TearDown() override
    {
        unsetenv("QUORIN_DATA_FOLDER");
        Platform::overrideDataFolder("");
    }
};

} // namespace

TEST_F(DataFolder, IsTheRealFolderOfTheBinaryHoldingTheCode)
{
    unsetenv("QUORIN_DATA_FOLDER");
    Platform::overrideDataFolder("");
    // Linked statically, the code lives in this test executable.
    char executable[PATH_MAX];
    // The link is resolved to a real path because that is the form expected of the data folder;
    // realpath needs a buffer of PATH_MAX bytes.
    ASSERT_NE(realpath("/proc/self/exe", executable), nullptr);
    const std::string folder = std::filesystem::path(executable).parent_path().string() + "/";
    EXPECT_EQ(Platform::getDataFilePath("Fonts/Rirez.ttf"), folder + "Fonts/Rirez.ttf");
}

TEST_F(DataFolder, EnvironmentVariableMovesIt)
{
    TemporaryFolder data;
    setenv("QUORIN_DATA_FOLDER", data.path().c_str(), 1);
    Platform::overrideDataFolder("");
    EXPECT_EQ(Platform::getDataFilePath("Bursts/a.brt"), data.path() + "/Bursts/a.brt");
    EXPECT_EQ(Platform::getPresetsFolder(false), data.path() + "/Presets/Factory/");
    EXPECT_EQ(Platform::getAppearanceFolder(true), data.path() + "/Appearance/User/");
}

TEST_F(DataFolder, RelativeEnvironmentValueIsIgnored)
{
    setenv("QUORIN_DATA_FOLDER", "relative/folder", 1);
    Platform::overrideDataFolder("");
    // The binary's folder varies, so only the first character is checked: an absolute path starts
    // with a slash, the ignored value would start with "r".
    EXPECT_EQ(Platform::getDataFilePath("x")[0], '/');
}

TEST_F(DataFolder, AskingForTheFactoryFolderCreatesTheUserFolderOnly)
{
    TemporaryFolder data;
    TemporaryFolder home;
    // Keeps the user folder that is about to be created out of the real home of whoever runs the
    // test.
    EnvironmentScope dataHome("XDG_DATA_HOME", home.path());
    // Both parents exist beforehand, so a missing Factory or User folder below cannot be put down
    // to a missing parent.
    std::filesystem::create_directory(data.file("Presets"));
    std::filesystem::create_directory(data.file("Appearance"));
    Platform::overrideDataFolder(data.path());

    // The returned factory path is only composed, while the user folder appears as a side effect,
    // and in the data home rather than here.
    EXPECT_EQ(Platform::getPresetsFolder(false), data.path() + "/Presets/Factory/");
    EXPECT_TRUE(std::filesystem::is_directory(home.file("Brevantic/Quorin/Presets/User")));
    EXPECT_FALSE(std::filesystem::exists(data.file("Presets/Factory")));
    EXPECT_FALSE(std::filesystem::exists(data.file("Presets/User")));

    // Appearance differs from presets: its user folder is created inside the data folder itself.
    EXPECT_EQ(Platform::getAppearanceFolder(false), data.path() + "/Appearance/Factory/");
    EXPECT_TRUE(std::filesystem::is_directory(data.file("Appearance/User")));
    EXPECT_FALSE(std::filesystem::exists(data.file("Appearance/Factory")));
}

// A plug-in installed where the user cannot write still saves presets: they
// live in the user's data home, every missing level made.
TEST_F(DataFolder, UserPresetsLiveInTheUsersDataHome)
{
    TemporaryFolder data;
    TemporaryFolder home;
    const std::string xdg = home.file("xdg/share");
    const std::string fallback = home.file("user/.local/share/Brevantic/Quorin/Presets/User/");
    const struct {
        const char* label;
        const char* dataHome;
        std::string expected;
    } cases[] = {
        {"XDG_DATA_HOME", xdg.c_str(), xdg + "/Brevantic/Quorin/Presets/User/"},
        {"unset", nullptr, fallback},
        {"relative", "relative/share", fallback},
        {"empty", "", fallback},
    };
    // This home folder does not exist yet, so the fallback cases also need every level from "user"
    // downwards to be made.
    EnvironmentScope userHome("HOME", home.file("user"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A null value removes the variable. The scope ends with each pass, so no case sees the
        // value of the one before.
        EnvironmentScope dataHome("XDG_DATA_HOME", c.dataHome);
        Platform::overrideDataFolder(data.path());
        EXPECT_EQ(Platform::getPresetsFolder(true), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        // The old location still follows the data folder whatever the data home is, and asking for
        // it must not create it, as the check after the loop confirms.
        EXPECT_EQ(Platform::getOldUserPresetsFolder(), data.path() + "/Presets/User/");
    }
    EXPECT_FALSE(std::filesystem::exists(data.file("Presets"))) << "nothing is made beside the plug-in";
}

TEST_F(DataFolder, TooShortFolderShowsTheMessageAndGoesOn)
{
    // Set before the capture starts, so the message compared below comes from asking for a path,
    // not from this call.
    Platform::overrideDataFolder("/tmp");
    ::testing::internal::CaptureStderr();
    const std::string path = Platform::getDataFilePath("x");
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(path, "/tmp/x");
    EXPECT_EQ(message, "Error! Plugin Data not found!\n");
}

TEST(JoinPath, AddsOneSlashOnlyWhenMissing)
{
    EXPECT_EQ(Platform::joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(Platform::joinPath("/a", "b"), "/a/b");
}

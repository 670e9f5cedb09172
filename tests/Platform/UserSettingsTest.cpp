#include "Frameworks/Platform/UserSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every test gets its own settings home, so nothing of the user's is touched.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quorin-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_home = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        ::setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadOld)
            ::setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_home);
    }

    std::string m_home, m_old;
    bool m_hadOld = false;
};

} // namespace

TEST_F(UserSettingsTest, MissingKeyGivesTheDefaults)
{
    UserSettings settings("Quorin");
    EXPECT_EQ(settings.getSkin(), 2.0f);
    EXPECT_EQ(settings.getScopeViewState(), 1u);
    EXPECT_EQ(settings.getFirstRunState(), 1u);
    EXPECT_EQ(settings.getMicroTuneViewState(), 0u);
    EXPECT_EQ(settings.getMultiControlsViewState(), 0u);
    EXPECT_EQ(settings.getAppearanceFileName(), "");
    EXPECT_EQ(settings.getAppearanceName(), "");
    settings.setDefaultAppearanceName("clear go grey shade");
    EXPECT_EQ(settings.getAppearanceName(), "clear go grey shade");
    EXPECT_FALSE(std::filesystem::exists(m_home + "/Brevantic")) << "reading must not create the key";
}

TEST_F(UserSettingsTest, ValuesPersistAcrossInstancesInTheUsersConfigFolder)
{
    {
        UserSettings settings("Quorin");
        settings.setSkin(4.0f);
        settings.setScopeViewState(0.49f);
        settings.setFirstRunState(0.5f);
        settings.setMicroTuneViewState(1.0f);
        settings.setAppearanceFileName("/data/Appearance/User/mine.yaml");
        settings.setAppearanceName("mine");
    }
    EXPECT_TRUE(std::filesystem::exists(m_home + "/Brevantic/Quorin.settings"));
    UserSettings settings("Quorin");
    EXPECT_EQ(settings.getSkin(), 4.0f);
    EXPECT_EQ(settings.getScopeViewState(), 0u);
    EXPECT_EQ(settings.getFirstRunState(), 1u);
    EXPECT_EQ(settings.getMicroTuneViewState(), 1u);
    EXPECT_EQ(settings.getMultiControlsViewState(), 0u);
    EXPECT_EQ(settings.getAppearanceFileName(), "/data/Appearance/User/mine.yaml");
    EXPECT_EQ(settings.getAppearanceName(), "mine");
    // Only the settings file and its lock stay behind: no temporary files.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_home + "/Brevantic")) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == "Quorin.settings" || name == "Quorin.settings.lock") << name;
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

TEST_F(UserSettingsTest, AnotherInstancesWriteIsSeenAtOnce)
{
    UserSettings reader("Quorin"), writer("Quorin");
    EXPECT_EQ(reader.getSkin(), 2.0f);
    writer.setSkin(1.0f);
    EXPECT_EQ(reader.getSkin(), 1.0f);
    writer.setSkin(3.0f);
    EXPECT_EQ(reader.getSkin(), 3.0f);
}

TEST_F(UserSettingsTest, ValuesOfTheWrongSizeReadAsMissing)
{
    UserSettings settings("Quorin");
    // A text of over 512 bytes is not read.
    settings.setAppearanceFileName(std::string(600, 'x'));
    EXPECT_EQ(settings.getAppearanceFileName(), "");
    settings.setAppearanceFileName(std::string(511, 'y'));
    EXPECT_EQ(settings.getAppearanceFileName(), std::string(511, 'y'));
    // Numbers must be exactly four bytes, whatever their type.
    const uint16_t shortValue = 0;
    settings.key().writeValue("ScopeViewState", &shortValue, sizeof shortValue, RegistryKey::TYPE_DWORD);
    EXPECT_EQ(settings.getScopeViewState(), 1u);
    // A skin stored as a number is read as the float with the same bytes.
    float four = 4.0f;
    uint32_t bits;
    std::memcpy(&bits, &four, 4);
    settings.writeDword("skin", bits);
    EXPECT_EQ(settings.getSkin(), 4.0f);
}

TEST_F(UserSettingsTest, ADamagedFileReadsAsDefaultsAndIsReplacedByTheNextWrite)
{
    std::filesystem::create_directories(m_home + "/Brevantic");
    {
        FILE* file = std::fopen((m_home + "/Brevantic/Quorin.settings").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("skin\t3\tzz\nno tabs here\n\t\t\nFirstRunState\t4\t00000000", file);
        std::fclose(file);
    }
    UserSettings settings("Quorin");
    EXPECT_EQ(settings.getSkin(), 2.0f);
    EXPECT_EQ(settings.getFirstRunState(), 0u);
    settings.setSkin(5.0f);
    EXPECT_EQ(settings.getSkin(), 5.0f);
    EXPECT_EQ(settings.getFirstRunState(), 0u);
}

TEST_F(UserSettingsTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int valuesPerProcess = 150;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            UserSettings settings("Quorin");
            for (int i = 0; i < valuesPerProcess; ++i)
                settings.writeDword("value-" + std::to_string(child) + "-" + std::to_string(i), uint32_t(i));
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RegistryKey key("Quorin");
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < valuesPerProcess; ++i)
            ASSERT_EQ(key.readDword("value-" + std::to_string(child) + "-" + std::to_string(i), 9999u), uint32_t(i))
                << "child " << child << " value " << i;
}

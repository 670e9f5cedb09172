/*
 * Exercises the settings store through real files in a private configuration folder that each test
 * creates and removes. Values go in through the setters or the raw key, or are planted as file
 * content, and come back through the getters, often from a second instance or process. Together
 * the tests pin down the defaults, what counts as a missing value, and that writes replace the
 * file whole without losing another writer's values. The environment variable must point to the
 * private folder before a UserSettings is built, which SetUp takes care of.
 */
#include "Frameworks/Platform/UserSettings.h"

#include "Frameworks/Platform/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every test gets its own settings home, so nothing of the user's is touched.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quorin-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_home = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Tells an unset variable from one set to an empty text, so TearDown can restore either
        // state exactly.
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
    // Nothing is stored yet, so the getter answers with the default given here instead of the
    // empty text it returned before.
    settings.setDefaultAppearanceName("clear go grey shade");
    EXPECT_EQ(settings.getAppearanceName(), "clear go grey shade");
    EXPECT_EQ(settings.getWebSiteName(), "Brevantic web site");
    EXPECT_EQ(settings.getWebSiteAddress(), "https://www.brevantic.com/");
    EXPECT_FALSE(std::filesystem::exists(m_home + "/Brevantic")) << "reading must not create the key";
}

TEST_F(UserSettingsTest, ValuesPersistAcrossInstancesInTheUsersConfigFolder)
{
    {
        // This instance is gone before the next one is built, so the values read below must have
        // come through the file.
        UserSettings settings("Quorin");
        settings.setSkin(4.0f);
        // The view states are set as floats but read back as 0 or 1: 0.49 gives 0 here, while 0.5
        // on the next line gives 1.
        settings.setScopeViewState(0.49f);
        settings.setFirstRunState(0.5f);
        settings.setMicroTuneViewState(1.0f);
        settings.setAppearanceFileName("/data/Appearance/User/mine.yaml");
        settings.setAppearanceName("mine");
        settings.setWebSiteName("Our shop");
        settings.setWebSiteAddress("https://shop.example.org/synths");
    }
    EXPECT_TRUE(std::filesystem::exists(m_home + "/Brevantic/Quorin.settings"));
    UserSettings settings("Quorin");
    EXPECT_EQ(settings.getSkin(), 4.0f);
    EXPECT_EQ(settings.getScopeViewState(), 0u);
    EXPECT_EQ(settings.getFirstRunState(), 1u);
    EXPECT_EQ(settings.getMicroTuneViewState(), 1u);
    // Never set above, so it still shows its default after the other values were stored.
    EXPECT_EQ(settings.getMultiControlsViewState(), 0u);
    EXPECT_EQ(settings.getAppearanceFileName(), "/data/Appearance/User/mine.yaml");
    EXPECT_EQ(settings.getAppearanceName(), "mine");
    EXPECT_EQ(settings.getWebSiteName(), "Our shop");
    EXPECT_EQ(settings.getWebSiteAddress(), "https://shop.example.org/synths");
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
    // Reading before the write matters: a reader that kept this first value would return 2 again
    // below instead of 1.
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
    // The setter was given 600 characters, yet the getter answers with the default, not with a
    // shortened text.
    EXPECT_EQ(settings.getAppearanceFileName(), "");
    settings.setAppearanceFileName(std::string(511, 'y'));
    EXPECT_EQ(settings.getAppearanceFileName(), std::string(511, 'y'));
    // Numbers must be exactly four bytes, whatever their type.
    const uint16_t shortValue = 0;
    // The type says DWORD but only two bytes are stored. Their value 0 differs from the default 1,
    // so reading 1 proves that they were rejected.
    settings.key().writeValue("ScopeViewState", &shortValue, sizeof shortValue, RegistryKey::TYPE_DWORD);
    EXPECT_EQ(settings.getScopeViewState(), 1u);
    // A skin stored as a number is read as the float with the same bytes.
    float four = 4.0f;
    uint32_t bits;
    // Copies the bits unchanged, where a cast would convert 4.0 to the integer 4.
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
        // Three bad lines and one good one: a value that is not hexadecimal, a line without tabs,
        // and a line of nothing but tabs. The last line is valid although it lacks a newline, and
        // its 0 differs from the default 1, so the test can tell that it was read.
        std::fputs("skin\t3\tzz\nno tabs here\n\t\t\nFirstRunState\t4\t00000000", file);
        std::fclose(file);
    }
    UserSettings settings("Quorin");
    EXPECT_EQ(settings.getSkin(), 2.0f);
    EXPECT_EQ(settings.getFirstRunState(), 0u);
    settings.setSkin(5.0f);
    EXPECT_EQ(settings.getSkin(), 5.0f);
    // The write replaced the damaged file but carried over the one entry that was readable.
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
            // Built after the fork, so each child has its own instance and the two meet only
            // through the file.
            UserSettings settings("Quorin");
            // The children write different names, 300 in all. If one rewrote the file from a copy
            // read before the other's latest write, that other value would vanish.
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
    // The fallback 9999 lies outside the stored range of 0 to 149, so a lost value can't pass for
    // a stored one.
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < valuesPerProcess; ++i)
            ASSERT_EQ(key.readDword("value-" + std::to_string(child) + "-" + std::to_string(i), 9999u), uint32_t(i))
                << "child " << child << " value " << i;
}

// Whatever sits at the settings path, a read answers at once: only a regular
// file of bounded size is read, the rest counts as missing.
TEST_F(UserSettingsTest, OnlyABoundedRegularFileIsRead)
{
    const std::string folder = m_home + "/Brevantic";
    const std::string path = folder + "/Quorin.settings";
    std::filesystem::create_directories(folder);

    const struct {
        const char* label;
        std::function<void()> make;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
        {"folder", [&] { std::filesystem::create_directory(path); }},
        {"oversized file", [&] {
             // Starts with a well-formed skin line and then adds two mebibytes of filler. A reader
             // that only cut the file off at a limit could still pick up that skin, while the test
             // expects the default.
             std::ofstream file(path, std::ios::binary);
             file << "skin\t3\t00008040\n" << std::string(2 * 1024 * 1024, '#') << "\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous case left at the path, since each maker needs the name to be
        // free.
        std::filesystem::remove_all(path);
        c.make();
        // Runs on another thread because a plain open of a FIFO blocks until a writer comes. The
        // wait below turns such a hang into a failure after ten seconds.
        auto read = std::async(std::launch::async, [] { return UserSettings("Quorin").getSkin(); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let a reader stuck on the FIFO go, so the test can end.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            // A non-blocking open for writing fails when nobody has the FIFO open for reading,
            // hence the check. When it succeeds, it releases a reader blocked in open, and the
            // close then gives that reader end of file. Otherwise read.get() would wait forever.
            if (writer >= 0)
                ::close(writer);
            ADD_FAILURE() << "the read did not return";
        }
        EXPECT_EQ(read.get(), 2.0f);
    }
    // A write replaces whatever was there with a file of its own.
    std::filesystem::remove_all(path);
    // Code that opened the path in place would block on the FIFO or write into it. Replacing the
    // name leaves a regular file, as checked below.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    UserSettings settings("Quorin");
    settings.setSkin(3.0f);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(settings.getSkin(), 3.0f);
}

TEST_F(UserSettingsTest, AZoomStepThatIsNotFiniteCountsAsMissing)
{
    UserSettings settings("Quorin");
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        settings.setSkin(stored);
        // The setter accepts the value; it is the getter that must answer with the default 2.
        EXPECT_EQ(settings.getSkin(), 2.0f);
    }
    settings.setSkin(0.75f);
    EXPECT_EQ(settings.getSkin(), 0.75f);
}

// A write makes a new file and renames it over the old one: a hard link made
// before keeps the old content, and a reader never meets a half-written file.
TEST_F(UserSettingsTest, AWriteReplacesTheFileAndNeverShowsAHalfWrittenOne)
{
    UserSettings settings("Quorin");
    settings.setSkin(1.0f);
    settings.setAppearanceName(std::string(400, 'a'));
    const std::string path = m_home + "/Brevantic/Quorin.settings";
    const std::string linked = m_home + "/before.settings";
    // Both names now refer to the same file. Renaming a new file over the first name leaves the
    // second on the old content, whereas writing in place would change both.
    ASSERT_EQ(::link(path.c_str(), linked.c_str()), 0);
    std::string before;
    ASSERT_EQ(Platform::readRegularFile(linked, 1 << 20, before), Platform::FileRead::OK);

    settings.setSkin(3.0f);
    std::string after;
    ASSERT_EQ(Platform::readRegularFile(linked, 1 << 20, after), Platform::FileRead::OK);
    EXPECT_EQ(after, before) << "the old file is left as it was";
    EXPECT_EQ(settings.getSkin(), 3.0f);

    // Another process rewrites both values back and forth while this one reads.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        UserSettings other("Quorin");
        for (int i = 0; i < 400; ++i) {
            // Even rounds store 3 and the b text, odd rounds 1 and the a text. These are two
            // separate writes, so a reader may well see 3 together with the a text.
            other.setSkin(i % 2 ? 1.0f : 3.0f);
            other.setAppearanceName(std::string(400, i % 2 ? 'a' : 'b'));
        }
        ::_exit(0);
    }
    int reads = 0, bad = 0, status = 0;
    pid_t ended = 0;
    // Reads at least once, even if the writer has already finished. waitpid gives 0 while the
    // writer runs and its pid at the end; an error gives -1, which also ends the loop and fails
    // the assertion below.
    do {
        const float skin = settings.getSkin();
        const std::string name = settings.getAppearanceName();
        // Each value is judged alone, because a mixed pair is legitimate between two writes. The
        // default skin 2 or an empty name would mean that a read met a missing or incomplete file.
        const bool good = (skin == 1.0f || skin == 3.0f)
            && (name == std::string(400, 'a') || name == std::string(400, 'b'));
        bad += good ? 0 : 1;
        ++reads;
        ended = ::waitpid(writer, &status, WNOHANG);
    } while (ended == 0);
    ASSERT_EQ(ended, writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
}

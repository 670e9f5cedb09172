/*
 * Puts a script named xdg-open first on PATH, lets the platform calls start it, and compares what
 * it recorded with what the caller passed. The script runs on its own, so the tests poll for its
 * record file instead of waiting for a process. They also check that the caller is neither blocked
 * nor left with a child, and that the opener doesn't inherit the host's descriptors. PATH belongs
 * to the whole process, so it is put back after each test.
 */
#include "Frameworks/Platform/Platform.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A stand-in xdg-open first on PATH that writes its argument count and
// arguments, one per line, to a file.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        // Set before the script is written, because the path becomes part of the script's text.
        m_record = bin.file("record.txt");
        // The script writes to a .part file and renames it at the end. waitForRecord takes the
        // file's existence as the sign that it is complete, so writing to the final name directly
        // could hand it half a record.
        const std::string script = bin.write("bin/xdg-open",
            "#!/bin/sh\n"
            "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + m_record + ".part'\n"
            "mv '" + m_record + ".part' '" + m_record + "'\n");
        // A file made by a stream has no execute permission, and without it the script could not
        // be started from PATH.
        chmod(script.c_str(), 0755);
        setenv("PATH", (bin.file("bin") + ":" + m_savedPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", m_savedPath.c_str(), 1); }

    // Polls up to 500 times with 10 ms between tries, about five seconds. The fallback text equals
    // no expected record, so a script that never ran shows up as such in the failure message.
    std::string waitForRecord() const
    {
        for (int i = 0; i < 500; ++i) {
            std::ifstream file(m_record);
            if (file) {
                std::stringstream text;
                text << file.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(xdg-open never ran)";
    }

    // With WNOHANG, waitpid returns 0 while a child still runs and its pid once it can be reaped.
    // Only ECHILD means there is neither a running child nor a zombie.
    static bool hasNoChildLeft()
    {
        int status = 0;
        return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
    }

    TemporaryFolder bin;

private:
    std::string m_savedPath;
    std::string m_record;
};

} // namespace

TEST_F(FakeOpener, OpenPassesTheTargetAsOneUntouchedArgument)
{
    // Everything a shell would act on: spaces, quotes, substitutions, separators.
    const std::string target = "/tmp/a b/it's \"q\" $(touch /tmp/quorin-pwned) ; `id` && *.html";
    ASSERT_TRUE(Platform::shellOpen(target));
    EXPECT_EQ(waitForRecord(), "1\n" + target + "\n");
    // This file would exist if a shell had carried out the substitution inside the target.
    EXPECT_FALSE(std::ifstream("/tmp/quorin-pwned").good());
    EXPECT_TRUE(hasNoChildLeft());
}

TEST_F(FakeOpener, ExploreHandsTheFolderToTheOpener)
{
    ASSERT_TRUE(Platform::shellExplore("/home/user/Presets/User/"));
    EXPECT_EQ(waitForRecord(), "1\n/home/user/Presets/User/\n");
    EXPECT_TRUE(hasNoChildLeft());
}

TEST_F(FakeOpener, LeadingDashIsNotTakenForAnOption)
{
    ASSERT_TRUE(Platform::shellOpen("--version"));
    EXPECT_EQ(waitForRecord(), "1\n./--version\n");
}

TEST_F(FakeOpener, LongRunningOpenerDoesNotBlockTheCaller)
{
    // Replaces the fixture's script. It sleeps longer than the three seconds allowed below, so a
    // call that waited for it would fail. The child check then runs while the opener is normally
    // still asleep.
    const std::string script = bin.write("bin/xdg-open", "#!/bin/sh\nsleep 5\n");
    chmod(script.c_str(), 0755);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Platform::shellOpen("https://example.org/"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(hasNoChildLeft());
}

TEST(Shell, MissingOpenerReportsFailure)
{
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    TemporaryFolder empty;
    // The only folder on PATH is empty, so no opener can be found, not even one installed on the
    // machine.
    setenv("PATH", empty.path().c_str(), 1);
    EXPECT_FALSE(Platform::shellOpen("/tmp"));
    setenv("PATH", saved.c_str(), 1);
}

TEST_F(FakeOpener, OpenerInheritsNoDescriptorButTheStandardThree)
{
    // Descriptors a host may hold without close-on-exec: a pipe, a file, and
    // the two at numbers far above the usual.
    int hostPipe[2];
    ASSERT_EQ(pipe(hostPipe), 0);
    const int hostFile = open(bin.write("host-file.txt", "x").c_str(), O_RDONLY);
    ASSERT_GE(hostFile, 0);
    // dup2 never carries close-on-exec over to the new descriptor, so 200 and 900 would survive an
    // exec unless the platform code deals with them.
    ASSERT_EQ(dup2(hostPipe[1], 200), 200);
    ASSERT_EQ(dup2(hostFile, 900), 900);

    const std::string script = bin.write("bin/xdg-open",
        "#!/bin/sh\n"
        "for fd in 0 1 2 " + std::to_string(hostPipe[0]) + " " + std::to_string(hostPipe[1]) + " "
            + std::to_string(hostFile) + " 200 900; do\n"
        "  if [ -e /proc/$$/fd/$fd ]; then s=\"$s $fd\"; fi\n"
        "done\n"
        "echo \"open:$s\" > '" + bin.file("record.txt") + ".part'\n"
        "mv '" + bin.file("record.txt") + ".part' '" + bin.file("record.txt") + "'\n");
    chmod(script.c_str(), 0755);

    // The test itself may run with a standard descriptor closed, so the expected list is built
    // from those open here. With all three open the record reads "open: 0 1 2".
    std::string standardOpen;
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        if (fcntl(descriptor, F_GETFD) != -1)
            standardOpen += " " + std::to_string(descriptor);
    ASSERT_TRUE(Platform::shellOpen("https://example.org/"));
    EXPECT_EQ(waitForRecord(), "open:" + standardOpen + "\n");
    for (int descriptor : { hostPipe[0], hostPipe[1], hostFile, 200, 900 })
        close(descriptor);
}

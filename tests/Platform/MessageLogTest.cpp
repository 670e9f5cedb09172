/*
 * Follows a message from its composition to the log file. A LogLine gathers streamed values and
 * appends them to a MessageList as one entry when it is destroyed; writeLines then adds the list's
 * entries to a file whose name can come from makeLogFileName. The tests also cover what happens at
 * the limits: a foreign number format, overlong lines, a full list, a file that cannot be opened
 * and a value that cannot be written.
 */
#include "Frameworks/Platform/LogFile.h"
#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/Platform/MessageList.h"
#include "tests/Platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <locale>
#include <new>
#include <sstream>

namespace {

// Reads the bytes unchanged. A file that cannot be opened also gives an empty string, so a test
// for an empty file has to check separately that it exists.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(LogLine, ComposesOneEntryPerBuilderInOrder)
{
    MessageList messages;
    // The temporary builder dies at the end of the statement, so its entry is in the list before
    // the next line runs.
    LogLine(messages) << "Warning: unrecognised key (" << "Cutoff" << ") or bad value";
    LogLine(messages) << "line " << 12 << ", value " << 0.25f;
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Warning: unrecognised key (Cutoff) or bad value");
    EXPECT_EQ(messages[1], "line 12, value 0.25");
}

TEST(LogLine, EmptyBuilderStillAppendsAnEmptyEntry)
{
    MessageList messages;
    { LogLine line(messages); }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "");
}

namespace {

// A host may set a global locale with a decimal comma and digit grouping.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits: under this locale the numbers below
    // would read "1,5 1.234.567".
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(LogLine, NumbersIgnoreTheGlobalLocale)
{
    // The locale takes ownership of the new facet and deletes it with its last user.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    MessageList messages;
    LogLine(messages) << 1.5 << " " << 1234567;
    // Put back before the check, so that neither the test framework's output nor later tests see
    // the comma format.
    std::locale::global(previous);
    EXPECT_EQ(messages[0], "1.5 1234567");
}

TEST(LogFile, WritesEveryEntryAndAppendsToAnExistingFile)
{
    TemporaryFolder folder;
    const std::string path = folder.file("log.txt");
    MessageList messages;
    messages.append("first");
    messages.append("second");
    ASSERT_TRUE(Platform::writeLines(messages, path));
    // The second call must add to the file, not replace it; every entry ends in a newline, so the
    // two runs join cleanly.
    ASSERT_TRUE(Platform::writeLines(messages, path));
    EXPECT_EQ(readFile(path), "first\nsecond\nfirst\nsecond\n");
}

TEST(LogFile, EmptyListCreatesAnEmptyFile)
{
    TemporaryFolder folder;
    const std::string path = folder.file("empty.txt");
    ASSERT_TRUE(Platform::writeLines(MessageList(), path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(readFile(path), "");
}

TEST(LogFile, UnopenableFileReportsFailure)
{
    TemporaryFolder folder;
    MessageList messages;
    messages.append("lost");
    // The parent folder does not exist, and writeLines is expected to fail rather than create it.
    EXPECT_FALSE(Platform::writeLines(messages, folder.file("missing-folder/log.txt")));
}

TEST(LogFile, NameCarriesProductAndZeroPaddedLocalTime)
{
    Platform::setProductName("Quorin");
    // The clock is read on both sides of the call because a second may pass in between; the loop
    // below accepts any second in that span.
    const std::time_t before = std::time(nullptr);
    const std::string name = Platform::makeLogFileName();
    const std::time_t after = std::time(nullptr);

    const std::string prefix = "Quorin-Messages-";
    // The prefix has 16 characters, the time 19 and ".txt" 4, so 39 in all. It is an ASSERT
    // because the cuts below rely on this length.
    ASSERT_EQ(name.size(), prefix.size() + 19 + 4) << name;
    EXPECT_EQ(name.substr(0, prefix.size()), prefix);
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    // The name must be local time: it matches the local broken-down time of
    // one of the seconds around the call.
    bool matchesLocalTime = false;
    for (std::time_t t = before; t <= after; ++t) {
        std::tm local {};
        localtime_r(&t, &local);
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y-%m-%d-%H-%M-%S", &local);
        matchesLocalTime |= name == std::string("Quorin-Messages-") + expected + ".txt";
    }
    EXPECT_TRUE(matchesLocalTime) << name;
}

TEST(LogFile, NameFollowsTheLocalTimeZone)
{
    // With a zone far from UTC the hour differs from universal time.
    const char* previous = std::getenv("TZ");
    // Copied, since the pointer from getenv may no longer be valid after setenv.
    const std::string saved = previous ? previous : "";
    // The sign in these zone names is reversed: Etc/GMT-14 is 14 hours ahead of UTC.
    setenv("TZ", "Etc/GMT-14", 1);
    // localtime_r need not look at TZ by itself, so a change takes effect reliably only after
    // tzset.
    tzset();
    Platform::setProductName("Quorin");
    const std::time_t now = std::time(nullptr);
    const std::string name = Platform::makeLogFileName();
    std::tm utc {};
    gmtime_r(&now, &utc);
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // The pattern serves only for its length: the hour starts after 27 characters.
    const int hour = std::stoi(name.substr(std::string("Quorin-Messages-YYYY-MM-DD-").size(), 2));
    // At 15 hours UTC the name must say 5, as 29 wraps round at 24.
    EXPECT_EQ(hour, (utc.tm_hour + 14) % 24) << name;
}

TEST(MessageList, KeepsABoundedNumberOfBoundedLines)
{
    MessageList messages;
    messages.append(std::string(5000, 'x'));
    EXPECT_EQ(messages[0].size(), MessageList::MAX_LINE_BYTES);
    // A cut never splits a character.
    messages.append(std::string(MessageList::MAX_LINE_BYTES - 1, 'y') + "\xC3\xA9");
    // The last two bytes form one character. Its first byte would still fit, but the whole
    // character is dropped, which leaves the line one byte below the limit.
    EXPECT_EQ(messages[1], std::string(MessageList::MAX_LINE_BYTES - 1, 'y'));

    // Starts at 2 because two entries exist, so each line's number equals its index while there is
    // room.
    for (size_t line = 2; line < 3 * MessageList::MAX_LINES; ++line)
        LogLine(messages) << "line " << line;
    EXPECT_EQ(messages.size(), MessageList::MAX_LINES);
    EXPECT_EQ(messages[MessageList::MAX_LINES - 2], "line " + std::to_string(MessageList::MAX_LINES - 2));
    EXPECT_EQ(messages[MessageList::MAX_LINES - 1], MessageList::FULL_LINE);
    // Of 3 * MAX_LINES entries, MAX_LINES - 1 are kept, as the last place goes to FULL_LINE. With
    // a limit of 10, 30 are appended, 9 kept and 21 counted as lost.
    EXPECT_EQ(messages.notKept(), 2 * MessageList::MAX_LINES + 1);
}

namespace {

// Its output operator throws as if memory had run out in the middle of composing a line.
struct FailingValue {};

std::ostream& operator<<(std::ostream&, const FailingValue&)
{
    throw std::bad_alloc();
}

} // namespace

// A log line is written in destructors and in the handlers of a failed
// parse: one that cannot be made is lost, and nothing is thrown.
TEST(LogLine, AValueThatCannotBeWrittenLosesTheLineAndThrowsNothing)
{
    MessageList messages;
    EXPECT_NO_THROW(LogLine(messages) << "before " << FailingValue() << " after");
    // The part already streamed, "before ", is dropped too: a line is kept whole or not at all.
    // The list itself goes on working, as the next entry shows.
    EXPECT_TRUE(messages.empty());
    LogLine(messages) << "next";
    EXPECT_EQ(messages.size(), 1u);
}

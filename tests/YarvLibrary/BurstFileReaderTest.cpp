/*
 * Writes small burst files into a temporary folder and checks which samples the reader makes of
 * them. The fixture gives each test its own folder, write() puts the content in place, and read()
 * returns the samples after checking that nothing beyond them was touched. The cases cover the
 * header, number parsing, long lines, the limits on length and capacity, and paths that hold no
 * burst.
 */
#include "YarvLibrary/BurstFileReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// No sample can have this value, as 16-bit numbers over 32768 stay within -1 and 1.
constexpr float kUntouched = 12345.0f;

class BurstFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run side by side apart.
        m_folder = std::filesystem::path(::testing::TempDir()) /
                   ("burst-reader-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string write(const std::string& content)
    {
        // Each call replaces the same file, so its content must be read before the next write().
        const auto path = (m_folder / "burst.brt").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Reads into a buffer larger than the file can fill, to see what was written.
    std::vector<float> read(const std::string& path, size_t capacity = 16)
    {
        // Four extra elements behind the capacity reveal a write past the end.
        std::vector<float> samples(capacity + 4, kUntouched);
        const int64_t n = BurstFileReader::read(path, samples.data(), int64_t(capacity));
        EXPECT_GE(n, 0);
        for (size_t i = size_t(n); i < samples.size(); ++i)
            EXPECT_EQ(samples[i], kUntouched) << "written past the count at " << i;
        samples.resize(size_t(n));
        return samples;
    }

    std::filesystem::path m_folder;
};

// Gives the reader's scale: 16384 becomes 0.5 and -32768 becomes -1.
std::vector<float> scaled(std::initializer_list<int> values)
{
    std::vector<float> out;
    for (int v : values)
        out.push_back(float(v) / 32768.0f);
    return out;
}

struct ContentCase {
    const char* what;
    std::string content;
    std::vector<float> expected;
};

TEST_F(BurstFileReaderTest, ReadsOneSampleForEachLineAfterTheHeader)
{
    // A line of 130 spaces and 42 splits after 127 characters: the first piece is blank and counts
    // as 0, the second gives 42. The NUL case passes its length, 18, because a string built from
    // the bare literal would end at the NUL.
    const ContentCase cases[] = {
        {"plain", "SAMPLERATE 44100\n16384\n-32768\n0\n", scaled({16384, -32768, 0})},
        {"header lines before the rate are skipped", "Burst\nmade here\nSAMPLERATE 22050\n5\n", scaled({5})},
        {"the rate's line is not a sample", "xxSAMPLERATExx 7\n9\n", scaled({9})},
        {"a last line without a line break is dropped", "SAMPLERATE\n1\n2", scaled({1})},
        {"header and no values", "SAMPLERATE 44100\n", {}},
        {"no header", "1\n2\n3\n", {}},
        {"empty file", "", {}},
        {"carriage returns", "SAMPLERATE\r\n5\r\n-6\r\n", scaled({5, -6})},
        {"bad numbers", "SAMPLERATE\nabc\n  -123xyz\n+5\n\t7\n\n-\n12.9\n", scaled({0, -123, 5, 7, 0, 0, 12})},
        {"out of range numbers are limited to 16 bits",
         "SAMPLERATE\n99999999999999999999999\n-99999999999\n40000\n-32769\n", scaled({32767, -32768, 32767, -32768})},
        {"a long line is read in pieces of 127 characters", "SAMPLERATE\n" + std::string(130, ' ') + "42\n",
         scaled({0, 42})},
        {"a piece of exactly 127 characters at the end still counts", "SAMPLERATE\n" + std::string(126, ' ') + "3",
         scaled({3})},
        {"a NUL byte ends the number, not the line", std::string("SAMPLERATE\n1\0 2\n3\n", 18), scaled({1, 3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(write(c.content)), c.expected);
    }
}

TEST_F(BurstFileReaderTest, KeepsAtMost95999SamplesAndStopsReadingAt96000)
{
    std::string content = "SAMPLERATE 44100\n";
    for (int i = 0; i < 100000; ++i)
        content += std::to_string(i % 1000) + "\n";
    // The capacity is well above the file's 100000 values, so only the reader's own limit can end
    // the read.
    const auto samples = read(write(content), 200000);
    ASSERT_EQ(samples.size(), 95999u);
    // The last sample kept is number 95998, written as 998, so no line was lost or doubled on the
    // way.
    EXPECT_EQ(samples[95998], float(95998 % 1000) / 32768.0f);
}

TEST_F(BurstFileReaderTest, NeverWritesBeyondTheCapacity)
{
    // Four values meet room for two: the first two are kept, and read() checks the elements behind
    // them.
    EXPECT_EQ(read(write("SAMPLERATE\n1\n2\n3\n4\n"), 2), scaled({1, 2}));
}

TEST_F(BurstFileReaderTest, WhatIsNotAReadableBurstFileGivesNoSamples)
{
    EXPECT_TRUE(read((m_folder / "missing.brt").string()).empty());
    EXPECT_TRUE(read(m_folder.string()).empty()) << "a folder";
    // A big file without a header is given up on without reading it through.
    EXPECT_TRUE(read(write(std::string(4 << 20, 'x'))).empty());
    // The header is there, but only after 2000 empty lines, and the search has ended before it.
    EXPECT_TRUE(read(write(std::string(2000, '\n') + "SAMPLERATE\n1\n")).empty());
}

} // namespace

/*
 * Checks the texts that the engine gives a host for its parameters, by setting a value and reading
 * the text back through a small buffer. Each test has an engine of its own, but within a test the
 * values stay set. Several texts depend on other parameters or on the text shown before, so the
 * order of calls matters there. The locale test works in a forked child and reports through its
 * exit code. The last test announces values as pending instead of setting them.
 */
#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace EngineTest;

namespace {

class EngineDisplay : public ::testing::Test {
protected:
    // Sets the value first, then reads the text. The type of the second argument picks the
    // overload: a float is a value, a size_t a buffer length. A plain int literal would be
    // ambiguous, which is why lengths are written as size_t(8).
    std::string text(size_t index, float value, size_t maxLen = 64)
    {
        rig.set(index, value);
        return text(index, maxLen);
    }
    std::string text(size_t index, size_t maxLen = 64)
    {
        char buffer[64];
        // The buffer starts with a known word, so a call that writes nothing shows up as
        // "untouched" and cannot pass for an empty text. maxLen must not exceed the 64 bytes of
        // this buffer.
        std::snprintf(buffer, sizeof(buffer), "untouched");
        rig.engine->getParameterDisplay(index, buffer, maxLen);
        return buffer;
    }

    Rig rig;
};

struct DisplayCase {
    size_t index;
    float value;
    const char* expected;
};

} // namespace

TEST_F(EngineDisplay, TheTextsOfSingleValues)
{
    // Texts are compared to the letter, with sign, unit and leading space. The tuning rows can be
    // worked out: full scale is +250 cents, and 440 * 2^(250/1200) is 508.36 Hz.
    const DisplayCase cases[] = {
        { ParameterId::WAVE, 0.5f, "3" },
        { ParameterId::WAVE, 1.0f, "5" },
        { ParameterId::MASTER_TUNING, 0.5f, "0 440.00" },
        { ParameterId::MASTER_TUNING, 1.0f, "+250 508.36" },
        { ParameterId::GAIN_OUT, 0.0f, "-\xE2\x88\x9E" },
        { ParameterId::GAIN_OUT, 0.5f, "0.0" },
        { ParameterId::GAIN_OUT, 1.0f, "+12.0" },
        { ParameterId::KT_CENTER, 0.55f, "E4" },
        { ParameterId::KT_CENTER, 0.0f, "G#0" },
        { ParameterId::KT_CENTER, 1.0f, "E7" },
        { ParameterId::TUNE_C, 0.5f, "0 cents" },
        { ParameterId::TUNE_C, 1.0f, "100 cents" },
        { ParameterId::TUNE_C, 0.0f, "-100 cents" },
        { ParameterId::FM_WAVE1, 1.0f / 11.0f, "1.00" },
        { ParameterId::LFO1_TYPE, 0.25f, "\xCE\xA0" },
        { ParameterId::LFO1_TYPE, 1.0f, "S+H2" },
        { ParameterId::KT_SLOPE, 0.5f, "-| 0.00" },
        { ParameterId::KT_SLOPE, 1.0f, "/| + 1.00" },
        { ParameterId::KT_SLOPE, 0.0f, "\\| -1.00" },
        { ParameterId::MENU_FILTER, 1.0f, "flanger" },
        { ParameterId::GLIDE_DELAYS, 0.0f, "min" },
        { ParameterId::GLIDE_DELAYS, 0.5f, "<>" },
        { ParameterId::ECHO_PITCH, 0.5f, "0.0" },
        { ParameterId::ECHO_PITCH, 1.0f, " -7.0" },
        { ParameterId::MATRIX_PITCH, 0.5f, "tune" },
        { ParameterId::MATRIX_8VA_SHIFT, 1.0f, "+2" },
        { ParameterId::UNUSED, 0.25f, "0.25" },
        { ParameterId::PITCH_ENV, 1.0f, "48.0 ST" },
        { ParameterId::HARMONICS, 0.5f, "5.0" },
        { ParameterId::ADSR_FILTER, 1.0f, "100 %" },
        { ParameterId::ADSR_FILTER, 0.0f, "-100 %" },
        { ParameterId::FREQ_FILTER, 0.0f, "40" },
        { ParameterId::FM_MOD_NUMBER, 0.6f, "2" },
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(text(c.index, c.value), c.expected);
    }
}

TEST_F(EngineDisplay, EchoTimesAreInThirtySecondsWhenSynchronised)
{
    // Synchronised, the count starts at one: value 0 is 1/32, not 0/32. Without sync the text is
    // in milliseconds, 2000 times the value, so 0.4 gives 800 ms. Each echo has its own sync
    // switch.
    rig.set(ParameterId::SYNC1, 1.0f);
    EXPECT_EQ(text(ParameterId::DELAY_TIME1, 0.0f), "1/32");
    EXPECT_EQ(text(ParameterId::DELAY_TIME1, 1.0f), "32/32");
    rig.set(ParameterId::SYNC1, 0.0f);
    EXPECT_EQ(text(ParameterId::DELAY_TIME1, 0.4f), "800 ms");
    rig.set(ParameterId::SYNC2, 0.0f);
    EXPECT_EQ(text(ParameterId::DELAY_TIME2, 0.25f), "500 ms");
}

TEST_F(EngineDisplay, LagsAreSemitonesOrMillisecondsByTheMemoryMode)
{
    // LAG1 stays at 0.5 throughout; only the memory mode changes its unit and its range.
    rig.set(ParameterId::MEMORY, 0.0f);
    EXPECT_EQ(text(ParameterId::LAG1, 0.5f), "-12 st");
    rig.set(ParameterId::MEMORY, 0.5f);
    EXPECT_EQ(text(ParameterId::LAG1, 0.5f), "125.0 ms");
    rig.set(ParameterId::MEMORY, 1.0f);
    EXPECT_EQ(text(ParameterId::LAG1, 0.5f), "250.0 ms");
}

TEST_F(EngineDisplay, DuoKeepsItsIntervalBetweenTheBands)
{
    EXPECT_EQ(text(ParameterId::DUO_PITCH, 0.0f), "off");
    EXPECT_EQ(text(ParameterId::DUO_PITCH, 0.8f), "sixth");
    EXPECT_EQ(text(ParameterId::DUO_PITCH, 0.85f), "seventh");
    // 0.9 lies between two bands, so the interval shown last stays: "seventh" when coming from
    // 0.85, "8va" when coming from 1.0. Reordering these lines changes the expected texts.
    EXPECT_EQ(text(ParameterId::DUO_PITCH, 0.9f), "seventh");
    EXPECT_EQ(text(ParameterId::DUO_PITCH, 1.0f), "8va");
    EXPECT_EQ(text(ParameterId::DUO_PITCH, 0.9f), "8va");
    // Detune in cents of the ratio 1.001 + 0.2 v.
    EXPECT_EQ(text(ParameterId::DUO_PITCH, 0.25f), "+86");
}

TEST_F(EngineDisplay, TargetsAreNamedByTheirPositionInTheAllowedList)
{
    EXPECT_EQ(text(ParameterId::LFO1_TARGETS, 0.5f), "st/sm");
    EXPECT_EQ(text(ParameterId::LFO1_TARGETS, 0.0f), "off");
    EXPECT_EQ(text(ParameterId::LFO1_TARGETS, 1.0f), "filter");
    EXPECT_EQ(text(ParameterId::CC_TARGETS, 0.8f), "LFO depth");
    EXPECT_EQ(text(ParameterId::AT_TARGETS, 1.0f), "LFO depth");
    // The LFO depth text follows the target.
    rig.set(ParameterId::LFO1_TARGETS, 7.0f / 9.0f); // BR Hz
    rig.set(ParameterId::EQ_BR_HZ, 0.0f);            // 50 Hz
    EXPECT_EQ(text(ParameterId::LFO1_DEPTH, 0.5f), "400.0");
    rig.set(ParameterId::LFO1_TARGETS, 2.0f / 9.0f); // noise
    EXPECT_EQ(text(ParameterId::LFO1_DEPTH, 0.25f), "0.25");
    // With the target off there is no depth to show, only dashes.
    rig.set(ParameterId::LFO1_TARGETS, 0.0f);
    EXPECT_EQ(text(47), "---");
}

TEST_F(EngineDisplay, TextsAreCutToTheHostsBuffer)
{
    rig.set(ParameterId::MENU_FILTER, 4.0f / 7.0f);
    // The length includes the closing zero: 8 leaves seven characters, "BPHP la", and 1 leaves
    // room for the zero alone.
    EXPECT_EQ(text(ParameterId::MENU_FILTER, size_t(8)), "BPHP la");
    EXPECT_EQ(text(ParameterId::MENU_FILTER, size_t(1)), "");
    EXPECT_EQ(text(ParameterId::MASTER_TUNING, 0.5f, 8), "0 440.0");
    // Filled beforehand, so an empty label proves that the engine wrote to it.
    char label[8] = "x";
    rig.engine->getParameterLabel(ParameterId::MASTER_TUNING, label, sizeof(label));
    EXPECT_STREQ(label, "");
}

TEST_F(EngineDisplay, ValuesOutOfRangeAreShownAsTheEngineUsesThem)
{
    EXPECT_EQ(text(ParameterId::WAVE, 7.0f), "5");
    EXPECT_EQ(text(ParameterId::WAVE, -3.0f), "1");
    // Not-a-number is shown as the middle of the range. The range runs from G#0 at 0 to E7 at 1,
    // eighty semitones, so 0.5 is forty above G#0, which is C4.
    EXPECT_EQ(text(ParameterId::KT_CENTER, std::nanf("")), "C4");
    // An index beyond the parameters must still write an empty text; otherwise "untouched" would
    // come back.
    EXPECT_EQ(text(500), "");
}

// A host may run in a locale whose decimal mark is a comma, for the whole
// process or for its own thread. The texts stay with the point. The locale is
// used in a child process: glibc keeps a little memory of a locale loaded
// from LOCPATH for the life of the process.
TEST_F(EngineDisplay, NumbersKeepThePointInACommaLocale)
{
    // Stays empty when the system has the locale. Otherwise it names the scratch folder for a
    // locale built here, which has to be removed on each way out.
    std::string folder;
    const bool systemLocale = [] {
        const locale_t probe = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(0));
        if (probe)
            freelocale(probe);
        return probe != locale_t(0);
    }();
    if (!systemLocale) {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/quorin-locale-XXXXXX";
        if (!mkdtemp(pattern))
            GTEST_SKIP() << "no scratch folder";
        folder = pattern;
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            std::system(("rm -rf " + folder).c_str());
            GTEST_SKIP() << "no locale with a decimal comma on this system";
        }
    }

    // Empties the output buffers before the fork, so the child does not inherit a copy of text
    // still waiting to be written.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit. It must not return into the test runner, so it uses
    // exit codes instead of test macros.
    if (child == 0) {
        // Set in the child only, so the parent's environment stays as it was.
        if (!folder.empty())
            setenv("LOCPATH", folder.c_str(), 1);
        const locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(0));
        if (!comma)
            _exit(10);
        uselocale(comma);
        char probe[16];
        std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
        // Makes sure that the comma is really in force; without this the checks below would pass
        // in any locale.
        if (std::string(probe) != "0,5")
            _exit(11);
        if (text(ParameterId::MASTER_TUNING, 1.0f) != "+250 508.36")
            _exit(1);
        if (text(ParameterId::HARMONICS, 0.5f) != "5.0")
            _exit(2);
        if (text(ParameterId::UNUSED, 0.25f) != "0.25")
            _exit(3);
        // The host's own formatting keeps its comma afterwards.
        std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
        if (std::string(probe) != "0,5")
            _exit(4);
        // The whole process in that locale, too.
        uselocale(LC_GLOBAL_LOCALE);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            _exit(12);
        if (text(ParameterId::LFO1_DELAY, 0.5f) != "5.00")
            _exit(5);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Removed only after waitpid, because the child loads its locale from this folder.
    if (!folder.empty())
        std::system(("rm -rf " + folder).c_str());
    // A child ended by a signal has no exit code, so a crash is caught here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1-5: a text with a comma or changed host formatting; 10-12: no locale";
}

// Each equaliser frequency shows its own setting in Hz, all four set to
// different values at once.
TEST_F(EngineDisplay, EachEqualiserFrequencyShowsItsOwnSetting)
{
    struct Case {
        size_t index;
        float value;
        double hz;
    };
    // The first three follow lowest * span^value, for example 20 * 80^0.25, about 59.8 Hz. The
    // last is at its top, 6800 Hz.
    const Case cases[] = {
        { ParameterId::EQ_HP_HZ, 0.25f, 20.0 * std::pow(80.0, 0.25) },
        { ParameterId::EQ_LP_HZ, 0.5f, 1580.0 * std::pow(12.658228, 0.5) },
        { ParameterId::EQ_BR_HZ, 0.75f, 50.0 * std::pow(240.0, 0.75) },
        { ParameterId::EQ_BR_BW, 1.0f, 10.0 * 680.0 },
    };
    for (const Case& c : cases)
        rig.set(c.index, c.value);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::string shown = text(c.index);
        // Allows 0.01 for the decimals shown and a relative 1e-5 for float arithmetic, about 0.08
        // at 6800 Hz.
        EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), c.hz, 0.01 + c.hz * 1e-5) << shown;
    }
}

// A value on its way to the audio thread is already the one the texts and
// the stored value answer for.
TEST_F(EngineDisplay, AValueStillOnItsWayIsShownAtOnce)
{
    // Only announced, not set: both the text and getParameter must answer with the new value
    // although the engine has not taken it yet.
    rig.engine->parameterPending(ParameterId::EQ_LP_HZ, 0.0f);
    EXPECT_EQ(text(ParameterId::EQ_LP_HZ), "1580.00");
    EXPECT_EQ(rig.engine->getParameter(ParameterId::EQ_LP_HZ), 0.0f);
    rig.engine->parameterPending(ParameterId::MASTER_TUNING, 1.0f);
    EXPECT_EQ(text(ParameterId::MASTER_TUNING), "+250 508.36");
    rig.engine->parameterPending(ParameterId::MENU_FILTER, 1.0f);
    EXPECT_EQ(text(ParameterId::MENU_FILTER), "flanger");
    rig.engine->parameterPending(ParameterId::PITCH_ENV, 1.0f);
    EXPECT_EQ(text(ParameterId::PITCH_ENV), "48.0 ST");
    rig.engine->parameterPending(ParameterId::ECHO_PITCH, 1.0f);
    EXPECT_EQ(text(ParameterId::ECHO_PITCH), " -7.0");
    rig.engine->parameterPending(ParameterId::DUO_PITCH, 0.7f);
    EXPECT_EQ(text(ParameterId::DUO_PITCH), "fifth");
    // The sound takes the value only when it arrives.
    EXPECT_NEAR(rig.engine->equaliserSetting(1), 20000.0f, 1.0f);
}

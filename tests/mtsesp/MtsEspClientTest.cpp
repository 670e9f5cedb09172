/*
 * Plays both sides of the tuning connection: the tests set frequencies, filtered notes, scale name
 * and connection state on a test master, then read them back through the MTS_ client functions.
 * Ratios are relative to equal temperament with note 69 at 440 Hz. The fixture resets and
 * disconnects the master around each test, so every fixture test starts offline and must connect
 * the master itself if it wants one.
 */
#include "Sdk/mtsesp/MtsEspClient.h"

#include "Sdk/mtsesp/MtsEspLibrary.h"
#include "tests/mtsesp/MtsTestMaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

double equalTemperamentHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

class MtsEspClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_master.reset();
        m_master.setConnected(false);
        m_client = MTS_RegisterClient();
        // A failure here skips the test body but not TearDown, which then passes null to
        // MTS_DeregisterClient; the null client test at the end covers that call.
        ASSERT_NE(m_client, nullptr);
    }
    void TearDown() override
    {
        MTS_DeregisterClient(m_client);
        m_master.setConnected(false);
        m_master.reset();
    }

    MtsTestMaster m_master;
    MTSClient* m_client = nullptr;
};

TEST_F(MtsEspClientTest, LoadsTheLibraryTheEnvironmentNames)
{
    EXPECT_TRUE(MtsEspLibrary::instance().isLoaded());
    // The variable named by pathVariable has to be set for the test run, as getenv returns null
    // otherwise.
    EXPECT_EQ(MtsEspLibrary::instance().path(), std::getenv(MtsEspLibrary::pathVariable));
}

TEST_F(MtsEspClientTest, TheLibraryCountsEachClientWhileItLives)
{
    // The fixture's own client is already registered, so the counts are compared with this
    // starting value and not with zero.
    const int before = m_master.clientCount();
    MTSClient* second = MTS_RegisterClient();
    MTSClient* third = MTS_RegisterClient();
    EXPECT_EQ(m_master.clientCount(), before + 2);
    MTS_DeregisterClient(second);
    MTS_DeregisterClient(third);
    EXPECT_EQ(m_master.clientCount(), before);
}

TEST_F(MtsEspClientTest, WithoutAMasterEveryNoteKeepsEqualTemperament)
{
    // These settings are made while the master is disconnected, so they must not show: note 69
    // stays at 440 Hz and note 60 stays unfiltered.
    m_master.setFrequency(69, 432.0);
    m_master.setFiltered(60, true);
    EXPECT_FALSE(MTS_HasMaster(m_client));
    for (int note = 0; note < 128; ++note) {
        SCOPED_TRACE(note);
        // Compared exactly, since an untuned note must give a ratio of 1 without rounding error.
        EXPECT_EQ(MTS_RetuningAsRatio(m_client, char(note), -1), 1.0);
        EXPECT_NEAR(MTS_NoteToFrequency(m_client, char(note), -1), equalTemperamentHz(note), 1e-9);
        EXPECT_FALSE(MTS_ShouldFilterNote(m_client, char(note), -1));
    }
    EXPECT_STREQ(MTS_GetScaleName(m_client), "12-TET");
}

TEST_F(MtsEspClientTest, TheMastersTuningComesThrough)
{
    // 50 cents is half a semitone: note 60 moves from about 261.63 Hz to 269.29 Hz, and its
    // retuning reads 0.5 semitones below.
    const double quarterToneUp = equalTemperamentHz(60) * std::pow(2.0, 50.0 / 1200.0);
    m_master.setFrequency(69, 432.0);
    m_master.setFrequency(60, quarterToneUp);
    m_master.setFrequency(0, 10.0);
    m_master.setFiltered(61, true);
    m_master.setScaleName("Pythagorean");
    m_master.setConnected(true);

    EXPECT_TRUE(MTS_HasMaster(m_client));
    EXPECT_NEAR(MTS_RetuningAsRatio(m_client, 69, -1), 432.0 / 440.0, 1e-12);
    EXPECT_NEAR(MTS_NoteToFrequency(m_client, 69, -1), 432.0, 1e-9);
    EXPECT_NEAR(MTS_RetuningInSemitones(m_client, 60, -1), 0.5, 1e-9);
    EXPECT_NEAR(MTS_NoteToFrequency(m_client, 60, -1), quarterToneUp, 1e-9);
    EXPECT_NEAR(MTS_NoteToFrequency(m_client, 0, -1), 10.0, 1e-9);
    // Note 70 was not set after the reset, so it shows that retuning note 69 leaves its neighbour
    // alone.
    EXPECT_NEAR(MTS_RetuningAsRatio(m_client, 70, -1), 1.0, 1e-12);
    EXPECT_TRUE(MTS_ShouldFilterNote(m_client, 61, -1));
    EXPECT_FALSE(MTS_ShouldFilterNote(m_client, 62, -1));
    EXPECT_STREQ(MTS_GetScaleName(m_client), "Pythagorean");
    // Notes are taken modulo 128, as MIDI keys.
    EXPECT_NEAR(MTS_RetuningAsRatio(m_client, char(69 + 128), -1), 432.0 / 440.0, 1e-12);

    // A master that leaves is noticed at the next question.
    m_master.setConnected(false);
    // The same client handle is asked again without registering anew. The master still holds its
    // tuning, but a disconnected master's values no longer count.
    EXPECT_FALSE(MTS_HasMaster(m_client));
    EXPECT_EQ(MTS_RetuningAsRatio(m_client, 69, -1), 1.0);
    EXPECT_STREQ(MTS_GetScaleName(m_client), "12-TET");
}

// The master is another program: a frequency that is no frequency leaves the
// note untuned rather than giving the engine a NaN, infinite, zero or
// negative pitch.
TEST_F(MtsEspClientTest, AFrequencyThatIsNotFiniteAndPositiveCountsAsNoRetuning)
{
    // The last two values are finite and positive but subnormal. They must be refused too: 1e-323
    // divided by 440 underflows to a ratio of 0, whose logarithm is minus infinity.
    const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 0.0, -0.0, -440.0, 1e-323,
                          std::numeric_limits<double>::denorm_min()};
    // With the master connected, a ratio of 1 comes from refusing the frequency and not from being
    // offline.
    m_master.setConnected(true);
    for (double frequency : bad) {
        SCOPED_TRACE(frequency);
        m_master.setFrequency(69, frequency);
        EXPECT_EQ(MTS_RetuningAsRatio(m_client, 69, -1), 1.0);
        EXPECT_EQ(MTS_RetuningInSemitones(m_client, 69, -1), 0.0);
        EXPECT_NEAR(MTS_NoteToFrequency(m_client, 69, -1), 440.0, 1e-9);
    }
}

TEST_F(MtsEspClientTest, ATooLongScaleNameIsCut)
{
    m_master.setConnected(true);
    const std::string longName(300, 'x');
    m_master.setScaleName(longName.c_str());
    const char* name = MTS_GetScaleName(m_client);
    EXPECT_EQ(std::strlen(name), size_t(kMtsScaleNameMaxLength));
    EXPECT_EQ(std::string(name), longName.substr(0, kMtsScaleNameMaxLength));

    // A name of exactly the maximum length comes back whole, so the limit doesn't count the
    // terminating zero.
    const std::string fits(kMtsScaleNameMaxLength, 'y');
    m_master.setScaleName(fits.c_str());
    EXPECT_EQ(std::string(MTS_GetScaleName(m_client)), fits);
    // An empty name from a connected master stays empty; it isn't replaced by the offline name
    // "12-TET".
    m_master.setScaleName("");
    EXPECT_STREQ(MTS_GetScaleName(m_client), "");
}

// Without a client the notes keep equal temperament, so note 81, an octave above 69, is 880 Hz.
// The scale name is empty here, unlike the "12-TET" a registered client gets offline.
TEST(MtsEspNullClient, AnswersAsIfOffline)
{
    EXPECT_FALSE(MTS_HasMaster(nullptr));
    EXPECT_EQ(MTS_RetuningAsRatio(nullptr, 69, -1), 1.0);
    EXPECT_NEAR(MTS_NoteToFrequency(nullptr, 81, -1), 880.0, 1e-9);
    EXPECT_FALSE(MTS_ShouldFilterNote(nullptr, 60, -1));
    EXPECT_STREQ(MTS_GetScaleName(nullptr), "");
    MTS_DeregisterClient(nullptr);
}

} // namespace

/*
 * Checks which voice a note allocator gives out and which keys it still counts as held, first with
 * eight voices and then with one. With eight, the fixture pairs the allocator with real envelopes,
 * because the choice of voice depends on the envelope states passed to noteOn. With one, the keys
 * form a stack, states are passed as nullptr, and the result tells a fresh start (0) from a legato
 * change (-1). The order of calls in a test matters, since each call builds on the keys left by
 * the one before.
 */
#include "source/NoteAllocator.h"

#include <gtest/gtest.h>

namespace {

class PolyAllocator : public ::testing::Test {
protected:
    void SetUp() override
    {
        allocator.setVoiceCount(8);
        allocator.clear();
    }
    // The engine starts a voice's amplitude envelope when it is given out.
    int32_t press(int32_t key, int32_t velocity = 100)
    {
        // The states are read afresh at each press, so an envelope a test has released or reset
        // counts at the next key.
        int32_t states[10];
        for (int v = 0; v < 10; ++v)
            states[v] = envelopes[v].getState();
        const int32_t voice = allocator.noteOn(key, velocity, states);
        // Starting the envelope is what makes the voice look busy to the next press. A result of
        // -1 names no voice and must not be used as an index.
        if (voice >= 0)
            envelopes[voice].noteOn(velocity);
        return voice;
    }

    NoteAllocator allocator;
    AdsrEnvelope envelopes[10];
};

} // namespace

TEST_F(PolyAllocator, FreeVoicesGoOutLowestFirstAndTheNinthKeyStealsTheOldest)
{
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(press(60 + i), i);
    EXPECT_EQ(allocator.activeCount(), 8);
    // Keys 60 to 67 fill voices 0 to 7, so key 80 takes voice 0. That voice now holds the newest
    // note, which leaves voice 1 as the oldest for key 81.
    EXPECT_EQ(press(80), 0);
    EXPECT_EQ(press(81), 1);
}

TEST_F(PolyAllocator, AKeyStruckAgainKeepsItsVoiceAndItsFirstVelocity)
{
    press(60, 30);
    press(62, 40);
    EXPECT_EQ(press(60, 120), 0);
    EXPECT_EQ(allocator.velocityOf(0), 30);
}

TEST_F(PolyAllocator, AReleasedVoiceStillSoundingIsTakenBeforeAHeldOne)
{
    for (int32_t i = 0; i < 8; ++i)
        press(60 + i);
    // Key 65 was the sixth pressed, so it sits in voice 5.
    EXPECT_EQ(allocator.noteOff(65), 5);
    envelopes[5].noteOff(); // releasing, not idle
    // The count follows held keys, not sounding envelopes: it drops to 7 while voice 5 is still
    // releasing.
    EXPECT_EQ(allocator.activeCount(), 7);
    EXPECT_EQ(press(90), 5);
    EXPECT_EQ(allocator.activeCount(), 8);
}

TEST_F(PolyAllocator, ANoteOffOfAnUnheldKeyChangesNothing)
{
    press(60);
    EXPECT_EQ(allocator.noteOff(61), -1);
    EXPECT_EQ(allocator.activeCount(), 1);
    EXPECT_EQ(allocator.noteOff(60), 0);
    EXPECT_EQ(allocator.noteOff(60), -1);
    EXPECT_EQ(allocator.activeCount(), 0);
}

TEST_F(PolyAllocator, AVoiceWhoseEnvelopeEndedWithItsKeyDownKeepsTheCountTrue)
{
    press(60);
    // The allocator gets no noteOff here, so it still has key 60 on voice 0. Reusing the voice
    // must replace that key; counting both would give 2.
    envelopes[0].reset(); // a note that died with its key held
    EXPECT_EQ(press(62), 0);
    EXPECT_EQ(allocator.activeCount(), 1);
}

TEST(MonoAllocator, LegatoKeysStackAndTheLineGlidesBackToTheKeyBelow)
{
    NoteAllocator allocator;
    allocator.setVoiceCount(1);
    EXPECT_EQ(allocator.noteOn(60, 100, nullptr), 0);
    EXPECT_EQ(allocator.noteOn(64, 90, nullptr), -1);
    EXPECT_EQ(allocator.currentNote(), 64);
    EXPECT_EQ(allocator.noteOff(64), -1);
    EXPECT_EQ(allocator.currentNote(), 60);
    EXPECT_EQ(allocator.noteOff(60), 0);
    EXPECT_FALSE(allocator.isLegato());
    EXPECT_EQ(allocator.top(), -1);
}

TEST(MonoAllocator, AReleaseFromTheMiddleKeepsTheTop)
{
    NoteAllocator allocator;
    allocator.setVoiceCount(1);
    allocator.noteOn(60, 100, nullptr);
    allocator.noteOn(62, 100, nullptr);
    allocator.noteOn(64, 100, nullptr);
    // Removing 62 closes the gap in the stack, so the later release of 64 falls back to 60 and not
    // to 62.
    EXPECT_EQ(allocator.noteOff(62), -1);
    EXPECT_EQ(allocator.currentNote(), 64);
    EXPECT_EQ(allocator.noteOff(64), -1);
    EXPECT_EQ(allocator.currentNote(), 60);
}

TEST(MonoAllocator, ANoteOffOfAKeyNotHeldChangesNothing)
{
    NoteAllocator allocator;
    allocator.setVoiceCount(1);
    allocator.noteOn(60, 100, nullptr);
    allocator.noteOn(64, 100, nullptr);
    EXPECT_EQ(allocator.noteOff(70), -1);
    EXPECT_EQ(allocator.top(), 1);
    EXPECT_EQ(allocator.currentNote(), 64);
    EXPECT_EQ(allocator.noteOff(70), -1);
    EXPECT_EQ(allocator.currentNote(), 64);
}

TEST(MonoAllocator, TheStackIsBoundedAndDropsTheKeyBeyondIt)
{
    NoteAllocator allocator;
    allocator.setVoiceCount(1);
    // Distinct keys: a key struck again moves to the top instead of taking a place.
    for (int32_t i = 0; i < NoteAllocator::TABLE_SIZE; ++i)
        allocator.noteOn(12 + i, 100, nullptr);
    EXPECT_EQ(allocator.top(), NoteAllocator::TABLE_SIZE - 1);
    const int32_t topKey = allocator.currentNote();
    // Key 5 lies below the 12 the loop starts from, so it is new to the full stack. Its later
    // noteOff finds nothing to remove.
    EXPECT_EQ(allocator.noteOn(5, 100, nullptr), -1);
    EXPECT_EQ(allocator.top(), NoteAllocator::TABLE_SIZE - 1);
    EXPECT_EQ(allocator.currentNote(), topKey);
    EXPECT_EQ(allocator.noteOff(5), -1);
    EXPECT_EQ(allocator.top(), NoteAllocator::TABLE_SIZE - 1);
}

TEST(MonoAllocator, AKeyStruckAgainMovesToTheTopAndOneNoteOffReleasesIt)
{
    NoteAllocator allocator;
    allocator.setVoiceCount(1);
    EXPECT_EQ(allocator.noteOn(60, 100, nullptr), 0);
    EXPECT_EQ(allocator.noteOn(60, 90, nullptr), -1);
    EXPECT_EQ(allocator.top(), 0);
    EXPECT_EQ(allocator.noteOn(64, 100, nullptr), -1);
    EXPECT_EQ(allocator.noteOn(60, 80, nullptr), -1);
    EXPECT_EQ(allocator.top(), 1);
    EXPECT_EQ(allocator.currentNote(), 60);
    EXPECT_EQ(allocator.noteOff(60), -1);
    EXPECT_EQ(allocator.currentNote(), 64);
    EXPECT_EQ(allocator.noteOff(64), 0);
    EXPECT_FALSE(allocator.isLegato());
}

TEST(MonoAllocator, ChangingTheVoiceCountForgetsEveryKey)
{
    NoteAllocator allocator;
    allocator.setVoiceCount(1);
    allocator.noteOn(60, 100, nullptr);
    allocator.setVoiceCount(8);
    EXPECT_EQ(allocator.top(), -1);
    EXPECT_EQ(allocator.voiceCount(), 8);
    // A count of 0 is raised to 1.
    allocator.setVoiceCount(0);
    EXPECT_EQ(allocator.voiceCount(), 1);
}

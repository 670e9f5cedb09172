// The MTS-ESP library is not installed (the environment points at a file
// that does not exist).
#include "Sdk/mtsesp/MtsEspClient.h"

#include "Sdk/mtsesp/MtsEspLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MtsEspWithoutTheLibrary, EveryNoteIsEqualTemperedAt440Hz)
{
    // Everything below depends on this: with a library loaded, the answers would come from its
    // table.
    ASSERT_FALSE(MtsEspLibrary::instance().isLoaded());
    MTSClient* client = MTS_RegisterClient();
    ASSERT_NE(client, nullptr) << "a client record even without the library";
    EXPECT_FALSE(MTS_HasMaster(client));
    for (int note = 0; note < 128; ++note) {
        SCOPED_TRACE(note);
        // Both retunings are relative to equal temperament, so with no master they must be exactly
        // 1 and 0, without a tolerance.
        EXPECT_EQ(MTS_RetuningAsRatio(client, char(note), -1), 1.0);
        EXPECT_EQ(MTS_RetuningInSemitones(client, char(note), -1), 0.0);
        // Note 60 should give 440 * 2^(-9/12), about 261.63 Hz.
        EXPECT_NEAR(MTS_NoteToFrequency(client, char(note), -1), 440.0 * std::pow(2.0, (note - 69) / 12.0), 1e-9);
        EXPECT_FALSE(MTS_ShouldFilterNote(client, char(note), 0));
    }
    EXPECT_DOUBLE_EQ(MTS_NoteToFrequency(client, 69, -1), 440.0);
    EXPECT_STREQ(MTS_GetScaleName(client), "12-TET");
    MTS_DeregisterClient(client);
}

} // namespace

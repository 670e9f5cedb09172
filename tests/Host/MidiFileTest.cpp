/*
 * Checks MidiFile in both directions, along with the encoding and sorting of the events it works
 * on. One hand-written file with two tracks is parsed and compared event by event, then damaged in
 * several ways to see each version refused. Another list of events goes through serialise and back
 * through parse. bytesOf makes the messages comparable in all of these.
 */
#include "tools/MidiFile.h"

#include <gtest/gtest.h>

using namespace Host;

namespace {

// Format 1, 480 ticks a quarter: a tempo track (120 BPM, then 60 BPM from
// tick 960) and a note track with running status, a text meta event, a SysEx
// dump, a controller and a program change.
const std::vector<std::uint8_t> kTwoTrackFile = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0,
    'M', 'T', 'r', 'k', 0, 0, 0, 19,
    0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
    0x87, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,
    0x00, 0xFF, 0x2F, 0x00,
    'M', 'T', 'r', 'k', 0, 0, 0, 34,
    0x00, 0x90, 0x3C, 0x64,
    0x83, 0x60, 0x3E, 0x64,
    0x00, 0xFF, 0x01, 0x04, 'a', 'b', 'c', 'd',
    0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,
    0x87, 0x40, 0xB0, 0x01, 0x40,
    0x00, 0xC0, 0x05,
    0x00, 0xFF, 0x2F, 0x00,
};

struct Expected {
    double seconds;
    std::vector<std::uint8_t> bytes;
};

// Takes only the bytes in use: a program change has two, and comparing a third would compare
// something outside the message.
std::vector<std::uint8_t> bytesOf(const TimedMidiEvent& event)
{
    return std::vector<std::uint8_t>(event.bytes, event.bytes + event.size);
}

} // namespace

TEST(MidiFile, FollowsTheTempoMapAndRunningStatusAndSkipsMetaAndSysEx)
{
    std::vector<TimedMidiEvent> events;
    std::string error;
    ASSERT_TRUE(MidiFile::parse(kTwoTrackFile, events, error)) << error;
    // Delta times carry seven bits a byte: 0x83 0x60 is 3 * 128 + 96 = 480 ticks, a quarter or 0.5
    // s at 120 BPM. The second note has no status byte of its own and takes over 0x90.
    const Expected expected[] = {
        {0.0, {0x90, 0x3C, 0x64}},
        {0.5, {0x90, 0x3E, 0x64}},
        {2.0, {0xB0, 0x01, 0x40}}, // 960 ticks at 120 BPM, then 480 at 60 BPM
        {2.0, {0xC0, 0x05}},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(events[i].seconds, expected[i].seconds, 1e-12);
        EXPECT_EQ(bytesOf(events[i]), expected[i].bytes);
    }
}

TEST(MidiFile, RefusesMalformedFilesWithAReason)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
    };
    // Cuts off the end-of-track event, while the track header still announces 34 bytes.
    std::vector<std::uint8_t> truncated(kTwoTrackFile.begin(), kTwoTrackFile.end() - 3);
    std::vector<std::uint8_t> format2 = kTwoTrackFile;
    // Bytes 8 and 9 hold the format, high byte first.
    format2[9] = 2;
    std::vector<std::uint8_t> noStatus = kTwoTrackFile;
    // The file header takes 14 bytes, the tempo track 8 + 19 and the next track header 8, so the
    // note track starts at 49 with a delta time and its status byte is at 50.
    noStatus[50] = 0x3C; // the first event of the note track loses its status byte
    // A set high bit means that another byte follows. Four in a row break the format's limit of
    // four bytes for such a number.
    std::vector<std::uint8_t> endlessLength = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                               'M', 'T', 'r', 'k', 0, 0, 0, 5, 0x81, 0x81, 0x81, 0x81, 0x01};
    const Case cases[] = {
        {"empty", {}},
        {"no header", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}},
        {"truncated chunk", truncated},
        {"format 2", format2},
        {"data byte without status", noStatus},
        {"delta time longer than four bytes", endlessLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TimedMidiEvent> events;
        std::string error;
        EXPECT_FALSE(MidiFile::parse(c.data, events, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(MidiFile, WrittenFilesReadBackWithTheSameEventsAndTimes)
{
    // Covers the extremes of bend, channel and key. The last two events share a time, so their
    // order must survive the round trip as well.
    const std::vector<TimedMidiEvent> events = {
        TimedMidiEvent::noteOn(0.0, 1, 60, 100),     TimedMidiEvent::controller(0.25, 2, 1, 64),
        TimedMidiEvent::pitchBend(0.5, 1, -8192),    TimedMidiEvent::pitchBend(0.75, 1, 8191),
        TimedMidiEvent::noteOff(1.0, 1, 60),         TimedMidiEvent::noteOn(1.0, 16, 127, 1),
    };
    for (const double tempo : {60.0, 120.0, 90.0}) {
        SCOPED_TRACE(tempo);
        std::vector<TimedMidiEvent> read;
        std::string error;
        ASSERT_TRUE(MidiFile::parse(MidiFile::serialise(events, tempo, 480), read, error)) << error;
        ASSERT_EQ(read.size(), events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            // Times are rounded to ticks, so half a tick is the largest error allowed: at 120 BPM
            // and 480 ticks a quarter that is about 0.52 ms. The file also stores whole
            // microseconds per quarter, which 90 BPM (666666.67) does not meet exactly.
            EXPECT_NEAR(read[i].seconds, events[i].seconds, 60.0 / tempo / 480.0 / 2.0);
            EXPECT_EQ(bytesOf(read[i]), bytesOf(events[i]));
        }
    }
}

TEST(MidiFile, MessagesEncodeTheirChannelAndRange)
{
    EXPECT_EQ(bytesOf(TimedMidiEvent::noteOn(0, 10, 64, 90)), (std::vector<std::uint8_t>{0x99, 64, 90}));
    EXPECT_EQ(bytesOf(TimedMidiEvent::noteOff(0, 1, 64)), (std::vector<std::uint8_t>{0x80, 64, 0}));
    // No bend is the centre 8192 = 64 * 128, hence a low byte of 0 and a high byte of 0x40.
    EXPECT_EQ(bytesOf(TimedMidiEvent::pitchBend(0, 1, 0)), (std::vector<std::uint8_t>{0xE0, 0x00, 0x40}));
    EXPECT_EQ(bytesOf(TimedMidiEvent::pitchBend(0, 1, -8192)), (std::vector<std::uint8_t>{0xE0, 0x00, 0x00}));
    EXPECT_EQ(bytesOf(TimedMidiEvent::pitchBend(0, 1, 8191)), (std::vector<std::uint8_t>{0xE0, 0x7F, 0x7F}));
    // Values out of range are clamped, not masked: keeping the low seven bits would give 72 for
    // 200 and 123 for -5.
    EXPECT_EQ(bytesOf(TimedMidiEvent::controller(0, 3, 200, -5)), (std::vector<std::uint8_t>{0xB2, 127, 0}));
}

TEST(MidiFile, SortingKeepsTheGivenOrderOfSimultaneousEvents)
{
    std::vector<TimedMidiEvent> events = {TimedMidiEvent::noteOn(1.0, 1, 60, 100),
                                          TimedMidiEvent::noteOff(0.5, 1, 61), TimedMidiEvent::noteOff(1.0, 1, 60),
                                          TimedMidiEvent::noteOn(1.0, 1, 62, 100)};
    // The sort must be stable. Three events share 1.0 s, and if the note-off of 60 moved before
    // its note-on, the note would be left sounding.
    sortByTime(events);
    EXPECT_EQ(events[0].bytes[1], 61);
    EXPECT_EQ(events[1].bytes[0], 0x90);
    EXPECT_EQ(events[2].bytes[0], 0x80);
    EXPECT_EQ(events[3].bytes[1], 62);
}

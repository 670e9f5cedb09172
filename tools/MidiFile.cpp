/*
 * Converts between standard MIDI files and a list of channel messages timed in seconds. Reading
 * has two stages: track chunks are decoded into events and tempo changes at absolute ticks, then
 * both lists are sorted and walked together to turn ticks into seconds. Writing sorts a copy of
 * the events and puts them into a single track with one fixed tempo. SysEx and meta events other
 * than tempo and end of track are dropped on reading.
 */
#include "tools/MidiFile.h"

#include "tools/BinaryFile.h"

#include <algorithm>
#include <cmath>

namespace Host {

namespace {

constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000; // 120 BPM

// Channels count from 1 for callers but from 0 in the low four bits: type 0x90 on channel 10 gives
// 0x99.
std::uint8_t statusByte(int type, int channel)
{
    return std::uint8_t(type | (std::clamp(channel, 1, 16) - 1));
}

// Clamping keeps the top bit clear; a set top bit would mark the byte as a status.
std::uint8_t dataByte(int value)
{
    return std::uint8_t(std::clamp(value, 0, 127));
}

// Program change and channel pressure carry one data byte, the other channel messages two.
// Meaningful for status 0x80 to 0xEF, which parseTrack makes sure of before calling.
int channelMessageDataBytes(std::uint8_t status)
{
    const int type = status & 0xF0;
    return type == 0xC0 || type == 0xD0 ? 1 : 2;
}

// A bounds-checked cursor over one chunk.
class ByteReader {
public:
    // Borrows the bytes, so their owner must outlive the reader. A copy moves on its own, which is
    // why parseTrack can take one by value.
    ByteReader(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_position >= m_size; }
    size_t remaining() const { return m_size - m_position; }
    bool byte(std::uint8_t& value)
    {
        if (atEnd())
            return false;
        value = m_data[m_position++];
        return true;
    }
    bool peek(std::uint8_t& value) const
    {
        if (atEnd())
            return false;
        value = m_data[m_position];
        return true;
    }
    bool skip(size_t count)
    {
        if (count > remaining())
            return false;
        m_position += count;
        return true;
    }
    // Reads up to four bytes, the most that value can hold. Bytes read before a failure stay
    // consumed, here and in variableLength.
    bool bigEndian(int bytes, std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            std::uint8_t next;
            if (!byte(next))
                return false;
            value = (value << 8) | next;
        }
        return true;
    }
    // Variable-length quantity: seven bits a byte, at most four bytes.
    bool variableLength(std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t next;
            if (!byte(next))
                return false;
            // The top bit says that another byte follows: 0x81 0x48 gives 1 * 128 + 72 = 200. If
            // the fourth byte still has it set, the quantity is refused.
            value = (value << 7) | (next & 0x7F);
            if (!(next & 0x80))
                return true;
        }
        return false;
    }
    const std::uint8_t* current() const { return m_data + m_position; }

private:
    const std::uint8_t* m_data;
    size_t m_size;
    // Never passes m_size, so remaining() cannot wrap below zero.
    size_t m_position = 0;
};

// Time stays in ticks until the tracks are read, because a tempo change found in one track also
// governs events from the others.
struct TickedEvent {
    std::uint64_t tick;
    TimedMidiEvent event;
};

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsecondsPerQuarter;
};

// Appends one track's channel messages and tempo changes, with delta times summed into absolute
// ticks from the start of the track. Ends at the end-of-track event or at the end of the chunk.
bool parseTrack(ByteReader track, std::vector<TickedEvent>& events, std::vector<TempoChange>& tempos,
                std::string& error)
{
    std::uint64_t tick = 0;
    std::uint8_t runningStatus = 0;
    while (!track.atEnd()) {
        std::uint32_t delta;
        if (!track.variableLength(delta)) {
            error = "truncated delta time";
            return false;
        }
        tick += delta;
        std::uint8_t first;
        // Only peeks, because under running status this byte is already the first data byte and
        // must be left for the loop below.
        if (!track.peek(first)) {
            error = "truncated event";
            return false;
        }
        if (first == 0xFF) {
            std::uint8_t type;
            std::uint32_t length;
            track.skip(1);
            if (!track.byte(type) || !track.variableLength(length) || length > track.remaining()) {
                error = "truncated meta event";
                return false;
            }
            // The tempo is three bytes, high byte first: 07 A1 20 is 500000 microseconds per
            // quarter note. A tempo of zero is ignored, as it would make time stand still.
            if (type == 0x51 && length == 3) {
                const std::uint8_t* tempo = track.current();
                const std::uint32_t microseconds = (std::uint32_t(tempo[0]) << 16) | (tempo[1] << 8) | tempo[2];
                if (microseconds > 0)
                    tempos.push_back({tick, microseconds});
            }
            track.skip(length);
            // Meta and SysEx events cancel running status, so the next channel message must bring
            // its own status byte.
            runningStatus = 0;
            if (type == 0x2F)
                return true;
            continue;
        }
        if (first == 0xF0 || first == 0xF7) {
            std::uint32_t length;
            track.skip(1);
            if (!track.variableLength(length) || !track.skip(length)) {
                error = "truncated SysEx event";
                return false;
            }
            runningStatus = 0;
            continue;
        }
        std::uint8_t status = runningStatus;
        // Without a status byte the previous one is reused: after 90 3C 64, a delta time followed
        // by 3C 00 is read as 90 3C 00.
        if (first & 0x80) {
            track.skip(1);
            status = first;
        }
        // Also catches a running status of 0, meaning none is in force, and the system messages
        // from 0xF0 up, which have no place here.
        if (status < 0x80 || status >= 0xF0) {
            error = "data byte without a status";
            return false;
        }
        runningStatus = status;
        TimedMidiEvent event;
        event.bytes[0] = status;
        event.size = std::uint8_t(1 + channelMessageDataBytes(status));
        for (int i = 1; i < event.size; ++i)
            if (!track.byte(event.bytes[i]) || (event.bytes[i] & 0x80)) {
                error = "truncated channel message";
                return false;
            }
        events.push_back({tick, event});
    }
    return true; // a track without its end marker still counts
}

// Splits the value into groups of seven bits, lowest first, then writes them in reverse with the
// top bit set on all but the last. 200 gives the groups 72 and 1, written as 81 48.
void appendVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t groups[4];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value && count < 4);
    while (count > 0) {
        --count;
        out.push_back(std::uint8_t(groups[count] | (count ? 0x80 : 0)));
    }
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

} // namespace

TimedMidiEvent TimedMidiEvent::noteOn(double seconds, int channel, int note, int velocity)
{
    return {seconds, {statusByte(0x90, channel), dataByte(note), dataByte(velocity)}, 3};
}

TimedMidiEvent TimedMidiEvent::noteOff(double seconds, int channel, int note)
{
    return {seconds, {statusByte(0x80, channel), dataByte(note), 0}, 3};
}

TimedMidiEvent TimedMidiEvent::controller(double seconds, int channel, int number, int value)
{
    return {seconds, {statusByte(0xB0, channel), dataByte(number), dataByte(value)}, 3};
}

TimedMidiEvent TimedMidiEvent::pitchBend(double seconds, int channel, int value)
{
    // Shifts the bend to 0..16383 and splits it into two seven-bit halves, low half first. No bend
    // is 8192, sent as 0 and 64.
    const int raw = std::clamp(value, -8192, 8191) + 8192;
    return {seconds, {statusByte(0xE0, channel), std::uint8_t(raw & 0x7F), std::uint8_t(raw >> 7)}, 3};
}

// Stable, so events at the same time keep their order, such as a controller placed before a note.
void sortByTime(std::vector<TimedMidiEvent>& events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedMidiEvent& a, const TimedMidiEvent& b) { return a.seconds < b.seconds; });
}

bool MidiFile::parse(const std::vector<std::uint8_t>& data, std::vector<TimedMidiEvent>& events, std::string& error)
{
    events.clear();
    ByteReader file(data.data(), data.size());
    std::uint32_t magic, headerLength, format, trackCount, division;
    // The reads run left to right and stop at the first failure. Testing for less than 6 comes
    // before the subtraction, which could otherwise wrap; a longer header is accepted and its
    // extra bytes skipped.
    if (!file.bigEndian(4, magic) || magic != 0x4D546864 /* MThd */ || !file.bigEndian(4, headerLength)
        || headerLength < 6 || !file.bigEndian(2, format) || !file.bigEndian(2, trackCount)
        || !file.bigEndian(2, division) || !file.skip(headerLength - 6)) {
        error = "not a standard MIDI file (no complete MThd header)";
        return false;
    }
    if (format > 1) {
        error = "MIDI file format " + std::to_string(format) + " is not supported (only 0 and 1)";
        return false;
    }
    if (division == 0) {
        error = "MIDI file with a time division of 0";
        return false;
    }

    std::vector<TickedEvent> ticked;
    std::vector<TempoChange> tempos;
    std::uint32_t tracksRead = 0;
    // Other chunks do not count towards trackCount. A file with fewer tracks than announced is
    // accepted, and anything after the last announced track is left unread.
    while (!file.atEnd() && tracksRead < trackCount) {
        std::uint32_t chunkType, chunkLength;
        if (!file.bigEndian(4, chunkType) || !file.bigEndian(4, chunkLength) || chunkLength > file.remaining()) {
            error = "truncated chunk in MIDI file";
            return false;
        }
        // The track gets its own reader limited to its chunk, so the file cursor lands on the next
        // chunk even if the track ends early.
        ByteReader chunk(file.current(), chunkLength);
        file.skip(chunkLength);
        if (chunkType != 0x4D54726B) // MTrk; other chunks are skipped as the format asks
            continue;
        std::string trackError;
        if (!parseTrack(chunk, ticked, tempos, trackError)) {
            error = "track " + std::to_string(tracksRead + 1) + ": " + trackError;
            return false;
        }
        ++tracksRead;
    }

    // Tracks were read one after another, and the single pass below needs both lists in tick
    // order. Equal ticks keep the order of the tracks.
    std::stable_sort(ticked.begin(), ticked.end(),
                     [](const TickedEvent& a, const TickedEvent& b) { return a.tick < b.tick; });
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });

    const bool smpte = (division & 0x8000) != 0;
    double secondsPerTickSmpte = 0.0;
    if (smpte) {
        // With the top bit set, the high byte is the negated frame rate and the low byte the ticks
        // per frame. 0xE728 means 25 frames of 40 ticks, or 0.001 s a tick.
        const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerFrame = division & 0xFF;
        if (framesPerSecond <= 0 || ticksPerFrame <= 0) {
            error = "MIDI file with an invalid SMPTE division";
            return false;
        }
        secondsPerTickSmpte = 1.0 / (double(framesPerSecond) * ticksPerFrame);
    }

    // Walk events and tempo changes together: seconds accumulate per tempo segment.
    size_t nextTempo = 0;
    std::uint64_t segmentTick = 0;
    double segmentSeconds = 0.0;
    double secondsPerTick = smpte ? secondsPerTickSmpte : kDefaultMicrosecondsPerQuarter * 1e-6 / division;
    events.reserve(ticked.size());
    for (const TickedEvent& entry : ticked) {
        // Closes a segment at each tempo change up to this event, adding its length at the old
        // tempo before switching. With division 480, a change at tick 480 from 500000 to 1000000
        // microseconds puts an event at tick 960 at 0.5 + 1.0 = 1.5 s. SMPTE ticks have a fixed
        // length, so tempo changes are passed over.
        while (!smpte && nextTempo < tempos.size() && tempos[nextTempo].tick <= entry.tick) {
            segmentSeconds += double(tempos[nextTempo].tick - segmentTick) * secondsPerTick;
            segmentTick = tempos[nextTempo].tick;
            secondsPerTick = tempos[nextTempo].microsecondsPerQuarter * 1e-6 / division;
            ++nextTempo;
        }
        TimedMidiEvent event = entry.event;
        event.seconds = segmentSeconds + double(entry.tick - segmentTick) * secondsPerTick;
        events.push_back(event);
    }
    return true;
}

bool MidiFile::read(const std::string& path, std::vector<TimedMidiEvent>& events, std::string& error)
{
    std::vector<std::uint8_t> data;
    if (!readBinaryFile(path, data, error))
        return false;
    if (!parse(data, events, error)) {
        // Adds the path, which parse does not know; a message from readBinaryFile already has it.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Needs a tempo above zero and ticksPerQuarter from 1 to 32767, since a higher value would set the
// bit that marks an SMPTE division.
std::vector<std::uint8_t> MidiFile::serialise(const std::vector<TimedMidiEvent>& events, double tempoBpm,
                                              int ticksPerQuarter)
{
    std::vector<TimedMidiEvent> sorted = events;
    sortByTime(sorted);
    const double ticksPerSecond = ticksPerQuarter * tempoBpm / 60.0;

    std::vector<std::uint8_t> track;
    appendVariableLength(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03});
    appendBigEndian(track, std::uint32_t(std::lround(60e6 / tempoBpm)), 3);
    std::uint64_t previousTick = 0;
    for (const TimedMidiEvent& event : sorted) {
        // Rounds the absolute time and then takes the difference, so rounding errors do not add up
        // along the track. At 480 ticks and 120 BPM a second is 960 ticks. Negative times move to
        // 0, and the sorting keeps the difference from going below zero.
        const auto tick = std::uint64_t(std::llround(std::max(0.0, event.seconds) * ticksPerSecond));
        appendVariableLength(track, std::uint32_t(tick - previousTick));
        previousTick = tick;
        // Each event is written with its status byte; running status is not used.
        track.insert(track.end(), event.bytes, event.bytes + std::clamp<int>(event.size, 1, 3));
    }
    appendVariableLength(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2); // format 0
    appendBigEndian(file, 1, 2); // one track
    appendBigEndian(file, std::uint32_t(ticksPerQuarter), 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk length comes before the data, which is why the track is built in full first.
    appendBigEndian(file, std::uint32_t(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// Reports only success or failure; the message is not passed on.
bool MidiFile::write(const std::string& path, const std::vector<TimedMidiEvent>& events, double tempoBpm,
                     int ticksPerQuarter)
{
    std::string error;
    return writeBinaryFile(path, serialise(events, tempoBpm, ticksPerQuarter), error);
}

} // namespace Host

#pragma once
// Standard MIDI files (formats 0 and 1) as lists of timed channel messages,
// and timed messages as the host hands them to a plug-in.
//
// Reading follows the tempo map (meta event 0x51, wherever it appears) to put
// every message at a time in seconds, keeps running status, and skips meta
// and SysEx events; a truncated or malformed file is refused with a reason,
// never read past its end.

#include <cstdint>
#include <string>
#include <vector>

namespace Host {

struct TimedMidiEvent {
    double seconds = 0.0;
    std::uint8_t bytes[3] = {0, 0, 0};
    std::uint8_t size = 0; // 1 to 3

    static TimedMidiEvent noteOn(double seconds, int channel, int note, int velocity);
    static TimedMidiEvent noteOff(double seconds, int channel, int note);
    static TimedMidiEvent controller(double seconds, int channel, int number, int value);
    // value -8192..8191, 0 centre
    static TimedMidiEvent pitchBend(double seconds, int channel, int value);
};

// Sorts by time; messages at one time keep the order they were given in.
void sortByTime(std::vector<TimedMidiEvent>& events);

class MidiFile {
public:
    // False with error set when the data is no standard MIDI file; events are
    // sorted by time, all tracks merged.
    static bool parse(const std::vector<std::uint8_t>& data, std::vector<TimedMidiEvent>& events, std::string& error);
    static bool read(const std::string& path, std::vector<TimedMidiEvent>& events, std::string& error);

    // A format 0 file at one tempo; times are rounded to the nearest tick.
    static std::vector<std::uint8_t> serialise(const std::vector<TimedMidiEvent>& events, double tempoBpm = 120.0,
                                               int ticksPerQuarter = 480);
    static bool write(const std::string& path, const std::vector<TimedMidiEvent>& events, double tempoBpm = 120.0,
                      int ticksPerQuarter = 480);
};

} // namespace Host

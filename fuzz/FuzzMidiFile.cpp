// A standard MIDI file, as the command-line host reads one; events that come
// out are whole messages in time order.

#include "tools/MidiFile.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::vector<Host::TimedMidiEvent> events;
    std::string error;
    if (!Host::MidiFile::parse(bytes, events, error))
        return 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].size < 1 || events[i].size > 3 || !(events[i].seconds >= 0.0))
            __builtin_trap();
        if (i > 0 && events[i].seconds < events[i - 1].seconds)
            __builtin_trap();
    }
    return 0;
}

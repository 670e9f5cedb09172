#pragma once
// A VstEvents list as a host builds it for one block: the events are owned
// here and stay valid until the next clear().

#include "Sdk/vst2/VstAbi.h"

#include <cstdint>
#include <vector>

namespace Host {

class EventList {
public:
    void clear();
    // A MIDI event of one to three bytes at deltaFrames inside the block.
    void addMidi(VstInt32 deltaFrames, const std::uint8_t* bytes, int size, VstInt32 flags = 0);
    // Any event record, for events of other types or odd sizes.
    void addEvent(const VstEvent& event);
    int size() const { return int(m_events.size()); }
    // Valid until the list changes.
    VstEvents* events();

private:
    std::vector<VstEvent> m_events;
    std::vector<unsigned char> m_header; // VstEvents with room for every pointer
};

} // namespace Host

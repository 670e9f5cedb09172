/*
 * Collects events for one block and lays out a VstEvents header that points at them.
 */
#include "tools/EventList.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Host {

void EventList::clear()
{
    m_events.clear();
}

void EventList::addMidi(VstInt32 deltaFrames, const std::uint8_t* bytes, int size, VstInt32 flags)
{
    VstMidiEvent midi{};
    midi.type = kVstMidiType;
    midi.byteSize = sizeof(VstMidiEvent);
    midi.deltaFrames = deltaFrames;
    midi.flags = flags;
    for (int i = 0; i < std::clamp(size, 0, 3); ++i)
        midi.midiData[i] = char(bytes[i]);
    VstEvent event;
    // Copies sizeof(VstEvent) bytes, so the MIDI record must be at least that large.
    std::memcpy(&event, &midi, sizeof event);
    m_events.push_back(event);
}

void EventList::addEvent(const VstEvent& event)
{
    m_events.push_back(event);
}

VstEvents* EventList::events()
{
    // Five events get five pointer slots; an empty list still gets two.
    const size_t pointers = std::max<size_t>(2, m_events.size());
    m_header.assign(offsetof(VstEvents, events) + pointers * sizeof(VstEvent*), 0);
    auto* list = reinterpret_cast<VstEvents*>(m_header.data());
    list->numEvents = VstInt32(m_events.size());
    // These pointers lead into m_events, whose storage may move when an event is added, so call
    // events() after the last addition.
    for (size_t i = 0; i < m_events.size(); ++i)
        list->events[i] = &m_events[i];
    return list;
}

} // namespace Host

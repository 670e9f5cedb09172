#pragma once
// Hands a plug-in or engine its MIDI block by block, as a host does: events
// at absolute frames go into the list of the block they fall in, with
// deltaFrames counted from that block's start.

#include "Sdk/vst2/VstAbi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

struct TimedMidi {
    int32_t frame;
    uint8_t status, data1, data2;
};

class BlockEvents {
public:
    // `events` sorted by frame; `next` is where the previous block stopped.
    // The list stays valid until the next call.
    VstEvents* forBlock(const std::vector<TimedMidi>& events, size_t& next, int32_t start, int32_t length)
    {
        m_midi.clear();
        while (next < events.size() && events[next].frame < start + length) {
            VstMidiEvent event {};
            event.type = kVstMidiType;
            event.byteSize = sizeof(VstMidiEvent);
            event.deltaFrames = std::max(events[next].frame - start, 0);
            event.midiData[0] = char(events[next].status);
            event.midiData[1] = char(events[next].data1);
            event.midiData[2] = char(events[next].data2);
            m_midi.push_back(event);
            ++next;
        }
        m_storage.assign(sizeof(VstEvents) + sizeof(VstEvent*) * (m_midi.size() + 2), 0);
        auto* list = reinterpret_cast<VstEvents*>(m_storage.data());
        list->numEvents = int32_t(m_midi.size());
        for (size_t i = 0; i < m_midi.size(); ++i)
            list->events[i] = reinterpret_cast<VstEvent*>(&m_midi[i]);
        return list;
    }

private:
    std::vector<VstMidiEvent> m_midi;
    std::vector<char> m_storage;
};

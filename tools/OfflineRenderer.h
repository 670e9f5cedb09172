#pragma once
// Renders timed MIDI through a hosted plug-in block by block, as a sequencer
// plays it: before every processReplacing the events due inside that block go
// to effProcessEvents with their sample offset as deltaFrames, and the
// transport reports playing, tempo and song position.

#include "tools/MidiFile.h"
#include "tools/VstHost.h"

#include <cstdint>
#include <vector>

namespace Host {

struct RenderSettings {
    double sampleRate = 44100.0;
    VstInt32 blockSize = 512;
    double lengthSeconds = 0.0; // 0: up to the last event, then the tail
    double tailSeconds = 1.0;
    double tempoBpm = 120.0;
    // Written into the output buffers before each block, so a plug-in that
    // leaves samples unwritten shows.
    float prefill = 0.0f;
};

struct RenderResult {
    std::vector<std::vector<float>> channels; // one per plug-in output
    std::int64_t frames = 0;
    int blocks = 0;
    int deliveredEvents = 0;
    int droppedEvents = 0; // due after the end of the render
};

// The host's start-up of an instance: effOpen, sample rate, block size,
// resume (effMainsChanged 1) and effStartProcess.
void prepareForProcessing(VstHost& host, double sampleRate, VstInt32 blockSize);
// effStopProcess and suspend (effMainsChanged 0).
void finishProcessing(VstHost& host);

// The instance must be prepared at settings.sampleRate and settings.blockSize.
RenderResult renderEvents(VstHost& host, const std::vector<TimedMidiEvent>& events, const RenderSettings& settings);

// The first frame of an event at the given time.
std::int64_t frameOf(double seconds, double sampleRate);

} // namespace Host

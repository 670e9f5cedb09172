/*
 * Plays a list of timed MIDI messages through a hosted plug-in and gathers what it writes, one
 * block after another. The caller runs prepareForProcessing first, then renderEvents, then
 * finishProcessing, because renderEvents itself neither opens nor resumes the instance. frameOf
 * turns seconds into frames both for the render length and for placing events, so the two round
 * alike.
 */
#include "tools/OfflineRenderer.h"

#include "tools/EventList.h"

#include <algorithm>
#include <cmath>

namespace Host {

std::int64_t frameOf(double seconds, double sampleRate)
{
    // Rounds to the nearest frame and moves negative times to frame 0; at 44100 Hz, 0.01 s gives
    // frame 441.
    return std::max<std::int64_t>(0, std::llround(seconds * sampleRate));
}

void prepareForProcessing(VstHost& host, double sampleRate, VstInt32 blockSize)
{
    host.open();
    host.setSampleRate(sampleRate);
    host.setBlockSize(blockSize);
    host.resume();
    host.startProcess();
}

void finishProcessing(VstHost& host)
{
    host.stopProcess();
    host.suspend();
}

RenderResult renderEvents(VstHost& host, const std::vector<TimedMidiEvent>& events, const RenderSettings& settings)
{
    RenderResult result;
    // The loaded check must come before numOutputs and numInputs, which read the effect record
    // directly. The early result has no channels and 0 frames.
    if (!host.isLoaded() || settings.blockSize <= 0 || settings.sampleRate <= 0.0)
        return result;

    // The delivery loop walks the events with one forward index, so it needs them in time order;
    // the caller's list keeps its own order.
    std::vector<TimedMidiEvent> sorted = events;
    sortByTime(sorted);
    const double lastEventSeconds = sorted.empty() ? 0.0 : sorted.back().seconds;
    const double lengthSeconds =
        settings.lengthSeconds > 0.0 ? settings.lengthSeconds : lastEventSeconds + settings.tailSeconds;
    const std::int64_t totalFrames = frameOf(lengthSeconds, settings.sampleRate);

    const int outputCount = std::max(0, host.numOutputs());
    const int inputCount = std::max(0, host.numInputs());
    const auto blockSize = size_t(settings.blockSize);
    std::vector<std::vector<float>> outputBuffers(size_t(outputCount), std::vector<float>(blockSize, 0.0f));
    std::vector<std::vector<float>> inputBuffers(size_t(inputCount), std::vector<float>(blockSize, 0.0f));
    // Never hand out an empty pointer array: some plug-ins read inputs[0] regardless.
    std::vector<float*> outputs(size_t(std::max(outputCount, 1)), nullptr);
    std::vector<float*> inputs(size_t(std::max(inputCount, 1)), nullptr);
    for (int i = 0; i < outputCount; ++i)
        outputs[size_t(i)] = outputBuffers[size_t(i)].data();
    for (int i = 0; i < inputCount; ++i)
        inputs[size_t(i)] = inputBuffers[size_t(i)].data();

    result.channels.assign(size_t(outputCount), std::vector<float>(size_t(totalFrames)));
    result.frames = totalFrames;

    host.setTempo(settings.tempoBpm);
    host.setPlaying(true);
    EventList list;
    size_t next = 0;
    for (std::int64_t start = 0; start < totalFrames; start += settings.blockSize) {
        // The last block may be shorter: 1000 frames in blocks of 512 give 512, then 488.
        const auto frames = VstInt32(std::min<std::int64_t>(settings.blockSize, totalFrames - start));
        host.setSamplePosition(double(start));
        list.clear();
        // With blocks of 512, an event at frame 700 waits for the block starting at 512 and goes
        // out with delta 188.
        while (next < sorted.size() && frameOf(sorted[next].seconds, settings.sampleRate) < start + frames) {
            const TimedMidiEvent& event = sorted[next++];
            const auto delta = VstInt32(frameOf(event.seconds, settings.sampleRate) - start);
            list.addMidi(delta, event.bytes, event.size);
        }
        result.deliveredEvents += list.size();
        host.processEvents(list.events());
        for (auto& buffer : outputBuffers)
            std::fill(buffer.begin(), buffer.end(), settings.prefill);
        host.processReplacing(inputs.data(), outputs.data(), frames);
        for (int channel = 0; channel < outputCount; ++channel)
            std::copy_n(outputBuffers[size_t(channel)].begin(), frames,
                        result.channels[size_t(channel)].begin() + start);
        ++result.blocks;
    }
    host.setPlaying(false);
    host.setSamplePosition(double(totalFrames));
    // An event exactly at totalFrames is also counted here, since the last block ends one frame
    // before it.
    result.droppedEvents = int(sorted.size() - next);
    return result;
}

} // namespace Host

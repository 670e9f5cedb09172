// vsthost: loads a Linux VST 2.4 plug-in, prints what it offers and renders
// MIDI through it to a WAV file. Run with --help for the options.

#include "tools/BinaryFile.h"
#include "tools/HostOptions.h"
#include "tools/OfflineRenderer.h"
#include "tools/PluginReport.h"
#include "tools/VstHost.h"
#include "tools/WavWriter.h"

#include <cmath>
#include <iostream>

using namespace Host;

namespace {

// Returns 1 so that a caller can either leave main at once with it or store it as the status and
// carry on to the clean-up.
int fail(const std::string& message)
{
    std::cerr << "vsthost: " << message << '\n';
    return 1;
}

// Largest absolute sample over all channels, on a linear scale: samples 0.25 and -0.8 give 0.8. No
// samples give 0, and a NaN sample is passed over because it never compares greater.
double peakOf(const RenderResult& result)
{
    double peak = 0.0;
    for (const auto& channel : result.channels)
        for (const float sample : channel)
            peak = std::max(peak, double(std::fabs(sample)));
    return peak;
}

} // namespace

int main(int argc, char** argv)
{
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error))
        return fail(error + " (vsthost --help lists the options)");
    if (options.help) {
        std::cout << hostUsage();
        return 0;
    }

    std::vector<TimedMidiEvent> events = options.events;
    if (!options.midiFile.empty()) {
        std::vector<TimedMidiEvent> fileEvents;
        if (!MidiFile::read(options.midiFile, fileEvents, error))
            return fail(error);
        // The file's events go after those from the options without being merged by time, so the
        // joined list need not be in time order.
        events.insert(events.end(), fileEvents.begin(), fileEvents.end());
    }

    VstHost host;
    if (!host.load(options.pluginPath))
        return fail(host.error());
    prepareForProcessing(host, options.render.sampleRate, options.render.blockSize);

    if (!options.loadChunk.empty()) {
        std::vector<std::uint8_t> chunk;
        if (!readBinaryFile(options.loadChunk, chunk, error))
            return fail(error);
        if (!host.hasFlag(effFlagsProgramChunks))
            std::cerr << "vsthost: warning: the plug-in does not declare chunk support\n";
        if (host.setChunk(chunk, options.programChunk) == 0)
            std::cerr << "vsthost: warning: the plug-in did not accept " << options.loadChunk << '\n';
    }
    // Applied after the chunk, so a single value given here overrides what the chunk set. Valid
    // indexes end at numParams() - 1: with 8 parameters, 8 is refused.
    for (const auto& [index, value] : options.parameters) {
        if (index >= host.numParams())
            return fail("parameter " + std::to_string(index) + " does not exist (the plug-in has "
                        + std::to_string(host.numParams()) + ")");
        host.setParameter(index, value);
    }

    if (options.showInfo)
        writePluginReport(host, std::cout);

    // From here a failure is kept in status instead of returned, so finishProcessing, the chunk
    // saving and close still run. A later success does not reset it to 0.
    int status = 0;
    if (!options.outputWav.empty()) {
        const RenderResult result = renderEvents(host, events, options.render);
        if (result.channels.empty()) {
            // lround takes the nearest whole rate, where a plain cast would cut 44099.9 down to
            // 44099.
            status = fail("the plug-in has no outputs to render");
        } else if (!writeFloatWav(options.outputWav, result.channels, int(std::lround(options.render.sampleRate)),
                                  error)) {
            status = fail(error);
        } else {
            std::cout << "Wrote " << options.outputWav << ": " << result.frames << " frames, "
                      << result.channels.size() << " channels, " << result.deliveredEvents << " events, peak "
                      << peakOf(result) << '\n';
            // Dropped events are only reported; the exit status stays 0.
            if (result.droppedEvents > 0)
                std::cerr << "vsthost: " << result.droppedEvents << " events fell after the end of the render\n";
        }
    }

    finishProcessing(host);
    if (!options.saveChunk.empty()) {
        // Read after the render, so the saved state can include changes the events made, and
        // before close, while the plug-in is still loaded.
        const std::vector<std::uint8_t> chunk = host.getChunk(options.programChunk);
        if (chunk.empty())
            status = fail("the plug-in gave no chunk");
        else if (!writeBinaryFile(options.saveChunk, chunk, error))
            status = fail(error);
        else
            std::cout << "Wrote " << options.saveChunk << ": " << chunk.size() << " bytes\n";
    }
    host.close();
    return status;
}

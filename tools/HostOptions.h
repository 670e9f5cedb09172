#pragma once
// The command line of vsthost.

#include "tools/MidiFile.h"
#include "tools/OfflineRenderer.h"

#include <string>
#include <utility>
#include <vector>

namespace Host {

struct HostOptions {
    std::string pluginPath;
    bool help = false;
    bool showInfo = false;
    std::string outputWav;
    std::string midiFile;
    std::vector<TimedMidiEvent> events; // from --note, --cc and --bend
    RenderSettings render;
    std::vector<std::pair<VstInt32, float>> parameters; // --param, applied before rendering
    std::string loadChunk;
    std::string saveChunk;
    bool programChunk = false;
};

// False with error set on an unknown option or a malformed value. Numbers are
// read in the C locale whatever the environment says.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);
std::string hostUsage();

} // namespace Host

#pragma once
// 32-bit float WAV files, for tests that leave their audio behind to listen to.
#include <string>
#include <vector>

namespace WavFile {

// Interleaved channels. Returns false when the file could not be written.
bool writeFloat(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate);

struct Audio {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> interleaved;
};
// Reads 32-bit float or 16-bit PCM files; false on anything else.
bool read(const std::string& path, Audio& audio);

} // namespace WavFile

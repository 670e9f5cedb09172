#pragma once
// 32-bit float WAV output of planar channels, as the renderer produces them.

#include <string>
#include <vector>

namespace Host {

// Every channel must hold the same number of frames. False with error set when
// the file cannot be written or would not fit the format's 4 GiB limit.
bool writeFloatWav(const std::string& path, const std::vector<std::vector<float>>& channels, int sampleRate,
                   std::string& error);

} // namespace Host

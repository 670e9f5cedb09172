#pragma once
// Whole files as bytes: chunks, MIDI files.

#include <cstdint>
#include <string>
#include <vector>

namespace Host {

bool readBinaryFile(const std::string& path, std::vector<std::uint8_t>& data, std::string& error);
bool writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& data, std::string& error);

} // namespace Host

/*
 * Turns planar float channels into one interleaved WAV file. writeFloatWav tests its input before
 * it opens the file, builds the whole header in memory with the two append helpers, then writes
 * the header and one frame after another. Each refusal returns false with an error that names the
 * path.
 */
#include "tools/WavWriter.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace Host {

namespace {

// Takes the low byte first by shifting: with 4 bytes, 44100 (0xAC44) becomes 44 AC 00 00. Bits
// above the given byte count are dropped.
void appendLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Copies exactly four characters and no terminating zero, so a shorter tag needs padding, as "fmt
// " has.
void appendTag(std::vector<char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool writeFloatWav(const std::string& path, const std::vector<std::vector<float>>& channels, int sampleRate,
                   std::string& error)
{
    if (channels.empty() || channels.size() > 0xFFFF || sampleRate <= 0) {
        error = "nothing to write to " + path;
        return false;
    }
    const size_t frames = channels.front().size();
    for (const auto& channel : channels)
        if (channel.size() != frames) {
            error = "channels of different lengths for " + path;
            return false;
        }
    const std::uint64_t dataBytes = std::uint64_t(frames) * channels.size() * sizeof(float);
    // The RIFF size field has 32 bits and counts the samples plus the 36 header bytes that follow
    // it.
    if (dataBytes > 0xFFFFFFFFull - 36) {
        error = path + " would be larger than a WAV file can be";
        return false;
    }

    const auto channelCount = std::uint32_t(channels.size());
    std::vector<char> header;
    appendTag(header, "RIFF");
    appendLittleEndian(header, std::uint32_t(36 + dataBytes), 4);
    appendTag(header, "WAVE");
    appendTag(header, "fmt ");
    appendLittleEndian(header, 16, 4);
    appendLittleEndian(header, 3, 2); // IEEE float samples
    appendLittleEndian(header, channelCount, 2);
    appendLittleEndian(header, std::uint32_t(sampleRate), 4);
    appendLittleEndian(header, std::uint32_t(sampleRate) * channelCount * 4, 4);
    appendLittleEndian(header, channelCount * 4, 2);
    appendLittleEndian(header, 32, 2);
    appendTag(header, "data");
    appendLittleEndian(header, std::uint32_t(dataBytes), 4);

    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot create " + path;
        return false;
    }
    out.write(header.data(), std::streamsize(header.size()));
    // Holds one sample of each channel: with two channels it is 8 bytes, channel 0 at byte 0 and
    // channel 1 at byte 4.
    std::vector<char> frameBytes(channelCount * sizeof(float));
    for (size_t frame = 0; frame < frames; ++frame) {
        for (std::uint32_t channel = 0; channel < channelCount; ++channel)
            std::memcpy(&frameBytes[channel * sizeof(float)], &channels[channel][frame], sizeof(float));
        out.write(frameBytes.data(), std::streamsize(frameBytes.size()));
    }
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace Host

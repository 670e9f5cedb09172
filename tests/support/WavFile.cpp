/*
 * Writes float WAV files and reads float or 16-bit PCM ones into interleaved floats. The writer
 * emits a fixed header followed by the samples in one piece. The reader walks the chunks in file
 * order, remembers the format from "fmt " and finishes at "data", so the format has to come first.
 * Numbers are copied in the processor's own byte order, which matches the format on little-endian
 * machines.
 */
#include "tests/support/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace WavFile {

namespace {

void put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

} // namespace

bool writeFloat(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const uint32_t dataBytes = uint32_t(interleaved.size() * sizeof(float));
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 3); // IEEE float
    put16(out, uint16_t(channels));
    put32(out, uint32_t(sampleRate));
    // Bytes per second, then bytes per frame: stereo at 48000 Hz gives 384000 and 8.
    put32(out, uint32_t(sampleRate * channels * 4));
    put16(out, uint16_t(channels * 4));
    put16(out, 32);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(interleaved.data()), std::streamsize(dataBytes));
    return bool(out);
}

// The channel count and rate are stored as soon as they are found, so audio may be partly filled
// even when the result is false.
bool read(const std::string& path, Audio& audio)
{
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    uint16_t format = 0, bits = 0;
    // Ends only by returning: a file that runs out before a data chunk fails the next header read
    // and gives false.
    for (;;) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4))
            return false;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16))
                return false;
            std::memcpy(&format, fmt, 2);
            uint16_t channels;
            std::memcpy(&channels, fmt + 2, 2);
            uint32_t rate;
            std::memcpy(&rate, fmt + 4, 4);
            std::memcpy(&bits, fmt + 14, 2);
            audio.channels = channels;
            audio.sampleRate = int(rate);
            // Skips what a longer format chunk holds beyond the 16 bytes read, plus the padding
            // byte after an odd size; a size of 18 skips 2.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Without an earlier format chunk both values are still 0, so the data is refused.
            if (format == 3 && bits == 32) {
                audio.interleaved.resize(size / 4);
                in.read(reinterpret_cast<char*>(audio.interleaved.data()), std::streamsize(size / 4 * 4));
            } else if (format == 1 && bits == 16) {
                std::vector<int16_t> pcm(size / 2);
                in.read(reinterpret_cast<char*>(pcm.data()), std::streamsize(size / 2 * 2));
                audio.interleaved.resize(pcm.size());
                // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
                for (size_t i = 0; i < pcm.size(); ++i)
                    audio.interleaved[i] = float(pcm[i]) / 32768.0f;
            } else {
                return false;
            }
            // A data chunk shorter than its stated size leaves the stream failed, and so gives
            // false.
            return bool(in) && audio.channels > 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

} // namespace WavFile

#pragma once
#include <cstdint>
#include <string>

// Reads a burst file (".brt"): text, a header up to and including the first
// line that holds "SAMPLERATE", then one integer sample per line (16-bit
// scale, divided by 32768). Lines are read in pieces of at most 127
// characters, each piece counting as a line, and a last line without a line
// break is dropped. A file that cannot be read, or has no header, gives no
// samples: its burst stays silent, and nothing is reported.
class BurstFileReader {
public:
    // Reading stops once this many values were read; one fewer is kept.
    static constexpr int64_t readLimit = 96000;
    static constexpr int64_t maxSamples = readLimit - 1;

    // Writes at most `capacity` (and at most maxSamples) values to `samples`
    // and returns how many; the rest of `samples` is left untouched.
    static int64_t read(const std::string& path, float* samples, int64_t capacity) noexcept;
};

#include "YarvLibrary/BurstFileReader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

// Our own files have a one-line header; a file without "SAMPLERATE" near its
// start is not a burst file, and is not read to its end looking for one.
constexpr int kMaxHeaderPieces = 1024;

struct Piece {
    char text[128];
    int length = 0;
    bool counts = false; // ends in a line break, or was cut at 127 characters
};

// The piece rules of fgets with a 128-byte buffer, but bytes are taken as
// they come (a NUL byte does not end a piece early). The file is this
// function's own, so bytes are taken without the stream's lock: a burst
// file is a few hundred thousand bytes, read at every engine start.
bool readPiece(std::FILE* file, Piece& piece) noexcept
{
    piece.length = 0;
    piece.counts = false;
    while (piece.length < 127) {
        const int c = getc_unlocked(file);
        if (c == EOF)
            return piece.length > 0;
        piece.text[piece.length++] = char(c);
        if (c == '\n') {
            piece.counts = true;
            return true;
        }
    }
    piece.counts = true;
    return true;
}

bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading decimal integer, as strtol reads it (blanks, then an optional
// sign, then digits; none gives 0), limited to the 16-bit sample range: a
// file is outside input, and a wild number must not become a sample of
// thousands of full scales.
int leadingSample(const Piece& piece) noexcept
{
    int i = 0;
    while (i < piece.length && isBlank(piece.text[i]))
        ++i;
    bool negative = false;
    if (i < piece.length && (piece.text[i] == '+' || piece.text[i] == '-'))
        negative = piece.text[i++] == '-';
    int64_t value = 0;
    for (; i < piece.length && piece.text[i] >= '0' && piece.text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (piece.text[i] - '0'), 1000000);
    if (negative)
        value = -value;
    return int(std::clamp<int64_t>(value, -32768, 32767));
}

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

} // namespace

int64_t BurstFileReader::read(const std::string& path, float* samples, int64_t capacity) noexcept
{
    // Only a plain file: a folder or a pipe in the burst folder must not block
    // or confuse engine start.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return 0;
    std::FILE* raw = std::fopen(path.c_str(), "rb");
    if (!raw)
        return 0;
    const std::unique_ptr<std::FILE, FileCloser> file(raw);
    std::setvbuf(raw, nullptr, _IOFBF, 1 << 16);

    Piece piece;
    bool headerFound = false;
    for (int pieces = 0; pieces < kMaxHeaderPieces && readPiece(file.get(), piece); ++pieces) {
        if (std::string_view(piece.text, size_t(piece.length)).find("SAMPLERATE") != std::string_view::npos) {
            headerFound = true;
            break;
        }
    }
    if (!headerFound)
        return 0;

    const int64_t keep = std::min(capacity, maxSamples);
    int64_t valuesRead = 0;
    int64_t kept = 0;
    while (valuesRead < readLimit && readPiece(file.get(), piece)) {
        if (!piece.counts)
            break;
        ++valuesRead;
        if (kept < keep)
            samples[kept++] = float(leadingSample(piece)) / 32768.0f;
    }
    return kept;
}

/*
 * Moves whole files between disk and a byte vector, with false and a message naming the path on
 * failure.
 */
#include "tools/BinaryFile.h"

#include <fstream>
#include <iterator>

namespace Host {

bool readBinaryFile(const std::string& path, std::vector<std::uint8_t>& data, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // Replaces whatever data held; an empty file gives an empty vector and still succeeds.
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& data, std::string& error)
{
    std::ofstream out(path, std::ios::binary);
    if (out)
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    // A failed open skips the write and ends up here too.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace Host

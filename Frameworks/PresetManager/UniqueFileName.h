#pragma once
// File names for newly saved user presets.

#include <cstddef>
#include <string>

class Program;

namespace Platform {

// folder/<name>.yaml, else folder/<name>1.yaml, <name>2.yaml ... : the first
// candidate that no file, folder or link takes yet. The name is made safe by
// makeSafeFileName.
std::string makeUniqueFileName(const std::string& folder, const Program& program);

// The program name as a file name, byte by byte: control bytes and DEL become
// "^", '"' a single quote, '*' "x", '/' and '\' "%", ':' ";", '<' "[", '>' "]",
// '?' and '|' "!", and every byte of a non-ASCII character "@". Kept to 240
// bytes, so that the ".yaml" suffix and a counter still fit a file name. An
// empty name gives "Unnamed" and a leading "." becomes "_": the file is never
// hidden, so the preset is found again at the next start.
constexpr size_t MAX_SAFE_NAME_BYTES = 240;
std::string makeSafeFileName(const std::string& name);

} // namespace Platform

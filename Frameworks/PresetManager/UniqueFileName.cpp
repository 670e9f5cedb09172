/*
 * Derives a file path from a program's name: the name is made safe byte by byte, then a counter is
 * raised until the path is free. The folder is only looked at; no file is created here.
 */
#include "Frameworks/PresetManager/UniqueFileName.h"

#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/Program.h"

#include <sys/stat.h>

namespace Platform {

namespace {

constexpr const char* UNNAMED = "Unnamed";

// Takes an unsigned byte because plain char may be signed, and a non-ASCII byte would then be
// negative and pass for a control byte.
char safeByte(unsigned char byte)
{
    if (byte < 32 || byte == 127)
        return '^';
    if (byte >= 128)
        return '@';
    switch (byte) {
    case '"': return '\'';
    case '*': return 'x';
    case '/':
    case '\\': return '%';
    case ':': return ';';
    case '<': return '[';
    case '>': return ']';
    case '?':
    case '|': return '!';
    default: return char(byte);
    }
}

bool isTaken(const std::string& path)
{
    // lstat does not follow links, so a link whose target is gone still counts as taken.
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

} // namespace

std::string makeSafeFileName(const std::string& name)
{
    std::string safe;
    safe.reserve(std::min(name.size(), MAX_SAFE_NAME_BYTES));
    for (size_t index = 0; index < name.size() && index < MAX_SAFE_NAME_BYTES; ++index)
        safe += safeByte(static_cast<unsigned char>(name[index]));
    // Never an empty or a hidden file name, which the preset scan would skip.
    if (safe.empty())
        return UNNAMED;
    if (safe[0] == '.')
        safe[0] = '_';
    return safe;
}

std::string makeUniqueFileName(const std::string& folder, const Program& program)
{
    const std::string base = joinPath(folder, makeSafeFileName(program.getName()));
    std::string candidate = base + ".yaml";
    // The longest name fits in 255 bytes: 240, ten counter digits and five for the suffix.
    for (unsigned counter = 1; isTaken(candidate); ++counter)
        candidate = base + std::to_string(counter) + ".yaml";
    return candidate;
}

} // namespace Platform

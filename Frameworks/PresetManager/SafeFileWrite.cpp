#include "Frameworks/PresetManager/SafeFileWrite.h"

#include "Frameworks/Platform/Platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFileWrite {

namespace {

std::string describe(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// A preset that is a symbolic link is updated where it really lives, so the
// link keeps pointing at it.
std::string resolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

Failure replaceContents(const std::string& path, const std::string& text, std::string& reason)
{
    const std::string target = resolvedTarget(path);
    // Hidden and not ending in ".yaml": a temporary left by a crash is never
    // taken for a preset.
    std::string temporary = folderOf(target) + "/.quorin-save-XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        reason = describe("cannot create a temporary file beside it");
        return Failure::CREATE;
    }

    // mkstemp makes the file private; a replaced preset keeps its own mode.
    struct stat status {};
    const mode_t mode = stat(target.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0644;
    bool good = true;
    if (fchmod(descriptor, mode) != 0) {
        reason = describe("cannot set the file mode");
        good = false;
    } else if (!Platform::writeWholeText(descriptor, text)) {
        reason = describe("write failed");
        good = false;
    } else if (fsync(descriptor) != 0) {
        reason = describe("flush to disk failed");
        good = false;
    }
    if (::close(descriptor) != 0 && good) {
        reason = describe("close failed");
        good = false;
    }
    if (good && std::rename(temporary.c_str(), target.c_str()) != 0) {
        reason = describe("cannot replace the file");
        good = false;
    }
    if (!good) {
        ::unlink(temporary.c_str());
        return Failure::WRITE;
    }
    return Failure::NONE;
}

} // namespace SafeFileWrite

#pragma once
// What the fuzz targets share: a private home (data, settings and user data
// folders of the process's own, so nothing of the user's is read or written)
// and a scratch file for parsers that read from a path.

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Fuzz {

// Made once per process, before the first input.
inline const std::string& privateHome()
{
    static const std::string home = [] {
        char pattern[] = "/tmp/quorin-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        const std::string folder = made;
        ::mkdir((folder + "/data").c_str(), 0700);
        ::setenv("QUORIN_DATA_FOLDER", (folder + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        return folder;
    }();
    return home;
}

// The input as the whole content of one file, rewritten for every input.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& path) : m_path(path) {}
    const std::string& write(const uint8_t* data, size_t size) const
    {
        const int descriptor = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            std::abort();
        for (size_t done = 0; done < size;) {
            const ssize_t written = ::write(descriptor, data + done, size - done);
            if (written <= 0)
                std::abort();
            done += size_t(written);
        }
        ::close(descriptor);
        return m_path;
    }

private:
    std::string m_path;
};

} // namespace Fuzz

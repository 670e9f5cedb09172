#include "Frameworks/Platform/Platform.h"

#include <cerrno>
#include <unistd.h>

namespace Platform {

bool readWholeFile(int descriptor, std::string& text)
{
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t bytes = ::read(descriptor, buffer, sizeof buffer);
        if (bytes < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (bytes == 0)
            return true;
        text.append(buffer, size_t(bytes));
    }
}

bool writeWholeText(int descriptor, const std::string& text)
{
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}

} // namespace Platform

/*
 * Reads whole files into strings and writes strings out through POSIX descriptors, carrying on
 * after interrupted or partial calls. One bounded loop serves both readers: readWholeFile runs it
 * on a descriptor that the caller opened and still has to close, while readRegularFile opens,
 * checks and closes its own.
 */
#include "Frameworks/Platform/Platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Reads to the end, or until more than maxBytes came; a signal only means "go on".
FileRead readUpTo(int descriptor, size_t maxBytes, std::string& text)
{
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t bytes = ::read(descriptor, buffer, sizeof buffer);
        if (bytes < 0) {
            if (errno == EINTR)
                continue;
            return FileRead::UNREADABLE;
        }
        if (bytes == 0)
            return FileRead::OK;
        // The text held never exceeds maxBytes, so the subtraction cannot wrap. With maxBytes 5000
        // and 4096 bytes held, 904 more still fit and 905 give TOO_LARGE.
        if (size_t(bytes) > maxBytes - text.size())
            return FileRead::TOO_LARGE;
        text.append(buffer, size_t(bytes));
    }
}

} // namespace

bool readWholeFile(int descriptor, std::string& text)
{
    return readUpTo(descriptor, text.max_size(), text) == FileRead::OK;
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text)
{
    text.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return FileRead::UNREADABLE;
    FileRead result = FileRead::UNREADABLE;
    struct stat status {};
    // Asks the open descriptor, not the path, so the file that is checked is the one that is read.
    if (::fstat(descriptor, &status) != 0)
        result = FileRead::UNREADABLE;
    else if (!S_ISREG(status.st_mode))
        result = FileRead::NOT_REGULAR;
    else if (uint64_t(status.st_size) > maxBytes)
        result = FileRead::TOO_LARGE;
    else
        result = readUpTo(descriptor, maxBytes, text);
    ::close(descriptor);
    // A read that fails midway leaves the bytes it already got in text.
    if (result != FileRead::OK)
        text.clear();
    return result;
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
        // A write may take only part of the data, so the next one starts after it.
        data += written;
        left -= size_t(written);
    }
    return true;
}

} // namespace Platform

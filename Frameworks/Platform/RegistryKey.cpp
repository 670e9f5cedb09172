/*
 * Keeps named, typed values in one small text file per product, one line for each value. Reads go
 * through readValue, which parses the whole file into a cache and parses it again only when stat
 * shows a different file; the typed readers then check the byte count and fall back to the
 * caller's default. A write ignores that cache: under a lock it reads the file afresh, changes one
 * value and renames a complete new file into place. Const readers change the cache without a lock,
 * so one object must not be read from two threads at once.
 */
#include "Frameworks/Platform/RegistryKey.h"

#include "Frameworks/Platform/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t maxStringBytes = 512;
// A settings file holds a few short values; anything much larger is not ours.
constexpr size_t maxFileBytes = 64 * 1024;
constexpr const char* fileHeader = "# Brevantic user settings: name, type, hex bytes\n";

// Creates the levels from the top down, and one that exists counts as done: "/a/b" tries "/a",
// then "/a/b". On false, errno still tells why mkdir failed, and writeValue returns it.
bool makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        // Leaving here also keeps npos + 1, which wraps to 0, out of the next search.
        if (slash == std::string::npos)
            return true;
    }
}

// Two lower-case digits per byte, high half first: 10 and 255 give "0aff". As hex, a value can
// never contain the tab or line break that parse splits on.
std::string toHex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Accepts just what toHex writes; an upper-case "A" gives -1, and parse then drops that line.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

RegistryKey::RegistryKey(const std::string& productName)
    : m_filePath(settingsFolder() + "/" + productName + ".settings")
{
}

std::string RegistryKey::settingsFolder()
{
    return Platform::userBaseFolder("XDG_CONFIG_HOME", ".config") + "/Brevantic";
}

// Damaged lines are skipped one by one, so the remaining values survive. When a name occurs twice,
// the later line wins.
bool RegistryKey::parse(const std::string& text, ValueMap& values)
{
    values.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab1 = line.find('\t');
        // A missing first tab is passed on as npos, so the check below covers both tabs.
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        Value value;
        value.type = uint32_t(std::strtoul(line.substr(tab1 + 1, tab2 - tab1 - 1).c_str(), nullptr, 10));
        const std::string hex = line.substr(tab2 + 1);
        if (hex.size() % 2 != 0)
            continue;
        bool good = true;
        for (size_t i = 0; i < hex.size() && good; i += 2) {
            const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            good = hi >= 0 && lo >= 0;
            // After a bad digit this byte is meaningless, but good is false by then and the value
            // is dropped.
            value.bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
        }
        if (good)
            values[line.substr(0, tab1)] = std::move(value);
    }
    return true;
}

std::string RegistryKey::format(const ValueMap& values)
{
    std::string text = fileHeader;
    for (const auto& [name, value] : values)
        text += name + "\t" + std::to_string(value.type) + "\t" + toHex(value.bytes) + "\n";
    return text;
}

bool RegistryKey::readValue(const std::string& name, Value& value) const
{
    struct stat info {};
    if (::stat(m_filePath.c_str(), &info) != 0) {
        m_cacheValid = false;
        return false;
    }
    // A rename normally brings a new inode; size and nanosecond time also catch a file edited in
    // place.
    const bool unchanged = m_cacheValid && uint64_t(info.st_dev) == m_cacheDevice
        && uint64_t(info.st_ino) == m_cacheInode && uint64_t(info.st_size) == m_cacheSize
        && int64_t(info.st_mtim.tv_sec) == m_cacheTimeSeconds && int64_t(info.st_mtim.tv_nsec) == m_cacheTimeNanoseconds;
    if (!unchanged) {
        // Writers replace the file by rename, so an open file is always whole.
        // A FIFO, a device or an oversized file reads as missing.
        std::string text;
        if (Platform::readRegularFile(m_filePath, maxFileBytes, text) != Platform::FileRead::OK) {
            m_cacheValid = false;
            return false;
        }
        parse(text, m_cache);
        // The identity seen before the read: a file replaced meanwhile differs
        // from it, so the next read looks again.
        m_cacheValid = true;
        m_cacheDevice = uint64_t(info.st_dev);
        m_cacheInode = uint64_t(info.st_ino);
        m_cacheSize = uint64_t(info.st_size);
        m_cacheTimeSeconds = int64_t(info.st_mtim.tv_sec);
        m_cacheTimeNanoseconds = int64_t(info.st_mtim.tv_nsec);
    }
    const auto found = m_cache.find(name);
    if (found == m_cache.end())
        return false;
    value = found->second;
    return true;
}

std::string RegistryKey::readString(const std::string& name, const std::string& defaultValue) const
{
    Value value;
    // The limit counts the stored zero byte too: 511 characters and their terminator fit, 512
    // characters give the default.
    if (!readValue(name, value) || value.bytes.size() > maxStringBytes)
        return defaultValue;
    const auto zero = std::find(value.bytes.begin(), value.bytes.end(), 0);
    return std::string(value.bytes.begin(), zero);
}

// Leaves the destination untouched on false, so callers must test the result before using their
// number. The bytes are in the machine's own order, as writeValue took them.
bool RegistryKey::readFourBytes(const std::string& name, void* destination) const
{
    Value value;
    if (!readValue(name, value) || value.bytes.size() != 4)
        return false;
    std::memcpy(destination, value.bytes.data(), 4);
    return true;
}

uint32_t RegistryKey::readDword(const std::string& name, uint32_t defaultValue) const
{
    uint32_t number;
    return readFourBytes(name, &number) ? number : defaultValue;
}

float RegistryKey::readFloat(const std::string& name, float defaultValue) const
{
    float number;
    return readFourBytes(name, &number) ? number : defaultValue;
}

int RegistryKey::writeValue(const std::string& name, const void* data, size_t size, ValueType type)
{
    // These two characters separate fields and lines in the file, and names are written unescaped.
    if (name.empty() || name.find_first_of("\t\n") != std::string::npos)
        return EINVAL;
    const std::string folder = m_filePath.substr(0, m_filePath.rfind('/'));
    if (!makeFolders(folder))
        return errno;

    // The lock file serialises writers of every process; readers never wait.
    const std::string lockPath = m_filePath + ".lock";
    // The lock needs a file of its own: each write replaces the settings file, so a lock on that
    // would stay with the old inode and not stop the next writer.
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0)
        return errno;
    while (::flock(lockFd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(lockFd);
            return error;
        }
    }

    int result = 0;
    // A damaged, oversized or foreign file is replaced by the values written from now on.
    ValueMap values;
    // Read only once the lock is held, so values another process has just written are carried
    // over.
    std::string current;
    if (Platform::readRegularFile(m_filePath, maxFileBytes, current) == Platform::FileRead::OK)
        parse(current, values);
    Value& value = values[name];
    value.type = type;
    const auto* bytes = static_cast<const unsigned char*>(data);
    value.bytes.assign(bytes, bytes + size);

    // In the same folder, since rename cannot cross file systems. mkstemp puts the real name into
    // this string, which rename and unlink use later.
    std::string tempPath = m_filePath + ".XXXXXX";
    const int tempFd = ::mkstemp(tempPath.data());
    if (tempFd < 0) {
        result = errno;
    } else {
        // The data must reach the disk before the rename, or a crash could leave the settings name
        // on an incomplete file.
        const bool written = Platform::writeWholeText(tempFd, format(values)) && ::fsync(tempFd) == 0;
        if (!written)
            result = errno ? errno : EIO;
        if (::close(tempFd) != 0 && result == 0)
            result = errno;
        if (result == 0 && ::rename(tempPath.c_str(), m_filePath.c_str()) != 0)
            result = errno;
        // After any failure the old settings file is still in place and just the temporary one is
        // removed.
        if (result != 0)
            ::unlink(tempPath.c_str());
    }

    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return result;
}

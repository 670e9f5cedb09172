/*
 * Remembers what reading each preset file gave, in one mutex-guarded map for the whole process.
 * find needs the file's present text as well as its path, and an entry counts only while that text
 * equals the stored one, so an edited file misses and store then replaces its entry.
 */
#include "Frameworks/PresetManager/PresetFileCache.h"

#include "Frameworks/Platform/Platform.h"

PresetFileCache& PresetFileCache::shared()
{
    static PresetFileCache cache;
    return cache;
}

bool PresetFileCache::readFile(const std::string& path, std::string& text)
{
    return Platform::readRegularFile(path, MAX_FILE_BYTES, text) == Platform::FileRead::OK;
}

namespace {

std::string entryKey(const std::string& path, const std::string& reader)
{
    return reader + '\n' + path;
}

} // namespace

bool PresetFileCache::find(const std::string& path, const std::string& reader, const std::string& text, Result& result) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_entries.find(entryKey(path, reader));
    if (found == m_entries.end() || found->second.text != text)
        return false;
    result = found->second.result;
    return true;
}

void PresetFileCache::store(const std::string& path, const std::string& reader, std::string text, Result result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A full cache is emptied as a whole, even when the key to store is already in it.
    if (m_entries.size() >= MAX_ENTRIES)
        m_entries.clear();
    m_entries[entryKey(path, reader)] = Entry { std::move(text), std::move(result) };
}

void PresetFileCache::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

size_t PresetFileCache::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

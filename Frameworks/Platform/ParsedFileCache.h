#pragma once
// What reading each file of a kind gave, shared by every instance of the
// process: hosts create an instance for every track and for their scanner,
// and the editor reads the theme files again at every opening, while parsing
// costs far more than reading. An entry is used only while the file holds
// exactly the text it was made from (comparing the text is cheap next to
// parsing it, and unlike file times it cannot miss a rewrite within one clock
// tick), and only by readers of the same signature (what else the result
// depends on, such as the parameter table and factory mode). A result holds
// what the file gave (or nothing) and its log lines, so a later instance
// reports the same problems as the first.
//
// Instances may be created on several host threads at once: the cache is
// locked, and it is never touched on the audio thread.

#include "Frameworks/Platform/Platform.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

template <typename ResultType>
class ParsedFileCache {
public:
    using Result = ResultType;

    // One cache per kind of result.
    static ParsedFileCache& shared()
    {
        static ParsedFileCache cache;
        return cache;
    }
    // The whole text of a regular file of at most MAX_FILE_BYTES; false for
    // anything else, which is then never cached.
    static bool readFile(const std::string& path, std::string& text)
    {
        return Platform::readRegularFile(path, MAX_FILE_BYTES, text) == Platform::FileRead::OK;
    }

    bool find(const std::string& path, const std::string& reader, const std::string& text, Result& result) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_entries.find(entryKey(path, reader));
        if (found == m_entries.end() || found->second.text != text)
            return false;
        result = found->second.result;
        return true;
    }
    void store(const std::string& path, const std::string& reader, std::string text, Result result)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entries.size() >= MAX_ENTRIES)
            m_entries.clear();
        m_entries[entryKey(path, reader)] = Entry { std::move(text), std::move(result) };
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }
    size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries.size();
    }

private:
    struct Entry {
        std::string text;
        Result result;
    };
    // A preset or theme is a few KB; larger files are read the slow way each time.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    // Past this many files the cache starts afresh (test runs make thousands
    // of short-lived folders; a real library is far smaller).
    static constexpr size_t MAX_ENTRIES = 8192;

    static std::string entryKey(const std::string& path, const std::string& reader) { return reader + '\n' + path; }

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

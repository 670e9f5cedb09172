#pragma once
// What reading each preset file gave, shared by every instance of the
// process: hosts create an instance for every track and for their scanner,
// and parsing a large user library again for each costs about a millisecond a
// file. An entry is used only while the file holds exactly the text it was
// made from (comparing the text is cheap next to parsing it, and unlike file
// times it cannot miss a rewrite within one clock tick), and only by factories
// with the same parameter table and factory mode. It holds the program (or
// none) and the log lines the file gave, so a later instance reports the same
// problems as the first.
//
// Instances may be created on several host threads at once: the cache is
// locked, and it is never touched on the audio thread.

#include "Frameworks/PresetManager/Program.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class PresetFileCache {
public:
    struct Result {
        std::shared_ptr<const Program> program; // null: the file gave no program
        std::vector<std::string> messages;
    };

    static PresetFileCache& shared();
    // The whole text of a regular file of at most MAX_FILE_BYTES; false for
    // anything else, which is then never cached.
    static bool readFile(const std::string& path, std::string& text);

    // `reader` tells the parameter table and factory mode apart.
    bool find(const std::string& path, const std::string& reader, const std::string& text, Result& result) const;
    void store(const std::string& path, const std::string& reader, std::string text, Result result);
    void clear();
    size_t size() const;

private:
    struct Entry {
        std::string text;
        Result result;
    };
    // A preset is about 2 KB; larger files are read the slow way each time.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    // Past this many files the cache starts afresh (test runs make thousands
    // of short-lived folders; a real library is far smaller).
    static constexpr size_t MAX_ENTRIES = 8192;

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

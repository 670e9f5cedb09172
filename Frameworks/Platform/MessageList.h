#pragma once
// The diagnostic log: problems met while reading presets, themes and host
// chunks, one plain line per entry, in the order they were found. Entries are
// only ever appended.
//
// Appends may come from the host's main thread (host chunks) and the
// editor's thread (themes) at the same time, so appending, counting, reading
// one line and copying are serialised. Iterating with begin/end is for a
// caller that knows nobody appends meanwhile (tests, the thread that writes).

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class MessageList {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    MessageList() = default;
    MessageList(const MessageList& other) : m_lines(other.copyLines()), m_notKept(other.notKept()) {}
    MessageList& operator=(const MessageList& other)
    {
        if (this != &other) {
            std::vector<std::string> lines = other.copyLines();
            const size_t notKept = other.notKept();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines = std::move(lines);
            m_notKept = notKept;
        }
        return *this;
    }

    // The list is bounded, so that no input can make it grow without end: an
    // entry is kept to MAX_LINE_BYTES, and once MAX_LINES - 1 entries are kept
    // one last entry says so and later entries are only counted.
    static constexpr size_t MAX_LINES = 10000;
    static constexpr size_t MAX_LINE_BYTES = 1024;
    static constexpr const char* FULL_LINE = "Further messages are not kept";

    void append(std::string line)
    {
        if (line.size() > MAX_LINE_BYTES) {
            size_t length = MAX_LINE_BYTES;
            while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80)
                --length;
            line.resize(length);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_lines.size() >= MAX_LINES) {
            ++m_notKept;
            return;
        }
        if (m_lines.size() == MAX_LINES - 1) {
            m_lines.emplace_back(FULL_LINE);
            ++m_notKept;
            return;
        }
        m_lines.push_back(std::move(line));
    }

    // Entries that came after the list was full.
    size_t notKept() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_notKept;
    }

    size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines.size();
    }
    bool empty() const { return size() == 0; }
    // A copy, so the text stays whole while others append.
    std::string getLine(size_t index) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines[index];
    }
    std::string operator[](size_t index) const { return getLine(index); }
    std::vector<std::string> copyLines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    const_iterator begin() const { return m_lines.begin(); }
    const_iterator end() const { return m_lines.end(); }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    size_t m_notKept = 0;
};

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
    MessageList(const MessageList& other) : m_lines(other.copyLines()) {}
    MessageList& operator=(const MessageList& other)
    {
        if (this != &other) {
            std::vector<std::string> lines = other.copyLines();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines = std::move(lines);
        }
        return *this;
    }

    void append(std::string line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(std::move(line));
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
};

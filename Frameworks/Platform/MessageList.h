#pragma once
// The diagnostic log: problems met while reading presets, themes and host
// chunks, one plain line per entry, in the order they were found. Entries are
// only ever appended.

#include <cstddef>
#include <string>
#include <vector>

class MessageList {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    void append(std::string line) { m_lines.push_back(std::move(line)); }

    size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    const std::string& operator[](size_t index) const { return m_lines[index]; }
    const std::string& getLine(size_t index) const { return m_lines[index]; }

    const_iterator begin() const { return m_lines.begin(); }
    const_iterator end() const { return m_lines.end(); }

private:
    std::vector<std::string> m_lines;
};

#pragma once
// Composes one log entry like a text stream; the whole text becomes one entry
// of the list when the builder goes away, also when nothing was inserted:
//     LogLine(messages) << "Warning: unrecognised key (" << key << ") or bad value";
// Numbers are written in the classic C locale whatever the host set.
//
// Logging never throws: it runs in destructors and in the handlers that
// report a failed parse, so a line that cannot be made (memory exhausted) is
// simply lost.

#include "Frameworks/Platform/MessageList.h"

#include <locale>
#include <sstream>
#include <string>

class LogLine {
public:
    // Names from outside (presets, keys, files) are cut to this many bytes in log lines.
    static constexpr size_t MAX_NAME_BYTES = 64;

    explicit LogLine(MessageList& messages) noexcept : LogLine(&messages) {}
    explicit LogLine(MessageList* messages) noexcept : m_messages(messages)
    {
        try {
            m_stream.imbue(std::locale::classic());
        } catch (...) {
            m_messages = nullptr;
        }
    }
    ~LogLine()
    {
        if (!m_messages)
            return;
        try {
            m_messages->append(m_stream.str());
        } catch (...) {
        }
    }

    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    template <typename T>
    LogLine& operator<<(const T& value) noexcept
    {
        try {
            m_stream << value;
        } catch (...) {
            m_messages = nullptr;
        }
        return *this;
    }

    // The text cut to maxBytes at a UTF-8 character boundary, with "..." when cut.
    static std::string shortened(const std::string& text, size_t maxBytes = MAX_NAME_BYTES)
    {
        if (text.size() <= maxBytes)
            return text;
        size_t length = maxBytes;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        return text.substr(0, length) + "...";
    }

private:
    MessageList* m_messages;
    std::ostringstream m_stream;
};

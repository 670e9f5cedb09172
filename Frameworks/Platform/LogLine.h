#pragma once
// Composes one log entry like a text stream; the whole text becomes one entry
// of the list when the builder goes away, also when nothing was inserted:
//     LogLine(messages) << "Warning: unrecognised key (" << key << ") or bad value";
// Numbers are written in the classic C locale whatever the host set.

#include "Frameworks/Platform/MessageList.h"

#include <locale>
#include <sstream>
#include <string>

class LogLine {
public:
    explicit LogLine(MessageList& messages) : m_messages(&messages) { m_stream.imbue(std::locale::classic()); }
    explicit LogLine(MessageList* messages) : m_messages(messages) { m_stream.imbue(std::locale::classic()); }
    ~LogLine()
    {
        if (m_messages)
            m_messages->append(m_stream.str());
    }

    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    template <typename T>
    LogLine& operator<<(const T& value)
    {
        m_stream << value;
        return *this;
    }

private:
    MessageList* m_messages;
    std::ostringstream m_stream;
};

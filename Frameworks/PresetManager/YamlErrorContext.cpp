/*
 * Logs messages together with the file, item and key being read, and limits how many warnings
 * appear. The setters keep the context up to date, and it stays in force until replaced or
 * cleared. finish belongs after the last warning and before clear, which zeroes the count it
 * reports.
 */
#include "Frameworks/PresetManager/YamlErrorContext.h"

#include "Frameworks/Platform/LogLine.h"

namespace {

// A path is ours or the host's, but may still be long.
constexpr size_t MAX_PATH_BYTES = 512;

} // namespace

YamlErrorContext::YamlErrorContext(MessageList& messages)
    : m_messages(&messages)
{
}

void YamlErrorContext::report(const std::string& message) const noexcept
{
    // Counting goes on past the limit so that finish can say how many warnings were held back.
    if (++m_warnings > MAX_WARNINGS)
        return;
    write(message);
}

void YamlErrorContext::reportError(const std::string& message) const noexcept
{
    // Errors bypass the count, so they are written even after the warning limit is reached.
    write(message);
}

void YamlErrorContext::write(const std::string& message) const noexcept
{
    LogLine(m_messages) << message;
    if (!m_key.empty())
        LogLine(m_messages) << "    key: " << m_key;
    if (!m_itemName.empty())
        LogLine(m_messages) << "    preset/theme: " << m_itemName;
    if (!m_fileName.empty())
        LogLine(m_messages) << "    file: " << m_fileName;
}

void YamlErrorContext::finish() noexcept
{
    if (m_warnings > MAX_WARNINGS)
        LogLine(m_messages) << "    ... and " << (m_warnings - MAX_WARNINGS) << " more warnings";
    // Only the count restarts here; the names stay set.
    m_warnings = 0;
}

void YamlErrorContext::clear() noexcept
{
    m_fileName.clear();
    m_itemName.clear();
    m_key.clear();
    m_warnings = 0;
}

void YamlErrorContext::setFileName(const std::string& fileName)
{
    m_fileName = LogLine::shortened(fileName, MAX_PATH_BYTES);
}

void YamlErrorContext::setItemName(const std::string& itemName)
{
    m_itemName = LogLine::shortened(itemName);
}

void YamlErrorContext::setKey(const std::string& key)
{
    m_key = LogLine::shortened(key);
}

#include "Frameworks/PresetManager/YamlErrorContext.h"

#include "Frameworks/Platform/LogLine.h"

YamlErrorContext::YamlErrorContext(MessageList& messages)
    : m_messages(&messages)
{
}

void YamlErrorContext::report(const std::string& message) const
{
    LogLine(m_messages) << message;
    if (!m_key.empty())
        LogLine(m_messages) << "    key: " << m_key;
    if (!m_itemName.empty())
        LogLine(m_messages) << "    preset/theme: " << m_itemName;
    if (!m_fileName.empty())
        LogLine(m_messages) << "    file: " << m_fileName;
}

void YamlErrorContext::clear()
{
    m_fileName.clear();
    m_itemName.clear();
    m_key.clear();
}

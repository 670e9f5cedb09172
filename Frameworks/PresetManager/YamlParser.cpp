#include "Frameworks/PresetManager/YamlParser.h"

#include "Frameworks/PresetManager/YamlConvert.h"
#include "Frameworks/PresetManager/YamlErrorContext.h"

#include <exception>
#include <fstream>
#include <sstream>

YamlParser::YamlParser(YamlErrorContext& context)
    : m_errorContext(&context)
{
}

bool YamlParser::parseFile(const std::string& path)
{
    m_errorContext->clear();
    m_errorContext->setFileName(path);
    // The whole file is read first so that a read error (a folder, a device, a
    // failing disk) counts as an unreadable file and never reaches the YAML
    // library half-way through its own buffering.
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    std::string text;
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        text.append(buffer, size_t(file.gcount()));
    if (file.bad())
        return false;
    std::istringstream input(text);
    return parseStream(input);
}

bool YamlParser::parseText(const std::string& text)
{
    m_errorContext->clear();
    std::istringstream input(text);
    return parseStream(input);
}

bool YamlParser::parseStream(std::istream& input)
{
    try {
        const YAML::Node document = YAML::Load(input);
        // A read error part-way would otherwise pass for a shorter document.
        if (input.bad())
            throw std::ios_base::failure("read error");
        // No document at all, or one that holds nothing: an empty file.
        if (document.IsNull())
            return false;
        return parseDocument(document);
    } catch (const YAML::Exception& error) {
        // Zero-based in the library; a position-less error has -1, printed as 0.
        std::ostringstream message;
        message << "YAML error at line " << unsigned(error.mark.line + 1) << ", column "
                << unsigned(error.mark.column + 1) << ": " << error.msg;
        m_errorContext->report(message.str());
    } catch (...) {
        m_errorContext->report("YAML parsing failure");
    }
    return false;
}

bool YamlParser::parseDocument(const YAML::Node& document)
{
    const YAML::Node header = YamlConvert::requireEntry(document, getHeaderKey());
    YamlConvert::requireEntry(header, "product");
    YamlConvert::requireEntry(header, "version");
    const YAML::Node format = YamlConvert::requireEntry(header, "format");
    const YAML::Node name = YamlConvert::requireEntry(header, "name");
    YamlConvert::toInt(format);
    const std::string itemName = YamlConvert::toText(name);

    beginItem(itemName);
    m_errorContext->setItemName(itemName);

    for (size_t index = 0; index < getNumSections(); ++index) {
        const YAML::Node section = YamlConvert::requireEntry(document, getSectionKey(index));
        if (!acceptSection(index, section)) {
            m_errorContext->report("Invalid YAML document structure");
            onParseFailed();
            return false;
        }
        for (auto entry = section.begin(); entry != section.end(); ++entry) {
            const std::string key = YamlConvert::toText(entry->first);
            m_errorContext->setKey(key);
            handleEntry(key, entry->second);
        }
    }
    onParseSucceeded();
    return true;
}

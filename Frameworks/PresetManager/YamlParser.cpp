#include "Frameworks/PresetManager/YamlParser.h"

#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/YamlConvert.h"
#include "Frameworks/PresetManager/YamlErrorContext.h"
#include "Frameworks/PresetManager/YamlNesting.h"

#include <exception>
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
    // library half-way through its own buffering. Only a regular file is
    // read, so a FIFO or a device never blocks or streams without end.
    std::string text;
    switch (Platform::readRegularFile(path, MAX_DOCUMENT_BYTES, text)) {
    case Platform::FileRead::OK:
        return parseChecked(text);
    case Platform::FileRead::TOO_LARGE:
        refuseTooLarge();
        return false;
    case Platform::FileRead::UNREADABLE:
    case Platform::FileRead::NOT_REGULAR:
        break;
    }
    return false;
}

bool YamlParser::parseText(const std::string& text)
{
    m_errorContext->clear();
    if (text.size() > MAX_DOCUMENT_BYTES) {
        refuseTooLarge();
        return false;
    }
    return parseChecked(text);
}

void YamlParser::refuseTooLarge()
{
    m_errorContext->reportError("Refused: the document is larger than " + std::to_string(MAX_DOCUMENT_BYTES) + " bytes");
}

bool YamlParser::parseChecked(const std::string& text)
{
    if (YamlNesting::estimateDepth(text, MAX_NESTING) > MAX_NESTING) {
        m_errorContext->reportError("Refused: the document nests deeper than " + std::to_string(MAX_NESTING) + " levels");
        return false;
    }
    std::istringstream input(text);
    return parseStream(input);
}

bool YamlParser::parseStream(std::istream& input)
{
    const bool parsed = readStream(input);
    m_errorContext->finish();
    return parsed;
}

bool YamlParser::readStream(std::istream& input)
{
    try {
        const YAML::Node document = YAML::Load(input);
        // A read error part-way would otherwise pass for a shorter document.
        if (input.bad())
            throw std::ios_base::failure("read error");
        // No document at all (an empty file, only comments) has no position.
        // A document that is there but empty ("--- ~", or "---" and then a
        // second document) lacks its header like any other document and is
        // reported so.
        if (document.IsNull() && document.Mark().is_null())
            return false;
        return parseDocument(document);
    } catch (const YAML::Exception& error) {
        // Zero-based in the library; a position-less error has -1, printed as 0.
        std::ostringstream message;
        message << "YAML error at line " << unsigned(error.mark.line + 1) << ", column "
                << unsigned(error.mark.column + 1) << ": " << error.msg;
        m_errorContext->reportError(message.str());
    } catch (...) {
        m_errorContext->reportError("YAML parsing failure");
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
            m_errorContext->reportError("Invalid YAML document structure");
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

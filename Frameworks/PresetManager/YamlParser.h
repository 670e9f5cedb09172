#pragma once
// Reader of the one document shape that presets, themes and the host chunk
// share:
//
//   <header key>:          "Preset" or "Theme"
//     product: ...         must exist, not read
//     version: ...         must exist, not read
//     format: 1            must exist and be an integer, not compared
//     name: ...            the item's name
//   <section key>:         "Params" or "Appearance"; each entry goes to handleEntry
//
// Only the first document of a stream is read; other top-level and header keys
// are ignored. A subclass supplies the keys and builds its item from the
// entries. Every problem, including the YAML library's own errors, lands in the
// message list with the file, item and key context; nothing is thrown out of
// parseFile, parseText or parseStream.
//
// A parser object is reused for every document but is not re-entrant, and one
// object must not be used by two threads at once.

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <istream>
#include <string>

class YamlErrorContext;

class YamlParser {
public:
    // The context usually lives inside the subclass object; it is only used
    // once a parse runs.
    explicit YamlParser(YamlErrorContext& context);
    virtual ~YamlParser() = default;

    YamlParser(const YamlParser&) = delete;
    YamlParser& operator=(const YamlParser&) = delete;

    // A preset is about 2 KB and a theme about 5 KB: anything larger than this
    // is refused with a log line before it is parsed.
    static constexpr size_t MAX_DOCUMENT_BYTES = 1024 * 1024;
    // Presets and themes nest three levels; the YAML library recurses once per
    // level, so deeper documents are refused before it sees them.
    static constexpr size_t MAX_NESTING = 32;

    // false for an empty or unreadable file, or anything but a regular file
    // (nothing reported), and for any document that was refused (reported).
    bool parseFile(const std::string& path);
    // The host chunk; no file line appears in the reports.
    bool parseText(const std::string& text);
    // No size or depth check: for texts already checked or made here.
    bool parseStream(std::istream& input);
    // One document already parsed; YAML errors are thrown, not reported.
    bool parseDocument(const YAML::Node& document);

protected:
    virtual const char* getHeaderKey() const = 0;
    // A new item named `name` begins; the subclass creates the object the
    // entries fill.
    virtual void beginItem(const std::string& name) = 0;
    // A section was refused by acceptSection.
    virtual void onParseFailed() = 0;
    // After the last entry of the last section.
    virtual void onParseSucceeded() = 0;
    virtual size_t getNumSections() const = 0;
    virtual const char* getSectionKey(size_t index) const = 0;
    virtual bool acceptSection(size_t index, const YAML::Node& node) = 0;
    // One entry of a section, in document order, duplicate keys included.
    // Conversions of the value may throw YAML::Exception (YamlConvert does);
    // that refuses the whole document.
    virtual void handleEntry(const std::string& key, const YAML::Node& value) = 0;

    YamlErrorContext& getErrorContext() const { return *m_errorContext; }

private:
    bool parseChecked(const std::string& text);
    bool readStream(std::istream& input);
    void refuseTooLarge();

    YamlErrorContext* m_errorContext;
};

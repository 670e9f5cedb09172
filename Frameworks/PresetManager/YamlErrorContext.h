#pragma once
// Where a problem in a YAML document lies: the file, the item (preset or theme
// name) and the entry key being read. Every message reported through it is
// followed by one indented line per part that is known.
//
// One document reports a bounded amount: names and keys are cut to
// LogLine::MAX_NAME_BYTES, and after MAX_WARNINGS warnings the rest are only
// counted, for one closing line. Nothing here throws.

#include <cstddef>
#include <string>

class MessageList;

class YamlErrorContext {
public:
    static constexpr size_t MAX_WARNINGS = 5;

    explicit YamlErrorContext(MessageList& messages);

    // A warning: the message, then "    key: ", "    preset/theme: " and
    // "    file: " lines for the parts that are not empty. Beyond
    // MAX_WARNINGS in one document only counted.
    void report(const std::string& message) const noexcept;
    // The problem that refuses the document: always reported, with its context.
    void reportError(const std::string& message) const noexcept;
    // Ends a document: when warnings were left out, one line counting them.
    void finish() noexcept;

    // Forgets the parts and the counted warnings, for a new document.
    void clear() noexcept;
    void setFileName(const std::string& fileName);
    void setItemName(const std::string& itemName);
    void setKey(const std::string& key);

    const std::string& getFileName() const { return m_fileName; }
    const std::string& getItemName() const { return m_itemName; }
    const std::string& getKey() const { return m_key; }
    MessageList& getMessages() const { return *m_messages; }

private:
    void write(const std::string& message) const noexcept;

    MessageList* m_messages;
    std::string m_fileName;
    std::string m_itemName;
    std::string m_key;
    mutable size_t m_warnings = 0;
};

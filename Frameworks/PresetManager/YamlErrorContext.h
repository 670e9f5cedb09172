#pragma once
// Where a problem in a YAML document lies: the file, the item (preset or theme
// name) and the entry key being read. Every message reported through it is
// followed by one indented line per part that is known.

#include <string>

class MessageList;

class YamlErrorContext {
public:
    explicit YamlErrorContext(MessageList& messages);

    // Appends the message, then "    key: ", "    preset/theme: " and
    // "    file: " lines for the parts that are not empty.
    void report(const std::string& message) const;

    void clear();
    void setFileName(const std::string& fileName) { m_fileName = fileName; }
    void setItemName(const std::string& itemName) { m_itemName = itemName; }
    void setKey(const std::string& key) { m_key = key; }

    const std::string& getFileName() const { return m_fileName; }
    const std::string& getItemName() const { return m_itemName; }
    const std::string& getKey() const { return m_key; }
    MessageList& getMessages() const { return *m_messages; }

private:
    MessageList* m_messages;
    std::string m_fileName;
    std::string m_itemName;
    std::string m_key;
};

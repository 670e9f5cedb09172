#pragma once
// Reads a preset document ("Preset" header, "Params" section) into the
// program that its ProgramFactory is building. Every parameter the document
// does not name keeps its default; values are taken as written, unclamped.

#include "Frameworks/PresetManager/YamlErrorContext.h"
#include "Frameworks/PresetManager/YamlParser.h"

#include <map>
#include <string>

class MessageList;
class ProgramFactory;

class PresetYamlParser : public YamlParser {
public:
    PresetYamlParser(ProgramFactory& owner, MessageList& messages);

protected:
    const char* getHeaderKey() const override { return "Preset"; }
    void beginItem(const std::string& name) override;
    void onParseFailed() override {}
    void onParseSucceeded() override {}
    size_t getNumSections() const override { return 1; }
    const char* getSectionKey(size_t) const override { return "Params"; }
    bool acceptSection(size_t index, const YAML::Node& node) override { return index == 0 && node.IsMap(); }
    void handleEntry(const std::string& key, const YAML::Node& value) override;

private:
    ProgramFactory* m_owner;
    YamlErrorContext m_errorContext;
    // How often each key has been seen in this document: the n-th "Releasef"
    // is the n-th parameter bearing that name.
    std::map<std::string, int> m_occurrences;
};

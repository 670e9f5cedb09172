#pragma once
// Reads a theme document ("Theme" header, "Appearance" section) into the theme
// its AppearanceFactory is building. A list of three or four numbers is a
// colour item, the key "decoType" names the decoration; anything else is
// reported and skipped. Items the document does not name keep their defaults.

#include "Frameworks/PresetManager/YamlErrorContext.h"
#include "Frameworks/PresetManager/YamlParser.h"

#include <string>

class AppearanceFactory;
class MessageList;
struct AppearanceColour;

class AppearanceYamlParser : public YamlParser {
public:
    AppearanceYamlParser(AppearanceFactory& owner, MessageList& messages);

    // Red, green and blue keep the low 8 bits of their integers (300 gives 44,
    // -1 gives 255); a fourth element is the alpha, unclamped, else alpha 1.
    // Numbers that are not integers raise the YAML library's conversion error,
    // which refuses the whole document.
    static AppearanceColour readColourValue(const YAML::Node& list);

protected:
    const char* getHeaderKey() const override { return "Theme"; }
    void beginItem(const std::string& name) override;
    void onParseFailed() override {}
    void onParseSucceeded() override {}
    size_t getNumSections() const override { return 1; }
    const char* getSectionKey(size_t) const override { return "Appearance"; }
    bool acceptSection(size_t index, const YAML::Node& node) override { return index == 0 && node.IsMap(); }
    void handleEntry(const std::string& key, const YAML::Node& value) override;

private:
    AppearanceFactory* m_owner;
    YamlErrorContext m_errorContext;
};

#pragma once
// Knows the colour items and decorations a theme consists of (the appearance
// handler registers them once, before any theme is read) and builds themes:
// the default theme from the items' defaults, or a theme from a theme file.

#include "Frameworks/AppearanceManager/Appearance.h"
#include "Frameworks/AppearanceManager/AppearanceYamlParser.h"
#include "Frameworks/AppearanceManager/ColourItemDefinition.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MessageList;

class AppearanceFactory {
public:
    explicit AppearanceFactory(MessageList& messages);

    // Numbers are given in order, from 0.
    void addColourItemDefinition(size_t itemNum, const std::string& name, const AppearanceColour& defaultColour);
    void addDecorationName(size_t itemNum, const std::string& name);

    // Starts a new theme (every item at its default, decoration none, the
    // current factory flag); it stays the theme under construction until taken.
    Appearance* createDefaultAppearance();
    Appearance* getCurrentAppearance() const { return m_currentAppearance.get(); }
    std::unique_ptr<Appearance> takeCurrentAppearance() { return std::move(m_currentAppearance); }

    // Exact, case-sensitive keys; false for an unknown one.
    bool setColourByName(const std::string& name, const AppearanceColour& colour);
    bool setDecorationByName(const std::string& name);

    // The theme read from the file, or nothing when the file was refused (its
    // problems are in the message list) or unreadable.
    std::unique_ptr<Appearance> appearanceFromFile(const std::string& path);

    void setFactoryMode(bool factoryMode) { m_factoryMode = factoryMode; }
    bool getFactoryMode() const { return m_factoryMode; }

    size_t getNumColourItems() const { return m_colourItemDefinitions.size(); }
    const ColourItemDefinition& getColourItemDefinition(size_t itemNum) const;
    size_t getNumDecorations() const { return m_decorationNames.size(); }
    const std::string& getDecorationName(size_t decoration) const;

private:
    // What a reading of a theme file depends on besides its text.
    std::string readerSignature() const;

    std::vector<ColourItemDefinition> m_colourItemDefinitions;
    std::map<std::string, size_t> m_itemNameToIndex;
    std::vector<std::string> m_decorationNames;
    std::map<std::string, size_t> m_decorationNameToIndex;
    bool m_factoryMode = false;
    std::unique_ptr<Appearance> m_currentAppearance;
    MessageList* m_messages;
    AppearanceYamlParser m_parser;
};

/*
 * Builds themes through setters that work on one theme under construction. Colour items and
 * decorations must be registered first, since their order gives the numbers a theme stores. When a
 * file is read, the parser, which was given this factory, leaves its result in
 * m_currentAppearance, and appearanceFromFile takes it from there. A shared cache spares parsing
 * an unchanged file again.
 */
#include "Frameworks/AppearanceManager/AppearanceFactory.h"

#include "Frameworks/AppearanceManager/AppearanceFileCache.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/MessageList.h"

#include <memory>
#include <string>

AppearanceFactory::AppearanceFactory(MessageList& messages)
    : m_messages(&messages)
    , m_parser(*this, messages)
{
}

void AppearanceFactory::addColourItemDefinition(size_t itemNum, const std::string& name,
    const AppearanceColour& defaultColour)
{
    m_colourItemDefinitions.push_back(ColourItemDefinition{itemNum, name, defaultColour});
    m_itemNameToIndex[name] = itemNum;
    // The number must equal the position just filled, because getColourItemDefinition uses it as
    // an index: the first call passes 0, the next 1.
    QUORIN_ASSERT(m_colourItemDefinitions.size() - 1 == itemNum);
}

void AppearanceFactory::addDecorationName(size_t itemNum, const std::string& name)
{
    m_decorationNames.push_back(name);
    m_decorationNameToIndex[name] = itemNum;
    QUORIN_ASSERT(m_decorationNames.size() - 1 == itemNum);
}

// Destroys a theme still under construction, so pointers to that one become invalid. The factory
// keeps ownership of the returned theme.
Appearance* AppearanceFactory::createDefaultAppearance()
{
    m_currentAppearance = std::make_unique<Appearance>(m_colourItemDefinitions.size(), m_factoryMode);
    for (const ColourItemDefinition& definition : m_colourItemDefinitions)
        m_currentAppearance->setColour(definition.index, definition.defaultColour);
    m_currentAppearance->setDecoration(0);
    return m_currentAppearance.get();
}

bool AppearanceFactory::setColourByName(const std::string& name, const AppearanceColour& colour)
{
    QUORIN_ASSERT(m_currentAppearance);
    QUORIN_ASSERT(!m_itemNameToIndex.empty());
    const auto item = m_itemNameToIndex.find(name);
    if (item == m_itemNameToIndex.end())
        return false;
    m_currentAppearance->setColour(item->second, colour);
    return true;
}

bool AppearanceFactory::setDecorationByName(const std::string& name)
{
    QUORIN_ASSERT(m_currentAppearance);
    QUORIN_ASSERT(!m_decorationNameToIndex.empty());
    const auto decoration = m_decorationNameToIndex.find(name);
    if (decoration == m_decorationNameToIndex.end())
        return false;
    m_currentAppearance->setDecoration(decoration->second);
    return true;
}

std::unique_ptr<Appearance> AppearanceFactory::appearanceFromFile(const std::string& path)
{
    AppearanceFileCache& cache = AppearanceFileCache::shared();
    const std::string reader = readerSignature();
    std::string text;
    const bool cacheable = AppearanceFileCache::readFile(path, text);
    AppearanceFileCache::Result known;
    // A hit needs the same path, reader signature and text, so an edited file is parsed again. The
    // stored messages are appended once more, and the caller gets a copy to own because the cached
    // theme is shared.
    if (cacheable && cache.find(path, reader, text, known)) {
        for (const std::string& line : known.messages)
            m_messages->append(line);
        return known.theme ? std::make_unique<Appearance>(*known.theme) : nullptr;
    }

    const size_t linesBefore = m_messages->size();
    // Cleared so that a theme left from earlier cannot pass for this file's result.
    m_currentAppearance.reset();
    const bool parsed = m_parser.parseFile(path);
    std::unique_ptr<Appearance> theme = std::move(m_currentAppearance);
    if (!parsed || !theme)
        theme.reset();
    else
        theme->setFilePath(path);

    if (cacheable) {
        AppearanceFileCache::Result result;
        if (theme)
            result.theme = std::make_shared<const Appearance>(*theme);
        for (size_t line = linesBefore; line < m_messages->size(); ++line)
            result.messages.push_back(m_messages->getLine(line));
        cache.store(path, reader, std::move(text), std::move(result));
    }
    return theme;
}

// The mode is included because a theme carries the factory flag, and the defaults because a new
// theme starts from them. With the handler's items the second line begins
// "mainBackgroundRGB=24,26,29".
std::string AppearanceFactory::readerSignature() const
{
    std::string signature = m_factoryMode ? "factory" : "user";
    for (const ColourItemDefinition& item : m_colourItemDefinitions) {
        const AppearanceColour& colour = item.defaultColour;
        signature += '\n' + item.name + '=' + std::to_string(colour.red) + ',' + std::to_string(colour.green) + ','
            + std::to_string(colour.blue) + ',' + std::to_string(colour.alpha);
    }
    for (const std::string& name : m_decorationNames)
        signature += '\n' + name;
    return signature;
}

const ColourItemDefinition& AppearanceFactory::getColourItemDefinition(size_t itemNum) const
{
    QUORIN_ASSERT(itemNum < m_colourItemDefinitions.size());
    return m_colourItemDefinitions[itemNum];
}

const std::string& AppearanceFactory::getDecorationName(size_t decoration) const
{
    QUORIN_ASSERT(decoration < m_decorationNames.size());
    return m_decorationNames[decoration];
}

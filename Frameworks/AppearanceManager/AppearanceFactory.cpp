#include "Frameworks/AppearanceManager/AppearanceFactory.h"

#include "Frameworks/Platform/Assert.h"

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
    QUORIN_ASSERT(m_colourItemDefinitions.size() - 1 == itemNum);
}

void AppearanceFactory::addDecorationName(size_t itemNum, const std::string& name)
{
    m_decorationNames.push_back(name);
    m_decorationNameToIndex[name] = itemNum;
    QUORIN_ASSERT(m_decorationNames.size() - 1 == itemNum);
}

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
    m_currentAppearance.reset();
    const bool parsed = m_parser.parseFile(path);
    std::unique_ptr<Appearance> theme = std::move(m_currentAppearance);
    if (!parsed || !theme)
        return nullptr;
    theme->setFilePath(path);
    return theme;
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

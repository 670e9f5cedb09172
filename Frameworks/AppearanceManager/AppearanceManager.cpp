/*
 * Owns the loaded themes and tracks which one is selected. Loading empties the list, then walks
 * the user and factory folders; the callback has the factory read each file found and hands the
 * theme to addAppearance, which indexes it by path and name. If nothing loads, a default theme is
 * built and selected. A path or name is resolved to a position before selecting.
 */
#include "Frameworks/AppearanceManager/AppearanceManager.h"

#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/Platform.h"

#include <cstdio>

namespace {

// Themes have no categories, so the folder structure below a theme folder
// only serves the user's own order.
class YamlFileCallback final : public Platform::DirTreeCallback {
public:
    YamlFileCallback(AppearanceFactory& factory, AppearanceManager& manager, bool& allFilesLoaded)
        : m_factory(factory), m_manager(manager), m_allFilesLoaded(allFilesLoaded)
    {
    }
    void fileFound(const std::string& path) override
    {
        // A refused file only lowers the flag and the walk goes on. Both folders share the flag,
        // which rises again only at the next loadAll.
        if (std::unique_ptr<Appearance> theme = m_factory.appearanceFromFile(path))
            m_manager.addAppearance(std::move(theme), false);
        else
            m_allFilesLoaded = false;
    }
    intptr_t enterDirectory(const char*) override { return 0; }
    void leaveDirectory(intptr_t) override {}

private:
    AppearanceFactory& m_factory;
    AppearanceManager& m_manager;
    bool& m_allFilesLoaded;
};

} // namespace

AppearanceManager::AppearanceManager(AppearanceFactory& factory)
    : m_factory(&factory)
{
}

void AppearanceManager::loadAll()
{
    loadAll(Platform::getAppearanceFolder(true), Platform::getAppearanceFolder(false));
}

void AppearanceManager::loadAll(const std::string& userFolder, const std::string& factoryFolder)
{
    m_allFilesLoaded = true;
    clear();
    m_factory->setFactoryMode(false);
    scanFolder(userFolder);
    // Factory themes come second and so get the higher positions. The mode stays on, so a default
    // theme made below counts as factory too.
    m_factory->setFactoryMode(true);
    scanFolder(factoryFolder);
    if (m_appearances.empty())
        createDefaultAppearance();
}

void AppearanceManager::scanFolder(const std::string& folder)
{
    // Files of the folder itself and of every sub-folder at any depth; names
    // must end in ".yaml" exactly, and hidden folders are skipped.
    YamlFileCallback callback(*m_factory, *this, m_allFilesLoaded);
    Platform::walkDirTree(folder, callback, ".yaml", 0);
}

void AppearanceManager::clear()
{
    // These pointers own nothing and would dangle once m_appearances is cleared, as do theme
    // pointers handed out earlier.
    m_defaultAppearance = nullptr;
    m_selectedAppearance = nullptr;
    m_selectedIndex = 0;
    m_indexByKey.clear();
    m_appearances.clear();
}

void AppearanceManager::createDefaultAppearance()
{
    if (m_defaultAppearance)
        return;
    m_factory->createDefaultAppearance();
    std::unique_ptr<Appearance> theme = m_factory->takeCurrentAppearance();
    if (!theme) {
        std::fputs("Failed to load any appearance themes or even create a default one. This is likely to be terminal.\n",
            stderr);
        return;
    }
    theme->setName("Init");
    // Moving the owner does not move the theme, so this pointer stays valid.
    m_defaultAppearance = theme.get();
    addAppearance(std::move(theme), true);
}

void AppearanceManager::addAppearance(std::unique_ptr<Appearance> theme, bool makeCurrent)
{
    QUORIN_ASSERT(theme);
    const size_t position = m_appearances.size();
    // Paths and names share one map, and a later theme takes over a key in use: with "Dark" at
    // positions 0 and 3 the name finds 3, while the first theme's own path still finds 0.
    m_indexByKey[theme->getFilePath()] = position;
    m_indexByKey[theme->getName()] = position;
    m_appearances.push_back(std::move(theme));
    if (makeCurrent)
        selectAppearance(position);
}

Appearance* AppearanceManager::selectAppearance(size_t index)
{
    if (index < m_appearances.size()) {
        m_selectedAppearance = m_appearances[index].get();
        m_selectedIndex = index;
    } else {
        // Null unless the default theme had to be created.
        m_selectedAppearance = m_defaultAppearance;
        m_selectedIndex = 0;
    }
    return m_selectedAppearance;
}

Appearance* AppearanceManager::selectAppearance(const std::string& filePath, const std::string& name)
{
    // Position 0, the first theme, stands when neither key is known. The path is tried first
    // because two themes may share a name.
    size_t position = 0;
    if (const auto byPath = m_indexByKey.find(filePath); byPath != m_indexByKey.end())
        position = byPath->second;
    else if (const auto byName = m_indexByKey.find(name); byName != m_indexByKey.end())
        position = byName->second;
    return selectAppearance(position);
}

std::string AppearanceManager::getAppearanceName(size_t itemId) const
{
    QUORIN_ASSERT(itemId < m_appearances.size());
    return m_appearances[itemId]->getName();
}

const Appearance& AppearanceManager::getAppearance(size_t itemId) const
{
    QUORIN_ASSERT(itemId < m_appearances.size());
    // The reference holds only until the next clear.
    return *m_appearances[itemId];
}

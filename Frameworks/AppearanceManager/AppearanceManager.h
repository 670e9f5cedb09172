#pragma once
// The list of themes the theme menu offers: user themes first, then factory
// themes, each folder in its listing order, read again at every load. When no
// theme file can be read, the list holds the built-in "Init" theme alone.
// A theme object is valid only until the next load or clear.

#include "Frameworks/AppearanceManager/Appearance.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AppearanceFactory;

class AppearanceManager {
public:
    explicit AppearanceManager(AppearanceFactory& factory);

    // Reads the user and the factory theme folders of the data folder.
    void loadAll();
    // The same with the folders given (tests, other layouts).
    void loadAll(const std::string& userFolder, const std::string& factoryFolder);
    void clear();

    void createDefaultAppearance();
    void addAppearance(std::unique_ptr<Appearance> theme, bool makeCurrent);

    // An index outside the list selects the default theme (none when files
    // were read) at position 0.
    Appearance* selectAppearance(size_t index);
    // By file path, else by name, else the first theme. Paths and names share
    // one look-up, and a later theme with the same key wins.
    Appearance* selectAppearance(const std::string& filePath, const std::string& name);
    Appearance* getSelectedAppearance() const { return m_selectedAppearance; }
    size_t getSelectedIndex() const { return m_selectedIndex; }

    size_t getNumAppearances() const { return m_appearances.size(); }
    std::string getAppearanceName(size_t itemId) const;
    const Appearance& getAppearance(size_t itemId) const;

    // False once a theme file of the last load failed; the tool bar warns.
    bool allFilesLoaded() const { return m_allFilesLoaded; }

private:
    void scanFolder(const std::string& folder);

    AppearanceFactory* m_factory;
    std::vector<std::unique_ptr<Appearance>> m_appearances;
    Appearance* m_defaultAppearance = nullptr;
    Appearance* m_selectedAppearance = nullptr;
    size_t m_selectedIndex = 0;
    std::map<std::string, size_t> m_indexByKey;
    bool m_allFilesLoaded = true;
};

#pragma once
// One appearance theme: a name, one colour per colour item (in item order)
// and a decoration type. Themes read from files remember where they came from;
// the built-in default theme has no file.

#include "Frameworks/AppearanceManager/AppearanceColour.h"

#include <cstddef>
#include <string>
#include <vector>

class Appearance {
public:
    // Every colour zero, decoration 0 ("none"), no name, no file.
    Appearance(size_t numColourItems, bool isFactory);

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getFilePath() const { return m_filePath; }
    void setFilePath(const std::string& path) { m_filePath = path; }
    size_t getDecoration() const { return m_decoration; }
    void setDecoration(size_t decoration) { m_decoration = decoration; }
    bool isFactory() const { return m_isFactory; }

    size_t getNumColours() const { return m_colours.size(); }
    // The item number must be one of the theme's items.
    const AppearanceColour& getColour(size_t itemNum) const;
    void setColour(size_t itemNum, const AppearanceColour& colour);

private:
    std::string m_name;
    std::vector<AppearanceColour> m_colours;
    size_t m_decoration = 0;
    bool m_isFactory;
    std::string m_filePath;
};

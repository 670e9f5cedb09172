#pragma once
// What reading each theme file gave, shared by every instance of the process
// (see ParsedFileCache): the editor reads the theme files again at every
// opening of its window. The reader signature tells the colour items,
// decorations and factory mode apart.

#include "Frameworks/AppearanceManager/Appearance.h"
#include "Frameworks/Platform/ParsedFileCache.h"

#include <memory>
#include <string>
#include <vector>

struct AppearanceFileResult {
    std::shared_ptr<const Appearance> theme; // null: the file gave no theme
    std::vector<std::string> messages;
};

using AppearanceFileCache = ParsedFileCache<AppearanceFileResult>;

#pragma once
// What reading each preset file gave, shared by every instance of the
// process (see ParsedFileCache): parsing a large user library again for each
// instance costs about a millisecond a file. The reader signature tells the
// parameter table and factory mode apart.

#include "Frameworks/Platform/ParsedFileCache.h"
#include "Frameworks/PresetManager/Program.h"

#include <memory>
#include <string>
#include <vector>

struct PresetFileResult {
    std::shared_ptr<const Program> program; // null: the file gave no program
    std::vector<std::string> messages;
};

using PresetFileCache = ParsedFileCache<PresetFileResult>;

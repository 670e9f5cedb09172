#include "Frameworks/Platform/Platform.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <vector>

namespace Platform {

namespace {

enum class EntryKind { FILE, FOLDER, OTHER };

EntryKind kindOf(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return EntryKind::OTHER;
    if (S_ISDIR(status.st_mode))
        return EntryKind::FOLDER;
    if (S_ISREG(status.st_mode))
        return EntryKind::FILE;
    // A link counts only when it leads to a regular file; linked folders are
    // never entered, so a link back up the tree cannot make the walk loop.
    if (S_ISLNK(status.st_mode) && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return EntryKind::FILE;
    return EntryKind::OTHER;
}

bool endsWith(const std::string& name, const char* extension)
{
    const size_t length = std::strlen(extension);
    return name.size() >= length && name.compare(name.size() - length, length, extension) == 0;
}

// The system lists a folder in no fixed order; sorting the names byte-wise
// makes every walk, and so the order of presets and themes, the same everywhere.
std::vector<std::string> sortedEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return names;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void walkDirTree(const std::string& folder, DirTreeCallback& callback, const char* extension, int depth)
{
    if (folder.size() >= PATH_MAX)
        return;
    for (const std::string& name : sortedEntries(folder)) {
        const std::string path = joinPath(folder, name);
        switch (kindOf(path)) {
        case EntryKind::FILE:
            if (extension && !endsWith(name, extension))
                break;
            callback.fileFound(path);
            break;
        case EntryKind::FOLDER: {
            if (name[0] == '.' || depth == 1)
                break;
            const intptr_t token = callback.enterDirectory(name.c_str());
            walkDirTree(path, callback, extension, depth > 1 ? depth - 1 : 0);
            callback.leaveDirectory(token);
            break;
        }
        case EntryKind::OTHER:
            break;
        }
    }
}

} // namespace Platform

#pragma once
// The operating-system services the rest of the program uses, so nothing else
// calls the system for folders, the shell or sorting. Paths use "/".
//
// The data folder is the folder of the plug-in library itself (the real path
// of the .so, symlinks resolved), ending in "/". Setting the environment
// variable QUORIN_DATA_FOLDER to an absolute folder before the first use makes
// that folder the data folder instead; tests and portable set-ups use it, and
// overrideDataFolder() does the same from inside the process.

#include "Frameworks/Platform/LogFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// The data folder followed directly by the relative name ("Fonts/Rirez.ttf").
std::string getDataFilePath(const std::string& relativeName);
// The user presets folder ($XDG_DATA_HOME, else ~/.local/share, then
// "Brevantic/Quorin/Presets/User/"), or "Presets/Factory/" under the data
// folder; each ends in "/". The first call of either creates the user folder
// with every missing level above it.
std::string getPresetsFolder(bool user);
// "Presets/User/" under the data folder, where an earlier install saved user
// presets; it is read but never created or written to.
std::string getOldUserPresetsFolder();
// The same for "Appearance/User/" and "Appearance/Factory/".
std::string getAppearanceFolder(bool user);
// An XDG base folder of the user: the variable's value when it is an absolute
// path, else the home folder (or /tmp without one) followed by the fallback
// (".config", ".local/share"). No trailing "/".
std::string userBaseFolder(const char* variable, const char* fallbackBelowHome);

// Replaces the data folder for this process and forgets every cached folder
// (the user's folders are then taken from the environment again); an empty
// folder goes back to the library's own folder.
void overrideDataFolder(const std::string& folder);

// The folder, a "/" unless it ends with one, then the name.
std::string joinPath(const std::string& folder, const std::string& name);

// Callbacks are stack objects of their users; they are never deleted through this type.
class DirTreeCallback {
public:
    virtual void fileFound(const std::string& path) = 0;
    // Called before the sub-folder named entryName is walked; the token comes back at leave.
    virtual intptr_t enterDirectory(const char* entryName) = 0;
    virtual void leaveDirectory(intptr_t token) = 0;

protected:
    ~DirTreeCallback() = default;
};

// Walks the folder in byte order of the names inside each folder, files and
// sub-folders in one pass. Only regular files (or links to them) are reported,
// and only those whose name ends exactly in the extension (case-sensitive; null
// or empty matches every file). Folders whose name starts with "." are
// skipped, and linked folders are never entered, so no walk can loop.
// Depth 0 walks every level, 1 the folder alone, n the folder and n-1 levels below.
void walkDirTree(const std::string& folder, DirTreeCallback& callback, const char* extension, int depth);

// Whole reads and writes on an open file: a signal or a short transfer only
// means "go on". False on a real failure, with errno telling which.
bool readWholeFile(int descriptor, std::string& text);

// Reads a whole regular file of at most maxBytes. Anything else is refused
// without waiting or reading on: a FIFO, a device such as /dev/zero, a folder,
// or a file that is (or grows) larger.
enum class FileRead { OK, UNREADABLE, NOT_REGULAR, TOO_LARGE };
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text);
bool writeWholeText(int descriptor, const std::string& text);

// -1, 0 or 1 as the user's collation locale (LC_ALL, LC_COLLATE, LANG) sorts
// two UTF-8 texts, letter case ignored; a failed comparison gives 0.
int compareLocale(const std::string& a, const std::string& b);

// Hand a file, web address or folder to the desktop (xdg-open). True when the
// opener was started; it is never waited for and leaves no zombie behind.
bool shellOpen(const std::string& target);
bool shellExplore(const std::string& folder);

// Gives every page of the range its memory now, keeping the contents, so the
// audio thread never takes a first-touch page fault in it (a fresh allocation
// is only address space until written). For the preparation before blocks
// run: it costs about a millisecond per 10 MB the first time, little after.
void makeResident(void* begin, size_t bytes);

// The one system message: a single line on standard error.
void showMessageBox(const std::string& text, const std::string& caption);

} // namespace Platform

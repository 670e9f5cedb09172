#include "Frameworks/Platform/Platform.h"

#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <mutex>
#include <sys/stat.h>

namespace Platform {

namespace {

// The five cached folders. Instances may be created on several host threads at
// once, so filling them is serialised.
struct DataFolders {
    std::mutex mutex;
    std::string overrideFolder;
    std::string dataFolder;
    std::string userDataFolder;
    std::string factoryPresets;
    std::string userPresets;
    std::string factoryAppearance;
    std::string userAppearance;
};

DataFolders& dataFolders()
{
    static DataFolders folders;
    return folders;
}

// Any address inside this library names the library's own file, whichever
// executable or host loaded it.
void addressInsideThisLibrary() {}

constexpr const char* USER_DATA_SUBFOLDER = "Brevantic/Quorin/";

std::string withTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string libraryFolder()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&addressInsideThisLibrary), &info) || !info.dli_fname)
        return std::string();
    char resolved[PATH_MAX];
    const char* path = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
    std::string folder(path);
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

// Called with the mutex held.
std::string computeDataFolder(const DataFolders& folders)
{
    std::string folder;
    if (!folders.overrideFolder.empty()) {
        folder = withTrailingSlash(folders.overrideFolder);
    } else {
        const char* fromEnvironment = std::getenv("QUORIN_DATA_FOLDER");
        if (fromEnvironment && fromEnvironment[0] == '/')
            folder = withTrailingSlash(fromEnvironment);
        else
            folder = libraryFolder();
    }
    // Too short to hold any of our data: the files below it are simply not found.
    if (folder.size() <= 5)
        showMessageBox("Plugin Data not found!", "Error!");
    return folder;
}

const std::string& cachedDataFolder(DataFolders& folders)
{
    if (folders.dataFolder.empty())
        folders.dataFolder = computeDataFolder(folders);
    return folders.dataFolder;
}

// The user's own files follow the XDG base directories, so that a plug-in
// installed where the user cannot write (/usr/lib/vst, a distribution
// package) can still save: $XDG_DATA_HOME, else ~/.local/share.
std::string computeUserDataFolder()
{
    return withTrailingSlash(userBaseFolder("XDG_DATA_HOME", ".local/share")) + USER_DATA_SUBFOLDER;
}

const std::string& getUserDataFolder(DataFolders& folders)
{
    if (folders.userDataFolder.empty())
        folders.userDataFolder = computeUserDataFolder();
    return folders.userDataFolder;
}

// Every missing level; the base directories are private as XDG asks.
void makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0755);
}

// Fills both folders of a pair and creates the user one; an existing folder
// or a failure is left for the later reads and writes to report.
void fillPair(DataFolders& folders, std::string& factory, std::string& user, const char* area)
{
    if (factory.empty())
        factory = cachedDataFolder(folders) + area + "/Factory/";
    if (user.empty()) {
        user = cachedDataFolder(folders) + area + "/User/";
        mkdir(user.c_str(), 0755);
    }
}

} // namespace

std::string getDataFilePath(const std::string& relativeName)
{
    DataFolders& folders = dataFolders();
    std::lock_guard<std::mutex> lock(folders.mutex);
    return cachedDataFolder(folders) + relativeName;
}

std::string getPresetsFolder(bool user)
{
    DataFolders& folders = dataFolders();
    std::lock_guard<std::mutex> lock(folders.mutex);
    if (folders.factoryPresets.empty())
        folders.factoryPresets = cachedDataFolder(folders) + "Presets/Factory/";
    if (folders.userPresets.empty()) {
        folders.userPresets = getUserDataFolder(folders) + "Presets/User/";
        makeFolders(folders.userPresets.substr(0, folders.userPresets.size() - 1));
    }
    return user ? folders.userPresets : folders.factoryPresets;
}

std::string getOldUserPresetsFolder()
{
    DataFolders& folders = dataFolders();
    std::lock_guard<std::mutex> lock(folders.mutex);
    return cachedDataFolder(folders) + "Presets/User/";
}

std::string getAppearanceFolder(bool user)
{
    DataFolders& folders = dataFolders();
    std::lock_guard<std::mutex> lock(folders.mutex);
    fillPair(folders, folders.factoryAppearance, folders.userAppearance, "Appearance");
    return user ? folders.userAppearance : folders.factoryAppearance;
}

void overrideDataFolder(const std::string& folder)
{
    DataFolders& folders = dataFolders();
    std::lock_guard<std::mutex> lock(folders.mutex);
    folders.overrideFolder = folder;
    folders.dataFolder.clear();
    folders.userDataFolder.clear();
    folders.factoryPresets.clear();
    folders.userPresets.clear();
    folders.factoryAppearance.clear();
    folders.userAppearance.clear();
}

std::string userBaseFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] == '/' ? home : "/tmp") + "/" + fallbackBelowHome;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace Platform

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
    fillPair(folders, folders.factoryPresets, folders.userPresets, "Presets");
    return user ? folders.userPresets : folders.factoryPresets;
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
    folders.factoryPresets.clear();
    folders.userPresets.clear();
    folders.factoryAppearance.clear();
    folders.userAppearance.clear();
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace Platform

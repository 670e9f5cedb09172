#pragma once
// Every program of one instance, grouped in categories: factory and user
// presets read from the preset folders (a file belongs to the category named
// after the folder that directly holds it, at any depth), project presets from
// host chunks, and the "Init" program when nothing could be read. Keeps the
// current category and program, makes user presets from the current program
// and writes them to uniquely named files.
//
// Category menu order: folder names in the user's locale order (case ignored),
// then the fixed categories below in the order they first appeared. Programs
// of a category in locale order of their names.
//
// No locking: loading and host chunks run on the host's main thread, the tool
// bar and save dialog on the editor's thread, never at the same time. Host
// automation on the audio thread reaches only the current program; the
// pointers to it are atomic, and no program is deleted before the manager.

#include "Frameworks/PresetManager/Program.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ProgramFactory;

class PresetManager {
public:
    // The fixed categories (UTF-8, in guillemets).
    static const char* const FACTORY_CATEGORY; // "«Factory presets»": files directly in the factory folder
    static const char* const USER_CATEGORY;    // "«User presets»": files directly in the user folder, and saved ones
    static const char* const PROJECT_CATEGORY; // "«Project presets»": programs from host chunks
    static const char* const INIT_CATEGORY;    // "«Init»": the default program

    explicit PresetManager(ProgramFactory& programFactory);
    PresetManager(const PresetManager&) = delete;
    PresetManager& operator=(const PresetManager&) = delete;

    // Reads the factory presets beside the plug-in, the user presets folder,
    // and the user presets an earlier install kept beside the plug-in; makes
    // the "Init" program when no file could be read. Called once; the caller
    // then selects category 0, program 0.
    void loadAll();
    // The old user folder is skipped when empty, missing, or the user folder itself.
    void loadAll(const std::string& factoryFolder, const std::string& userFolder,
        const std::string& oldUserFolder = std::string());

    // The "Init" program in "«Init»", marked modified; added and made current
    // when the manager holds no program yet.
    void createDefaultProgram();

    // The current program, else the default program; one of them must exist.
    Program& getCurrentProgram() const;
    // "Init" when no program is selected.
    std::string getCurrentProgramName() const;

    std::vector<std::string> getCategoryNames() const { return m_categoryNames; }
    // Empty for an unknown name.
    std::vector<Program*> getProgramsInCategory(const std::string& categoryName) const;
    size_t getCurrentCategoryIndex() const { return m_currentCategoryIndex; }
    size_t getCurrentProgramIndex() const { return m_currentProgramIndex; }
    // false once a preset file failed to load.
    bool allFilesLoaded() const { return m_allFilesLoaded; }

    // Reverts the current program's edits (also when it is selected again, and
    // also when an index is out of range), then moves to the program at the
    // indices; an out-of-range index stops there.
    void selectProgram(size_t categoryIndex, size_t programIndex);

    // Takes the program over. A new category goes at the end of the menu. When
    // made current, the category is sorted and the indices point at it; else
    // it stays at the end of its category.
    Program* addProgram(std::unique_ptr<Program> program, bool makeCurrent);
    Program* addUserProgram(std::unique_ptr<Program> program);
    // A host chunk's text as the current program in "«Project presets»"; null
    // when it does not parse. The category holds one program, which every
    // later chunk overwrites, so a host that restores chunks for hours does
    // not make the lists grow.
    Program* addProjectProgram(const std::string& yamlText);

    // A copy of the current program under a new name: no factory flag,
    // category "«User presets»", modified. Not added yet.
    std::unique_ptr<Program> newUserProgramFromCurrent(const std::string& name) const;
    // Writes the program's current values to a new file with a unique name in
    // the folder (empty: the user presets folder). On success its values count
    // as saved and it takes the new path; on failure it keeps its edits, its
    // modified flag and its previous path, and the log says why.
    bool saveProgramAsNewFile(Program& program, const std::string& folder);
    // Writes the program's current values over its own file; false (with the
    // old file intact) when that fails or there is no program.
    bool overwriteProgram(Program* program);
    // A program of "«User presets»" has exactly this name (case-sensitive).
    bool userProgramNameExists(const std::string& name) const;

    // Menu orders: whether a comes before b.
    static bool compareCategoryNames(const std::string& a, const std::string& b);
    static bool compareProgramNames(const Program* a, const Program* b);

private:
    class YamlFileCallback;

    void scanFolder(const std::string& folder, const char* category);
    void sortCategory(std::vector<Program*>& programs);
    void makeCurrent(Program* program);

    ProgramFactory* m_programFactory;
    std::vector<std::unique_ptr<Program>> m_programs;
    std::vector<std::string> m_categoryNames;
    std::map<std::string, std::vector<Program*>> m_categoryPrograms;
    size_t m_currentCategoryIndex = 0;
    size_t m_currentProgramIndex = 0;
    // Published with release once the program is whole; read with acquire.
    std::atomic<Program*> m_currentProgram { nullptr };
    std::atomic<Program*> m_defaultProgram { nullptr };
    // The one program of "«Project presets»", once a chunk arrived.
    Program* m_projectProgram = nullptr;
    // Holds the default program while it is not one of m_programs.
    std::unique_ptr<Program> m_unlistedDefaultProgram;
    bool m_allFilesLoaded = true;
};

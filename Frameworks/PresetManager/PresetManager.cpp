/*
 * Loads presets from folders, files them by category, tracks the current one and writes user
 * presets back to disk. Each folder walk asks the ProgramFactory for a program per file and passes
 * it to addProgram, the one way into the lists; sorting waits until all folders are in. m_programs
 * owns the listed programs, while the category lists and the current pointer only refer to them.
 * That pointer is stored with release after the program is filled in, so a thread that loads it
 * with acquire sees a whole program.
 */
#include "Frameworks/PresetManager/PresetManager.h"

#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "Frameworks/PresetManager/UniqueFileName.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

// The literals are split because a hex escape takes in every hex digit that follows: unsplit, \xAB
// and the F of Factory would read as \xABF.
const char* const PresetManager::FACTORY_CATEGORY = "\xC2\xAB" "Factory presets" "\xC2\xBB";
const char* const PresetManager::USER_CATEGORY = "\xC2\xAB" "User presets" "\xC2\xBB";
const char* const PresetManager::PROJECT_CATEGORY = "\xC2\xAB" "Project presets" "\xC2\xBB";
const char* const PresetManager::INIT_CATEGORY = "\xC2\xAB" "Init" "\xC2\xBB";

// Files get the category of the folder that directly holds them.
class PresetManager::YamlFileCallback final : public Platform::DirTreeCallback {
public:
    YamlFileCallback(PresetManager& manager, const char* category)
        : m_manager(&manager)
        , m_category(category)
    {
    }

    void fileFound(const std::string& path) override
    {
        std::unique_ptr<Program> program = m_manager->m_programFactory->programFromFile(path);
        // A file that gives no program is left out and noted in the flag; the walk goes on with
        // the next one.
        if (!program) {
            m_manager->m_allFilesLoaded = false;
            return;
        }
        program->setCategory(m_category);
        m_manager->addProgram(std::move(program), false);
    }

    // The token is the stack depth before this folder. Entering A from the user category returns
    // 0, and entering B inside A returns 1. Leaving B with 1 restores A, and leaving A with 0
    // restores the user category.
    intptr_t enterDirectory(const char* entryName) override
    {
        m_outerCategories.push_back(m_category);
        m_category = entryName;
        return intptr_t(m_outerCategories.size() - 1);
    }

    void leaveDirectory(intptr_t token) override
    {
        m_category = m_outerCategories[size_t(token)];
        m_outerCategories.resize(size_t(token));
    }

private:
    PresetManager* m_manager;
    std::string m_category;
    std::vector<std::string> m_outerCategories;
};

PresetManager::PresetManager(ProgramFactory& programFactory)
    : m_programFactory(&programFactory)
{
}

void PresetManager::loadAll()
{
    const std::string factoryFolder = Platform::getPresetsFolder(false);
    const std::string userFolder = Platform::getPresetsFolder(true);
    loadAll(factoryFolder, userFolder, Platform::getOldUserPresetsFolder());
}

namespace {

bool isSameFolder(const std::string& a, const std::string& b)
{
    // With an error code, a folder that does not exist gives false instead of an exception.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

void PresetManager::loadAll(const std::string& factoryFolder, const std::string& userFolder,
    const std::string& oldUserFolder)
{
    m_allFilesLoaded = true;
    // The mode must be set before each scan, as the factory builds the programs during it. It
    // stays off after loading.
    m_programFactory->setFactoryMode(true);
    scanFolder(factoryFolder, FACTORY_CATEGORY);
    m_programFactory->setFactoryMode(false);
    scanFolder(userFolder, USER_CATEGORY);
    // Without this check, two paths to one folder would list every user preset twice.
    if (!oldUserFolder.empty() && !isSameFolder(oldUserFolder, userFolder))
        scanFolder(oldUserFolder, USER_CATEGORY);

    if (m_programs.empty()) {
        createDefaultProgram();
        return;
    }
    // Stable, so that names equal to the locale keep the folders' byte order
    // and the menus look the same at every start.
    std::stable_sort(m_categoryNames.begin(), m_categoryNames.end(), compareCategoryNames);
    for (auto& category : m_categoryPrograms)
        sortCategory(category.second);
}

void PresetManager::scanFolder(const std::string& folder, const char* category)
{
    // A new callback for each folder starts with no outer categories, so files directly in the
    // folder get the category given here.
    YamlFileCallback callback(*this, category);
    Platform::walkDirTree(folder, callback, ".yaml", 0);
}

void PresetManager::sortCategory(std::vector<Program*>& programs)
{
    std::stable_sort(programs.begin(), programs.end(), compareProgramNames);
}

bool PresetManager::compareCategoryNames(const std::string& a, const std::string& b)
{
    const auto isFixed = [](const std::string& name) { return name.compare(0, 2, "\xC2\xAB") == 0; };
    const bool aFixed = isFixed(a);
    const bool bFixed = isFixed(b);
    // When just one name starts with the guillemet, the other goes first: a folder "Bass" comes
    // before the user category, and the swapped call gives false.
    if (aFixed != bFixed)
        return bFixed;
    // Equal names must give false, since sorting needs a strict order.
    return Platform::compareLocale(a, b) == -1;
}

bool PresetManager::compareProgramNames(const Program* a, const Program* b)
{
    return Platform::compareLocale(a->getName(), b->getName()) == -1;
}

void PresetManager::createDefaultProgram()
{
    if (m_defaultProgram.load(std::memory_order_acquire))
        return;
    m_unlistedDefaultProgram = m_programFactory->makeDefaultProgram();
    if (!m_unlistedDefaultProgram) {
        std::fputs("Failed to load any presets or even create a default program. This is likely to be terminal.\n", stderr);
        return;
    }
    Program* program = m_unlistedDefaultProgram.get();
    program->setName("Init");
    program->setCategory(INIT_CATEGORY);
    program->setModified(true);
    // Published only after the name, category and flag are set, as other threads may read it from
    // here on.
    m_defaultProgram.store(program, std::memory_order_release);
    // Handing over the ownership does not move the program, so the pointer just stored stays
    // valid. When other programs exist, this one stays out of the menus and serves only as the
    // fallback of getCurrentProgram.
    if (m_programs.empty())
        addProgram(std::move(m_unlistedDefaultProgram), true);
}

Program& PresetManager::getCurrentProgram() const
{
    QUORIN_ASSERT(m_currentProgram || m_defaultProgram);
    // Acquire: a program made on another thread is whole before it is used here.
    Program* program = m_currentProgram.load(std::memory_order_acquire);
    return program ? *program : *m_defaultProgram.load(std::memory_order_acquire);
}

std::string PresetManager::getCurrentProgramName() const
{
    const Program* program = m_currentProgram.load(std::memory_order_acquire);
    return program ? program->getName() : std::string("Init");
}

std::vector<Program*> PresetManager::getProgramsInCategory(const std::string& categoryName) const
{
    const auto found = m_categoryPrograms.find(categoryName);
    return found == m_categoryPrograms.end() ? std::vector<Program*>() : found->second;
}

void PresetManager::selectProgram(size_t categoryIndex, size_t programIndex)
{
    if (Program* current = m_currentProgram.load(std::memory_order_acquire))
        current->revert();
    if (categoryIndex >= m_categoryNames.size())
        return;
    m_currentCategoryIndex = categoryIndex;
    // A listed category name already has its entry in the map, so this lookup adds none.
    const std::vector<Program*>& programs = m_categoryPrograms[m_categoryNames[categoryIndex]];
    if (programIndex >= programs.size())
        return;
    m_currentProgramIndex = programIndex;
    m_currentProgram.store(programs[programIndex], std::memory_order_release);
}

Program* PresetManager::addProgram(std::unique_ptr<Program> owned, bool makeCurrent)
{
    QUORIN_ASSERT(owned);
    Program* program = owned.get();
    m_programs.push_back(std::move(owned));

    // The category must be set before this call: the program is filed under it once, and a later
    // setCategory does not move it to another list.
    const std::string& category = program->getCategory();
    std::vector<Program*>& programs = m_categoryPrograms[category];
    // Programs are never taken out of a list, so an empty one means a new category, and its name
    // is listed just once.
    if (programs.empty())
        m_categoryNames.push_back(category);
    programs.push_back(program);

    if (makeCurrent)
        this->makeCurrent(program);
    return program;
}

void PresetManager::makeCurrent(Program* program)
{
    const std::string& category = program->getCategory();
    std::vector<Program*>& programs = m_categoryPrograms[category];
    m_currentProgram.store(program, std::memory_order_release);
    // Sorting can move the program, so it has to come before the search for its index.
    sortCategory(programs);
    m_currentCategoryIndex = size_t(std::find(m_categoryNames.begin(), m_categoryNames.end(), category) - m_categoryNames.begin());
    m_currentProgramIndex = size_t(std::find(programs.begin(), programs.end(), program) - programs.begin());
}

Program* PresetManager::addUserProgram(std::unique_ptr<Program> program)
{
    QUORIN_ASSERT(program);
    program->setCategory(USER_CATEGORY);
    return addProgram(std::move(program), false);
}

Program* PresetManager::addProjectProgram(const std::string& yamlText)
{
    std::unique_ptr<Program> program = m_programFactory->programFromText(yamlText);
    // Neither the lists nor the selection have changed yet, so a chunk that does not parse leaves
    // the earlier project program in place.
    if (!program)
        return nullptr;
    program->setCategory(PROJECT_CATEGORY);
    if (!m_projectProgram) {
        m_projectProgram = addProgram(std::move(program), true);
        return m_projectProgram;
    }
    // Values are overwritten in place (each a whole float), so a reader on
    // another thread never meets a program that is gone.
    *m_projectProgram = *program;
    // The name may differ now, and another program may have been selected since the last chunk, so
    // the order, pointer and indices are set again.
    makeCurrent(m_projectProgram);
    return m_projectProgram;
}

std::unique_ptr<Program> PresetManager::newUserProgramFromCurrent(const std::string& name) const
{
    // Needs a selected program: unlike getCurrentProgram, this does not fall back to the default
    // one.
    const Program* current = m_currentProgram.load(std::memory_order_acquire);
    QUORIN_ASSERT(current);
    auto program = std::make_unique<Program>(*current);
    program->setName(name);
    program->clearFactory();
    program->setCategory(USER_CATEGORY);
    program->setModified(true);
    return program;
}

bool PresetManager::saveProgramAsNewFile(Program& program, const std::string& folder)
{
    const std::string targetFolder = folder.empty() ? Platform::getPresetsFolder(true) : folder;
    const std::string path = Platform::makeUniqueFileName(targetFolder, program);
    program.setValueType(VALUE_CURRENT);
    if (!m_programFactory->writeProgramFile(&program, path))
        return false;
    // The flag and path change only after the file is written, so a failed save leaves the program
    // marked as unsaved.
    program.setModified(false);
    program.setFilePath(path);
    return true;
}

bool PresetManager::overwriteProgram(Program* program)
{
    if (!program)
        return false;
    if (program->hasNoFilePath()) {
        LogLine(m_programFactory->getMessages()) << "No preset file to overwrite for program " << LogLine::shortened(program->getName());
        return false;
    }
    program->setValueType(VALUE_CURRENT);
    if (!m_programFactory->writeProgramFile(program, program->getFilePath()))
        return false;
    program->setModified(false);
    return true;
}

bool PresetManager::userProgramNameExists(const std::string& name) const
{
    // Looks in this one category only. A preset from a subfolder of the user folder is filed under
    // the subfolder's name and does not count.
    for (const Program* program : getProgramsInCategory(USER_CATEGORY))
        if (program->getName() == name)
            return true;
    return false;
}

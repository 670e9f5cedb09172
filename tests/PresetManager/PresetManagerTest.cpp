/*
 * Checks how presets on disk become programs grouped in categories, how one of them is selected,
 * and how edited programs are saved again. The fixture writes YAML files into a temporary folder
 * and lets the manager load them through the factory, whose reports end up in the shared message
 * list. Most tests therefore write their files first, then load, then select, and compare category
 * names, values and logged lines. Programs belong to the manager once added, while a new copy
 * belongs to the test until it is moved in. The tests that use the default folders redirect the
 * data home and the data folder first, so that they work on temporary folders only.
 */
#include "Frameworks/PresetManager/PresetManager.h"

#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "Frameworks/PresetManager/UniqueFileName.h"
#include "tests/Platform/EnvironmentScope.h"
#include "tests/PresetManager/FileSizeLimit.h"
#include "tests/PresetManager/SmallParameterTable.h"
#include "tests/PresetManager/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

const std::string FACTORY = PresetManager::FACTORY_CATEGORY;
const std::string USER = PresetManager::USER_CATEGORY;
const std::string PROJECT = PresetManager::PROJECT_CATEGORY;
const std::string INIT = PresetManager::INIT_CATEGORY;

// The default sets only Wave, to 0.25, which a float holds exactly. Tests can therefore compare
// parameter 0 with EXPECT_EQ to see whether the file's value or an edit is in force.
std::string preset(const std::string& name, const std::string& params = "  Wave: 0.25\n")
{
    return "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: " + name + "\nParams:\n" + params;
}

std::vector<std::string> namesOf(const std::vector<Program*>& programs)
{
    std::vector<std::string> names;
    for (const Program* program : programs)
        names.push_back(program->getName());
    return names;
}

class PresetManagerTest : public ::testing::Test, protected SmallParameterTable {
protected:
    // Takes a path relative to the factory folder and returns the full path, which is the form the
    // log lines and getFilePath() are compared with.
    std::string factoryFile(const std::string& relative, const std::string& text)
    {
        return data.write("Presets/Factory/" + relative, text);
    }
    std::string userFile(const std::string& relative, const std::string& text)
    {
        return data.write("Presets/User/" + relative, text);
    }
    // Names both folders explicitly, so the result does not depend on presets installed on the
    // machine. Files have to be written before this call.
    void load() { manager.loadAll(data.file("Presets/Factory"), userFolder()); }
    std::string userFolder() const { return data.file("Presets/User"); }
    std::vector<std::string> log() const { return std::vector<std::string>(messages.begin(), messages.end()); }
    // Searches one category only and returns the first match, or null. The pointer refers to the
    // manager's own program, not to a copy.
    Program* find(const std::string& category, const std::string& name) const
    {
        for (Program* program : manager.getProgramsInCategory(category))
            if (program->getName() == name)
                return program;
        return nullptr;
    }

    // Declaration order matters: the factory is built from messages, and the manager from the
    // factory. The parameters come from a base class and so exist before all of these.
    TempFolder data;
    MessageList messages;
    ProgramFactory factory{parameters, "Quorin", "1.0.2", messages};
    PresetManager manager{factory};
};

} // namespace

// With nothing to load, the manager offers its own default program. It counts as modified until it
// is first selected.
TEST_F(PresetManagerTest, WithoutPresetFilesTheProgramIsInit)
{
    load();
    EXPECT_THAT(manager.getCategoryNames(), ElementsAre(INIT));
    const Program& program = manager.getCurrentProgram();
    EXPECT_EQ(program.getName(), "Init");
    EXPECT_EQ(program.getCategory(), INIT);
    EXPECT_TRUE(program.isModified());
    // The core's first selection reverts it like any other program.
    manager.selectProgram(0, 0);
    // Selecting keeps the same object, so references taken before the call remain usable.
    EXPECT_EQ(&manager.getCurrentProgram(), &program);
    EXPECT_EQ(manager.getCurrentProgramName(), "Init");
    EXPECT_EQ(program.getValue(SECOND_RELEASEF), 0.98f);
    EXPECT_TRUE(manager.allFilesLoaded());
    EXPECT_THAT(log(), IsEmpty());
}

// "bass" comes before "Leads", which a plain byte comparison would reverse because capitals have
// the lower codes. Files directly in the factory or user folder go to the two fixed categories,
// which follow all the folder categories whatever their names.
TEST_F(PresetManagerTest, FolderCategoriesComeFirstInLocaleOrderThenTheFixedOnes)
{
    factoryFile("Pads/Warm.yaml", preset("Warm"));
    factoryFile("bass/Sub.yaml", preset("Sub"));
    factoryFile("Leads/Saw.yaml", preset("Saw"));
    factoryFile("Loose.yaml", preset("Loose"));
    userFile("Mine.yaml", preset("Mine"));
    load();
    EXPECT_THAT(manager.getCategoryNames(), ElementsAre("bass", "Leads", "Pads", FACTORY, USER));
    manager.selectProgram(0, 0);
    EXPECT_EQ(manager.getCurrentProgram().getName(), "Sub");
}

// The innermost folder alone names the category: Keys/Electric/Vintage/Worn.yaml belongs to
// "Vintage", not to "Keys" or "Electric".
TEST_F(PresetManagerTest, AFileBelongsToTheFolderThatHoldsItAtAnyDepth)
{
    factoryFile("Keys/Electric/Tine.yaml", preset("Tine"));
    factoryFile("Keys/Organ.yaml", preset("Organ"));
    factoryFile("Keys/Electric/Vintage/Worn.yaml", preset("Worn"));
    // This file and the next two are passed over: one is in a hidden folder, one has another
    // extension, and one has the extension in capitals. None of them counts as a failed load, so
    // allFilesLoaded() stays true.
    factoryFile(".hidden/Secret.yaml", preset("Secret"));
    factoryFile("Keys/Readme.txt", "not a preset");
    factoryFile("Keys/Upper.YAML", preset("Upper"));
    // Factory and user folders of the same name merge into one category, and only isFactory() on
    // each program still tells where it came from.
    userFile("Keys/My Organ.yaml", preset("My Organ"));
    load();
    EXPECT_THAT(manager.getCategoryNames(), ElementsAre("Electric", "Keys", "Vintage"));
    EXPECT_THAT(namesOf(manager.getProgramsInCategory("Keys")), ElementsAre("My Organ", "Organ"));
    EXPECT_THAT(namesOf(manager.getProgramsInCategory("Electric")), ElementsAre("Tine"));
    EXPECT_THAT(namesOf(manager.getProgramsInCategory("Vintage")), ElementsAre("Worn"));
    EXPECT_TRUE(find("Keys", "Organ")->isFactory());
    EXPECT_FALSE(find("Keys", "My Organ")->isFactory());
    EXPECT_TRUE(manager.allFilesLoaded());
}

TEST_F(PresetManagerTest, ProgramsSortInLocaleOrderIgnoringCase)
{
    // "Banana.yaml" and "banana.yaml" have to be two separate files, so the count of five needs a
    // file system that distinguishes case.
    for (const char* name : {"cherry", "Banana", "apple", "Apple 2", "banana"})
        userFile(std::string(name) + ".yaml", preset(name));
    load();
    const std::vector<std::string> names = namesOf(manager.getProgramsInCategory(USER));
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "apple");
    EXPECT_EQ(names[1], "Apple 2");
    // Names that differ only in case may come in either order, so only their place as a pair,
    // after "Apple 2" and before "cherry", is fixed.
    EXPECT_THAT(std::vector<std::string>(names.begin() + 2, names.begin() + 4), UnorderedElementsAre("banana", "Banana"));
    EXPECT_EQ(names[4], "cherry");
}

// Shows three grades of trouble. An empty file gives no program and no message, an unknown key
// gives a warning but keeps the program, and a syntax error, a missing header key or a value of
// the wrong type rejects the whole file.
TEST_F(PresetManagerTest, BrokenEmptyAndPartialFilesLeaveTheRestLoadedAndTheReasonsLogged)
{
    factoryFile("Pads/Good.yaml", preset("Good"));
    const std::string partial = factoryFile("Pads/Partial.yaml", preset("Partial", "  Harmonics: 0.5\n"));
    factoryFile("Pads/Empty.yaml", "");
    const std::string syntax = factoryFile("Pads/Syntax.yaml", "---\nPreset: [unclosed\n");
    const std::string noVersion = factoryFile("Pads/NoVersion.yaml", "---\nPreset:\n  product: Quorin\n  format: 1\n  name: V\nParams:\n  Wave: 1\n");
    const std::string unknown = userFile("Unknown.yaml", preset("Unknown", "  Wave: 0.75\n  Shimmer: 1\n"));
    const std::string word = userFile("Word.yaml", preset("Word", "  Wave: loud\n"));
    load();

    EXPECT_FALSE(manager.allFilesLoaded());
    EXPECT_THAT(namesOf(manager.getProgramsInCategory("Pads")), ElementsAre("Good", "Partial"));
    EXPECT_THAT(namesOf(manager.getProgramsInCategory(USER)), ElementsAre("Unknown"));
    const Program* partialProgram = find("Pads", "Partial");
    EXPECT_EQ(partialProgram->getValue(1), 0.5f);
    // A parameter the file leaves out takes the table's default, here Wave.
    EXPECT_EQ(partialProgram->getValue(0), parameters.getDefaultValue(0));
    EXPECT_EQ(find(USER, "Unknown")->getValue(0), 0.75f);

    const std::vector<std::string> lines = log();
    // Twelve lines are two for NoVersion, two for Syntax, four for Unknown and four for Word. The
    // factory folder reports before the user folder, and files within a folder in name order. The
    // check has to stop the test on failure, since the lines below index into the list.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "YAML error at line 3, column 3: key not found: version");
    EXPECT_EQ(lines[1], "    file: " + noVersion);
    EXPECT_THAT(lines[2], ::testing::StartsWith("YAML error at line "));
    EXPECT_EQ(lines[3], "    file: " + syntax);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 4, lines.begin() + 8),
        ElementsAre("Warning: ignoring unrecognised parameter", "    key: Shimmer", "    preset/theme: Unknown", "    file: " + unknown));
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 8, lines.end()),
        ElementsAre("YAML error at line 8, column 9: bad conversion", "    key: Wave", "    preset/theme: Word", "    file: " + word));
    EXPECT_EQ(partialProgram->getFilePath(), partial);
}

// Edits live in the program object itself, so the manager has to revert them on selection;
// otherwise the 0.9 would still be there when the user returns to A.
TEST_F(PresetManagerTest, SelectingDropsTheEditsOfTheProgramLeft)
{
    userFile("A.yaml", preset("A"));
    userFile("B.yaml", preset("B"));
    load();
    manager.selectProgram(0, 0);
    Program& a = manager.getCurrentProgram();
    a.setCurrentValue(0, 0.9f);
    manager.selectProgram(0, 1);
    EXPECT_EQ(manager.getCurrentProgram().getName(), "B");
    EXPECT_EQ(a.getValue(0), 0.25f);
    EXPECT_FALSE(a.isModified());

    Program& b = manager.getCurrentProgram();
    b.setCurrentValue(0, 0.9f);
    // Selecting the program that is already current reverts it too.
    manager.selectProgram(0, 1);
    EXPECT_EQ(b.getValue(0), 0.25f);

    b.setCurrentValue(0, 0.9f);
    // The category has two programs, so index 7 is out of range. The selection stays where it was,
    // but the edits are dropped all the same.
    manager.selectProgram(0, 7);
    EXPECT_EQ(&manager.getCurrentProgram(), &b);
    EXPECT_EQ(b.getValue(0), 0.25f);
    // A category index out of range likewise leaves both the program and its index alone.
    manager.selectProgram(5, 0);
    EXPECT_EQ(&manager.getCurrentProgram(), &b);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 1u);
}

TEST_F(PresetManagerTest, HostChunksCollectInProjectPresetsAfterTheLoadedCategories)
{
    factoryFile("Loose.yaml", preset("Loose"));
    userFile("Mine.yaml", preset("Mine"));
    load();
    // A project program becomes current as soon as it is added. Its category comes last, so with
    // factory at 0 and user at 1 it has index 2.
    Program* first = manager.addProjectProgram(preset("From Host", "  Wave: 0.125\n"));
    ASSERT_TRUE(first);
    EXPECT_THAT(manager.getCategoryNames(), ElementsAre(FACTORY, USER, PROJECT));
    EXPECT_EQ(&manager.getCurrentProgram(), first);
    EXPECT_EQ(manager.getCurrentCategoryIndex(), 2u);
    EXPECT_TRUE(first->isFactory());
    EXPECT_EQ(first->getValue(0), 0.125f);

    // A later chunk overwrites the one project program.
    manager.selectProgram(0, 0);
    Program* second = manager.addProjectProgram(preset("Again"));
    // The object is reused and only its contents are replaced, so a pointer from the first call
    // stays valid but now shows the later preset.
    EXPECT_EQ(second, first);
    EXPECT_THAT(namesOf(manager.getProgramsInCategory(PROJECT)), ElementsAre("Again"));
    EXPECT_EQ(manager.getCurrentCategoryIndex(), 2u);
    EXPECT_EQ(manager.getCurrentProgramIndex(), 0u);
    EXPECT_EQ(&manager.getCurrentProgram(), second);
    EXPECT_EQ(second->getValue(0), 0.25f);
    EXPECT_TRUE(second->isFactory());
    EXPECT_FALSE(second->isModified());

    // Text that cannot be read as a preset gives null. It is rejected before the existing project
    // program is touched, which therefore keeps its name and stays current.
    EXPECT_FALSE(manager.addProjectProgram("---\nnot: a preset\n"));
    EXPECT_EQ(&manager.getCurrentProgram(), second);
    EXPECT_EQ(second->getName(), "Again");
    EXPECT_EQ(manager.getProgramsInCategory(PROJECT).size(), 1u);
}

// Only the fixed user category is searched. "Deep" is a user preset but sits in the category of
// its folder "Sub", so it does not clash, and neither does a factory preset.
TEST_F(PresetManagerTest, UserNameClashesAreExactAndOnlyAmongUserPresets)
{
    userFile("bass.yaml", preset("bass"));
    userFile("Sub/Deep.yaml", preset("Deep"));
    factoryFile("Lead.yaml", preset("Lead"));
    load();
    EXPECT_TRUE(manager.userProgramNameExists("bass"));
    EXPECT_FALSE(manager.userProgramNameExists("Bass"));
    EXPECT_FALSE(manager.userProgramNameExists("Deep"));
    EXPECT_FALSE(manager.userProgramNameExists("Lead"));
}

TEST_F(PresetManagerTest, ANewUserProgramCopiesTheCurrentOne)
{
    factoryFile("Lead.yaml", preset("Lead"));
    load();
    manager.selectProgram(0, 0);
    Program& current = manager.getCurrentProgram();
    current.setCurrentValue(1, 0.6f);
    // The initial values are made active to show that the copy takes over this state too. The edit
    // to 0.6 is then no longer what getValue() gives by default, so the check below asks for
    // VALUE_CURRENT.
    current.setValueType(VALUE_INITIAL);
    const std::unique_ptr<Program> copy = manager.newUserProgramFromCurrent("My Lead");
    EXPECT_EQ(copy->getName(), "My Lead");
    EXPECT_EQ(copy->getCategory(), USER);
    EXPECT_FALSE(copy->isFactory());
    EXPECT_TRUE(copy->isModified());
    EXPECT_FALSE(copy->isCurrentActive());
    EXPECT_EQ(copy->getValue(1, VALUE_CURRENT), 0.6f);
    // The copy still carries the path of its source; it gets one of its own when it is saved as a
    // new file.
    EXPECT_EQ(copy->getFilePath(), current.getFilePath());
    EXPECT_TRUE(current.isFactory());
}

TEST_F(PresetManagerTest, SavedFilesGetSafeUniqueNamesAndTheCurrentValues)
{
    std::filesystem::create_directories(userFolder());
    load();
    manager.selectProgram(0, 0);
    std::unique_ptr<Program> program = manager.newUserProgramFromCurrent("A/B?");
    program->setCurrentValue(0, 0.8f);
    // The save has to write the current values even while the initial ones are active. Afterwards
    // 0.8 is the initial value as well, the current set is active again and the program no longer
    // counts as modified.
    program->setValueType(VALUE_INITIAL);
    ASSERT_TRUE(manager.saveProgramAsNewFile(*program, userFolder()));
    // The slash becomes "%" and the question mark "!", so the name cannot be taken for a folder
    // path. The program's own name stays "A/B?".
    EXPECT_EQ(program->getFilePath(), userFolder() + "/A%B!.yaml");
    EXPECT_TRUE(program->isCurrentActive());
    EXPECT_FALSE(program->isModified());
    EXPECT_EQ(program->getValue(0, VALUE_INITIAL), 0.8f);
    EXPECT_EQ(factory.programFromFile(program->getFilePath())->getValue(0), 0.8f);

    // The same name again must not replace the first file, so a number is added before the
    // extension.
    std::unique_ptr<Program> twin = manager.newUserProgramFromCurrent("A/B?");
    ASSERT_TRUE(manager.saveProgramAsNewFile(*twin, userFolder()));
    EXPECT_EQ(twin->getFilePath(), userFolder() + "/A%B!1.yaml");

    // Ownership passes to the manager and the local pointer is null afterwards; only the returned
    // pointer may be used from here on.
    Program* added = manager.addUserProgram(std::move(program));
    EXPECT_EQ(manager.getProgramsInCategory(USER).back(), added);
}

TEST_F(PresetManagerTest, UnsafeBytesOfANameAreMappedForTheFileName)
{
    EXPECT_EQ(Platform::makeSafeFileName("a\"b*c/d\\e:f<g>h?i|j\tk\x7f"), "a'bxc%d%e;f[g]h!i!j^k^");
    // The mapping works on bytes, not characters: the accented letter takes two bytes in UTF-8 and
    // so becomes two "@" signs.
    EXPECT_EQ(Platform::makeSafeFileName("Caf\xC3\xA9"), "Caf@@");
    // Long names are cut to 240 bytes, which leaves room for a number and the extension.
    EXPECT_EQ(Platform::makeSafeFileName(std::string(300, 'n')).size(), 240u);

    data.write("Presets/User/Taken.yaml", "x");
    // A folder of that name makes it as unusable as a file does. Taken.yaml and Taken1.yaml both
    // exist, so the first free name is Taken2.yaml.
    std::filesystem::create_directories(data.file("Presets/User/Taken1.yaml"));
    Program program(1, false);
    program.setName("Taken");
    EXPECT_EQ(Platform::makeUniqueFileName(userFolder() + "/", program), userFolder() + "/Taken2.yaml");
}

// A preset saved as a hidden file (or as ".yaml") would never load again.
TEST_F(PresetManagerTest, NamesThatWouldGiveAHiddenOrEmptyFileNameGetAVisibleOne)
{
    // Only a leading dot is replaced: ".." becomes "_." and, with the extension, "_..yaml", while
    // the inner dot of "a.b" stays.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"", "Unnamed.yaml"}, {".", "_.yaml"}, {"..", "_..yaml"}, {".hidden", "_hidden.yaml"},
        {"a.b", "a.b.yaml"}};
    std::filesystem::create_directories(userFolder());
    load();
    manager.selectProgram(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Program> program = manager.newUserProgramFromCurrent(c.name);
        ASSERT_TRUE(manager.saveProgramAsNewFile(*program, userFolder()));
        EXPECT_EQ(program->getFilePath(), userFolder() + "/" + c.file);
    }
    // Every one of them is found by the next start.
    MessageList otherMessages;
    ProgramFactory otherFactory{parameters, "Quorin", "1.0.2", otherMessages};
    PresetManager next{otherFactory};
    next.loadAll(data.file("Presets/Factory"), userFolder());
    EXPECT_EQ(next.getProgramsInCategory(USER).size(), std::size(cases));
}

TEST_F(PresetManagerTest, AnEmptyFolderMeansTheUserPresetsFolderInTheUsersDataHome)
{
    TempFolder home;
    // The user's preset folder is looked up below this variable, so the test writes into a
    // temporary home and not into the real one.
    EnvironmentScope dataHome("XDG_DATA_HOME", home.path());
    std::filesystem::create_directories(data.file("Presets"));
    Platform::overrideDataFolder(data.path());
    manager.loadAll();
    manager.selectProgram(0, 0);
    std::unique_ptr<Program> program = manager.newUserProgramFromCurrent("Fresh");
    const bool saved = manager.saveProgramAsNewFile(*program, "");
    const std::string expected = Platform::getPresetsFolder(true) + "Fresh.yaml";
    // The override is process-wide and has to be cleared before the first ASSERT, which would
    // leave the test at once and let later tests run with it. The expected path is worked out
    // above for the same reason, while the override still holds.
    Platform::overrideDataFolder("");
    ASSERT_TRUE(saved);
    EXPECT_EQ(program->getFilePath(), expected);
    EXPECT_EQ(expected, home.file("Brevantic/Quorin/Presets/User/Fresh.yaml"));
    EXPECT_TRUE(std::filesystem::exists(expected));
    // Saving must not fall back to a user folder beside the plug-in's own data.
    EXPECT_FALSE(std::filesystem::exists(data.file("Presets/User")));
}

// Factory presets beside the plug-in, the user's in the data home, and those
// an earlier install saved beside the plug-in, all read; saving goes to the
// data home.
TEST_F(PresetManagerTest, UserPresetsOfAnEarlierInstallBesideThePluginAreStillRead)
{
    TempFolder home;
    EnvironmentScope dataHome("XDG_DATA_HOME", home.path());
    factoryFile("Pads/Glass.yaml", preset("Glass"));
    userFile("Old Lead.yaml", preset("Old Lead"));
    userFile("Basses/Old Bass.yaml", preset("Old Bass"));
    Platform::overrideDataFolder(data.path());
    const std::string userFolder = Platform::getPresetsFolder(true);
    // An ofstream creates no folders, so the user folder has to exist once getPresetsFolder() has
    // returned. The temporary stream closes at the end of this statement, so the file is complete
    // before loadAll() reads it.
    std::ofstream(userFolder + "New Lead.yaml") << preset("New Lead");
    manager.loadAll();
    Platform::overrideDataFolder("");

    EXPECT_TRUE(manager.allFilesLoaded());
    EXPECT_THAT(manager.getCategoryNames(), ElementsAre("Basses", "Pads", USER));
    // The two programs come from different folders but share the user category and are sorted
    // together.
    EXPECT_THAT(namesOf(manager.getProgramsInCategory(USER)), ElementsAre("New Lead", "Old Lead"));
    EXPECT_FALSE(find(USER, "Old Lead")->isFactory());
    EXPECT_NE(find("Basses", "Old Bass"), nullptr);
    EXPECT_TRUE(manager.getProgramsInCategory("Pads")[0]->isFactory());
}

TEST_F(PresetManagerTest, AnOldUserFolderThatIsTheUserFolderIsReadOnce)
{
    userFile("Lead.yaml", preset("Lead"));
    // The third argument is the older user folder. The slash at its end makes the two strings
    // differ although the folder is the same, so comparing the text alone would load Lead twice.
    manager.loadAll(data.file("Presets/Factory"), userFolder(), userFolder() + "/");
    EXPECT_THAT(namesOf(manager.getProgramsInCategory(USER)), ElementsAre("Lead"));
}

TEST_F(PresetManagerTest, AFailedSaveKeepsTheEditsAndThePreviousPath)
{
    load();
    manager.selectProgram(0, 0);
    std::unique_ptr<Program> program = manager.newUserProgramFromCurrent("Lost");
    program->setFilePath("/earlier/path.yaml");
    program->setCurrentValue(0, 0.9f);
    // A plain file stands where the folder should be, so no file can be created below it and the
    // save fails with the system's "Not a directory".
    data.write("not-a-folder", "x");
    EXPECT_FALSE(manager.saveProgramAsNewFile(*program, data.file("not-a-folder")));
    // The path changes only after a successful save. On failure the program must look as it did
    // before, so that the user can try again without losing the edit.
    EXPECT_EQ(program->getFilePath(), "/earlier/path.yaml");
    EXPECT_TRUE(program->isModified());
    EXPECT_EQ(program->getValue(0), 0.9f);
    EXPECT_THAT(log(), ElementsAre("Failed to create preset file " + data.file("not-a-folder/Lost.yaml") + " for program Lost",
                           "    reason: cannot create a temporary file beside it: Not a directory"));
}

// A save either puts a complete new file in place or keeps the old one byte for byte.
TEST_F(PresetManagerTest, OverwritingReplacesTheFileOrLeavesItWhole)
{
    const std::string path = userFile("Mine.yaml", preset("Mine"));
    load();
    manager.selectProgram(0, 0);
    Program& program = manager.getCurrentProgram();
    program.setCurrentValue(0, 0.6f);
    ASSERT_TRUE(manager.overwriteProgram(&program));
    EXPECT_FALSE(program.isModified());
    EXPECT_EQ(factory.programFromFile(path)->getValue(0), 0.6f);

    const std::string saved = TempFolder::read(path);
    program.setCurrentValue(0, 0.7f);
    {
        // The header of this preset takes 80 bytes, the Wave line brings it to 92 and the
        // Harmonics line to 107, so a limit of 100 stops the write partway. The braces confine the
        // limit to this one save.
        FileSizeLimit limit(100);
        EXPECT_FALSE(manager.overwriteProgram(&program));
    }
    EXPECT_EQ(TempFolder::read(path), saved);
    EXPECT_TRUE(program.isModified());
    EXPECT_EQ(program.getValue(0), 0.7f);
    EXPECT_THAT(log(), Contains("Failed to write preset file " + path + " for program Mine"));
    EXPECT_THAT(log(), Contains("    reason: write failed: File too large"));

    // Null is refused with a plain false and is not an error for the caller to avoid.
    EXPECT_FALSE(manager.overwriteProgram(nullptr));
}

TEST_F(PresetManagerTest, AProgramAddedAsCurrentIsSortedIntoPlace)
{
    userFile("B.yaml", preset("B"));
    userFile("D.yaml", preset("D"));
    load();
    // The number of values has to match the parameter table, since the program does not come from
    // the factory here.
    auto c = std::make_unique<Program>(SMALL_TABLE_SIZE, false);
    c->setName("C");
    c->setCategory(USER);
    // Being added as current, the program goes to its sorted place between B and D, and the
    // current index follows it to 1. The local pointer is empty after the move, so the returned
    // one is used.
    Program* added = manager.addProgram(std::move(c), true);
    EXPECT_THAT(namesOf(manager.getProgramsInCategory(USER)), ElementsAre("B", "C", "D"));
    EXPECT_EQ(manager.getCurrentProgramIndex(), 1u);
    EXPECT_EQ(&manager.getCurrentProgram(), added);
}

// Neither loadAll() nor createDefaultProgram() has run, so there is no program to refer to. The
// statement runs in a child process, and its error output has to match the pattern, in which the
// two bars are escaped because they would otherwise mean alternatives.
TEST(PresetManagerDeathTest, HavingNoProgramAtAllIsAnInvariantFailure)
{
    SmallParameterTable table;
    MessageList messages;
    ProgramFactory factory(table.parameters, "Quorin", "1.0.2", messages);
    PresetManager manager(factory);
    EXPECT_DEATH(manager.getCurrentProgram(), "m_currentProgram \\|\\| m_defaultProgram.*Frameworks/PresetManager/PresetManager,");
}

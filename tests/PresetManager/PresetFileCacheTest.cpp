// Instances of one process share what reading each preset file gave.
#include "Frameworks/PresetManager/PresetFileCache.h"

#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "tests/PresetManager/SmallParameterTable.h"
#include "tests/PresetManager/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using ::testing::ElementsAre;

namespace {

// The text of params goes in as it stands, so each line of it needs its own two-space indent and
// line end to fall under the "Params:" map.
std::string preset(const std::string& name, const std::string& params)
{
    return "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: " + name + "\nParams:\n" + params;
}

// One instance's preset objects, as a plug-in core holds them.
struct Instance {
    // The factory is built on messages and the manager on the factory. Members are initialised in
    // the order they are declared, so the three declarations below have to keep this order.
    explicit Instance(const Parameters& parameters) : factory(parameters, "Quorin", "1.0.2", messages), manager(factory) {}
    MessageList messages;
    ProgramFactory factory;
    PresetManager manager;

    void load(const TempFolder& data) { manager.loadAll(data.file("Presets/Factory"), data.file("Presets/User")); }
    // Gives the first program of that name in the category, or null if there is none; tests that
    // dereference the result rely on the file having loaded.
    const Program* find(const std::string& category, const std::string& name) const
    {
        for (const Program* program : manager.getProgramsInCategory(category))
            if (program->getName() == name)
                return program;
        return nullptr;
    }
    std::vector<std::string> log() const { return messages.copyLines(); }
};

class PresetFileCacheTest : public ::testing::Test, protected SmallParameterTable {
protected:
    // The cache belongs to the process and outlives each fixture. Without the clear, entries of an
    // earlier test would be counted too, and the check for exactly three entries below would fail.
    void SetUp() override { PresetFileCache::shared().clear(); }
    TempFolder data;
};

} // namespace

TEST_F(PresetFileCacheTest, ALaterInstanceGetsTheSameProgramsAndTheSameReportsWithoutReading)
{
    // The parameter name "Releasef" occurs twice in the table, so the order of the two lines
    // matters: 0.1 goes to the first such parameter and 0.7 to SECOND_RELEASEF.
    data.write("Presets/Factory/Pads/Warm.yaml", preset("Warm", "  Wave: 0.25\n  Releasef: 0.1\n  Releasef: 0.7\n"));
    data.write("Presets/User/Mine.yaml", preset("Mine", "  Wave: 0.75\n  Bogus: 1\n"));
    data.write("Presets/User/Broken.yaml", "Preset: [\n");

    Instance first(parameters);
    first.load(data);
    // Three files give three entries: the one that fails to parse is remembered as well as the two
    // that load.
    ASSERT_EQ(PresetFileCache::shared().size(), 3u);
    ASSERT_FALSE(first.log().empty());

    Instance second(parameters);
    second.load(data);
    // The reports are the unknown key "Bogus" and the syntax error of Broken.yaml. The second
    // instance has to pass on both, and still count the broken file as not loaded.
    EXPECT_EQ(second.log(), first.log());
    EXPECT_FALSE(second.manager.allFilesLoaded());
    for (const auto& [category, name] : {std::pair<std::string, std::string>{"Pads", "Warm"}, {PresetManager::USER_CATEGORY, "Mine"}}) {
        SCOPED_TRACE(name);
        const Program* a = first.find(category, name);
        const Program* b = second.find(category, name);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b) << "each instance owns its programs";
        EXPECT_EQ(b->getFilePath(), a->getFilePath());
        EXPECT_EQ(b->isFactory(), a->isFactory());
        for (size_t i = 0; i < SMALL_TABLE_SIZE; ++i)
            EXPECT_EQ(b->getValue(i), a->getValue(i)) << i;
    }
    EXPECT_EQ(second.find("Pads", "Warm")->getValue(SECOND_RELEASEF), 0.7f);
}

TEST_F(PresetFileCacheTest, AFileChangedSinceIsReadAgain)
{
    // The path is kept so that the file can be removed at the end of the test.
    const std::string path = data.write("Presets/User/Mine.yaml", preset("Mine", "  Wave: 0.25\n"));
    Instance first(parameters);
    first.load(data);
    ASSERT_EQ(first.find(PresetManager::USER_CATEGORY, "Mine")->getValue(0), 0.25f);

    // Same length, other value, possibly within one tick of the file clock.
    data.write("Presets/User/Mine.yaml", preset("Mine", "  Wave: 0.50\n"));
    Instance second(parameters);
    second.load(data);
    EXPECT_EQ(second.find(PresetManager::USER_CATEGORY, "Mine")->getValue(0), 0.5f);

    // A broken file put in its place reports itself, and a good one again loads.
    data.write("Presets/User/Mine.yaml", "Preset: [\n");
    // Null here shows that the good program read from this path before is not handed out again in
    // place of the failure.
    Instance third(parameters);
    third.load(data);
    EXPECT_EQ(third.find(PresetManager::USER_CATEGORY, "Mine"), nullptr);
    EXPECT_FALSE(third.log().empty());

    // Once the file is gone, the failure remembered for it must not count against a new instance,
    // so allFilesLoaded() is true again.
    std::filesystem::remove(path);
    Instance fourth(parameters);
    fourth.load(data);
    EXPECT_EQ(fourth.find(PresetManager::USER_CATEGORY, "Mine"), nullptr);
    EXPECT_TRUE(fourth.manager.allFilesLoaded());
}

TEST_F(PresetFileCacheTest, AnotherParameterTableOrFactoryModeReadsForItself)
{
    // The file leaves "Harmonics" out, so each table fills in its own default.
    data.write("Presets/User/Mine.yaml", preset("Mine", "  Wave: 0.25\n"));
    Instance small(parameters);
    small.load(data);
    ASSERT_EQ(small.find(PresetManager::USER_CATEGORY, "Mine")->getValue(1), 0.0f);

    Parameters other;
    defineSmallParameterTable(other);
    // The added parameter takes the next free index. A result made for the smaller table would be
    // one value short here, which the size check below would show.
    other.addParameter(SMALL_TABLE_SIZE, "Extra", 0.3f);
    Instance larger(other);
    larger.load(data);
    const Program* mine = larger.find(PresetManager::USER_CATEGORY, "Mine");
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->getNumValues(), SMALL_TABLE_SIZE + 1);
    EXPECT_EQ(mine->getValue(SMALL_TABLE_SIZE), 0.3f);

    Instance factoryMode(parameters);
    // The mode has to be set before the read. File and table are the same as for the first
    // instance, so only the mode can account for the different isFactory().
    factoryMode.factory.setFactoryMode(true);
    const std::unique_ptr<Program> program = factoryMode.factory.programFromFile(data.file("Presets/User/Mine.yaml"));
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isFactory());
    // The first instance's factory still gives a user program, although the same file has just
    // been read in factory mode.
    const std::unique_ptr<Program> userProgram = small.factory.programFromFile(data.file("Presets/User/Mine.yaml"));
    EXPECT_FALSE(userProgram->isFactory());
}

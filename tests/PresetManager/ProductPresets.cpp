/*
 * Checks the preset format against the real product's parameter table, not a small test one. The
 * table is taken once from the synth engine and shared by all the tests, while each test gets its
 * own factory and message list. Programs are written to YAML and read back, with text and values
 * compared, and the shipped factory presets are loaded and written again to see that they match
 * their files exactly.
 */
#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "source/VstSynth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Both parameters are called "Releasef", so a name cannot tell them apart and the tests address
// them by index.
constexpr size_t RELEASE_TIME = 57;
constexpr size_t RELEASE_VELOCITY = 59;

// A line end at the very end of the text adds no empty last line, so the number of lines can be
// compared exactly.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Binary mode keeps line ends as they are in the file, which the byte comparison with
// programToYaml() needs.
std::string readFile(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

// The engine is large (it holds every voice and buffer by value), so it is
// made once, on the heap, just to define the table.
const Parameters& productParameters()
{
    // A static local is initialised on the first call only. The engine is destroyed when the
    // lambda returns, while the table lives on until the process ends.
    static const std::unique_ptr<Parameters> parameters = [] {
        auto table = std::make_unique<Parameters>();
        const auto engine = std::make_unique<VstSynth>(nullptr, nullptr, nullptr);
        engine->defineParameters(*table);
        return table;
    }();
    return *parameters;
}

class ProductPresets : public ::testing::Test {
protected:
    // Has to be declared before the factory, whose initialiser uses it.
    const Parameters& parameters = productParameters();
    std::vector<std::string> log() const { return std::vector<std::string>(messages.begin(), messages.end()); }

    MessageList messages;
    ProgramFactory factory{parameters, "Quorin", "1.0.2", messages};
};

} // namespace

TEST_F(ProductPresets, InitDocumentHasHeaderAndOneLinePerParameter)
{
    ASSERT_EQ(parameters.getNumParameters(), 133u);
    PresetManager manager(factory);
    manager.createDefaultProgram();
    const std::string document = factory.programToYaml(&manager.getCurrentProgram());
    const std::vector<std::string> lines = splitLines(document);
    // Seven header lines and 133 parameters make 140. Parameter i is therefore on lines[7 + i],
    // and the last one, 132, on lines[139].
    ASSERT_EQ(lines.size(), 140u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 9),
        ElementsAre("---", "Preset:", "  product: Quorin", "  version: 1.0.2", "  format: 1", "  name: Init",
            "Params:", "  Wave: 0.5", "  Harmonics: 0"));
    EXPECT_EQ(lines[7 + RELEASE_TIME], "  Releasef: 0.5");
    EXPECT_EQ(lines[7 + RELEASE_VELOCITY], "  Releasef: 0.98");
    EXPECT_EQ(lines[7 + 97], "  DelayTime1: 0.4");
    // 1/11: six digits would read back as another float.
    EXPECT_EQ(lines[7 + 124], "  FM Wave 1: 0.09090909");
    // A "#" after a space starts a comment in YAML. Unquoted, the name would be cut short, so it
    // is written in quotes, and the loop below accepts both forms.
    EXPECT_EQ(lines[7 + 126], "  \"FM mod #\": 1");
    EXPECT_EQ(lines[139], "  Matrix 8va Shift: 0");
    for (size_t index = 0; index < 133; ++index) {
        SCOPED_TRACE(index);
        const std::string& line = lines[7 + index];
        const std::string& name = parameters.getName(index);
        EXPECT_TRUE(line.rfind("  " + name + ": ", 0) == 0 || line.rfind("  \"" + name + "\": ", 0) == 0) << line;
    }
}

TEST_F(ProductPresets, DocumentRoundTripsByteForByte)
{
    const std::unique_ptr<Program> init = factory.makeDefaultProgram();
    init->setName("Init");
    const std::string document = factory.programToYaml(init.get());
    const std::unique_ptr<Program> reread = factory.programFromText(document);
    ASSERT_TRUE(reread);
    // Comparing the text and not the values also covers the order of the parameters, the quoting
    // and the number format.
    EXPECT_EQ(factory.programToYaml(reread.get()), document);
    EXPECT_THAT(log(), IsEmpty());
}

TEST_F(ProductPresets, EveryValueComesBackIncludingBothReleasefParameters)
{
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setName("All Different");
    // Gives every parameter another value, from 1/134 (about 0.0075) to 133/134 (about 0.9925), so
    // two that were swapped on reading would show up.
    for (size_t index = 0; index < 133; ++index)
        program->setValue(index, float(index + 1) / 134.0f);
    // 0.25 and 0.75 are exact both as floats and in decimal, so these two can be compared without
    // a tolerance.
    program->setValue(RELEASE_TIME, 0.25f);
    program->setValue(RELEASE_VELOCITY, 0.75f);
    const std::string document = factory.programToYaml(program.get());
    const std::unique_ptr<Program> reread = factory.programFromText(document);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->getValue(RELEASE_TIME), 0.25f);
    EXPECT_EQ(reread->getValue(RELEASE_VELOCITY), 0.75f);
    for (size_t index = 0; index < 133; ++index) {
        SCOPED_TRACE(index);
        // Six significant digits: within half a unit of the sixth digit, at
        // most 5e-6 of the value.
        EXPECT_NEAR(reread->getValue(index), program->getValue(index), 5e-6 * program->getValue(index));
    }
    // Rounding happens only in the first write: the values read back give the same digits again.
    EXPECT_EQ(factory.programToYaml(reread.get()), document);
}

TEST_F(ProductPresets, ShippedFactoryPresetsLoadCleanlyAndAreCanonicalDocuments)
{
    // The source root has to end with a slash, as the rest of the path is appended directly.
    const std::string factoryFolder = std::string(QUORIN_SOURCE_ROOT) + "data/Presets/Factory";
    ASSERT_TRUE(std::filesystem::is_directory(factoryFolder));
    PresetManager manager(factory);
    // The user folder named here is not expected to exist, so that only factory presets are
    // loaded; a missing folder is no failure and logs nothing.
    manager.loadAll(factoryFolder, factoryFolder + "/no-user-folder");
    EXPECT_TRUE(manager.allFilesLoaded());
    EXPECT_THAT(log(), IsEmpty());

    const std::vector<std::string> categories = manager.getCategoryNames();
    ASSERT_GE(categories.size(), 2u);
    size_t presetCount = 0;
    for (const std::string& category : categories) {
        for (const Program* program : manager.getProgramsInCategory(category)) {
            SCOPED_TRACE(program->getFilePath());
            ++presetCount;
            EXPECT_TRUE(program->isFactory());
            // A preset's file is named after the program, so renaming one means changing the
            // other.
            EXPECT_EQ(std::filesystem::path(program->getFilePath()).stem().string(), program->getName());
            // A shipped file has to be exactly what the factory would write. One edited by hand
            // with, say, 0.50 in place of 0.5 loads but fails here.
            EXPECT_EQ(readFile(program->getFilePath()), factory.programToYaml(program));
            for (size_t index = 0; index < 133; ++index) {
                EXPECT_GE(program->getValue(index), 0.0f) << parameters.getName(index);
                EXPECT_LE(program->getValue(index), 1.0f) << parameters.getName(index);
            }
        }
    }
    // Guards against the loops passing because they found little or nothing to check.
    EXPECT_GE(presetCount, 4u);
}

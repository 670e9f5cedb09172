/*
 * Checks how programs are made from a nine-parameter table, written as YAML, and read back from
 * text, files and an old binary record. Each test gets a new table, message list, factory and
 * temporary folder, so no log line or file carries over. The calls that make or read a program
 * return it as an owning pointer; the old-record path instead fills a program held inside the
 * factory, which createDefaultProgram has to prepare and takeProgram hands out. Failures are
 * judged by the missing result, the exact log lines and what is left on disk.
 */
#include "Frameworks/PresetManager/ProgramFactory.h"

#include "Frameworks/Core/Parameters.h"
#include "Frameworks/Platform/MessageList.h"
#include "tests/PresetManager/CommaDecimalLocale.h"
#include "tests/PresetManager/FileSizeLimit.h"
#include "tests/PresetManager/SmallParameterTable.h"
#include "tests/PresetManager/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Text after the last line break counts as a line too: "a\nb" gives two lines, "a\nb\n" three, the
// last one empty. Listing the lines thus also pins down how the document ends.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::string presetText(const std::string& name, const std::string& params)
{
    return "---\nPreset:\n  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: " + name + "\nParams:\n" + params;
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ProgramFactoryTest : public ::testing::Test, protected SmallParameterTable {
protected:
    std::vector<std::string> log() const { return std::vector<std::string>(messages.begin(), messages.end()); }

    MessageList messages;
    // Members are built in the order they are declared, so `messages` has to stay above the
    // factory constructed with it.
    ProgramFactory factory{parameters, "Quorin", "1.0.2", messages};
    TempFolder folder;
};

} // namespace

TEST_F(ProgramFactoryTest, DefaultProgramHoldsEveryDefaultInBothSets)
{
    factory.setFactoryMode(true);
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    ASSERT_TRUE(program);
    ASSERT_EQ(program->getNumValues(), SMALL_TABLE_SIZE);
    for (size_t index = 0; index < SMALL_TABLE_SIZE; ++index) {
        EXPECT_EQ(program->getValue(index, VALUE_INITIAL), parameters.getDefaultValue(index));
        EXPECT_EQ(program->getValue(index, VALUE_CURRENT), parameters.getDefaultValue(index));
    }
    EXPECT_TRUE(program->isFactory());
    EXPECT_FALSE(program->isModified());
    EXPECT_FALSE(factory.takeProgram());
}

TEST_F(ProgramFactoryTest, DocumentHasTheHeaderThenOneLinePerParameterInIndexOrder)
{
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setName("Glass Bells");
    const std::vector<std::string> lines = splitLines(factory.programToYaml(program.get()));
    // The two Releasef entries are told apart by position alone. The key with " #" is quoted
    // because that would start a comment, and 1/11 needs seven digits to read back as the same
    // float. No empty last element means no closing line break.
    EXPECT_THAT(lines, ElementsAre("---", "Preset:", "  product: Quorin", "  version: 1.0.2", "  format: 1",
                           "  name: Glass Bells", "Params:", "  Wave: 0.5", "  Harmonics: 0", "  Releasef: 0.5",
                           "  Repeatf: 0", "  Releasef: 0.98", "  Speed1: 0.5", "  \"FM mod #\": 1", "  L <> R: 0",
                           "  FM Wave 1: 0.09090909"));
}

TEST_F(ProgramFactoryTest, DocumentRoundTripsByteForByteAndKeepsBothReleasefValues)
{
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setName("Round Trip");
    program->setValue(FIRST_RELEASEF, 0.25f);
    program->setValue(SECOND_RELEASEF, 0.75f);
    program->setValue(1, 0.1234567f);
    const std::string first = factory.programToYaml(program.get());

    const std::unique_ptr<Program> reread = factory.programFromText(first);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->getValue(FIRST_RELEASEF), 0.25f);
    EXPECT_EQ(reread->getValue(SECOND_RELEASEF), 0.75f);
    EXPECT_EQ(reread->getValue(1), 0.1234567f) << "the same float, not the nearest to six digits";
    EXPECT_EQ(factory.programToYaml(reread.get()), first);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramFactoryTest, ReleasefEntriesFillItsParametersInTurnAndExtraOnesTheLast)
{
    // In the first row, one entry fills index 2 and leaves index 4 at its default 0.98. In the
    // second, a Wave entry in between does not restart the count. In the third, no parameter is
    // left for 0.3, so it overwrites the 0.2 at index 4.
    const struct {
        const char* params;
        float first;
        float second;
    } cases[] = {
        {"  Releasef: 0.1\n", 0.1f, 0.98f},
        {"  Releasef: 0.1\n  Wave: 1\n  Releasef: 0.2\n", 0.1f, 0.2f},
        {"  Releasef: 0.1\n  Releasef: 0.2\n  Releasef: 0.3\n", 0.1f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        const std::unique_ptr<Program> program = factory.programFromText(presetText("R", c.params));
        ASSERT_TRUE(program);
        EXPECT_EQ(program->getValue(FIRST_RELEASEF), c.first);
        EXPECT_EQ(program->getValue(SECOND_RELEASEF), c.second);
    }
    const std::unique_ptr<Program> program = factory.programFromText(presetText("W", "  Wave: 0.1\n  Wave: 0.2\n"));
    EXPECT_EQ(program->getValue(0), 0.2f);
}

TEST_F(ProgramFactoryTest, ValuesAreStoredAsWritten)
{
    const std::unique_ptr<Program> program = factory.programFromText(
        presetText("Odd", "  Wave: 2.5\n  Harmonics: -1\n  Repeatf: .nan\n  Speed1: 1e-05\n"));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->getValue(0), 2.5f);
    EXPECT_EQ(program->getValue(1), -1.0f);
    EXPECT_TRUE(std::isnan(program->getValue(3)));
    EXPECT_EQ(program->getValue(5), 1e-05f);
    // Values that were read fill both sets, so a newly loaded program has no edits and its initial
    // Wave is 2.5, not the table's 0.5.
    EXPECT_FALSE(program->isModified());
    EXPECT_EQ(program->getValue(0, VALUE_INITIAL), 2.5f);
}

TEST_F(ProgramFactoryTest, EntryWithoutANumberIsWarnedAboutAndTheRestLoads)
{
    // Wave has no value and Harmonics holds a list, so both keep their defaults; Sparkle is not in
    // the table. Repeatf after them shows that the load goes on.
    const std::string path = folder.write("warn.yaml",
        presetText("Warm Pad", "  Wave:\n  Harmonics: [1, 2]\n  Sparkle: 0.3\n  Repeatf: 0.75\n"));
    const std::unique_ptr<Program> program = factory.programFromFile(path);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->getValue(0), 0.5f);
    EXPECT_EQ(program->getValue(1), 0.0f);
    EXPECT_EQ(program->getValue(3), 0.75f);
    EXPECT_EQ(program->getFilePath(), path);
    EXPECT_THAT(log(), ElementsAre(
        "Warning: unrecognised key (Wave) or bad value", "    key: Wave", "    preset/theme: Warm Pad", "    file: " + path,
        "Warning: unrecognised key (Harmonics) or bad value", "    key: Harmonics", "    preset/theme: Warm Pad", "    file: " + path,
        "Warning: ignoring unrecognised parameter", "    key: Sparkle", "    preset/theme: Warm Pad", "    file: " + path));
}

TEST_F(ProgramFactoryTest, AWordForAValueRefusesTheWholeDocument)
{
    // Unlike an empty value or a list, a text that does not convert ends the read. Harmonics comes
    // first and is valid, yet no program is handed out, either as the result or through
    // takeProgram.
    const std::string path = folder.write("word.yaml", presetText("Broken", "  Harmonics: 0.2\n  Wave: loud\n"));
    EXPECT_FALSE(factory.programFromFile(path));
    EXPECT_FALSE(factory.takeProgram());
    EXPECT_THAT(log(), ElementsAre("YAML error at line 9, column 9: bad conversion", "    key: Wave",
                           "    preset/theme: Broken", "    file: " + path));
}

TEST_F(ProgramFactoryTest, FilesWithWindowsLineEndsOrAByteOrderMarkReadTheSame)
{
    std::string crlf;
    for (char c : presetText("Windows Made", "  Wave: 0.75\n  Releasef: 0.1\n  Releasef: 0.2\n")) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    for (const std::string& text : {crlf, "\xEF\xBB\xBF" + crlf}) {
        const std::unique_ptr<Program> program = factory.programFromFile(folder.write("w.yaml", text));
        ASSERT_TRUE(program);
        EXPECT_EQ(program->getName(), "Windows Made");
        EXPECT_EQ(program->getValue(0), 0.75f);
        EXPECT_EQ(program->getValue(SECOND_RELEASEF), 0.2f);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramFactoryTest, FileProgramsFollowTheFactoryModeAndChunkProgramsAreAlwaysFactory)
{
    const std::string path = folder.write("a.yaml", presetText("A", "  Wave: 1\n"));
    EXPECT_FALSE(factory.programFromFile(path)->isFactory());
    factory.setFactoryMode(true);
    EXPECT_TRUE(factory.programFromFile(path)->isFactory());
    factory.setFactoryMode(false);

    // The mode is off here, yet a program read from text is a factory one. The mode must still be
    // off afterwards, or later file reads would be marked wrongly.
    const std::unique_ptr<Program> fromChunk = factory.programFromText(presetText("A", "  Wave: 1\n"));
    EXPECT_TRUE(fromChunk->isFactory());
    EXPECT_TRUE(fromChunk->hasNoFilePath());
    EXPECT_FALSE(factory.getFactoryMode());
}

TEST_F(ProgramFactoryTest, DocumentHoldsTheActiveSet)
{
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setCurrentValue(0, 0.9f);
    program->setValueType(VALUE_INITIAL);
    EXPECT_THAT(factory.programToYaml(program.get()), HasSubstr("  Wave: 0.5\n"));
    program->setValueType(VALUE_CURRENT);
    EXPECT_THAT(factory.programToYaml(program.get()), HasSubstr("  Wave: 0.9\n"));
}

TEST_F(ProgramFactoryTest, NoProgramGivesAnEmptyDocumentAndALogLine)
{
    EXPECT_EQ(factory.programToYaml(nullptr), "");
    EXPECT_FALSE(factory.writeProgramFile(nullptr, folder.file("x.yaml")));
    // Two calls with a null program leave one line between them, so the problem is not reported
    // twice.
    EXPECT_THAT(log(), ElementsAre("No program to save"));
}

TEST_F(ProgramFactoryTest, NamesThatNeedQuotingReadBackTheSame)
{
    // Written plain, several of these would change or break the document: ": " marks a map entry,
    // "- " a list item and "#" a comment, null means no value, outer spaces are trimmed, and the
    // single quotes would be taken as quoting.
    for (const char* name : {"Bass: deep", "- minus", "#1 Lead", "Caf\xC3\xA9 Organ", "null", "", "  padded ", "'quoted'"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<Program> program = factory.makeDefaultProgram();
        program->setName(name);
        const std::unique_ptr<Program> reread = factory.programFromText(factory.programToYaml(program.get()));
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->getName(), name);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramFactoryTest, DocumentsAreTheSameWhateverTheProcessLocale)
{
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setValue(1, 0.125f);
    program->setValue(5, 1234.5f);
    const std::string classic = factory.programToYaml(program.get());
    ASSERT_THAT(classic, HasSubstr("  format: 1\n"));
    ASSERT_THAT(classic, HasSubstr("  Speed1: 1234.5\n"));
    {
        CommaDecimalLocale comma;
        EXPECT_EQ(factory.programToYaml(program.get()), classic);
        const std::unique_ptr<Program> reread = factory.programFromText(classic);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->getValue(1), 0.125f);
        EXPECT_EQ(reread->getValue(8), 1.0f / 11.0f);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramFactoryTest, WrittenFileIsTheDocumentAndReadsBack)
{
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setName("Saved");
    program->setValue(0, 0.3f);
    const std::string path = folder.file("Saved.yaml");
    ASSERT_TRUE(factory.writeProgramFile(program.get(), path));
    EXPECT_EQ(TempFolder::read(path), factory.programToYaml(program.get()));
    EXPECT_EQ(factory.programFromFile(path)->getValue(0), 0.3f);
    EXPECT_THAT(folderEntries(folder.path()), ElementsAre("Saved.yaml"));
}

TEST_F(ProgramFactoryTest, FileThatCannotBeCreatedIsReportedWithTheReason)
{
    // A plain file stands where the path needs a folder, so creating anything below it fails
    // whatever rights the user has; a write-protected folder would not stop a privileged user.
    folder.write("plain-file", "not a folder");
    const std::string path = folder.file("plain-file/Saved.yaml");
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setName("Saved");
    EXPECT_FALSE(factory.writeProgramFile(program.get(), path));
    EXPECT_THAT(log(), ElementsAre("Failed to create preset file " + path + " for program Saved",
                           "    reason: cannot create a temporary file beside it: Not a directory"));
}

TEST_F(ProgramFactoryTest, WriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    const std::string path = folder.write("Saved.yaml", presetText("Saved", "  Wave: 0.1\n"));
    const std::string before = TempFolder::read(path);
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    program->setName("Saved");
    {
        // The header up to the name already takes 73 bytes, so the write hits the limit before the
        // first parameter. The old file, at 93 bytes, has to be written before the limit takes
        // effect.
        FileSizeLimit limit(64);
        EXPECT_FALSE(factory.writeProgramFile(program.get(), path));
    }
    // The new text goes to a temporary file first, so a failed write does not touch the saved
    // preset.
    EXPECT_EQ(TempFolder::read(path), before);
    EXPECT_THAT(log(), ElementsAre("Failed to write preset file " + path + " for program Saved",
                           "    reason: write failed: File too large"));
    EXPECT_THAT(folderEntries(folder.path()), ElementsAre("Saved.yaml"));
}

TEST_F(ProgramFactoryTest, ReplacingAFileKeepsItsModeAndItsLink)
{
    // The real file lies in a subfolder and the link outside it. If a save replaced the link
    // itself, `real` would still hold "old".
    const std::string real = folder.write("real/Saved.yaml", "old");
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    const std::string link = folder.file("Saved.yaml");
    std::filesystem::create_symlink(real, link);
    const std::unique_ptr<Program> program = factory.makeDefaultProgram();
    ASSERT_TRUE(factory.writeProgramFile(program.get(), link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::read(real), factory.programToYaml(program.get()));
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

TEST_F(ProgramFactoryTest, OldRecordGivesTheNameAndTheMappedValues)
{
    uint8_t record[24 + 4 * 3] = {};
    std::memcpy(record, "Old Brass", 9);
    const float values[3] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &values[i], 4);
        // Lowest byte first, by shifting, so the host's byte order does not matter: 0.25 is
        // 0x3E800000 and is stored as 00 00 80 3E.
        for (int b = 0; b < 4; ++b)
            record[24 + 4 * i + b] = uint8_t(bits >> (8 * b));
    }
    // setFromOldProgram fills the program that the factory holds, so one has to be created first.
    factory.createDefaultProgram();
    // The list names the target of each stored value: the first goes to index 1, -1 drops the
    // second, and the third goes to index 3. The size is 24 + 3 * 4 = 36.
    EXPECT_EQ(factory.setFromOldProgram(record, sizeof record, {1, -1, 3}), sizeof record);
    const std::unique_ptr<Program> program = factory.takeProgram();
    EXPECT_EQ(program->getName(), "Old Brass");
    EXPECT_EQ(program->getValue(1), 0.25f);
    EXPECT_EQ(program->getValue(3), 0.75f);
    EXPECT_EQ(program->getValue(0), 0.5f);

    // A short record or an index beyond the table reads nothing outside.
    uint8_t nameOnly[24];
    // No zero byte ends this name, so reading it has to stop at the field's 24 bytes.
    std::memset(nameOnly, 'x', sizeof nameOnly);
    factory.createDefaultProgram();
    // The result is the size that the list implies, 24 + 2 * 4 = 32, although just 24 bytes were
    // passed in; it does not tell how much was read. Index 99 lies beyond the nine parameters.
    EXPECT_EQ(factory.setFromOldProgram(nameOnly, sizeof nameOnly, {0, 99}), 32u);
    EXPECT_EQ(factory.takeProgram()->getName(), std::string(24, 'x'));
}

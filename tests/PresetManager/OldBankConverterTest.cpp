// Old banks and programs into user presets: the product without an old
// format converts nothing and says why, and a small format of the test's own
// converts records, names and mapped values, and skips names already taken.
#include "Frameworks/PresetManager/OldBankConverter.h"

#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/PresetManager.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "tests/PresetManager/SmallParameterTable.h"
#include "tests/PresetManager/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using ::testing::ElementsAre;

namespace {

// One old program record: the name in 24 bytes, then little-endian floats.
std::string record(const std::string& name, const std::vector<float>& values)
{
    // Starting from 24 zero bytes gives the padding: a shorter name ends in zeros, and one of 24
    // or more characters fills the field without a terminator.
    std::string bytes(24, '\0');
    std::memcpy(bytes.data(), name.data(), std::min<size_t>(name.size(), 24));
    for (const float value : values) {
        uint32_t bits;
        // memcpy takes the float's bit pattern without breaking the aliasing rules, and the shifts
        // put the lowest byte first whatever the machine's own order: 0.25f is 0x3E800000 and goes
        // out as 00 00 80 3E.
        std::memcpy(&bits, &value, 4);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char((bits >> shift) & 0xFF));
    }
    return bytes;
}

// Runs the converter against a real preset manager on a temporary data folder. The parameter table
// is a base class, so it is built before the factory and the manager that depend on it.
class OldBanks : public ::testing::Test, protected SmallParameterTable {
protected:
    void SetUp() override
    {
        // The data folder is redirected before anything is loaded, because converted presets are
        // saved to the platform's user presets folder.
        Platform::overrideDataFolder(data.path() + "/");
        std::filesystem::create_directories(data.file("Presets/User"));
        manager.loadAll(data.file("Presets/Factory"), data.file("Presets/User"));
        manager.selectProgram(0, 0);
    }
    void TearDown() override { Platform::overrideDataFolder(""); }

    // Writes the bytes to a file, converts it and returns the messages that follow the two heading
    // lines. The converted names go to `hooked`, which grows from call to call until a test clears
    // it.
    std::vector<std::string> convert(const OldBankFormat& format, const std::string& name, const std::string& bytes)
    {
        const std::string path = data.write("Old/" + name, bytes);
        MessageList messages;
        OldBankConverter(manager, factory, format)
            .convertPresetFile(path, messages, [this](const std::string& converted) { hooked.push_back(converted); });
        std::vector<std::string> lines(messages.begin(), messages.end());
        // The first two lines name the file.
        EXPECT_GE(lines.size(), 2u);
        // EXPECT_GE reports but does not stop the function, so the size is tested again before two
        // lines are read and erased.
        if (lines.size() >= 2) {
            EXPECT_EQ(lines[0], "Converting presets from the selected file:");
            EXPECT_EQ(lines[1], "    " + path);
            lines.erase(lines.begin(), lines.begin() + 2);
        }
        return lines;
    }
    // Null when no user preset has the name. A program found stays with the manager, so callers
    // must not delete it.
    Program* userProgram(const std::string& name) const
    {
        for (Program* program : manager.getProgramsInCategory(PresetManager::USER_CATEGORY))
            if (program->getName() == name)
                return program;
        return nullptr;
    }
    // P = 2, N = 3, h = 0, r = 24, map 5, -1, 7.
    static OldBankFormat smallFormat() { return OldBankFormat{2, 3, 0, 24, {5, -1, 7}}; }

    TempFolder data;
    MessageList log;
    // Members are built in this order and destroyed in reverse: the factory uses the log, and the
    // manager uses the factory.
    ProgramFactory factory{parameters, "Quorin", "1.0.2", log};
    PresetManager manager{factory};
    std::vector<std::string> hooked;
};

TEST_F(OldBanks, AProductWithoutAnOldFormatConvertsNothingAndSaysWhy)
{
    const std::string none = "No presets were converted.";
    const std::string unknown = "Could not recognise the format of the data in the file.";
    const std::string unread = "Could not read anything from the selected file.";
    // The default format accepts a file of exactly 160 bytes as .fxb and 60 as .fxp, yet finds
    // nothing in it to convert; 161 and 59 are not recognised. The ending is case-sensitive, as
    // "upper.FXB" shows with the right size. An empty file counts as unread, whatever its ending.
    const struct {
        const char* name;
        size_t size;
        std::string expected;
    } cases[] = {{"bank.fxb", 160, none}, {"program.fxp", 60, none}, {"bank.fxb", 161, unknown},
        {"program.fxp", 59, unknown}, {"bank.bnk", 10, unknown}, {"upper.FXB", 160, unknown},
        {"notes.txt", 160, unknown}, {"fx", 160, unknown}, {"empty.fxb", 0, unread}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        EXPECT_THAT(convert(OldBankFormat{}, c.name, std::string(c.size, 'x')), ElementsAre(c.expected));
    }
    MessageList messages;
    // A missing file gives the same text as an empty one. This call does not go through convert,
    // so the heading lines are still there and the last message is the one to compare.
    OldBankConverter(manager, factory, OldBankFormat{}).convertPresetFile(data.file("missing.fxb"), messages, nullptr);
    EXPECT_EQ(*std::prev(messages.end()), unread);
    EXPECT_TRUE(manager.getProgramsInCategory(PresetManager::USER_CATEGORY).empty());
    EXPECT_TRUE(hooked.empty());
}

TEST_F(OldBanks, ABankOfTwoRecordsGivesTwoUserPresetsWithTheirNamesAndMappedValues)
{
    const std::string bank = record("Old Bass", {0.25f, 0.9f, 0.75f}) + record("Old Lead", {0.125f, 0.9f, 0.5f});
    // Each record takes 24 + 3 * 4 = 36 bytes. The size has to be exact, because it is part of how
    // a layout is recognised.
    ASSERT_EQ(bank.size(), 72u);
    const std::string folder = Platform::getPresetsFolder(true);
    EXPECT_THAT(convert(smallFormat(), "bank.bnk", bank),
        ElementsAre("Converting preset named: Old Bass", "Converting preset named: Old Lead",
            "Presets saved to the user presets directory: " + folder,
            "2 presets were converted and saved as user presets."));
    EXPECT_THAT(hooked, ElementsAre("Old Bass", "Old Lead"));
    // The map sends old value 0 to parameter 5 and old value 2 to parameter 7; -1 drops the 0.9 in
    // the middle. The numbers used are exact in binary, so they are compared without a tolerance.
    const struct {
        const char* name;
        float parameter5;
        float parameter7;
    } expected[] = {{"Old Bass", 0.25f, 0.75f}, {"Old Lead", 0.125f, 0.5f}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        Program* program = userProgram(e.name);
        ASSERT_NE(program, nullptr);
        EXPECT_FALSE(program->isFactory());
        EXPECT_EQ(program->getValue(5), e.parameter5);
        EXPECT_EQ(program->getValue(7), e.parameter7);
        // The skipped old value and the unmapped parameters keep their defaults.
        for (size_t index : {size_t(0), size_t(1), size_t(6)})
            EXPECT_EQ(program->getValue(index), parameters.getDefaultValue(index));
        EXPECT_TRUE(std::filesystem::exists(program->getFilePath()));
        // rfind from position 0 is a prefix test: 0 means the path begins with the user folder.
        // The check on the current program below uses npos for the opposite.
        EXPECT_EQ(program->getFilePath().rfind(folder, 0), 0u);
    }
    // Made known without becoming current.
    EXPECT_EQ(manager.getCurrentProgram().getName().rfind("Old", 0), std::string::npos);
}

TEST_F(OldBanks, ConvertingTheSameBankTwiceSkipsEveryProgramTheSecondTime)
{
    const std::string bank = record("Old Bass", {0.25f, 0.9f, 0.75f}) + record("Old Lead", {0.125f, 0.9f, 0.5f});
    convert(smallFormat(), "bank.bnk", bank);
    // The first run's names are dropped, so an empty list below speaks for the second run alone.
    hooked.clear();
    // The same bytes under another file name: what causes the skipping is the preset names, not
    // the file.
    EXPECT_THAT(convert(smallFormat(), "again.bnk", bank),
        ElementsAre("Skipping preset with existing user preset name: Old Bass",
            "Skipping preset with existing user preset name: Old Lead", "2 presets were skipped.",
            "No presets were converted."));
    EXPECT_TRUE(hooked.empty());
    EXPECT_EQ(manager.getProgramsInCategory(PresetManager::USER_CATEGORY).size(), 2u);
}

TEST_F(OldBanks, EachLayoutIsRecognisedByItsEndingAndExactSize)
{
    OldBankFormat withHeader = smallFormat();
    // 4 bytes for each of the 3 old values.
    withHeader.headerSizePerParam = 4; // H = 12
    const std::string header(12, 'h');
    // Names of each case's own, so that no case skips another's presets.
    const auto one = [](const std::string& name) { return record(name, {0.5f, 0.0f, 0.25f}); };
    // Sizes with this format: a.fxb 160 + 12 + 2 * 36 = 244, b.fxp 60 + 36 = 96 without the
    // header, c.bnk 12 + 72 = 84, d.bnk 72. The .bnk ending thus allows a file with or without the
    // header, told apart by size. e.fxp has 97 bytes, one too many, and is turned down whole
    // instead of losing its last byte.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> converted;
    } cases[] = {{"a.fxb", std::string(160, 'f') + header + one("A1") + one("A2"), {"A1", "A2"}},
        {"b.fxp", std::string(60, 'p') + one("B1"), {"B1"}},
        {"c.bnk", header + one("C1") + one("C2"), {"C1", "C2"}},
        {"d.bnk", one("D1") + one("D2"), {"D1", "D2"}},
        {"e.fxp", std::string(60, 'p') + one("E1") + "x", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hooked.clear();
        const std::vector<std::string> lines = convert(withHeader, c.name, c.bytes);
        EXPECT_EQ(hooked, c.converted);
        // One preset has a message of its own in the singular, apart from the plural form checked
        // in the bank test.
        if (c.converted.size() == 1) {
            EXPECT_EQ(lines.back(), "1 preset was converted and saved as a user preset.");
        }
        // A file that is not recognised gives this one message, with no "No presets were
        // converted." after it.
        if (c.converted.empty()) {
            EXPECT_THAT(lines, ElementsAre("Could not recognise the format of the data in the file."));
        }
        for (const std::string& name : c.converted)
            EXPECT_NE(userProgram(name), nullptr);
    }
}

} // namespace

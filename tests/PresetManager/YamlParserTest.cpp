#include "Frameworks/PresetManager/YamlParser.h"

#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/YamlConvert.h"
#include "Frameworks/PresetManager/YamlErrorContext.h"
#include "tests/PresetManager/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A minimal document kind: header "Item", one section "Data"; entries whose
// key starts with "num" must hold a float, as a preset's values do.
class RecordingParser : public YamlParser {
public:
    explicit RecordingParser(MessageList& messages)
        : YamlParser(m_context)
        , m_context(messages)
    {
    }

    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> entries;
    int failedCalls = 0;
    int succeededCalls = 0;

protected:
    const char* getHeaderKey() const override { return "Item"; }
    void beginItem(const std::string& name) override { names.push_back(name); }
    void onParseFailed() override { ++failedCalls; }
    void onParseSucceeded() override { ++succeededCalls; }
    size_t getNumSections() const override { return 1; }
    const char* getSectionKey(size_t) const override { return "Data"; }
    bool acceptSection(size_t index, const YAML::Node& node) override { return index == 0 && node.IsMap(); }
    void handleEntry(const std::string& key, const YAML::Node& value) override
    {
        if (key.rfind("num", 0) == 0)
            entries.emplace_back(key, YamlConvert::formatFloat(YamlConvert::toFloat(value)));
        else
            entries.emplace_back(key, value.IsScalar() ? value.Scalar() : "?");
    }

private:
    YamlErrorContext m_context;
};

std::string document(const std::string& header, const std::string& data)
{
    return "---\nItem:\n" + header + "Data:\n" + data;
}

const std::string fullHeader = "  product: Quorin\n  version: 1.0.2\n  format: 1\n  name: Glass Bells\n";

std::vector<std::string> lines(const MessageList& messages)
{
    return std::vector<std::string>(messages.begin(), messages.end());
}

class YamlParserTest : public ::testing::Test {
protected:
    MessageList messages;
    RecordingParser parser{messages};
    TempFolder folder;
};

} // namespace

TEST_F(YamlParserTest, HandsEveryEntryOverInDocumentOrderWithDuplicates)
{
    ASSERT_TRUE(parser.parseText(document(fullHeader, "  Releasef: 57\n  Wave: 0.5\n  Releasef: 59\n")));
    EXPECT_THAT(parser.names, ElementsAre("Glass Bells"));
    EXPECT_THAT(parser.entries, ElementsAre(std::pair<std::string, std::string>("Releasef", "57"),
                                            std::pair<std::string, std::string>("Wave", "0.5"),
                                            std::pair<std::string, std::string>("Releasef", "59")));
    EXPECT_EQ(parser.succeededCalls, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(YamlParserTest, EmptyOrUnreadableInputIsRefusedSilently)
{
    EXPECT_FALSE(parser.parseText(""));
    EXPECT_FALSE(parser.parseFile(folder.write("empty.yaml", "")));
    EXPECT_FALSE(parser.parseFile(folder.write("comment.yaml", "# nothing here\n")));
    EXPECT_FALSE(parser.parseFile(folder.file("missing.yaml")));
    EXPECT_FALSE(parser.parseFile(folder.path()));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(parser.names.empty());
}

TEST_F(YamlParserTest, MissingHeaderKeyNamesTheKeyAndOnlyTheFile)
{
    const std::string path = folder.write("noversion.yaml",
        document("  product: Quorin\n  format: 1\n  name: X\n", "  a: 1\n"));
    EXPECT_FALSE(parser.parseFile(path));
    EXPECT_THAT(lines(messages), ElementsAre("YAML error at line 3, column 3: key not found: version", "    file: " + path));
    EXPECT_TRUE(parser.names.empty());
}

TEST_F(YamlParserTest, EveryRequiredKeyIsChecked)
{
    const struct {
        const char* missing;
        std::string text;
    } cases[] = {
        {"Item", "---\nOther:\n  name: X\nData:\n  a: 1\n"},
        {"product", document("  version: 1\n  format: 1\n  name: X\n", "  a: 1\n")},
        {"format", document("  product: Q\n  version: 1\n  name: X\n", "  a: 1\n")},
        {"name", document("  product: Q\n  version: 1\n  format: 1\n", "  a: 1\n")},
        {"Data", "---\nItem:\n" + fullHeader},
        {"Item", "just a line of text\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        MessageList caseMessages;
        RecordingParser caseParser(caseMessages);
        EXPECT_FALSE(caseParser.parseText(c.text));
        ASSERT_EQ(caseMessages.size(), std::string(c.missing) == "Data" ? 2u : 1u);
        EXPECT_THAT(caseMessages[0], StartsWith("YAML error at line "));
        EXPECT_THAT(caseMessages[0], HasSubstr(std::string(": key not found: ") + c.missing));
        EXPECT_EQ(caseParser.failedCalls, 0);
    }
}

TEST_F(YamlParserTest, FormatMustBeAnIntegerButItsValueIsNotCompared)
{
    for (const char* format : {"2", "7"}) {
        SCOPED_TRACE(format);
        EXPECT_TRUE(parser.parseText(document(std::string("  product: Q\n  version: 1\n  format: ") + format
                + "\n  name: X\n", "  a: 1\n")));
    }
    const std::string path = folder.write("word.yaml", document("  product: Q\n  version: 1\n  format: one\n  name: X\n", "  a: 1\n"));
    EXPECT_FALSE(parser.parseFile(path));
    EXPECT_THAT(lines(messages), ElementsAre("YAML error at line 5, column 11: bad conversion", "    file: " + path));
}

TEST_F(YamlParserTest, SectionThatIsNotAMapIsAnInvalidStructure)
{
    const std::string path = folder.write("list.yaml", document(fullHeader, "  - 1\n  - 2\n"));
    EXPECT_FALSE(parser.parseFile(path));
    EXPECT_THAT(lines(messages), ElementsAre("Invalid YAML document structure", "    preset/theme: Glass Bells", "    file: " + path));
    EXPECT_EQ(parser.failedCalls, 1);
    EXPECT_EQ(parser.succeededCalls, 0);
}

TEST_F(YamlParserTest, ValueThatDoesNotConvertRefusesTheDocumentWithFullContext)
{
    const std::string path = folder.write("bad.yaml", document(fullHeader, "  numA: 0.5\n  numB: loud\n  numC: 1\n"));
    EXPECT_FALSE(parser.parseFile(path));
    EXPECT_THAT(lines(messages), ElementsAre("YAML error at line 9, column 9: bad conversion", "    key: numB",
                                       "    preset/theme: Glass Bells", "    file: " + path));
    EXPECT_EQ(parser.entries.size(), 1u);
    EXPECT_EQ(parser.failedCalls, 0);
}

TEST_F(YamlParserTest, SyntaxErrorGivesTheLibrarysPositionCountedFromOne)
{
    const std::string path = folder.write("syntax.yaml", "---\nItem: [1, 2\nData: {}\n");
    EXPECT_FALSE(parser.parseFile(path));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0], StartsWith("YAML error at line "));
    EXPECT_EQ(messages[1], "    file: " + path);
}

TEST_F(YamlParserTest, HostTextNeverGivesAFileLine)
{
    ASSERT_FALSE(parser.parseFile(folder.write("a.yaml", document(fullHeader, "  - 1\n"))));
    messages = MessageList();
    EXPECT_FALSE(parser.parseText(document(fullHeader, "  numA: x\n")));
    EXPECT_THAT(lines(messages), ElementsAre(HasSubstr("bad conversion"), "    key: numA", "    preset/theme: Glass Bells"));
}

TEST_F(YamlParserTest, OnlyTheFirstDocumentIsRead)
{
    EXPECT_TRUE(parser.parseText(document(fullHeader, "  a: 1\n") + "---\nItem: [broken\n"));
    EXPECT_THAT(parser.names, ElementsAre("Glass Bells"));
    EXPECT_TRUE(messages.empty());
}

/*
 * Runs YamlParser through a small recording subclass to check what it hands over, what it refuses
 * and what it logs. A document has to pass the size and nesting limits, then the header keys are
 * checked, then the sections, whose entries go to the subclass one at a time. The subclass
 * supplies the key names and can end the read by refusing a section or by letting a conversion
 * error escape. The tests compare the recorded calls with the message list, to which the parser's
 * error context reports.
 */
#include "Frameworks/PresetManager/YamlParser.h"

#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/Platform/MessageList.h"
#include "Frameworks/PresetManager/YamlConvert.h"
#include "Frameworks/PresetManager/YamlErrorContext.h"
#include "tests/PresetManager/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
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
    // Base classes are built before members, so YamlParser is given m_context before that member's
    // constructor has run. The base constructor can keep a reference to it but must not use it
    // yet.
    explicit RecordingParser(MessageList& messages)
        : YamlParser(m_context)
        , m_context(messages)
    {
    }

    // The lists and counters add up over parses with the same object; nothing clears them.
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
        // rfind from position 0 tests just the start of the key. For text such as "loud", toFloat
        // throws, and the exception leaves this method before the entry is recorded.
        if (key.rfind("num", 0) == 0)
            entries.emplace_back(key, YamlConvert::formatFloat(YamlConvert::toFloat(value)));
        else
            entries.emplace_back(key, value.IsScalar() ? value.Scalar() : "?");
    }

private:
    YamlErrorContext m_context;
};

// Every entry whose value is not a scalar is warned about, as the preset and
// theme parsers warn about unknown entries.
class RecordingParserWithWarnings : public RecordingParser {
public:
    using RecordingParser::RecordingParser;

protected:
    // This replaces the recording version, so `entries` stays empty and no value is converted. The
    // call passes the message alone; the lines with the key and the name come from the context.
    void handleEntry(const std::string& key, const YAML::Node& value) override
    {
        if (!value.IsScalar())
            getErrorContext().report("Warning: " + key);
    }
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
    // Having nothing to read is not logged: an empty text, an empty file, comments alone, a
    // missing file and a folder just give false.
    EXPECT_FALSE(parser.parseText(""));
    EXPECT_FALSE(parser.parseFile(folder.write("empty.yaml", "")));
    EXPECT_FALSE(parser.parseFile(folder.write("comment.yaml", "# nothing here\n")));
    EXPECT_FALSE(parser.parseFile(folder.file("missing.yaml")));
    EXPECT_FALSE(parser.parseFile(folder.path()));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(parser.names.empty());
}

TEST_F(YamlParserTest, EmptyFirstDocumentIsReportedLikeAMissingHeader)
{
    // Here `---` opens a document, so its empty content is an error, unlike a file with comments
    // alone. In the last two texts, the valid second document must not be used in its place.
    const std::string texts[] = {
        "--- ~\n",
        "---\n",
        "---\n---\nItem:\n" + fullHeader + "Data:\n  a: 1\n",
        "--- ~\n" + document(fullHeader, "  a: 1\n"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        MessageList caseMessages;
        RecordingParser caseParser(caseMessages);
        const std::string path = folder.write("empty-first.yaml", text);
        EXPECT_FALSE(caseParser.parseFile(path));
        ASSERT_EQ(caseMessages.size(), 2u);
        EXPECT_THAT(caseMessages[0], StartsWith("YAML error at line "));
        EXPECT_THAT(caseMessages[0], HasSubstr(": key not found: Item"));
        EXPECT_EQ(caseMessages[1], "    file: " + path);
        EXPECT_TRUE(caseParser.names.empty());
    }
}

TEST_F(YamlParserTest, MissingHeaderKeyNamesTheKeyAndOnlyTheFile)
{
    const std::string path = folder.write("noversion.yaml",
        document("  product: Quorin\n  format: 1\n  name: X\n", "  a: 1\n"));
    EXPECT_FALSE(parser.parseFile(path));
    // The position is that of the Item map, at its first key. The check fails before the name is
    // passed on, so there is no preset/theme line although the text has a name.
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
        // A missing Data is noticed after the name has been read, which adds a preset/theme line;
        // the header cases log the error line alone.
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
    // The section is refused after beginItem, through acceptSection returning false; this is a
    // route that does call onParseFailed.
    EXPECT_EQ(parser.failedCalls, 1);
    EXPECT_EQ(parser.succeededCalls, 0);
}

TEST_F(YamlParserTest, ValueThatDoesNotConvertRefusesTheDocumentWithFullContext)
{
    const std::string path = folder.write("bad.yaml", document(fullHeader, "  numA: 0.5\n  numB: loud\n  numC: 1\n"));
    EXPECT_FALSE(parser.parseFile(path));
    EXPECT_THAT(lines(messages), ElementsAre("YAML error at line 9, column 9: bad conversion", "    key: numB",
                                       "    preset/theme: Glass Bells", "    file: " + path));
    // The conversion error ends the read after numA was handed over, and onParseFailed is not
    // called. A subclass therefore has to be able to drop a partial result without that call.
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
    // A failed file read comes first, so that a path left over in the error context would show up
    // in the text read below.
    ASSERT_FALSE(parser.parseFile(folder.write("a.yaml", document(fullHeader, "  - 1\n"))));
    messages = MessageList();
    EXPECT_FALSE(parser.parseText(document(fullHeader, "  numA: x\n")));
    EXPECT_THAT(lines(messages), ElementsAre(HasSubstr("bad conversion"), "    key: numA", "    preset/theme: Glass Bells"));
}

TEST_F(YamlParserTest, OnlyTheFirstDocumentIsRead)
{
    // The second document has an unclosed bracket; no error is logged because reading stops before
    // it.
    EXPECT_TRUE(parser.parseText(document(fullHeader, "  a: 1\n") + "---\nItem: [broken\n"));
    EXPECT_THAT(parser.names, ElementsAre("Glass Bells"));
    EXPECT_TRUE(messages.empty());
}

// A document from outside reports a bounded amount, however many problems it
// has and however long its name: a few warnings, then one line for the rest.
TEST_F(YamlParserTest, ProblemsOfOneDocumentAreReportedBoundedly)
{
    const std::string longName(100000, 'N');
    std::string data;
    for (int i = 0; i < 10000; ++i)
        data += "  unknown" + std::to_string(i) + ": [1]\n";
    RecordingParserWithWarnings warning(messages);
    ASSERT_TRUE(warning.parseText(document("  product: Q\n  version: 1\n  format: 1\n  name: " + longName + "\n", data)));
    // Each warning takes three lines: message, key and name. The limit is 5, as 10000 - 9995
    // shows, which makes 16 lines.
    ASSERT_EQ(messages.size(), YamlErrorContext::MAX_WARNINGS * 3 + 1);
    size_t bytes = 0;
    for (const std::string& line : messages)
        bytes += line.size();
    // The 100000-byte name is cut to 64 bytes plus "..." each time, so the whole report comes to
    // 625 bytes.
    EXPECT_LT(bytes, 1000u);
    EXPECT_EQ(messages[0], "Warning: unknown0");
    EXPECT_EQ(messages[1], "    key: unknown0");
    EXPECT_EQ(messages[2], "    preset/theme: " + std::string(LogLine::MAX_NAME_BYTES, 'N') + "...");
    EXPECT_EQ(messages[messages.size() - 1], "    ... and 9995 more warnings");

    // The next document counts afresh.
    messages = MessageList();
    ASSERT_TRUE(warning.parseText(document(fullHeader, "  unknownA: [1]\n")));
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(YamlParserTest, NamesInLogLinesAreCutBetweenCharacters)
{
    EXPECT_EQ(LogLine::shortened("short"), "short");
    EXPECT_EQ(LogLine::shortened(std::string(64, 'a')), std::string(64, 'a'));
    // These are 65 bytes, and a cut at 64 would split the two-byte character, so it moves back to
    // 63. In the next case, a three-byte character across the limit moves it back to 62. In the
    // last one, the character ends exactly at 64 and stays, while the `b` goes.
    EXPECT_EQ(LogLine::shortened(std::string(63, 'a') + "\xC3\xA9"), std::string(63, 'a') + "...");
    EXPECT_EQ(LogLine::shortened(std::string(62, 'a') + "\xE2\x82\xAC" + "b"), std::string(62, 'a') + "...");
    EXPECT_EQ(LogLine::shortened(std::string(62, 'a') + "\xC3\xA9" + "b"), std::string(62, 'a') + "\xC3\xA9...");
}

TEST_F(YamlParserTest, DocumentsOverOneMegabyteAreRefusedWithALine)
{
    const std::string good = document(fullHeader, "  a: 1\n");
    // Padded with a comment to exactly the limit, and one byte more.
    const std::string atLimit = good + "#" + std::string(YamlParser::MAX_DOCUMENT_BYTES - good.size() - 2, 'c') + "\n";
    // The # and the line break account for the 2 taken off the padding.
    ASSERT_EQ(atLimit.size(), YamlParser::MAX_DOCUMENT_BYTES);
    EXPECT_TRUE(parser.parseText(atLimit));
    EXPECT_TRUE(parser.parseFile(folder.write("at-limit.yaml", atLimit)));
    EXPECT_TRUE(messages.empty());

    const std::string over = atLimit + " ";
    EXPECT_FALSE(parser.parseText(over));
    const std::string path = folder.write("over.yaml", over);
    EXPECT_FALSE(parser.parseFile(path));
    EXPECT_THAT(lines(messages), ElementsAre("Refused: the document is larger than 1048576 bytes",
                                       "Refused: the document is larger than 1048576 bytes", "    file: " + path));
    // Two names for four reads: the oversized documents do not get as far as the header.
    EXPECT_THAT(parser.names, ElementsAre("Glass Bells", "Glass Bells"));
}

TEST_F(YamlParserTest, NothingButARegularFileIsRead)
{
    const std::string fifo = folder.file("fifo.yaml");
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so either
    // could hang a reader that does not look at the file's type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(parser.parseFile(fifo)) << "and returns at once, without a writer";
    EXPECT_FALSE(parser.parseFile("/dev/zero"));
    EXPECT_TRUE(messages.empty());
}

// The YAML library recurses once per level: a chunk of a few thousand
// brackets must not reach it.
TEST_F(YamlParserTest, DocumentsNestedDeeperThanThirtyTwoLevelsAreRefused)
{
    const auto repeat = [](const std::string& part, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += part;
        return text;
    };
    std::string indented = "---\n";
    for (int level = 0; level < 1200; ++level)
        indented += std::string(size_t(level), ' ') + "k:\n";
    // Each added line opens a list and a map inside it, so 1000 lines nest about 2000 levels deep.
    // A list may start in the column of its parent key, which is why the first one has no indent.
    std::string compact = "---\nk:\n";
    for (int level = 0; level < 1000; ++level)
        compact += std::string(size_t(2 * level), ' ') + "- k:\n";
    // The last three rows hold what could throw off a count of brackets: a doubled quote inside
    // quoted text, unpaired quotes in a comment, and a quote not closed on its line. None of them
    // may hide the brackets that follow.
    const struct {
        const char* label;
        std::string text;
    } deep[] = {
        {"flow sequences", "---\n" + repeat("[", 1200)},
        {"flow maps", "---\n" + repeat("{a: ", 1200)},
        {"compact sequences", "---\n" + repeat("- ", 1200) + "x\n"},
        {"indented maps", indented},
        {"sequences under keys", compact},
        {"after a quoted text", "---\na: 'it''s [' " + repeat("[", 1200)},
        {"after a comment line", "---\n# ' \"\n" + repeat("[", 1200)},
        {"behind a quote a line before", "---\na: \"open\n" + repeat("[", 1200)},
    };
    for (const auto& c : deep) {
        SCOPED_TRACE(c.label);
        MessageList caseMessages;
        RecordingParser caseParser(caseMessages);
        EXPECT_FALSE(caseParser.parseText(c.text));
        // The flow rows leave their brackets unclosed, so a syntax error would appear here instead
        // if the library got to parse them.
        EXPECT_THAT(lines(caseMessages), ElementsAre("Refused: the document nests deeper than 32 levels"));
    }
    // Brackets inside quotes and comments do not count, and a document at
    // the depth of ours is read.
    const std::string quoted = document(fullHeader, "  a: '" + repeat("[", 100) + "'\n  b: \"" + repeat("{", 100)
        + "\" # " + repeat("[", 100) + "\n");
    EXPECT_TRUE(parser.parseText(quoted));
    // Twelve lists inside the Data map and the outer map make 14 levels, well below 32.
    EXPECT_TRUE(parser.parseText("---\nItem:\n" + fullHeader + "Data:\n  a: " + repeat("[", 12) + repeat("]", 12) + "\n"));
    EXPECT_TRUE(messages.empty());
}

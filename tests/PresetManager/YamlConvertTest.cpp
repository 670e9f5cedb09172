/*
 * Checks the conversions between YAML scalars and C++ values that presets rely on. Floats are
 * turned into text and parsed back, and the result has to have the same bits; text that is no
 * number has to raise the library's own exception with its position. Further tests cover map
 * lookup with missing or repeated keys, and a process locale that writes a decimal comma.
 */
#include "Frameworks/PresetManager/YamlConvert.h"

#include "tests/PresetManager/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

namespace {

YAML::Node scalar(const std::string& text)
{
    return YAML::Load(text);
}

// An exception of another type passes through and fails the test, and a call that throws nothing
// gives a text that matches none of the expected messages. `msg` holds the reason without the
// position that what() adds.
template <typename Exception, typename Call>
std::string messageOf(Call call)
{
    try {
        call();
    } catch (const Exception& error) {
        return error.msg;
    }
    return "(nothing thrown)";
}

} // namespace

TEST(YamlConvert, FloatsAreWrittenWithTheFewestDigitsFromSixOnThatReadBack)
{
    // Six digits are enough for 0.123457, but 1/11 written as 0.0909091 would come back as another
    // float and so needs 0.09090909.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"}, {1.0f, "1"}, {0.0f, "0"}, {0.123457f, "0.123457"}, {0.00001f, "1e-05"},
        {0.0001f, "0.0001"}, {0.0909091f, "0.0909091"}, {-0.25f, "-0.25"}, {2.5f, "2.5"}, {0.98f, "0.98"},
        {1234.5f, "1234.5"}, {1e6f, "1e+06"},
        // Six digits would read back as another float.
        {0.4897958f, "0.4897958"}, {0.123456789f, "0.12345679"}, {1.0f / 11.0f, "0.09090909"},
        {0.1f + 1e-8f, "0.10000001"},
        {NAN, ".nan"}, {INFINITY, ".inf"}, {-INFINITY, "-.inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YamlConvert::formatFloat(c.value), c.text);
    }
}

// A bend range of 11 of 24 steps is stored as 11/24.5 (0.4897958); six
// digits read it back as 0.489796, which decodes one step higher.
TEST(YamlConvert, EveryFloatReadsBackAsItself)
{
    std::vector<float> values;
    for (int step = 0; step <= 4096; ++step)
        values.push_back(float(step) / 4096.0f);
    // These are the centres of steps: with steps = 24, i = 11 gives 11.5 / 25 = 0.46.
    for (int steps : {2, 3, 7, 11, 12, 24, 49, 127})
        for (int i = 0; i <= steps; ++i)
            values.push_back((float(i) + 0.5f) / (float(steps) + 1.0f));
    // A fixed start and wrapping 32-bit arithmetic give the same bit patterns in each run, with
    // varied signs and exponents. Infinities and NaNs are left out, since a NaN's bits need not
    // survive the text.
    uint32_t bits = 0x12345678u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    values.push_back(std::numeric_limits<float>::denorm_min());
    values.push_back(std::numeric_limits<float>::max());
    values.push_back(-std::numeric_limits<float>::min());

    int differing = 0;
    for (float value : values) {
        const std::string text = YamlConvert::formatFloat(value);
        const float reread = YamlConvert::toFloat(scalar(text));
        // Comparing bits also tells -0 from 0, which == would not. The count rises for each
        // difference, but just the first four are printed.
        if (std::memcmp(&reread, &value, sizeof value) != 0 && ++differing < 5)
            ADD_FAILURE() << std::hexfloat << value << " written as " << text << " reads back as " << reread;
        // Never more digits than a float can need.
        EXPECT_LE(text.size(), 15u) << text;
    }
    EXPECT_EQ(differing, 0);
}

TEST(YamlConvert, TextOfAReadValueIsStableAcrossASecondRoundTrip)
{
    for (const char* text : {"0.123457", "0.1234567", "0.4897958", "0.0909091", "1e-05"}) {
        SCOPED_TRACE(text);
        const float reread = YamlConvert::toFloat(scalar(text));
        EXPECT_EQ(YamlConvert::formatFloat(reread), text);
    }
}

TEST(YamlConvert, ScalarsConvertAsTheLibraryWould)
{
    EXPECT_EQ(YamlConvert::toInt(scalar("7")), 7);
    EXPECT_EQ(YamlConvert::toInt(scalar("-2")), -2);
    EXPECT_EQ(YamlConvert::toInt(scalar("0x10")), 16);
    EXPECT_EQ(YamlConvert::toFloat(scalar("2.5")), 2.5f);
    EXPECT_EQ(YamlConvert::toFloat(scalar("1e-05")), 1e-05f);
    EXPECT_EQ(YamlConvert::toFloat(scalar("-.inf")), -INFINITY);
    EXPECT_TRUE(std::isnan(YamlConvert::toFloat(scalar(".NaN"))));
    EXPECT_EQ(YamlConvert::toText(scalar("Warm Pad")), "Warm Pad");
    // A key with nothing after it holds a null node, which converts to empty text; a list, in the
    // next test, is an error.
    EXPECT_EQ(YamlConvert::toText(YAML::Load("name:")["name"]), "");
}

TEST(YamlConvert, TextThatIsNoNumberRaisesTheLibrarysConversionErrorAtItsPosition)
{
    const YAML::Node document = YAML::Load("a: 1\nb: loud\nc: 2.5\nd: [1]\n");
    EXPECT_EQ(messageOf<YAML::BadConversion>([&] { YamlConvert::toFloat(document["b"]); }), "bad conversion");
    // 2.5 is refused as an integer, not cut to 2.
    EXPECT_EQ(messageOf<YAML::BadConversion>([&] { YamlConvert::toInt(document["c"]); }), "bad conversion");
    EXPECT_EQ(messageOf<YAML::BadConversion>([&] { YamlConvert::toText(document["d"]); }), "bad conversion");
    try {
        YamlConvert::toFloat(document["b"]);
        FAIL();
    } catch (const YAML::Exception& error) {
        EXPECT_EQ(error.mark.line, 1);
        EXPECT_EQ(error.mark.column, 3);
    }
}

TEST(YamlConvert, MissingKeyIsReportedWithTheKeyAndTheMapsPosition)
{
    const YAML::Node document = YAML::Load("top: 1\nPreset:\n  product: Quorin\n");
    try {
        YamlConvert::requireEntry(document["Preset"], "version");
        FAIL();
    } catch (const YAML::Exception& error) {
        EXPECT_EQ(error.msg, "key not found: version");
        // A map's position is that of its first key, here `product` on the third line.
        EXPECT_EQ(error.mark.line, 2);
        EXPECT_EQ(error.mark.column, 2);
    }
    EXPECT_EQ(YamlConvert::requireEntry(document, "top").Scalar(), "1");
    EXPECT_FALSE(YamlConvert::findEntry(YAML::Load("just text"), "top").IsDefined());
}

TEST(YamlConvert, DuplicateKeysStayInDocumentOrderAndLookupFindsTheFirst)
{
    const YAML::Node params = YAML::Load("Releasef: 57\nWave: 1\nReleasef: 59\n");
    std::vector<std::pair<std::string, std::string>> entries;
    // Walking the map is the way to see both Releasef entries, as a lookup by key stops at the
    // first.
    for (auto entry = params.begin(); entry != params.end(); ++entry)
        entries.emplace_back(entry->first.Scalar(), entry->second.Scalar());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Releasef", "57"}, {"Wave", "1"}, {"Releasef", "59"}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(YamlConvert::findEntry(params, "Releasef").Scalar(), "57");
}

TEST(YamlConvert, EmitterWritesFloatsWithSixDigits)
{
    YAML::Emitter emitter;
    YamlConvert::configureEmitter(emitter);
    // The emitter rounds floats and doubles to six digits, so a value that needs more has to be
    // passed as text from formatFloat.
    emitter << YAML::BeginMap << YAML::Key << "a" << YAML::Value << 0.123456789f << YAML::Key << "b"
            << YAML::Value << 0.123456789 << YAML::EndMap;
    EXPECT_STREQ(emitter.c_str(), "a: 0.123457\nb: 0.123457");
}

TEST(YamlConvert, NumbersUseAPointWhateverTheProcessLocale)
{
    CommaDecimalLocale comma;
    {
        // The locale really is in force: a plain stream now writes a comma.
        std::ostringstream plain;
        plain << 0.5;
        ASSERT_EQ(plain.str(), "0,5");
    }
    EXPECT_EQ(YamlConvert::formatFloat(0.5f), "0.5");
    EXPECT_EQ(YamlConvert::formatFloat(1234.5f), "1234.5");
    EXPECT_EQ(YamlConvert::toFloat(scalar("0.25")), 0.25f);
    EXPECT_EQ(YamlConvert::toInt(scalar("1000")), 1000);
    // Even while the comma locale is in force, a comma is not accepted as a decimal mark.
    EXPECT_THROW(YamlConvert::toFloat(scalar("0,25")), YAML::BadConversion);
}

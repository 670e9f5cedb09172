/*
 * Finds entries in YAML maps and converts scalars to and from numbers independently of the process
 * locale. Reading goes through parseClassic, which uses a stream fixed to the classic locale;
 * writing uses to_chars. A failed conversion throws with the node's position, so callers get
 * either a whole value or an exception.
 */
#include "Frameworks/PresetManager/YamlConvert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace YamlConvert {

namespace {

bool isOneOf(const std::string& text, std::initializer_list<const char*> spellings)
{
    for (const char* spelling : spellings)
        if (text == spelling)
            return true;
    return false;
}

template <typename Number>
bool parseClassic(const std::string& text, Number& value, bool autoBase)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    // With no base flag set, the prefix decides: "10" is 10, "0x10" is 16 and "010" is 8.
    if (autoBase)
        stream.unsetf(std::ios::dec);
    // The whole text must be used up: "0.5 " passes, while "0.5x" leaves the x and fails.
    return (stream >> std::noskipws >> value) && (stream >> std::ws).eof();
}

} // namespace

YAML::Node findEntry(const YAML::Node& map, const std::string& key)
{
    if (map.IsMap()) {
        for (auto entry = map.begin(); entry != map.end(); ++entry)
            if (entry->first.IsScalar() && entry->first.Scalar() == key)
                return entry->second;
    }
    // Undefined differs from null: a key with nothing after it yields a defined null node, so
    // requireEntry accepts it.
    return YAML::Node(YAML::NodeType::Undefined);
}

YAML::Node requireEntry(const YAML::Node& map, const std::string& key)
{
    YAML::Node value = findEntry(map, key);
    if (!value.IsDefined())
        throw YAML::KeyNotFound(map.Mark(), key);
    return value;
}

int toInt(const YAML::Node& node)
{
    int value = 0;
    // A number too large for int, such as 3000000000, fails the stream read and is raised as a bad
    // conversion.
    if (!node.IsScalar() || !parseClassic(node.Scalar(), value, true))
        throw YAML::TypedBadConversion<int>(node.Mark());
    return value;
}

float toFloat(const YAML::Node& node)
{
    if (!node.IsScalar())
        throw YAML::TypedBadConversion<float>(node.Mark());
    const std::string& text = node.Scalar();
    float value = 0.0f;
    // Plain numbers come first; the stream cannot read YAML's spellings of infinity and NaN, which
    // are matched as exact text below.
    if (parseClassic(text, value, false))
        return value;
    if (isOneOf(text, {".inf", ".Inf", ".INF", "+.inf", "+.Inf", "+.INF"}))
        return std::numeric_limits<float>::infinity();
    if (isOneOf(text, {"-.inf", "-.Inf", "-.INF"}))
        return -std::numeric_limits<float>::infinity();
    if (isOneOf(text, {".nan", ".NaN", ".NAN"}))
        return std::numeric_limits<float>::quiet_NaN();
    throw YAML::TypedBadConversion<float>(node.Mark());
}

std::string toText(const YAML::Node& node)
{
    // "name:" with nothing after it is an empty name, not a broken document.
    if (node.IsNull())
        return std::string();
    if (!node.IsScalar())
        throw YAML::TypedBadConversion<std::string>(node.Mark());
    return node.Scalar();
}

std::string formatFloat(float value)
{
    // NaN must leave here, since it never equals its reread value in the loop below.
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value < 0.0f ? "-.inf" : ".inf";
    // The fewest digits, from FLOAT_DIGITS on, that read back as this float.
    // to_chars and from_chars never look at a locale.
    char text[32];
    char* end = text;
    // 0.5 passes at 6 digits. 0.4897958 would become 0.489796, another float, so a second round
    // writes 7 digits over the same buffer. Nine digits always suffice, so the loop ends with an
    // exact text.
    for (int digits = FLOAT_DIGITS; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
        float reread = 0.0f;
        const std::from_chars_result parsed = std::from_chars(text, end, reread);
        if (parsed.ec == std::errc() && parsed.ptr == end && reread == value)
            break;
    }
    return std::string(text, end);
}

void configureEmitter(YAML::Emitter& emitter)
{
    emitter.SetIndent(2);
    emitter.SetMapFormat(YAML::Block);
    emitter.SetSeqFormat(YAML::Block);
    emitter.SetFloatPrecision(FLOAT_DIGITS);
    emitter.SetDoublePrecision(FLOAT_DIGITS);
}

} // namespace YamlConvert

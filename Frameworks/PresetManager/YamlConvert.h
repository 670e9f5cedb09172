#pragma once
// Scalar conversions and key lookup for the YAML documents we read and write.
//
// yaml-cpp's own conversions format and parse through streams that take the
// process-wide C++ locale, so a host that switches to a comma-decimal locale
// would make "0.5" unreadable and write "0,5". Everything here works in the
// classic "C" locale instead. Failures raise the same yaml-cpp exceptions the
// library would (with the node's line and column), so one catch at the parse
// boundary reports them all.

#include <yaml-cpp/yaml.h>

#include <string>

namespace YamlConvert {

// The fewest significant digits of a float we write: more are written only
// when 6 would not read back as the same float (at most 9 are ever needed).
constexpr int FLOAT_DIGITS = 6;

// The value of the first entry whose key is the scalar `key`, or an undefined
// node when the map has none (or `map` is not a map).
YAML::Node findEntry(const YAML::Node& map, const std::string& key);

// As findEntry, but a missing key raises YAML::KeyNotFound ("key not found: "
// + key) at the map's position.
YAML::Node requireEntry(const YAML::Node& map, const std::string& key);

// Scalar to number, accepting what yaml-cpp's streamable conversions accept:
// surrounding white space is allowed, trailing text is not. Integers take
// 0x and 0 prefixes; floats take .inf, -.inf and .nan in YAML's spellings.
// Anything else raises YAML::TypedBadConversion at the node.
int toInt(const YAML::Node& node);
float toFloat(const YAML::Node& node);

// A scalar's text, empty for a null value; a list or map raises
// YAML::TypedBadConversion<std::string>.
std::string toText(const YAML::Node& node);

// The shortest text of at least FLOAT_DIGITS significant digits that reads
// back as exactly this float, laid out as a standard stream's general format
// writes it (0.5, 1, 0, 0.123457, 0.4897958, 1e-05, 0.0001); NaN and
// infinities in YAML's form. A value whose 6-digit text is exact keeps the
// text it always had, so files written before stay byte for byte the same.
std::string formatFloat(float value);

// The emitter settings every document shares: block style, two-space indent,
// FLOAT_DIGITS for any float or double written through the emitter itself.
void configureEmitter(YAML::Emitter& emitter);

} // namespace YamlConvert

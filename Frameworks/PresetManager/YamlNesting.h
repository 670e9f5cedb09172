#pragma once
// How deep a YAML text nests, found without the YAML library. yaml-cpp
// descends recursively, one call chain per level, so a few thousand brackets
// in a host chunk can overflow a host thread's small stack before the library
// returns; documents are measured here first and refused when too deep.

#include <cstddef>
#include <string>

namespace YamlNesting {

// An estimate that is never below half the real depth (block collections
// nested under a key at the same indentation count once per two levels) and
// may be above it. Counts indentation levels, the "- ", "? " and ": "
// indicators of each line, and open flow brackets; quoted texts and comments
// are skipped, a quote never reaching past its line. Stops counting as soon
// as the estimate exceeds `limit`, so the answer is then limit + 1.
size_t estimateDepth(const std::string& text, size_t limit);

} // namespace YamlNesting

#pragma once
// Invariant checks that stay active in release builds. A failure names the
// expression, the source as a path below the source root without extension
// ("Frameworks/Core/Parameters") and the line, then aborts.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Platform {

[[noreturn]] inline void assertionFailed(const char* expression, const char* file, int line) noexcept
{
#ifdef QUORIN_SOURCE_ROOT
    const size_t rootLength = std::strlen(QUORIN_SOURCE_ROOT);
    if (std::strncmp(file, QUORIN_SOURCE_ROOT, rootLength) == 0)
        file += rootLength;
#endif
    const char* dot = std::strrchr(file, '.');
    const int nameLength = dot ? int(dot - file) : int(std::strlen(file));
    std::fprintf(stderr, "Assertion failed: %s, file %.*s, line %d\n", expression, nameLength, file, line);
    std::fflush(stderr);
    std::abort();
}

} // namespace Platform

#define QUORIN_ASSERT(expression) \
    ((expression) ? (void)0 : ::Platform::assertionFailed(#expression, __FILE__, __LINE__))

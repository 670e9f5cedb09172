#pragma once
// Texts held by the controls (value texts, captions, segment names) are
// fixed buffers that keep at most 31 characters.

#include <cstring>

constexpr int CONTROL_TEXT_SIZE = 32;
using ControlText = char[CONTROL_TEXT_SIZE];

inline void copyControlText(ControlText& target, const char* source)
{
    const size_t length = source ? strnlen(source, CONTROL_TEXT_SIZE - 1) : 0;
    if (length)
        std::memcpy(target, source, length);
    target[length] = '\0';
}

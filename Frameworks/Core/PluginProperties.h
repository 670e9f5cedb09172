#pragma once
// The product's fixed description: what the host is told, what preset
// documents are stamped with, and the layout of an older bank format (all
// sizes zero when the product has none).

#include <cstdint>

struct PluginProperties {
    int32_t numPrograms = 0;
    int32_t numParams = 0;
    int32_t numInputs = 0;
    int32_t numOutputs = 0;
    int32_t uniqueId = 0;
    const char* effectName = "";
    const char* productName = "";
    const char* version = "";
    const char* productCode = "";
    bool isSynth = false;
    uint32_t oldProgramsPerBank = 0;
    uint32_t oldNumParams = 0;
    int64_t oldHeaderSizePerParam = 0;
    int64_t oldProgramRecordSize = 0;
};

// Four characters as a VST unique id, the first in the most significant byte.
constexpr int32_t makeFourCharacterId(char a, char b, char c, char d)
{
    return int32_t((uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8)
        | uint32_t(uint8_t(d)));
}

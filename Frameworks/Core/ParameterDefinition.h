#pragma once
// One automatable parameter. Every value is normalised to minValue..maxValue,
// which is 0..1 for all of them.

#include <cstdint>
#include <string>

struct ParameterDefinition {
    uint64_t id = 0;
    std::string name;
    // Replaces the name as the preset document key when not empty.
    std::string shortName;
    std::string unit;
    float defaultValue = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // The label is asked of the engine instead of taken from unit.
    bool labelFromDsp = false;
};

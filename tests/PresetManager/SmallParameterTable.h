#pragma once
// A short parameter table with the traits of the product's own that matter to
// presets: two parameters sharing the key "Releasef" (indices 2 and 4, the
// second with its own default), a unit, and keys the YAML emitter has to
// quote or that look like YAML syntax.

#include "Frameworks/Core/Parameters.h"

inline void defineSmallParameterTable(Parameters& parameters)
{
    parameters.addParameter(0, "Wave", 0.5f);
    parameters.addParameter(1, "Harmonics", 0.0f);
    parameters.addParameter(2, "Releasef", 0.5f);
    parameters.addParameter(3, "Repeatf", 0.0f);
    parameters.addParameter(4, "Releasef", 0.98f);
    parameters.addParameterWithUnit(5, "Speed1", "Hz");
    parameters.addParameter(6, "FM mod #", 1.0f);
    parameters.addParameter(7, "L <> R", 0.0f);
    parameters.addParameter(8, "FM Wave 1", 1.0f / 11.0f);
}

constexpr size_t SMALL_TABLE_SIZE = 9;
constexpr size_t FIRST_RELEASEF = 2;
constexpr size_t SECOND_RELEASEF = 4;

// For fixtures: the table is complete before any member built on it.
struct SmallParameterTable {
    SmallParameterTable() { defineSmallParameterTable(parameters); }
    Parameters parameters;
};

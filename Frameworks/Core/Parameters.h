#pragma once
// The ordered list of all parameter definitions; the position in the list is
// the parameter index. The engine fills it once while the plug-in is created,
// in index order; it is read-only afterwards and read from any thread.
// Getters do not check the index: callers keep it below getNumParameters().

#include "Frameworks/Core/ParameterDefinition.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Parameters {
public:
    Parameters() = default;
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

    ParameterDefinition& addParameter(uint64_t id, const std::string& name, float defaultValue);
    // Parameters with a unit start in the middle of their range.
    ParameterDefinition& addParameterWithUnit(uint64_t id, const std::string& name, const std::string& unit);

    size_t getNumParameters() const { return m_definitions.size(); }
    const ParameterDefinition& getDefinition(size_t index) const { return *m_definitions[index]; }

    const std::string& getName(size_t index) const { return m_definitions[index]->name; }
    const std::string& getUnit(size_t index) const { return m_definitions[index]->unit; }
    // The key under which the value stands in a preset document.
    const std::string& getShortName(size_t index) const;
    float getDefaultValue(size_t index) const { return m_definitions[index]->defaultValue; }
    bool isLabelFromDsp(size_t index) const { return m_definitions[index]->labelFromDsp; }
    // A value text of such a parameter gets its label appended.
    bool hasLabel(size_t index) const;

private:
    std::vector<std::unique_ptr<ParameterDefinition>> m_definitions;
};

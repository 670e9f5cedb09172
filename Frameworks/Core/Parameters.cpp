/*
 * Builds the list of definitions and answers questions that combine several fields of one. Ids
 * have to equal list positions, so parameters are added in rising order from 0.
 */
#include "Frameworks/Core/Parameters.h"

#include "Frameworks/Platform/Assert.h"

// The reference stays valid while more parameters are added, because the list holds pointers, so a
// caller can fill in further fields through it.
ParameterDefinition& Parameters::addParameter(uint64_t id, const std::string& name, float defaultValue)
{
    auto definition = std::make_unique<ParameterDefinition>();
    definition->id = id;
    definition->name = name;
    definition->defaultValue = defaultValue;
    m_definitions.push_back(std::move(definition));
    QUORIN_ASSERT(m_definitions.size() - 1 == id);
    return *m_definitions.back();
}

ParameterDefinition& Parameters::addParameterWithUnit(uint64_t id, const std::string& name, const std::string& unit)
{
    ParameterDefinition& definition = addParameter(id, name, 0.5f);
    definition.unit = unit;
    return definition;
}

const std::string& Parameters::getShortName(size_t index) const
{
    const ParameterDefinition& definition = *m_definitions[index];
    return definition.shortName.empty() ? definition.name : definition.shortName;
}

bool Parameters::hasLabel(size_t index) const
{
    const ParameterDefinition& definition = *m_definitions[index];
    return definition.labelFromDsp || !definition.unit.empty();
}

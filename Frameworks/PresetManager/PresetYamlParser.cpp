/*
 * Fills the program that the ProgramFactory is building from a preset document: beginItem starts
 * it from defaults under the document's name, then handleEntry sets one parameter per entry and
 * reports what it cannot use as a warning.
 */
#include "Frameworks/PresetManager/PresetYamlParser.h"

#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/PresetManager/ProgramFactory.h"
#include "Frameworks/PresetManager/YamlConvert.h"

PresetYamlParser::PresetYamlParser(ProgramFactory& owner, MessageList& messages)
    : YamlParser(m_errorContext)
    , m_owner(&owner)
    , m_errorContext(messages)
{
}

void PresetYamlParser::beginItem(const std::string& name)
{
    m_occurrences.clear();
    m_owner->createDefaultProgram();
    m_owner->setProgramName(name);
}

void PresetYamlParser::handleEntry(const std::string& key, const YAML::Node& value)
{
    if (!value.IsScalar()) {
        getErrorContext().report("Warning: unrecognised key (" + LogLine::shortened(key) + ") or bad value");
        return;
    }
    const float number = YamlConvert::toFloat(value);
    // A new key starts from zero, so its first entry is occurrence 1 and a repeat is 2.
    const int occurrence = ++m_occurrences[key];
    if (!m_owner->setValueByName(key, number, occurrence))
        getErrorContext().report("Warning: ignoring unrecognised parameter");
}

/*
 * Turns the entries of a theme document into calls on the owning factory. beginItem() has the
 * factory create a theme with default values and names it; handleEntry() then sets colours and the
 * decoration by name on the factory, so it must come after beginItem(). An entry with an unknown
 * name only adds a warning, and reading goes on with the next one.
 */
#include "Frameworks/AppearanceManager/AppearanceYamlParser.h"

#include "Frameworks/AppearanceManager/AppearanceFactory.h"
#include "Frameworks/Platform/Assert.h"
#include "Frameworks/Platform/LogLine.h"
#include "Frameworks/PresetManager/YamlConvert.h"

AppearanceYamlParser::AppearanceYamlParser(AppearanceFactory& owner, MessageList& messages)
    : YamlParser(m_errorContext)
    , m_owner(&owner)
    , m_errorContext(messages)
{
}

void AppearanceYamlParser::beginItem(const std::string& name)
{
    Appearance* theme = m_owner->createDefaultAppearance();
    QUORIN_ASSERT(theme);
    theme->setName(name);
}

// The list must hold at least three elements; handleEntry() checks this before it calls.
AppearanceColour AppearanceYamlParser::readColourValue(const YAML::Node& list)
{
    // int to uint8_t is taken modulo 256, which is the low 8 bits.
    AppearanceColour colour;
    colour.red = static_cast<uint8_t>(YamlConvert::toInt(list[0]));
    colour.green = static_cast<uint8_t>(YamlConvert::toInt(list[1]));
    colour.blue = static_cast<uint8_t>(YamlConvert::toInt(list[2]));
    colour.alpha = list.size() == 4 ? YamlConvert::toFloat(list[3]) : 1.0f;
    return colour;
}

void AppearanceYamlParser::handleEntry(const std::string& key, const YAML::Node& value)
{
    // The shape is tested before the key, so a three-element list under "decoType" is looked up as
    // a colour, while a list of two or five elements falls through to the key test below.
    if (value.IsSequence() && (value.size() == 3 || value.size() == 4)) {
        if (!m_owner->setColourByName(key, readColourValue(value)))
            getErrorContext().report("Warning: unrecognised colour item name: " + LogLine::shortened(key));
        return;
    }
    if (key == "decoType") {
        const std::string name = YamlConvert::toText(value);
        if (!m_owner->setDecorationByName(name))
            getErrorContext().report("Warning: unrecognised decoration name: " + LogLine::shortened(name));
        return;
    }
    getErrorContext().report("Warning: unrecognised item name: " + LogLine::shortened(key));
}

#pragma once
// The text report of a hosted plug-in: its effect record, names, can-do
// answers, output pins and every parameter with name, label and display text.

#include "tools/VstHost.h"

#include <ostream>
#include <string>

namespace Host {

// Four-character code as text, e.g. "qxvp"; bytes outside printable ASCII as '?'.
std::string fourCharacterCode(VstInt32 code);
// A plug-in's text made safe to print: control bytes become \xNN escapes.
std::string printableText(const std::string& text);

void writePluginReport(VstHost& host, std::ostream& out);

} // namespace Host

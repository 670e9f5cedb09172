/*
 * Writes a plain text description of a hosted plug-in by putting one question after another to its
 * VstHost. The host must hold a loaded effect, because the counts, flags and initial delay are
 * read straight from the effect record. Texts the plug-in supplies pass through printableText, so
 * a control byte in a name cannot break the line layout.
 */
#include "tools/PluginReport.h"

#include "tools/ElfSymbols.h"

#include <cstdio>
#include <iomanip>
#include <locale>

namespace Host {

namespace {

const char* const kEffectFeatures[] = {
    "sendVstEvents",     "sendVstMidiEvent", "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo",
    "receiveVstSysexEvent", "offline",       "midiProgramNames", "bypass",
};

// Pairs a flag bit with the name printed when it is set. A set bit without an entry here still
// shows in the hexadecimal value.
struct FlagName {
    VstInt32 flag;
    const char* name;
};
const FlagName kFlagNames[] = {
    {effFlagsHasEditor, "HasEditor"},         {effFlagsCanReplacing, "CanReplacing"},
    {effFlagsProgramChunks, "ProgramChunks"}, {effFlagsIsSynth, "IsSynth"},
    {effFlagsNoSoundInStop, "NoSoundInStop"}, {effFlagsCanDoubleReplacing, "CanDoubleReplacing"},
};

} // namespace

std::string fourCharacterCode(VstInt32 code)
{
    // Takes the highest byte first, so 0x41424344 reads "ABCD".
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = char((std::uint32_t(code) >> shift) & 0xFF);
        // Bytes from 0x80 up become '?' whether char is signed or not: as negative values they
        // fail the first test, as large ones the second.
        text += (byte >= 0x20 && byte < 0x7F) ? byte : '?';
    }
    return text;
}

std::string printableText(const std::string& text)
{
    std::string printable;
    for (const char c : text) {
        // Without the unsigned type, bytes from 0x80 up could count as negative and be escaped;
        // this way UTF-8 text passes unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for the four characters of an escape such as \x0A and the closing null.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            printable += escape;
        } else {
            printable += c;
        }
    }
    return printable;
}

void writePluginReport(VstHost& host, std::ostream& out)
{
    // The classic locale keeps a decimal point and ungrouped digits whatever the caller's stream
    // uses; the caller's locale goes back in at the end.
    const std::locale previous = out.imbue(std::locale::classic());
    out << "Plug-in:        " << host.pluginPath() << '\n';
    std::vector<std::string> exported;
    std::string error;
    out << "Exports:       ";
    if (readDefinedDynamicSymbols(host.pluginPath(), exported, error))
        for (const std::string& name : exported)
            out << ' ' << printableText(name);
    else
        out << " (unreadable: " << error << ')';
    out << '\n';
    out << "Effect name:    " << printableText(host.effectName()) << '\n';
    out << "Vendor:         " << printableText(host.vendorString()) << '\n';
    out << "Product:        " << printableText(host.productString()) << '\n';
    out << "Vendor version: " << host.vendorVersion() << '\n';
    out << "VST version:    " << host.vstVersion() << '\n';
    out << "Unique ID:      '" << fourCharacterCode(host.uniqueID()) << "' (" << host.uniqueID() << ")\n";
    out << "Version:        " << host.version() << '\n';
    out << "Category:       " << host.plugCategory() << '\n';
    out << "Programs:       " << host.numPrograms() << '\n';
    out << "Parameters:     " << host.numParams() << '\n';
    out << "Inputs:         " << host.numInputs() << '\n';
    out << "Outputs:        " << host.numOutputs() << '\n';
    // std::hex stays in force until changed, so decimal is restored before the later numbers.
    out << "Flags:          0x" << std::hex << host.flags() << std::dec;
    for (const FlagName& flag : kFlagNames)
        if (host.hasFlag(flag.flag))
            out << ' ' << flag.name;
    out << '\n';
    out << "Initial delay:  " << host.effect()->initialDelay << '\n';
    out << "MIDI channels:  " << host.numMidiInputChannels() << " in, " << host.numMidiOutputChannels() << " out\n";
    out << "Program:        " << printableText(host.programName()) << '\n';

    out << "Can do:\n";
    for (const char* feature : kEffectFeatures)
        out << "  " << feature << ": " << host.canDo(feature) << '\n';

    out << "Output pins:\n";
    for (VstInt32 pin = 0; pin < host.numOutputs(); ++pin) {
        VstPinProperties properties;
        // A refused pin still gets its line, so the list runs through every index up to the output
        // count.
        if (!host.outputProperties(pin, properties)) {
            out << "  " << pin << ": (no properties)\n";
            continue;
        }
        out << "  " << pin << ": \"" << printableText(properties.label) << "\" flags " << properties.flags << '\n';
    }

    out << "Parameters (index, name, value, display, label):\n";
    for (VstInt32 index = 0; index < host.numParams(); ++index) {
        // setw covers just the next item, while alignment and float format persist and are
        // therefore reset within the row. A value of 0.5 prints as 0.500000.
        out << "  " << std::setw(4) << index << "  " << std::left << std::setw(10)
            << printableText(host.parameterName(index)) << std::right << "  " << std::fixed << std::setprecision(6)
            << host.getParameter(index) << std::defaultfloat << "  " << printableText(host.parameterDisplay(index))
            << ' ' << printableText(host.parameterLabel(index)) << '\n';
    }
    out.imbue(previous);
}

} // namespace Host

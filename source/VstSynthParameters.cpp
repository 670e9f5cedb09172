/*
 * Keeps the name, unit and starting value of the parameters in one constant table, which both
 * functions below read, so registration and default look-up agree. A row's position is its
 * parameter index; nothing in the row itself states it. The compile-time checks tie the number of
 * rows to NUM_PARAMETERS and to ParameterId::COUNT, which lets the loop in defineParameters run
 * over the table without a check of its own.
 */
#include "source/VstSynth.h"

#include "Frameworks/Core/Parameters.h"
#include "source/ParameterIds.h"

// The instrument's automatable parameters, in index order. The names are the
// keys of the preset documents and must never change; 57 and 59 share the
// name "Releasef" (a document holds it twice, 57 first).

namespace {

// One row of the table, filled by position in the braces, so the order of the fields here must
// match the order of values in the rows.
struct ParameterEntry {
    const char* name;
    // Read only when withUnit is set; in the other rows the empty string is never passed on.
    const char* unit;
    // Has no effect in a row with a unit: neither function reads it there. Those rows hold 0.5 all
    // the same, to match what they start at.
    float defaultValue;
    // Added with a unit (possibly empty), which always starts at 0.5.
    bool withUnit;
};

// The size is left to the rows, so that the check below can count them. Inserting or removing a
// row shifts the index of all rows after it: without the "unused" row 86, "CCTargets" would move
// from 87 to 86 and no longer fit its id. The numbers behind the rows are plain comments that the
// compiler does not compare. The two "Releasef" rows differ in their defaults, 0.5 and 0.98, so
// look them up by index, not by name.
const ParameterEntry parameterTable[] = {
    { "Wave", "", 0.5f, false }, // 0
    { "Harmonics", "", 0.0f, false }, // 1
    { "Octave", "", 0.5f, false }, // 2
    { "Mastertuning", "", 0.5f, false }, // 3
    { "Attack1", "", 0.5f, false }, // 4
    { "Decay1", "", 0.5f, false }, // 5
    { "Sustain1", "", 0.5f, false }, // 6
    { "Release1", "", 0.5f, false }, // 7
    { "Repeat", "", 0.5f, false }, // 8
    { "Velosens", "", 1.0f, false }, // 9
    { "Pitch Env", "", 0.5f, false }, // 10
    { "ADSR2harm", "", 0.5f, false }, // 11
    { "Speed1", "Hz", 0.5f, true }, // 12
    { "Range1", "ms", 0.5f, true }, // 13
    { "Lag1", "", 0.5f, true }, // 14
    { "On1", "", 0.5f, false }, // 15
    { "Speed2", "Hz", 0.5f, true }, // 16
    { "Range2", "ms", 0.5f, true }, // 17
    { "Lag2", "", 0.5f, true }, // 18
    { "On2", "", 0.5f, false }, // 19
    { "Speed3", "Hz", 0.5f, true }, // 20
    { "Range3", "ms", 0.5f, true }, // 21
    { "Lag3", "", 0.5f, true }, // 22
    { "On3", "", 0.5f, false }, // 23
    { "Stereo", "%", 0.5f, true }, // 24
    { "PolyMono", "", 0.5f, false }, // 25
    { "Memory", "", 0.0f, false }, // 26
    { "FdBkAmount", "%", 0.5f, true }, // 27
    { "FdBkPhase", "", 0.0f, false }, // 28
    { "Attack2", "", 0.5f, false }, // 29
    { "Release2", "", 0.5f, false }, // 30
    { "ReverbSize", "", 0.5f, false }, // 31
    { "ReverbMix", "", 0.5f, false }, // 32
    { "ReverbOn", "", 0.5f, false }, // 33
    { "EQHPHz", "", 0.0f, false }, // 34
    { "EQLPHz", "", 1.0f, false }, // 35
    { "EQBRHz", "", 0.25f, false }, // 36
    { "EQBRBW", "", 0.5f, false }, // 37
    { "EQBRGain", "", 0.5f, false }, // 38
    { "EQOn", "", 0.0f, false }, // 39
    { "Gain_out", "", 0.5f, false }, // 40
    { "Pan", "", 0.5f, false }, // 41
    { "Noise", "", 0.0f, false }, // 42
    { "Burst Gain", "", 0.0f, false }, // 43
    { "LFO1Type", "", 0.0f, false }, // 44
    { "LFO1Speed", "", 0.0f, false }, // 45
    { "LFO1Delay", "", 0.0f, false }, // 46
    { "LFO1Depth", "", 0.0f, false }, // 47
    { "PBrange", "", 0.5f, false }, // 48
    { "KTCenter", "", 0.5f, false }, // 49
    { "KTSlope", "", 0.5f, false }, // 50
    { "KTToAmplitude", "", 0.0f, false }, // 51
    { "KTToHarmonics", "", 0.0f, false }, // 52
    { "HighPassFixedFilter", "", 0.0f, false }, // 53
    { "Attackf", "", 0.5f, false }, // 54
    { "Decayf", "", 0.5f, false }, // 55
    { "Sustainf", "", 0.5f, false }, // 56
    { "Releasef", "", 0.5f, false }, // 57
    { "Repeatf", "", 0.0f, false }, // 58
    { "Releasef", "", 0.98f, false }, // 59
    { "SubOsc", "", 0.0f, false }, // 60
    { "FreqFilter", "", 0.5f, false }, // 61
    { "ResoFilter", "", 0.0f, false }, // 62
    { "GainFilter", "", 0.0f, false }, // 63
    { "ADSRFilter", "", 0.5f, false }, // 64
    { "MenuFilter", "", 0.0f, false }, // 65
    { "KFFilter", "", 0.0f, false }, // 66
    { "Glide", "", 0.0f, false }, // 67
    { "Osc1Mix", "", 0.5f, false }, // 68
    { "DepthSatLim", "", 0.0f, false }, // 69
    { "OutBoostSatLim", "", 0.0f, false }, // 70
    { "OnOffSatLim", "", 0.0f, false }, // 71
    { "SubWave", "", 0.0f, false }, // 72
    { "Sub8va", "", 0.0f, false }, // 73
    { "DuoPitch", "", 0.0f, false }, // 74
    { "EQ Gain", "", 0.0f, false }, // 75
    { "EQ Bright", "", 0.0f, false }, // 76
    { "Env Time1", "", 0.0f, false }, // 77
    { "Env Time2", "", 0.0f, false }, // 78
    { "Dry Wet Filter", "", 0.0f, false }, // 79
    { "Bits Scaler", "", 0.0f, false }, // 80
    { "Burst File Selector", "", 0.0f, false }, // 81
    { "Burst Reso Filter", "", 0.0f, false }, // 82
    { "Harm Env Up or Down", "", 0.0f, false }, // 83
    { "Glide Delays", "", 0.0f, false }, // 84
    { "LFO1Targets", "", 0.0f, false }, // 85
    { "unused", "", 0.0f, false }, // 86
    { "CCTargets", "", 0.0f, false }, // 87
    { "ATTargets", "", 0.0f, false }, // 88
    { "TremVibrRate", "", 0.0f, false }, // 89
    { "TremVibrDelay", "", 0.0f, false }, // 90
    { "TremVibrAmplitude", "", 0.0f, false }, // 91
    { "TremVibrPitch", "", 0.0f, false }, // 92
    { "TremVibrFilter", "", 0.0f, false }, // 93
    { "CurveTypeKT", "", 0.0f, false }, // 94
    { "Oversample X4", "", 0.0f, false }, // 95
    { "MixToDelays", "", 0.5f, false }, // 96
    { "DelayTime1", "", 0.4f, false }, // 97
    { "DelayTime2", "", 0.4f, false }, // 98
    { "Sync1", "", 1.0f, false }, // 99
    { "Sync2", "", 1.0f, false }, // 100
    { "Feedback Echo", "", 0.1f, false }, // 101
    { "Crossfeed", "", 0.0f, false }, // 102
    { "DryWet Echo", "", 0.5f, false }, // 103
    { "L <> R", "", 0.0f, false }, // 104
    { "EchoLP", "", 1.0f, false }, // 105
    { "EchoHP", "", 0.5f, false }, // 106
    { "EchoAna", "", 0.0f, false }, // 107
    { "EchoPitch", "", 0.5f, false }, // 108
    { "Echo on off", "", 0.0f, false }, // 109
    { "C", "", 0.5f, false }, // 110
    { "C#", "", 0.5f, false }, // 111
    { "D", "", 0.5f, false }, // 112
    { "D#", "", 0.5f, false }, // 113
    { "E", "", 0.5f, false }, // 114
    { "F", "", 0.5f, false }, // 115
    { "F#", "", 0.5f, false }, // 116
    { "G", "", 0.5f, false }, // 117
    { "G#", "", 0.5f, false }, // 118
    { "A", "", 0.5f, false }, // 119
    { "A#", "", 0.5f, false }, // 120
    { "B", "", 0.5f, false }, // 121
    { "D time AT", "", 0.5f, false }, // 122
    { "FB Wave 1", "", 0.5f, false }, // 123
    { "FM Wave 1", "", 1.0f / 11.0f, false }, // 124
    { "FM env", "", 0.5f, false }, // 125
    { "FM mod #", "", 1.0f, false }, // 126
    { "Burst Pitch Velo", "", 0.0f, false }, // 127
    { "AM Main Sub", "", 0.0f, false }, // 128
    { "Matrix Mode", "", 0.0f, false }, // 129
    { "Matrix Damp", "", 0.0f, false }, // 130
    { "Matrix Pitch", "", 0.5f, false }, // 131
    { "Matrix 8va Shift", "", 0.0f, false }, // 132
};

// Bytes of the table divided by bytes of one row give the row count, here 133 for indices 0 to
// 132. A forgotten row stops the build instead of letting the loop read past the end. Two swapped
// rows still pass, since only the count is compared.
static_assert(sizeof(parameterTable) / sizeof(parameterTable[0]) == VstSynth::NUM_PARAMETERS);
// The enumeration must grow together with the table; this too compares the count, not the order.
static_assert(ParameterId::COUNT == VstSynth::NUM_PARAMETERS);

} // namespace

// Registers the parameters in ascending order from 0, handing over the row number as the id.
void VstSynth::defineParameters(Parameters& parameters)
{
    for (size_t id = 0; id < NUM_PARAMETERS; ++id) {
        const ParameterEntry& entry = parameterTable[id];
        // The call with a unit takes no default. Row 12 is added as "Speed1" with "Hz", while row
        // 9 is added as "Velosens" with its default of 1.0.
        if (entry.withUnit)
            parameters.addParameterWithUnit(id, entry.name, entry.unit);
        else
            parameters.addParameter(id, entry.name, entry.defaultValue);
    }
}

// Gives the starting value from the table, not the parameter's present value, and touches no state
// of the instrument.
float VstSynth::defaultValue(size_t index)
{
    // Index 132 is the last one served; from 133 on the answer is 0. The index is unsigned, so a
    // negative number converted to it becomes huge and ends here too. A result of 0 does not prove
    // a bad index, as many rows start at 0.
    if (index >= NUM_PARAMETERS)
        return 0.0f;
    const ParameterEntry& entry = parameterTable[index];
    // Repeats the fixed start of parameters with a unit, because registration gets no default for
    // them. Index 24 gives 0.5 by this rule, index 59 gives 0.98 from its row.
    return entry.withUnit ? 0.5f : entry.defaultValue;
}

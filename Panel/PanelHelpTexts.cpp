/*
 * Hands out help texts by number from constant tables. The number is the row's place in its table,
 * so the order of the rows is the contract with the callers: a row inserted in the middle moves
 * the help of the rows after it to other controls. The two lookups turn a number outside their
 * table into the default text, while an empty row comes back as it is, for isEmpty to detect. One
 * text, the main menu's, is put together on first use. The answers are references to static data,
 * which callers neither own nor free.
 */
#include "Panel/PanelHelpTexts.h"

#include "Editor/ToolBar.h"

#include <cstdio>

namespace PanelHelpTexts {

namespace {

// Controls whose help is shown another way (the envelope displays, the
// microtuning entry), that explain themselves, or that have no control keep
// an empty entry.
const ToolTipText kParameterEntries[NUM_PARAMETER_ENTRIES] = {
    // The peak meter.
    { { "Click on bars", "to reset the peak indicators" } },
    // 0 Wave .. 3 Mastertuning
    { { "Selects the wave type.", "'wave' 1 is the FM module. ", "Left+click or right+click", "to change value" } },
    { { "Adds upper harmonics to the", "main oscillator's wave:", "turn right for a brighter tone" } },
    { { "Moves the whole pitch", "one octave down or up" } },
    { { "Fine tunes the whole synth,", "up to 2.5 semitones", "down or up" } },
    // 4 .. 7: the first envelope's sliders show its display.
    {}, {}, {}, {},
    // 8 Repeat .. 11 ADSR2harm
    { { "Loops envelope 1 while the", "key is held: off, once,", "twice or all the time" } },
    { { "Adjusts the sensitivity of", "envelope level", "to MIDI velocity " } },
    { { "How far the pitch envelope", "bends each note: up to 48", "semitones down or up" } },
    { { "Lets an envelope move the", "harmonics: off, envelope 1", "or envelope 2" } },
    // 12 .. 23: the three delay lines.
    { { "Speed of the wobble that", "modulates the length", "of delay line 1" } },
    { { "Depth of the wobble of", "delay line 1, in ms" } },
    { { "Length of delay line 1:", "its tuning as a resonator,", "its time in memory mode" } },
    { { "Level of delay line 1:", "off, half or full" } },
    { { "Speed of the wobble that", "modulates the length", "of delay line 2" } },
    { { "Depth of the wobble of", "delay line 2, in ms" } },
    { { "Length of delay line 2:", "its tuning as a resonator,", "its time in memory mode" } },
    { { "Level of delay line 2:", "off, half or full" } },
    { { "Speed of the wobble that", "modulates the length", "of delay line 3" } },
    { { "Depth of the wobble of", "delay line 3, in ms" } },
    { { "Length of delay line 3:", "its tuning as a resonator,", "its time in memory mode" } },
    { { "Level of delay line 3:", "off, half or full" } },
    // 24 Stereo .. 28 FdBkPhase
    { { "Moves delay 2 to left", "and delay 3 to right", "in the stereo field" } },
    { { "Poly plays up to 8 notes", "at once; mono plays one", "note at a time, legato" } },
    { { "Delay lines as tuned", "resonators, or as echoes", "of 250 or 500 ms (memory)" } },
    { { "How much of the delay", "lines' output is fed", "back into them" } },
    { { "Flips the sign of the", "delay matrix feedback" } },
    // 29 Attack2 .. 33 ReverbOn
    { { "Attack time of the", "feedback envelope" } },
    { { "Release time of the", "feedback envelope" } },
    { { "Size of the reverb's room" } },
    { { "How much reverb is", "mixed into the output" } },
    { { "Reverb off, or one of", "the two reverb types" } },
    // 34 .. 39: the equaliser.
    { { "High-pass corner of the", "equaliser, 20 to 1600 Hz" } },
    { { "Low-pass corner of the", "equaliser, 1580 Hz to 20 kHz" } },
    { { "Centre of the notch", "(band-reject) filter,", "50 Hz to 12 kHz" } },
    { { "Width of the notch,", "10 Hz to 6.8 kHz" } },
    { { "How much of the notch", "filter is mixed in" } },
    { { "Switches the equaliser", "on or off" } },
    // 40 Gain_out .. 43 Burst Gain
    { { "Output volume of the synth" } },
    { { "Balance of the output", "between left and right" } },
    { { "Level of the band-passed", "noise in each voice" } },
    { { "Level of the burst exciter:", "a short sampled attack", "tuned to each note" } },
    // 44 .. 47: the LFO.
    { { "Selects the LFO's wave:", "triangle, ramps, square,", "sine, noise or sample+hold" } },
    { { "Rate of the LFO" } },
    { { "Fade-in time of the LFO", "after each note starts" } },
    { { "How strongly the LFO", "moves its target" } },
    // 48 PBrange .. 53 HighPassFixedFilter
    { { "Pitch-bend range,", "0 to 24 semitones" } },
    { { "Centre key of key tracking:", "notes above and below it", "follow the curve" } },
    { { "Steepness of the", "key-tracking curve" } },
    { { "Lets key tracking change", "the level of each note" } },
    { { "Lets key tracking change", "the harmonics of each note" } },
    { { "Voice high-pass: fixed at", "20 Hz, or following the key" } },
    // 54 .. 57: the second envelope's sliders show its display.
    {}, {}, {}, {},
    // 58 Repeatf .. 60 SubOsc
    { { "Loops envelope 2 while the", "key is held: off, once,", "twice or all the time" } },
    { { "Adjusts the sensitivity of", "envelope 2", "to MIDI velocity" } },
    { { "Level of the sub oscillator" } },
    // 61 .. 66: the voice filter.
    { { "Cutoff frequency of", "the voice filter" } },
    { { "Resonance of the voice", "filter: a peak at", "the cutoff" } },
    { { "Drives the voice filter", "harder for a hotter sound" } },
    { { "How far envelope 2 moves", "the cutoff: up to the right,", "down to the left" } },
    { { "Selects the filter type:", "low-pass, ladder, band-pass,", "high-pass or flanger" } },
    {},
    // 67 Glide .. 71 OnOffSatLim
    { { "Glide time between notes;", "fully left means no glide" } },
    { { "Level of the main", "oscillator in the mix" } },
    { { "Threshold of the output", "saturation limiter" } },
    { { "Boost after the", "saturation limiter" } },
    { { "Switches the saturation", "limiter on or off" } },
    // 72 SubWave .. 76 EQ Bright
    { { "Wave shape of the", "sub oscillator" } },
    { { "Moves the sub oscillator", "by one octave" } },
    { { "Duo oscillator: off, a", "slight detune, or an", "interval up to an octave" } },
    { { "Master gain ahead", "of the limiter" } },
    { { "Brightens the sound", "of the whole synth" } },
    // 77 Env Time1 .. 80 Bits Scaler
    { { "Stretches every time", "of envelope 1" } },
    { { "Stretches every time", "of envelope 2" } },
    { { "Mix of the dry and the", "filtered voice; fully left", "bypasses the filter" } },
    { { "Lowers the bit depth", "for a grainy, lo-fi sound" } },
    // 81 Burst File Selector .. 84 Glide Delays
    { { "Selects one of the twelve", "burst samples" } },
    { { "Resonator mode of the", "burst: R4 rings longest,", "R1 shortest, or off" } },
    { { "Turns the envelope on the", "harmonics upside down" } },
    { { "How smoothly the delay", "lengths follow new notes" } },
    // 85 LFO1Targets .. 88 ATTargets (86 has no control)
    { { "Selects the LFO single target" } },
    {},
    { { "Selects what the", "mod wheel modulates" } },
    { { "Selects what aftertouch", "modulates" } },
    // 89 .. 93: the tremolo and vibrato LFO.
    {}, {},
    { { "Depth of the tremolo:", "the level wobbles" } },
    { { "Depth of the vibrato:", "the pitch wobbles" } },
    { { "How far the tremolo LFO", "wobbles the filter cutoff" } },
    // 94 CurveTypeKT, 95 Oversample X4
    { { "Click to change curve type" } },
    { { "Runs the voices at four", "times the rate: cleaner", "highs, more CPU" } },
    // 96 .. 109: the echo.
    {}, {}, {}, {}, {}, {},
    { { "Feeds each echo line", "into the other" } },
    {}, {},
    { { "Low-pass filter in", "the echo's repeats" } },
    { { "High-pass filter in", "the echo's repeats" } },
    { { "Tape flutter of the echo:", "a slow or a fast wobble" } },
    { { "Shifts the pitch of the", "echoes by up to 7", "semitones down or up" } },
    {},
    // 110 .. 121: the microtuning sliders have the tool entry.
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    // 122 D time AT .. 130 Matrix Damp
    { { "Playback speed of the", "burst sample" } },
    { { "Amount of FM in the", "FM wave" } },
    { { "Frequency ratio of the", "FM modulator, in 12 steps" } },
    { { "How far an envelope moves", "the FM amount: up to the", "right, down to the left" } },
    { { "Selects the envelope that", "drives the FM amount" } },
    { { "Harder notes play the", "burst sample slower" } },
    { { "Lets the sub oscillator", "modulate the level of", "the main oscillator" } },
    { { "Feedback layout of the", "delay matrix: standard,", "balanced or wet" } },
    { { "Damps the highs in the", "delay matrix" } },
    // 131 Matrix Pitch, 132 Matrix 8va Shift
    {}, {},
};

// The rows must stand in the order of ToolEntry, because toolEntry uses the enumerator as the
// index. A surplus row does not compile, but a missing one goes unnoticed: the last row is then
// left empty and the rows after the gap answer for the wrong view. Lines a row leaves out are
// empty strings.
const ToolTipText kToolEntries[NUM_TOOL_ENTRIES] = {
    { { "Click here to open", "the HTML manual", "in your default browser" } },
    { { "Changes the size of the GUI.", "Some DAWs may require ", "to close and reopen ", "the GUI after that" } },
    { { "Click here to select", "the appearance,", "GUI colour schemes" } },
    {}, // names the web site: made below
    { { "Use Ctrl + Click to reset", "to the default ET tuning", "PT is pure tones scale", "for the root note,",
        "shift it using [>>]" } },
    { { "The oscilloscope can be zoomed", "horizontally using the small ", "slider in the middle",
        "The left channel is monitored" } },
};

// Also the answer for a number outside either table, so it must make sense for whatever control
// the caller had in mind.
const ToolTipText kDefaultText = { { "Use Shift + Click", "to fine tune the controls", "Same with mouse wheel",
    "Use Ctrl + Click/Double Click", "to set the default value. " } };

// The last four lines hold one blank each. isEmpty skips blanks, so the first line alone makes
// this text count as help.
const ToolTipText kTargetMenuText = { { "Selects the target.", " ", " ", " ", " " } };

// The main menu's entry names the same web site as the menu's web entry.
const ToolTipText& mainMenuEntry()
{
    // A function-local static is built once, on the first call, and the language makes that safe
    // when several threads arrive together. Later calls return the same object, so the reference
    // stays good for the rest of the program.
    static const ToolTipText entry = [] {
        // The second line is left empty here as the place for the site's name, filled in below.
        // Moving lines about in this text means changing the index 1 used there too.
        ToolTipText text { { "Find various options:", "", "About box , HTML manual,", "open the preset folder,",
            "refresh the colours, etc.." } };
        // snprintf writes at most LINE_SIZE characters including the terminator, so a long name is
        // cut off and does not run into the next line. The words after the name take 10
        // characters, which leaves 25 for the name itself if the line is to keep within
        // MAX_LINE_LENGTH.
        std::snprintf(text.lines[1], ToolTipText::LINE_SIZE, "%s web link,", ToolBar::WEB_SITE_NAME);
        return text;
    }();
    return entry;
}

} // namespace

// Takes the table's own numbering, which is one ahead of the parameter indexes. Through
// forParameter, index 0 reads row 1, index 132 reads the last row, 133, and index 133 asks for row
// 134 and gets the default text. Index -1 lands on row 0, the peak meter's.
const ToolTipText& parameterEntry(int32_t entry)
{
    // Both bounds are needed because the number is signed. A row inside the range that has no text
    // is returned empty and is not replaced by the default text.
    return entry >= 0 && entry < NUM_PARAMETER_ENTRIES ? kParameterEntries[entry] : kDefaultText;
}

// A row of the table answers directly, except for the main menu, whose text depends on a name
// defined in ToolBar.
const ToolTipText& toolEntry(ToolEntry entry)
{
    // Has to come before the table lookup: the main menu's row in kToolEntries is an empty
    // placeholder, and reading it would give a blank help text.
    if (entry == MAIN_MENU_ENTRY)
        return mainMenuEntry();
    // The enum does not keep other values out: NUM_TOOL_ENTRIES is itself an enumerator, and a
    // cast can produce a negative one. Both end at the default text.
    return entry >= 0 && entry < NUM_TOOL_ENTRIES ? kToolEntries[entry] : kDefaultText;
}

const ToolTipText& defaultText()
{
    return kDefaultText;
}

const ToolTipText& targetMenuText()
{
    return kTargetMenuText;
}

// Tells a row without help from one with help, which the lookups leave to the caller. It reads
// every line until it meets a character other than a space, so text in the last line is enough to
// make the answer false.
bool isEmpty(const ToolTipText& text)
{
    for (const auto& line : text.lines) {
        // Stops at the terminator, so an unused line, which starts with one, takes no steps.
        // Characters left behind a terminator do not count.
        for (const char* c = line; *c; ++c) {
            // The space is the one character treated as blank; a tab or a non-breaking space would
            // count as text.
            if (*c != ' ')
                return false;
        }
    }
    // Reached for a row written as {} and for one whose lines hold nothing but spaces.
    return true;
}

} // namespace PanelHelpTexts

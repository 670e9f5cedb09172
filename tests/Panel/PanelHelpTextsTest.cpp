// The help box's texts: every line fits the box, the controls that show
// their help another way have none, the fixed texts read as the panel's
// users know them, and each parameter's help speaks of that parameter.
#include "Panel/PanelHelpTexts.h"

#include "Editor/ToolBar.h"
#include "source/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace Id = ParameterId;
using namespace PanelHelpTexts;

namespace {

// A row is a fixed array of characters, so the read stops at LINE_SIZE even if the row has no
// terminator. Blank rows stay in the result as strings, which keeps the position and number of the
// lines for comparison.
std::vector<std::string> linesOf(const ToolTipText& text)
{
    std::vector<std::string> lines;
    for (const auto& line : text.lines)
        lines.emplace_back(line, strnlen(line, ToolTipText::LINE_SIZE));
    return lines;
}

// The blank after each line keeps the last word of one line apart from the first of the next, so a
// phrase can be found across a line break. Where a line already ends in a blank the result has
// two, and a phrase with a single blank does not match there.
std::string joined(const ToolTipText& text)
{
    std::string all;
    for (const std::string& line : linesOf(text))
        all += line + " ";
    return all;
}

std::string lowered(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Every text the panel can show.
std::vector<std::pair<std::string, const ToolTipText*>> everyText()
{
    // The list stores addresses of the module's own texts, not copies, so the checks read the
    // characters the functions really hand out.
    std::vector<std::pair<std::string, const ToolTipText*>> texts;
    // This runs over table entries rather than parameter ids, so that the entry for the peak meter
    // is reached through the same function as the parameters' entries.
    for (int32_t entry = 0; entry < NUM_PARAMETER_ENTRIES; ++entry)
        texts.push_back({ "parameter entry " + std::to_string(entry), &parameterEntry(entry) });
    for (int32_t entry = 0; entry < NUM_TOOL_ENTRIES; ++entry)
        texts.push_back({ "tool entry " + std::to_string(entry), &toolEntry(ToolEntry(entry)) });
    texts.push_back({ "default text", &defaultText() });
    texts.push_back({ "target menu text", &targetMenuText() });
    return texts;
}

// Controls that show no help text of their own.
const std::set<int32_t> kSilentParameters = { Id::ATTACK1, Id::DECAY1, Id::SUSTAIN1, Id::RELEASE1, Id::ATTACK_F,
    Id::DECAY_F, Id::SUSTAIN_F, Id::RELEASE_F, Id::KF_FILTER, Id::UNUSED, Id::TREM_VIBR_RATE, Id::TREM_VIBR_DELAY,
    Id::MIX_TO_DELAYS, Id::DELAY_TIME1, Id::DELAY_TIME2, Id::SYNC1, Id::SYNC2, Id::FEEDBACK_ECHO, Id::DRY_WET_ECHO,
    Id::ECHO_LR, Id::ECHO_ON_OFF, Id::TUNE_C, Id::TUNE_C_SHARP, Id::TUNE_D, Id::TUNE_D_SHARP, Id::TUNE_E, Id::TUNE_F,
    Id::TUNE_F_SHARP, Id::TUNE_G, Id::TUNE_G_SHARP, Id::TUNE_A, Id::TUNE_A_SHARP, Id::TUNE_B, Id::MATRIX_PITCH,
    Id::MATRIX_8VA_SHIFT };

} // namespace

TEST(PanelHelpTexts, EveryLineIsTerminatedPrintableAndAtMostThirtyFiveCharacters)
{
    for (const auto& [name, text] : everyText()) {
        SCOPED_TRACE(name);
        for (int line = 0; line < ToolTipText::NUM_LINES; ++line) {
            const char* characters = text->lines[line];
            // strnlen gives LINE_SIZE when the row holds no zero, so a length below LINE_SIZE is
            // the proof of a terminator.
            const size_t length = strnlen(characters, ToolTipText::LINE_SIZE);
            // This has to be an ASSERT: the messages further down print the row as a C string and
            // would read past its end without a terminator.
            ASSERT_LT(length, size_t(ToolTipText::LINE_SIZE)) << "line " << line << " has no terminator";
            EXPECT_LE(int32_t(length), MAX_LINE_LENGTH) << "\"" << characters << "\"";
            // Blank to tilde is the printable ASCII range, 32 to 126. Tabs and the bytes of
            // accented letters fall outside it, whether char is signed or not.
            for (size_t i = 0; i < length; ++i)
                EXPECT_TRUE(characters[i] >= ' ' && characters[i] <= '~') << "\"" << characters << "\"";
        }
    }
}

TEST(PanelHelpTexts, OnlyControlsThatShowTheirHelpAnotherWayHaveAnEmptyEntry)
{
    // The peak meter is no parameter, so the loop over the ids below does not cover it by name.
    EXPECT_FALSE(isEmpty(parameterEntry(PEAK_METER_ENTRY)));
    int written = 0;
    for (int32_t index = 0; index < Id::COUNT; ++index) {
        SCOPED_TRACE(index);
        const bool silent = kSilentParameters.count(index) != 0;
        // The comparison works both ways: a listed control that gains a text fails just as an
        // unlisted one that loses its text. Adding or removing a help text therefore means
        // changing kSilentParameters too.
        EXPECT_EQ(isEmpty(forParameter(index)), silent) << joined(forParameter(index));
        written += silent ? 0 : 1;
    }
    // The loop subtracts only silent ids between 0 and COUNT - 1, while the right side subtracts
    // the whole set. The two agree only if every listed id is a real index.
    EXPECT_EQ(written, Id::COUNT - int(kSilentParameters.size()));
    // A line of one blank counts as empty; outside the table is the default.
    EXPECT_TRUE(isEmpty(ToolTipText { { " ", "", "  " } }));
    // One visible character in any line is enough to make the text count as written, even behind a
    // leading blank.
    EXPECT_FALSE(isEmpty(ToolTipText { { " ", "", " x" } }));
    // Addresses are compared, so the fallback must be the default text itself and not an equal
    // copy. The next check uses the first index past the end of the table.
    EXPECT_EQ(&parameterEntry(-1), &defaultText());
    EXPECT_EQ(&parameterEntry(NUM_PARAMETER_ENTRIES), &defaultText());
}

TEST(PanelHelpTexts, FixedTextsReadWordForWord)
{
    struct Fixed {
        const char* name;
        const ToolTipText* text;
        // Only the lines up to the last one with content need to be given; the loop below fills up
        // the rest.
        std::vector<std::string> lines;
    };
    const Fixed fixed[] = {
        { "peak meter", &parameterEntry(PEAK_METER_ENTRY), { "Click on bars", "to reset the peak indicators" } },
        { "wave", &forParameter(Id::WAVE),
            { "Selects the wave type.", "'wave' 1 is the FM module. ", "Left+click or right+click", "to change value" } },
        { "velocity", &forParameter(Id::VELOCITY_SENS1),
            { "Adjusts the sensitivity of", "envelope level", "to MIDI velocity " } },
        { "stereo", &forParameter(Id::STEREO), { "Moves delay 2 to left", "and delay 3 to right", "in the stereo field" } },
        { "LFO target", &forParameter(Id::LFO1_TARGETS), { "Selects the LFO single target" } },
        { "curve type", &forParameter(Id::CURVE_TYPE_KT), { "Click to change curve type" } },
        { "help label", &toolEntry(HELP_LABEL_ENTRY), { "Click here to open", "the HTML manual", "in your default browser" } },
        { "zoom", &toolEntry(ZOOM_ENTRY),
            { "Changes the size of the GUI.", "Some DAWs may require ", "to close and reopen ", "the GUI after that" } },
        { "theme menu", &toolEntry(THEME_MENU_ENTRY), { "Click here to select", "the appearance,", "GUI colour schemes" } },
        { "main menu", &toolEntry(MAIN_MENU_ENTRY),
            { "Find various options:", std::string(ToolBar::WEB_SITE_NAME) + " web link,", "About box , HTML manual,",
                "open the preset folder,", "refresh the colours, etc.." } },
        { "microtuning", &toolEntry(MICRO_TUNING_ENTRY),
            { "Use Ctrl + Click to reset", "to the default ET tuning", "PT is pure tones scale", "for the root note,",
                "shift it using [>>]" } },
        { "scope", &toolEntry(SCOPE_ENTRY),
            { "The oscilloscope can be zoomed", "horizontally using the small ", "slider in the middle",
                "The left channel is monitored" } },
        { "default", &defaultText(),
            { "Use Shift + Click", "to fine tune the controls", "Same with mouse wheel", "Use Ctrl + Click/Double Click",
                "to set the default value. " } },
        { "target menu", &targetMenuText(), { "Selects the target.", " ", " ", " ", " " } },
    };
    // The comparison is exact to the character, including blanks at a line's end such as the one
    // after "FM module.", so retyping a text without them fails.
    for (const Fixed& entry : fixed) {
        SCOPED_TRACE(entry.name);
        std::vector<std::string> expected = entry.lines;
        // Padding with empty strings makes a surplus line in the real text fail. A line of one
        // blank is not equal to an empty one, which is why the target menu's entry spells out its
        // four blanks.
        expected.resize(ToolTipText::NUM_LINES);
        EXPECT_EQ(linesOf(*entry.text), expected);
    }
}

TEST(PanelHelpTexts, EachParameterHelpSpeaksOfItsOwnParameter)
{
    // A word only that parameter's help uses among its neighbours: a row
    // shifted by one, or two texts swapped, fails here.
    struct Word {
        int32_t index;
        // The word must be in lower case, since only the help text is lowered before the search.
        // That is why the table has "20 hz".
        const char* word;
    };
    const Word words[] = {
        { Id::HARMONICS, "harmonics" }, { Id::OCTAVE, "octave" }, { Id::MASTER_TUNING, "tunes" },
        { Id::REPEAT1, "envelope 1" }, { Id::PITCH_ENV, "pitch envelope" }, { Id::SPEED1, "delay line 1" },
        { Id::RANGE2, "delay line 2" }, { Id::LAG3, "delay line 3" }, { Id::ON1, "line 1" }, { Id::ON3, "line 3" },
        { Id::STEREO, "stereo" }, { Id::POLY_MONO, "mono" }, { Id::MEMORY, "memory" }, { Id::FEEDBACK_AMOUNT, "fed" },
        { Id::FEEDBACK_PHASE, "sign" }, { Id::FEEDBACK_ATTACK, "attack" }, { Id::FEEDBACK_RELEASE, "release" },
        { Id::REVERB_SIZE, "room" }, { Id::REVERB_ON, "types" }, { Id::EQ_HP_HZ, "high-pass" },
        { Id::EQ_LP_HZ, "low-pass" }, { Id::EQ_BR_HZ, "centre" }, { Id::EQ_BR_BW, "width" }, { Id::EQ_ON, "on or off" },
        { Id::GAIN_OUT, "volume" }, { Id::PAN, "balance" }, { Id::NOISE, "noise" }, { Id::BURST_GAIN, "burst" },
        { Id::LFO1_TYPE, "wave" }, { Id::LFO1_SPEED, "rate" }, { Id::LFO1_DELAY, "fade-in" },
        { Id::LFO1_DEPTH, "strongly" }, { Id::PB_RANGE, "bend" }, { Id::KT_CENTER, "centre key" },
        { Id::KT_SLOPE, "steepness" }, { Id::KT_TO_AMPLITUDE, "level" }, { Id::KT_TO_HARMONICS, "harmonics" },
        { Id::HIGH_PASS_FIXED_FILTER, "20 hz" }, { Id::REPEAT_F, "envelope 2" }, { Id::VELOCITY_SENS_F, "velocity" },
        { Id::SUB_OSC, "sub" }, { Id::FREQ_FILTER, "cutoff" }, { Id::RESO_FILTER, "resonance" },
        { Id::GAIN_FILTER, "drives" }, { Id::ADSR_FILTER, "envelope 2" }, { Id::MENU_FILTER, "filter type" },
        { Id::GLIDE, "glide" }, { Id::OSC1_MIX, "main" }, { Id::DEPTH_SAT_LIM, "threshold" },
        { Id::OUT_BOOST_SAT_LIM, "boost" }, { Id::ON_OFF_SAT_LIM, "on or off" }, { Id::SUB_WAVE, "shape" },
        { Id::SUB_8VA, "octave" }, { Id::DUO_PITCH, "duo" }, { Id::EQ_GAIN, "gain" }, { Id::EQ_BRIGHT, "bright" },
        { Id::ENV_TIME1, "envelope 1" }, { Id::ENV_TIME2, "envelope 2" }, { Id::DRY_WET_FILTER, "dry" },
        { Id::BITS_SCALER, "bit" }, { Id::BURST_FILE_SELECTOR, "twelve" }, { Id::BURST_RESO_FILTER, "resonator" },
        { Id::HARM_ENV_UP_OR_DOWN, "upside down" }, { Id::GLIDE_DELAYS, "smoothly" }, { Id::CC_TARGETS, "mod wheel" },
        { Id::AT_TARGETS, "aftertouch" }, { Id::TREM_VIBR_AMPLITUDE, "tremolo" }, { Id::TREM_VIBR_PITCH, "vibrato" },
        { Id::TREM_VIBR_FILTER, "filter" }, { Id::OVERSAMPLE_X4, "four" }, { Id::CROSSFEED, "other" },
        { Id::ECHO_LP, "low-pass" }, { Id::ECHO_HP, "high-pass" }, { Id::ECHO_ANA, "flutter" },
        { Id::ECHO_PITCH, "pitch" }, { Id::D_TIME_AT, "speed" }, { Id::FB_WAVE1, "amount of fm" },
        { Id::FM_WAVE1, "ratio" }, { Id::FM_ENV, "envelope" }, { Id::FM_MOD_NUMBER, "selects the envelope" },
        { Id::BURST_PITCH_VELO, "harder" }, { Id::AM_MAIN_SUB, "modulate" }, { Id::MATRIX_MODE, "layout" },
        { Id::MATRIX_DAMP, "damps" },
    };
    for (const Word& word : words) {
        SCOPED_TRACE(word.index);
        // The search finds parts of words too, so "bright" would also accept "brightness". It runs
        // over the joined lines, so "pitch envelope" may be split between two of them.
        EXPECT_NE(lowered(joined(forParameter(word.index))).find(word.word), std::string::npos)
            << joined(forParameter(word.index));
    }
    // No two controls share one text.
    std::set<std::string> seen;
    // Empty entries are left out because the silent controls would otherwise count as sharing one
    // text. insert reports false in second when the same joined text is already in the set; texts
    // that differ by a single blank or capital count as different.
    for (int32_t entry = 0; entry < NUM_PARAMETER_ENTRIES; ++entry) {
        if (!isEmpty(parameterEntry(entry))) {
            EXPECT_TRUE(seen.insert(joined(parameterEntry(entry))).second) << joined(parameterEntry(entry));
        }
    }
}

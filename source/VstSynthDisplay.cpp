// The value texts the host and the panel show beside each parameter.
//
// Texts are asked from the host's and the editor's threads; they read the
// latest values set, also those still on their way to the audio thread, and
// work out what they show from them, so a text answers for a value at once. Every
// number is formatted in the classic C locale, whatever the host set for its
// thread or the process: the locale is switched for this thread alone around
// the formatting.

#include "source/VstSynth.h"

#include "Frameworks/Core/Modulations.h"
#include "source/ParameterIds.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Indexed by MIDI key modulo 12, so C has to stay first.
const char* const NOTE_NAMES[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const char* const LFO_WAVES[9] = { "/\\", "/", "\xCE\xA0", "\\", "~", "noise1", "S+H1", "noise2", "S+H2" };
const char* const FILTER_TYPES[8]
    = { "LP12", "LP24", "LP24 ladder", "LP18 ladder", "BPHP ladder", "HP12", "BP12", "flanger" };
// Indexed by the interval number decodeDuo gives, 0 to 7; the order here and the numbers there
// have to change together.
const char* const DUO_NAMES[8] = { "off", "detune", "third", "fourth", "fifth", "sixth", "seventh", "8va" };
const char* const INFINITY_SIGN = "\xE2\x88\x9E";

} // namespace

void VstSynth::getParameterLabel(size_t, char* text, size_t maxLen)
{
    if (text && maxLen > 0)
        text[0] = '\0';
}

// The text is emptied before the index check, so an index out of range leaves an empty string and
// not old buffer contents. formatDisplay relies on the checks made here and repeats none of them.
void VstSynth::getParameterDisplay(size_t index, char* text, size_t maxLen)
{
    if (!text || maxLen == 0)
        return;
    text[0] = '\0';
    if (index >= NUM_PARAMETERS)
        return;
    // uselocale acts on the calling thread alone and returns the locale that was active. If
    // m_classicLocale is null nothing is switched, previous stays 0 and nothing is restored below.
    const locale_t previous = m_classicLocale ? uselocale(m_classicLocale) : locale_t(0);
    formatDisplay(index, text, maxLen);
    if (previous)
        uselocale(previous);
}

namespace {

// The attribute lets the compiler check the arguments against the format: 3 is the position of the
// format, 4 that of the first variable argument.
void put(char* text, size_t maxLen, const char* format, ...) __attribute__((format(printf, 3, 4)));

void put(char* text, size_t maxLen, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts text that is too long and still terminates it, provided maxLen is above 0,
    // which getParameterDisplay has ensured.
    std::vsnprintf(text, maxLen, format, arguments);
    va_end(arguments);
}

// Names of a source's allowed targets: k = the value's position in the list.
bool targetName(const Modulations* modulations, uint64_t source, float v, char* text, size_t maxLen)
{
    // False means the source does not exist and text is untouched; the caller then writes its own
    // "no target".
    if (!modulations || modulations->getNumSources() <= source)
        return false;
    const std::vector<std::string> names = modulations->getAllowedTargetNames(source);
    const long count = long(names.size());
    // Rounds to the nearest list position as selectModulationTarget does, so the name matches the
    // target chosen. With 5 names and v = 0.6, 4 * 0.6 + 0.5 = 2.9 gives k = 2. With an empty list
    // k is 0 and count - 1 is -1, so the check below catches it.
    const long k = long(float(count - 1) * v + 0.5f);
    if (k < 0 || k > count - 1)
        put(text, maxLen, "no target");
    else
        put(text, maxLen, "%s", names[size_t(k)].c_str());
    return true;
}

} // namespace

void VstSynth::formatDisplay(size_t index, char* text, size_t maxLen)
{
    // This is the shown value, which parameterPending and setParameter limit to 0..1 before
    // storing. The formulas below depend on that range.
    const float v = getParameter(index);
    switch (index) {
    case ParameterId::WAVE:
        // Five positions counted from 1 for the reader, while setParameter counts the same
        // rounding from 0: v = 0.5 is wave 2 there and "3" here.
        put(text, maxLen, "%d", int(4.0f * v + 0.5f) + 1);
        break;
    case ParameterId::HARMONICS:
        put(text, maxLen, "%.1f", double(8.0f * v + 1.0f));
        break;
    case ParameterId::MASTER_TUNING: {
        // Cents from -250 to 250, followed by the resulting pitch of the 440 Hz reference. v = 0.7
        // shows "+100 466.16"; the minus sign of negative values comes from %d itself.
        const int cents = int((5.0f * v - 2.5f) * 100.0f);
        put(text, maxLen, "%s%d %1.2f", cents > 0 ? "+" : "", cents, double(440.0f * masterTuningRatioOf(v)));
        break;
    }
    case ParameterId::VELOCITY_SENS1:
    case ParameterId::VELOCITY_SENS_F:
        put(text, maxLen, "%d", int(127.0f * v + 0.5f));
        break;
    case ParameterId::PITCH_ENV:
        put(text, maxLen, "%.1f ST", double(96.0f * v - 48.0f));
        break;
    case ParameterId::SPEED1:
    case ParameterId::SPEED2:
    case ParameterId::SPEED3:
        put(text, maxLen, "%1.1f", double(12.0f * v));
        break;
    case ParameterId::RANGE1:
    case ParameterId::RANGE2:
    case ParameterId::RANGE3:
        put(text, maxLen, "%1.1f", double(10.0f * v));
        break;
    case ParameterId::LAG1:
    case ParameterId::LAG2:
    case ParameterId::LAG3: {
        // The unit of a lag depends on another parameter, so a change of MEMORY changes these
        // three texts too. For v = 0.5 the text is "-12 st" in the lowest third of MEMORY, "125.0
        // ms" in the middle one and "250.0 ms" in the top one.
        const float memory = getParameter(ParameterId::MEMORY);
        if (memory < 0.33333334f)
            put(text, maxLen, "-%d st", int(24.0f * v + 0.5f));
        else
            put(text, maxLen, "%1.1f ms", double((memory >= 0.6666667f ? 500.0f : 250.0f) * v));
        break;
    }
    case ParameterId::STEREO:
    case ParameterId::FEEDBACK_AMOUNT:
        put(text, maxLen, "%d", int(100.0f * v + 0.5f));
        break;
    case ParameterId::EQ_HP_HZ:
    case ParameterId::EQ_LP_HZ:
    case ParameterId::EQ_BR_HZ:
    case ParameterId::EQ_BR_BW:
        put(text, maxLen, "%1.2f", double(MasterChain::equaliserSettingOf(index, v)));
        break;
    case ParameterId::EQ_BR_GAIN: {
        const float mix = MasterChain::equaliserSettingOf(index, v);
        // The logarithm of 0 is minus infinity, so a mix of 0 shows a fixed -600.0 instead. A mix
        // of 0.5 shows "-6.0 dB".
        put(text, maxLen, "%1.1f %s", mix > 0.0f ? 20.0 * std::log10(double(mix)) : -600.0, "dB");
        break;
    }
    case ParameterId::GAIN_OUT: {
        // The gain is 4 * v * v, so v = 0.5 is 0 dB and v = 1 shows "+12.0". At v = 0 the
        // logarithm gives minus infinity, and the negated comparison below turns that, or a result
        // that is not a number, into the infinity text.
        const double g = 20.0 * std::log10(4.0 * double(v) * double(v));
        if (!(g > -116.0))
            put(text, maxLen, "-%s", INFINITY_SIGN);
        else
            put(text, maxLen, "%s%1.1f", g > 0.0 ? "+" : "", g);
        break;
    }
    case ParameterId::LFO1_TYPE:
        put(text, maxLen, "%s", LFO_WAVES[std::min(std::max(int(8.0f * v + 0.5f), 0), 8)]);
        break;
    case ParameterId::LFO1_SPEED:
    case ParameterId::TREM_VIBR_RATE:
        // Same square curve as the setRate calls in setParameter, from 0.01 to 25; v = 0.5 shows
        // "6.26".
        put(text, maxLen, "%1.2f", double(24.99f * v * v + 0.01f));
        break;
    case ParameterId::LFO1_DELAY:
        put(text, maxLen, "%1.2f", double(10.0f * v));
        break;
    case ParameterId::LFO1_DEPTH:
        modulationAmountText(text, maxLen);
        break;
    case ParameterId::PB_RANGE:
        // Cut to whole steps, as m_bendRange is: 24.5 * 0.5 = 12.25 shows 12, and v = 1 shows 24.
        put(text, maxLen, "%d", int(24.5f * v));
        break;
    case ParameterId::KT_CENTER: {
        // Keys 20 to 100, rounded to the nearest. v = 0.5 gives key 60, where 60 % 12 = 0 and 60 /
        // 12 - 1 = 4 make "C4".
        const int k = int(80.0f * v + 20.0f + 0.5f);
        if (k >= 0 && k < 128)
            put(text, maxLen, "%s%d", NOTE_NAMES[k % 12], k / 12 - 1);
        else
            put(text, maxLen, "off");
        break;
    }
    case ParameterId::KT_SLOPE:
        // Only exactly 0.5 counts as level. The plus is part of the rising sign text, while a
        // falling slope gets its minus from the number: 0.75 shows "/| + 0.50".
        put(text, maxLen, "%s %1.2f", v > 0.5f ? "/| +" : (v == 0.5f ? "-|" : "\\|"), double(2.0f * v - 1.0f));
        break;
    case ParameterId::FREQ_FILTER:
        // Exponential from 40 to 12000, so equal steps of v are equal ratios; v = 0.5 shows 692.
        put(text, maxLen, "%d", int(40.0f * std::pow(300.0f, v)));
        break;
    case ParameterId::ADSR_FILTER:
    case ParameterId::ECHO_LR: {
        // Spans -100 to 100. The int cast below cuts toward zero, so the added half makes values
        // above the middle round to the nearest.
        float t = 200.0f * v - 100.0f;
        if (v > 0.5f)
            t += 0.5f;
        put(text, maxLen, "%d %%", int(t));
        break;
    }
    case ParameterId::MENU_FILTER: {
        const int type = int(7.0f * v + 0.5f);
        put(text, maxLen, "%s", FILTER_TYPES[std::min(std::max(type, 0), 7)]);
        break;
    }
    case ParameterId::DUO_PITCH: {
        // decodeDuo writes nothing for some values, so ratio and interval start from what the
        // engine holds now; the text then keeps naming the interval that stays in force.
        float ratio = m_duoRatio.load(std::memory_order_relaxed);
        int32_t interval = m_duoInterval.load(std::memory_order_relaxed);
        decodeDuo(v, ratio, interval);
        // Detune is shown in cents: the logarithm to the base of one semitone, times 100. v = 0.5
        // has the ratio 1.101 and shows "+167".
        if (interval == 1)
            put(text, maxLen, "%s%d", "+", int(std::log(double(ratio)) / std::log(1.0594630943592953) * 100.0 + 0.5));
        else
            put(text, maxLen, "%s", interval >= 0 && interval < 8 ? DUO_NAMES[interval] : "wrong");
        break;
    }
    case ParameterId::GLIDE_DELAYS:
        put(text, maxLen, "%s", v < 0.01f ? "min" : (v > 0.99f ? "max" : "<>"));
        break;
    case ParameterId::LFO1_TARGETS:
    case ParameterId::CC_TARGETS:
    case ParameterId::AT_TARGETS: {
        const auto source = index == ParameterId::LFO1_TARGETS
            ? SOURCE_LFO1
            : (index == ParameterId::CC_TARGETS ? SOURCE_MOD_WHEEL : SOURCE_AFTERTOUCH);
        if (!targetName(m_modulations, source, v, text, maxLen))
            put(text, maxLen, "no target");
        break;
    }
    case ParameterId::DELAY_TIME1:
    case ParameterId::DELAY_TIME2:
        // With sync on, the time is counted in 32nds from 1 to 32: v = 0 gives 1.5, cut to 1, v =
        // 0.5 gives 17 and v = 1 gives 32.5, cut to 32. Without sync it is 0 to 2000 ms.
        if (getParameter(index == ParameterId::DELAY_TIME1 ? ParameterId::SYNC1 : ParameterId::SYNC2) >= 0.5f)
            put(text, maxLen, "%d/32", int(32.5f - (1.0f - v) * 31.0f));
        else
            put(text, maxLen, "%d ms", int(2000.0f * v + 0.5f));
        break;
    case ParameterId::ECHO_LP:
        put(text, maxLen, "%1.1f", double(500.0f * std::pow(40.0f, v)));
        break;
    case ParameterId::ECHO_HP:
        put(text, maxLen, "%1.1f", double(20.0f * std::pow(300.0f, v)));
        break;
    case ParameterId::ECHO_PITCH: {
        // The sign is turned for display, so v = 1 shows " -7.0". Zero has its own branch because
        // -s would print as "-0.0".
        const float s = 14.0f * v - 7.0f;
        if (s == 0.0f)
            put(text, maxLen, "0.0");
        else
            put(text, maxLen, " %1.1f", double(-s));
        break;
    }
    case ParameterId::FB_WAVE1:
        put(text, maxLen, "%1.1f", double(v));
        break;
    case ParameterId::FM_WAVE1:
        // Steps of one half from 0.50 to 6.00: v = 0.5 gives int(5.5) + 1 = 6, shown as "3.00".
        put(text, maxLen, "%1.2f", double(float(int(11.0f * v) + 1) * 0.5f));
        break;
    case ParameterId::FM_ENV:
        put(text, maxLen, "%1.1f", double(2.0f * v - 1.0f));
        break;
    case ParameterId::FM_MOD_NUMBER:
        put(text, maxLen, "%d", v < 0.5f ? 1 : 2);
        break;
    case ParameterId::MATRIX_PITCH:
        put(text, maxLen, "%s", v < 0.489f ? "flat" : (v > 0.511f ? "sharp" : "tune"));
        break;
    case ParameterId::MATRIX_8VA_SHIFT: {
        static constexpr const char* SHIFTS[3] = { "=", "+1", "+2" };
        // Uses the same thresholds as setMatrixTunings, so "=", "+1" and "+2" go with the factors
        // 1, 0.5 and 0.25.
        put(text, maxLen, "%s", SHIFTS[quantise(v)]);
        break;
    }
    default:
        // The range test needs the identifiers from TUNE_C to TUNE_B to stay contiguous. The text
        // runs from -100 to 100 cents, with 0 at v = 0.5.
        if (index >= ParameterId::TUNE_C && index <= ParameterId::TUNE_B)
            put(text, maxLen, "%d cents", int(201.0f * v - 100.5f));
        else
            put(text, maxLen, "%1.2f", double(v));
        break;
    }
}

void VstSynth::modulationAmountText(char* text, size_t maxLen)
{
    // The shown value is the base; the difference between m_lfoDepth and p() is added to it. With
    // 0.5 shown, 0.7 in m_lfoDepth and 0.5 from p(), depth is 0.7. The sum is capped at 1.
    const float v = getParameter(ParameterId::LFO1_DEPTH);
    // What the mod wheel or aftertouch add to the depth now, on top of the value.
    const float depth = std::min(v + m_lfoDepth.load(std::memory_order_relaxed) - p(ParameterId::LFO1_DEPTH), 1.0f);
    if (!m_modulations || m_modulations->getNumSources() <= SOURCE_LFO1) {
        put(text, maxLen, "---");
        return;
    }
    switch (m_modulations->getCurrentTarget(SOURCE_LFO1)) {
    // These targets take the depth as signed, -1 to 1, the same mapping setParameter stores in
    // m_lfoSignedDepth.
    case TARGET_HARMONICS:
    case TARGET_FEEDBACK:
        put(text, maxLen, "%1.2f", double(2.0f * depth - 1.0f));
        break;
    case TARGET_NOISE:
    case TARGET_AMPLITUDE:
    case TARGET_LAGS:
    case TARGET_FILTER:
        put(text, maxLen, "%1.2f", double(depth));
        break;
    case TARGET_BAND_REJECT: {
        // Depth as a frequency: 16 * v times the band reject's present frequency, so this text
        // also follows EQ_BR_HZ. The result is held to 0..12000.
        const float hz
            = v * 16.0f * MasterChain::equaliserSettingOf(ParameterId::EQ_BR_HZ, getParameter(ParameterId::EQ_BR_HZ));
        put(text, maxLen, "%1.1f", double(std::min(std::max(hz, 0.0f), 12000.0f)));
        break;
    }
    case TARGET_PITCH:
        put(text, maxLen, "%1.2f", double(24.0f * v));
        break;
    case TARGET_PAN:
        put(text, maxLen, "%1.2f", double(v));
        break;
    default:
        put(text, maxLen, "---");
        break;
    }
}

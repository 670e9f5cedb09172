#include "Plugin/QuorinPlugin.h"

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/Core/PluginProperties.h"
#include "Frameworks/Core/Modulations.h"
#include "source/VstSynth.h"

#include <iterator>

namespace {

// Parameters the randomiser shapes, by index (names as in the preset documents).
constexpr size_t PITCH_ENV = 10;
constexpr size_t GLIDE = 67;
constexpr size_t TREM_VIBR_RATE = 89;
constexpr size_t TREM_VIBR_PITCH = 92;

} // namespace

QuorinPlugin::QuorinPlugin(PluginProperties* properties, Parameters* parameters, Modulations* modulations,
    DspEngine* dsp, DspDisplayBuffer* displayBuffer, DspCurveBuffer* curveBuffer)
    : PluginCore(properties, parameters, dsp)
    , m_appearanceFactory(m_messages)
    , m_appearanceManager(m_appearanceFactory)
    , m_userSettings(properties->productName)
    , m_appearanceHandler(m_appearanceFactory, m_appearanceManager, m_userSettings)
    , m_editorConfiguration(modulations, displayBuffer, curveBuffer)
    , m_editorController(&m_presetManager, this, &m_appearanceManager, &m_messages, &m_appearanceHandler,
          &m_userSettings, &m_editorConfiguration)
    , m_modulations(modulations)
{
    setUpModulations();
}

QuorinPlugin::~QuorinPlugin() = default;

void QuorinPlugin::setUpModulations()
{
    // The ids are the engine's own, so the engine finds its routes by them.
    const char* const sources[] = { "None", "Lfo1", "ModWheel", "Aftertouch", "KeyTrack" };
    for (uint64_t id = 0; id < std::size(sources); ++id)
        m_modulations->addSource(id, sources[id]);
    const char* const targets[] = { "off", "harmonics", "noise", "amplitude", "st/sm", "fdbk amnt", "BR Hz",
        "LFO depth", "LFO speed", "pitch", "pan", "filter" };
    for (uint64_t id = 0; id < std::size(targets); ++id)
        m_modulations->addTarget(id, targets[id]);
    // The positions in these lists are what the target menus and the target
    // parameters count, so the order is part of every stored preset.
    for (uint64_t target : { VstSynth::TARGET_OFF, VstSynth::TARGET_HARMONICS, VstSynth::TARGET_NOISE,
             VstSynth::TARGET_PITCH, VstSynth::TARGET_AMPLITUDE, VstSynth::TARGET_LAGS, VstSynth::TARGET_FEEDBACK,
             VstSynth::TARGET_BAND_REJECT, VstSynth::TARGET_PAN, VstSynth::TARGET_FILTER })
        m_modulations->addAllowedTarget(VstSynth::SOURCE_LFO1, target);
    for (uint64_t target : { VstSynth::TARGET_OFF, VstSynth::TARGET_HARMONICS, VstSynth::TARGET_NOISE,
             VstSynth::TARGET_FEEDBACK, VstSynth::TARGET_LFO_DEPTH, VstSynth::TARGET_FILTER })
        m_modulations->addAllowedTarget(VstSynth::SOURCE_MOD_WHEEL, target);
    for (uint64_t target : { VstSynth::TARGET_OFF, VstSynth::TARGET_HARMONICS, VstSynth::TARGET_NOISE,
             VstSynth::TARGET_PITCH, VstSynth::TARGET_AMPLITUDE, VstSynth::TARGET_FEEDBACK, VstSynth::TARGET_LFO_DEPTH })
        m_modulations->addAllowedTarget(VstSynth::SOURCE_AFTERTOUCH, target);
    m_modulations->finalise();
}

// A random sound keeps what belongs to the set-up rather than the sound:
// Mastertuning (3), Gain_out and Pan (40, 41), the pitch-bend range and key
// tracking (48-52), the routing menus (86-88), CurveTypeKT and Oversample X4
// (94, 95), the echo switch and the twelve micro-tuning notes (109-121).
bool QuorinPlugin::isFixedForRandomiser(size_t index)
{
    return index == 3 || index == 40 || index == 41 || (index >= 48 && index <= 52) || (index >= 86 && index <= 88)
        || index == 94 || index == 95 || (index >= 109 && index <= 121);
}

void QuorinPlugin::processCommand(int32_t command, int32_t amount)
{
    if (command != RANDOMISE_COMMAND)
        return;
    const float a = float(amount) * 0.001f;
    for (size_t index = 0; index < m_numParams; ++index) {
        if (isFixedForRandomiser(index))
            continue;
        const float r = float(m_random.next()) / 32768.0f;
        const float current = m_dsp->getParameter(index);
        float x = current * (1.0f - a) + r * a;
        // Pitch Env is pulled towards its centre and Glide, TremVibrPitch and
        // TremVibrRate are scaled down, so a random sound does not slide or
        // wobble off its pitch. Twice, as the sound was voiced with it.
        for (int pass = 0; pass < 2; ++pass) {
            if (index == PITCH_ENV)
                x = 0.2f * x - 0.1f + 0.5f;
            else if (index == GLIDE || index == TREM_VIBR_PITCH)
                x *= 0.55f;
            else if (index == TREM_VIBR_RATE)
                x *= 0.89f;
        }
        setParameterFromEditor(index, x);
    }
}

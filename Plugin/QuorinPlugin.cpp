#include "Plugin/QuorinPlugin.h"

#include "Frameworks/Core/DspEngine.h"
#include "Frameworks/Core/Modulations.h"

QuorinPlugin::QuorinPlugin(PluginProperties* properties, Parameters* parameters, Modulations* modulations,
    DspEngine* dsp)
    : PluginCore(properties, parameters, dsp)
    , m_modulations(modulations)
{
    setUpModulations();
}

QuorinPlugin::~QuorinPlugin() = default;

void QuorinPlugin::setUpModulations()
{
    const char* const sources[] = { "None", "Lfo1", "ModWheel", "Aftertouch", "KeyTrack" };
    for (uint64_t id = 0; id < 5; ++id)
        m_modulations->addSource(id, sources[id]);
    const char* const targets[] = { "off", "harmonics", "noise", "amplitude", "st/sm", "fdbk amnt", "BR Hz",
        "LFO depth", "LFO speed", "pitch", "pan", "filter" };
    for (uint64_t id = 0; id < 12; ++id)
        m_modulations->addTarget(id, targets[id]);
    // The positions in these lists are what the target menus and the target
    // parameters count, so the order is part of every stored preset.
    for (uint64_t target : { 0, 1, 2, 9, 3, 4, 5, 6, 10, 11 })
        m_modulations->addAllowedTarget(1, target);
    for (uint64_t target : { 0, 1, 2, 5, 7, 11 })
        m_modulations->addAllowedTarget(2, target);
    for (uint64_t target : { 0, 1, 2, 9, 3, 5, 7 })
        m_modulations->addAllowedTarget(3, target);
    m_modulations->finalise();
}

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
        // The shaping is applied twice, as the sound was voiced with it.
        for (int pass = 0; pass < 2; ++pass) {
            if (index == 10)
                x = 0.2f * x - 0.1f + 0.5f;
            else if (index == 67 || index == 92)
                x *= 0.55f;
            else if (index == 89)
                x *= 0.89f;
        }
        setParameterFromEditor(index, x);
    }
}

// The noise each voice hears: the engine's noise through the voice's own
// colour, whose cut-off follows the voice's note (half its frequency plus
// 2.1 kHz), with a little of the plain noise beside it.

#include "source/ParameterIds.h"
#include "tests/Engine/EngineRig.h"
#include "tests/support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTest;

namespace {

// Only the noise sounds, unfiltered by the voice filter.
Values noiseOnly()
{
    Values values = plainSine();
    values[ParameterId::POLY_MONO] = 0.0f;
    values[ParameterId::OSC1_MIX] = 0.0f;
    values[ParameterId::NOISE] = 1.0f;
    values[ParameterId::DRY_WET_FILTER] = 0.0f;
    values[ParameterId::RELEASE1] = 0.0f;
    return values;
}

double bandEnergy(const std::vector<double>& magnitude, double binHz, double lowHz, double highHz)
{
    double energy = 0.0;
    for (size_t k = size_t(lowHz / binHz); k <= size_t(highHz / binHz) && k < magnitude.size(); ++k)
        energy += magnitude[k] * magnitude[k];
    return energy;
}

// 3 to 5 kHz against 200 Hz to 1 kHz, in dB: how far up the colour reaches.
double brightness(const std::vector<float>& samples)
{
    const auto magnitude = AudioMeasure::magnitudeSpectrum(samples);
    const double binHz = 44100.0 / double(2 * (magnitude.size() - 1));
    return 10.0 * std::log10(bandEnergy(magnitude, binHz, 3000.0, 5000.0) / bandEnergy(magnitude, binHz, 200.0, 1000.0));
}

} // namespace

// The voices hear one noise, each through its own colour.
TEST(EngineVoiceNoise, EachVoicesNoiseTakesTheColourOfItsOwnNote)
{
    const auto play = [](std::vector<int> keys) {
        Rig rig(44100.0, noiseOnly());
        rig.render(2048);
        std::vector<MidiEvent> events;
        for (int key : keys)
            events.push_back(noteOn(0, key));
        const double measured = brightness(rig.mono(rig.render(32768, events)));
        for (size_t v = 0; v < keys.size(); ++v)
            EXPECT_EQ(rig.engine->voiceNote(int(v)), keys[v]);
        return measured;
    };
    // Cut-off 2.1 kHz against 4.2 kHz, two 12 dB stages.
    const double low = play({ 36 });
    const double high = play({ 108 });
    EXPECT_GT(high - low, 6.0);
    // Both at once, on two voice slots either way round: the high note's
    // colour brightens the sum whichever slot it has.
    const double lowFirst = play({ 36, 108 });
    const double highFirst = play({ 108, 36 });
    EXPECT_GT(lowFirst - low, 4.0);
    EXPECT_NEAR(lowFirst, highFirst, 1.0);
}

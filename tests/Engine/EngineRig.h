#pragma once
// An engine driven the way the plug-in core drives it: back pointers, shared
// state, init, a rate, a whole program (onProgramChange, then every value in
// index order), resume, and blocks with host event lists.

#include "Frameworks/Core/DspCurveBuffer.h"
#include "Frameworks/Core/DspDisplayBuffer.h"
#include "Frameworks/Core/DspToPluginCoreInterface.h"
#include "Frameworks/Core/Modulations.h"
#include "Frameworks/PresetManager/Program.h"
#include "Frameworks/Platform/Platform.h"
#include "source/ParameterIds.h"
#include "source/VstSynth.h"
#include "tests/support/BlockEvents.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace EngineTest {

// The product's modulation routes: sources, targets and allowed targets.
inline void setUpModulations(Modulations& matrix)
{
    const char* sources[] = { "None", "Lfo1", "ModWheel", "Aftertouch", "KeyTrack" };
    const char* targets[] = { "off", "harmonics", "noise", "amplitude", "st/sm", "fdbk amnt", "BR Hz", "LFO depth",
        "LFO speed", "pitch", "pan", "filter" };
    for (uint64_t id = 0; id < 5; ++id)
        matrix.addSource(id, sources[id]);
    for (uint64_t id = 0; id < 12; ++id)
        matrix.addTarget(id, targets[id]);
    for (uint64_t target : { 0, 1, 2, 9, 3, 4, 5, 6, 10, 11 })
        matrix.addAllowedTarget(1, target);
    for (uint64_t target : { 0, 1, 2, 5, 7, 11 })
        matrix.addAllowedTarget(2, target);
    for (uint64_t target : { 0, 1, 2, 9, 3, 5, 7 })
        matrix.addAllowedTarget(3, target);
    matrix.finalise();
}

using MidiEvent = TimedMidi;

// A program to try: the defaults with some values changed.
using Values = std::vector<float>;

inline Values defaults()
{
    Values values(VstSynth::NUM_PARAMETERS);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = VstSynth::defaultValue(i);
    return values;
}

// The defaults without the colourings that move the measured pitch or level:
// delay lines off, reverb off, a pure sine (FM wave with no modulation).
inline Values plainSine()
{
    Values values = defaults();
    values[ParameterId::WAVE] = 0.0f;      // FM wave
    values[ParameterId::FB_WAVE1] = 0.0f;  // FM amount
    values[ParameterId::FM_ENV] = 0.5f;    // no FM envelope
    values[ParameterId::ON1] = values[ParameterId::ON2] = values[ParameterId::ON3] = 0.0f;
    values[ParameterId::REVERB_ON] = 0.0f; // reverb off
    values[ParameterId::SUSTAIN1] = 1.0f;  // full sustain
    values[ParameterId::ATTACK1] = 0.0f;   // fast attack
    return values;
}

class Rig : public DspToPluginCoreInterface {
public:
    // Without `resumed` the engine is left as a host leaves it after effOpen
    // and the rate: created, not yet switched on.
    explicit Rig(double sampleRate = 44100.0, Values values = defaults(), bool resumed = true)
        : hostRate(sampleRate), m_values(std::move(values))
    {
        Platform::overrideDataFolder(QUORIN_SOURCE_ROOT "data/");
        setUpModulations(modulations);
        engine = std::make_unique<VstSynth>(&display, &curve, &modulations);
        engine->setInterfaces(this, nullptr);
        engine->initState();
        engine->init();
        applyProgram();
        engine->setSampleRate(sampleRate);
        if (resumed)
            engine->resume();
    }

    void setHostRate(double rate)
    {
        hostRate = rate;
        engine->setSampleRate(rate);
    }

    void selectProgram(size_t) override {}
    void reapplyProgramToDsp() override { applyProgram(); }

    void applyProgram()
    {
        Program program(VstSynth::NUM_PARAMETERS, true);
        engine->onProgramChange(program, APPLY_DSP_ONLY);
        for (size_t i = 0; i < m_values.size(); ++i)
            engine->setParameter(i, m_values[i]);
    }
    void applyProgram(Values values)
    {
        m_values = std::move(values);
        applyProgram();
    }
    void set(size_t index, float value)
    {
        m_values[index] = value;
        engine->setParameter(index, value);
    }

    // Renders frames samples in blocks of blockSize; events at absolute frames.
    std::pair<std::vector<float>, std::vector<float>> render(int32_t frames, const std::vector<MidiEvent>& events = {},
        int32_t blockSize = 512)
    {
        std::vector<float> left(static_cast<size_t>(frames));
        std::vector<float> right(static_cast<size_t>(frames));
        size_t next = 0;
        BlockEvents blockEvents;
        for (int32_t start = 0; start < frames; start += blockSize) {
            const int32_t length = std::min(blockSize, frames - start);
            engine->processEvents(blockEvents.forBlock(events, next, start, length));
            float* outputs[2] = { left.data() + start, right.data() + start };
            engine->processBlockWithTime(nullptr, outputs, length, 0.0, tempo);
        }
        return { std::move(left), std::move(right) };
    }

    std::vector<float> mono(const std::pair<std::vector<float>, std::vector<float>>& stereo) const
    {
        std::vector<float> sum(stereo.first.size());
        for (size_t i = 0; i < sum.size(); ++i)
            sum[i] = stereo.first[i] + stereo.second[i];
        return sum;
    }

    // The rate the rendered blocks are at, whatever rate the engine runs at.
    double hostRate;
    DspDisplayBuffer display;
    DspCurveBuffer curve;
    Modulations modulations;
    std::unique_ptr<VstSynth> engine;
    double tempo = 120.0;

private:
    Values m_values;
};

inline MidiEvent noteOn(int32_t frame, int key, int velocity = 100) { return { frame, 0x90, uint8_t(key), uint8_t(velocity) }; }
inline MidiEvent noteOff(int32_t frame, int key) { return { frame, 0x80, uint8_t(key), 0 }; }
inline MidiEvent controller(int32_t frame, int number, int value) { return { frame, 0xB0, uint8_t(number), uint8_t(value) }; }

inline std::vector<float> tail(const std::vector<float>& samples, size_t from)
{
    return std::vector<float>(samples.begin() + long(std::min(from, samples.size())), samples.end());
}

} // namespace EngineTest

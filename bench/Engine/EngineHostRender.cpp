// Quorin.so in a host: the CPU time of processReplacing alone, as real-time
// factors (seconds of audio per second of CPU), for the same programs as the
// engine benchmark.

#include "source/ParameterIds.h"
#include "source/VstSynth.h"
#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

namespace {

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void BM_HostRender(benchmark::State& state)
{
    const double rate = double(state.range(0));
    const bool worst = state.range(1) != 0;
    const int voices = int(state.range(2));
    Host::VstHost host;
    if (!host.load(QUORIN_PLUGIN)) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    Host::prepareForProcessing(host, rate, 512);
    for (VstInt32 i = 0; i < VstInt32(VstSynth::NUM_PARAMETERS); ++i)
        host.setParameter(i, VstSynth::defaultValue(size_t(i)));
    host.setParameter(ParameterId::SUSTAIN1, 1.0f);
    host.setParameter(ParameterId::POLY_MONO, voices > 1 ? 0.0f : 1.0f);
    if (worst) {
        using namespace ParameterId;
        const std::pair<int, float> settings[] = { { OVERSAMPLE_X4, 1.0f }, { MENU_FILTER, 2.0f / 7.0f },
            { DRY_WET_FILTER, 1.0f }, { MEMORY, 0.0f }, { ON1, 1.0f }, { ON2, 1.0f }, { ON3, 1.0f },
            { FEEDBACK_AMOUNT, 1.0f }, { ECHO_ON_OFF, 1.0f }, { REVERB_ON, 1.0f }, { EQ_ON, 1.0f },
            { ON_OFF_SAT_LIM, 1.0f }, { BURST_GAIN, 1.0f }, { NOISE, 0.5f } };
        for (const auto& [index, value] : settings)
            host.setParameter(index, value);
    }
    std::vector<VstMidiEvent> notes(size_t(std::max(voices, 1)));
    std::vector<char> storage(sizeof(VstEvents) + sizeof(VstEvent*) * (notes.size() + 2));
    auto* list = reinterpret_cast<VstEvents*>(storage.data());
    list->numEvents = voices;
    for (int v = 0; v < voices; ++v) {
        notes[size_t(v)] = VstMidiEvent {};
        notes[size_t(v)].type = kVstMidiType;
        notes[size_t(v)].byteSize = sizeof(VstMidiEvent);
        notes[size_t(v)].midiData[0] = char(0x90);
        notes[size_t(v)].midiData[1] = char(48 + 3 * v);
        notes[size_t(v)].midiData[2] = 100;
        list->events[v] = reinterpret_cast<VstEvent*>(&notes[size_t(v)]);
    }
    std::vector<float> left(512), right(512);
    float* outputs[2] = { left.data(), right.data() };
    host.processEvents(list);
    for (int i = 0; i < 16; ++i)
        host.processReplacing(nullptr, outputs, 512);

    double cpu = 0.0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        host.processReplacing(nullptr, outputs, 512);
        cpu += threadCpuSeconds() - start;
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["realtime_x"] = cpu > 0.0 ? double(state.iterations()) * 512.0 / rate / cpu : 0.0;
    Host::finishProcessing(host);
    host.close();
}
BENCHMARK(BM_HostRender)
    ->ArgNames({ "rate", "worst", "voices" })
    ->ArgsProduct({ { 44100, 96000 }, { 0, 1 }, { 0, 1, 8 } })
    ->Unit(benchmark::kMicrosecond);

} // namespace

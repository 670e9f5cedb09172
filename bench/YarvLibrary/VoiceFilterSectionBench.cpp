#include "YarvLibrary/VoiceFilterSection.h"

#include <benchmark/benchmark.h>

#include <cmath>

// One voice's filter stage per type, fully wet, with a moving cut-off so the
// per-sample coefficient set-up is part of the cost. Reported per sample.
static void BM_VoiceFilterSection(benchmark::State& state)
{
    VoiceFilterSection section;
    section.prepare(44100.0);
    section.setType(int(state.range(0)));
    section.setResonance(0.6f);
    section.setGain(0.4f);
    section.setGlideRate(101.0f);
    section.setDryWet(1.0f);
    constexpr int block = 256;
    float input[block];
    for (int i = 0; i < block; ++i)
        input[i] = float(std::sin(0.05 * i));
    int blockCount = 0;
    for (auto _ : state) {
        section.setCutoff(0.3f + 0.2f * float(blockCount++ & 1));
        float sum = 0.0f;
        for (int i = 0; i < block; ++i)
            sum += section.process(input[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * block);
    state.counters["ns_per_sample"] = benchmark::Counter(double(state.iterations()) * block,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VoiceFilterSection)->DenseRange(0, 7)->ArgName("type");

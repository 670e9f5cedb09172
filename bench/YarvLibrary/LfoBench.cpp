#include "YarvLibrary/Lfo.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/RandomTriangleLfo.h"

#include "bench/YarvLibrary/PerSampleCounter.h"

#include <benchmark/benchmark.h>

// Nanoseconds per step of each LFO; the Lfo once per wave, as the cost of the
// sine and noise shapes differs from the plain ramps.
namespace {

void BM_Lfo(benchmark::State& state)
{
    RandomGenerator random;
    Lfo lfo;
    lfo.prepare(44100.0f);
    lfo.setRate(3.0f);
    lfo.setDelay(0.0f);
    lfo.setWave(int(state.range(0)));
    for (auto _ : state)
        for (int i = 0; i < kBenchBlock; ++i)
            benchmark::DoNotOptimize(lfo.tick(random));
    setPerSampleCounter(state);
}
BENCHMARK(BM_Lfo)->DenseRange(0, 8);

void BM_RandomTriangleLfo(benchmark::State& state)
{
    RandomTriangleLfo lfo;
    lfo.prepare(44100.0f);
    lfo.setRate(6.8f);
    lfo.setRandomDepth(0.5f);
    for (auto _ : state)
        for (int i = 0; i < kBenchBlock; ++i)
            benchmark::DoNotOptimize(lfo.tickWithFade());
    setPerSampleCounter(state);
}
BENCHMARK(BM_RandomTriangleLfo);

} // namespace

/*
 * Times six small filters and smoothers over the same kind of noise block. Each benchmark sets up
 * its own object and hands runPerSample a lambda that steps it by one sample. The lambdas capture
 * by reference, so filter state carries on from one iteration to the next.
 */
#include "YarvLibrary/BiquadFilter.h"
#include "YarvLibrary/OnePoleSmoother.h"
#include "YarvLibrary/Smoother.h"
#include "YarvLibrary/TDcBlocker.h"
#include "YarvLibrary/TOnePoleLpFilter.h"
#include "YarvLibrary/VoiceNoiseFilter.h"
#include "YarvLibrary/RandomGenerator.h"

#include "bench/YarvLibrary/PerSampleCounter.h"

#include <benchmark/benchmark.h>

#include <array>

// Per-sample cost of each block over a block of 512 samples of noise input;
// the figures are nanoseconds per sample.
namespace {

std::array<float, kBenchBlock> noiseBlock()
{
    RandomGenerator random;
    std::array<float, kBenchBlock> block{};
    // Shifts and scales the draw: 0 becomes -1, 16384 becomes 0 and 24576 becomes 0.5.
    for (float& x : block)
        x = float(random.next()) / 16384.0f - 1.0f;
    return block;
}

// The step is a template parameter, so its call can be inlined and adds no indirect call to such
// short work.
template <typename Step>
void runPerSample(benchmark::State& state, Step step)
{
    // The noise is drawn before timing starts, so the generator's cost stays out of the figure.
    const auto input = noiseBlock();
    for (auto _ : state) {
        // Each output is kept separately, which stops the compiler from dropping steps whose
        // result is unused.
        for (float x : input)
            benchmark::DoNotOptimize(step(x));
    }
    setPerSampleCounter(state);
}

void BM_Smoother(benchmark::State& state)
{
    Smoother smoother;
    smoother.prepare(44100.0f);
    smoother.setTimeMs(57.0f);
    runPerSample(state, [&](float x) { return smoother.process(x); });
}
BENCHMARK(BM_Smoother);

void BM_OnePoleSmoother(benchmark::State& state)
{
    OnePoleSmoother smoother;
    smoother.setFrequency(2500.0f);
    runPerSample(state, [&](float x) { return smoother.process(x); });
}
BENCHMARK(BM_OnePoleSmoother);

void BM_BiquadFilter(benchmark::State& state)
{
    BiquadFilter filter;
    filter.prepare(44100.0f);
    filter.setLowpass(8000.0f);
    runPerSample(state, [&](float x) { return filter.process(x); });
}
BENCHMARK(BM_BiquadFilter);

void BM_TDcBlocker(benchmark::State& state)
{
    TDcBlocker blocker;
    runPerSample(state, [&](float x) { return blocker.process(x); });
}
BENCHMARK(BM_TDcBlocker);

void BM_TOnePoleLpFilter(benchmark::State& state)
{
    TOnePoleLpFilter filter;
    filter.setPole(0.88f);
    runPerSample(state, [&](float x) { return filter.process(x); });
}
BENCHMARK(BM_TOnePoleLpFilter);

void BM_VoiceNoiseFilter(benchmark::State& state)
{
    VoiceNoiseFilter filter;
    filter.setCutoff(2320.0f);
    runPerSample(state, [&](float x) { return filter.process(x); });
}
BENCHMARK(BM_VoiceNoiseFilter);

} // namespace

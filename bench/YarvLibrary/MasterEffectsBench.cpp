#include "YarvLibrary/LimiterP1.h"
#include "YarvLibrary/RandomGenerator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// Per-sample cost of the master chain's effects over blocks of 512 stereo
// samples of noise; the figures are nanoseconds per stereo sample.
namespace {

constexpr int kBlock = 512;

struct NoiseBlock {
    std::array<float, kBlock> left{}, right{};
    NoiseBlock()
    {
        RandomGenerator random;
        for (int i = 0; i < kBlock; ++i) {
            left[size_t(i)] = float(random.next()) / 32768.0f - 0.5f;
            right[size_t(i)] = float(random.next()) / 32768.0f - 0.5f;
        }
    }
};

void reportPerSample(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kBlock);
    state.counters["ns/sample"] = benchmark::Counter(double(state.iterations()) * kBlock,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Limiter(benchmark::State& state)
{
    const NoiseBlock input;
    LimiterP1 limiter;
    limiter.setSampleRate(44100.0f);
    limiter.setThreshold(0.1f);
    limiter.setBoostTarget(float(state.range(0)) / 100.0f);
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i)
            benchmark::DoNotOptimize(limiter.process(input.left[size_t(i)] * 4.0f, input.right[size_t(i)] * 4.0f));
    }
    reportPerSample(state);
}
BENCHMARK(BM_Limiter)->Arg(0)->Arg(50)->ArgName("boost%");

} // namespace

#include "YarvLibrary/BiquadFilter.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/TDecimator4x.h"

#include "bench/YarvLibrary/PerSampleCounter.h"

#include <benchmark/benchmark.h>

#include <array>

// Bringing 4x oversampled noise back to 44.1 kHz; nanoseconds per output sample.
namespace {

std::array<float, 4 * kBenchBlock> noiseAtFourTimesTheRate()
{
    RandomGenerator random;
    std::array<float, 4 * kBenchBlock> block{};
    for (float& x : block)
        x = float(random.next()) / 16384.0f - 1.0f;
    return block;
}

void BM_Decimator4x(benchmark::State& state)
{
    const auto input = noiseAtFourTimesTheRate();
    TDecimator4x decimator;
    for (auto _ : state)
        for (size_t n = 0; n < input.size(); n += 4)
            benchmark::DoNotOptimize(decimator.process(&input[n]));
    setPerSampleCounter(state);
}
BENCHMARK(BM_Decimator4x);

// Two Butterworth sections at R/2 run at 4R, the voice's earlier decimator,
// for comparison.
void BM_ButterworthPairAtFourTimesTheRate(benchmark::State& state)
{
    const auto input = noiseAtFourTimesTheRate();
    BiquadFilter sections[2];
    for (BiquadFilter& section : sections) {
        section.prepare(4.0f * 44100.0f);
        section.setLowpass(22050.0f);
    }
    for (auto _ : state) {
        for (size_t n = 0; n < input.size(); n += 4) {
            float y = 0.0f;
            for (size_t k = 0; k < 4; ++k)
                y = sections[1].process(sections[0].process(input[n + k]));
            benchmark::DoNotOptimize(y);
        }
    }
    setPerSampleCounter(state);
}
BENCHMARK(BM_ButterworthPairAtFourTimesTheRate);

} // namespace

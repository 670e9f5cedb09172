#include "YarvLibrary/BiquadFilter.h"
#include "YarvLibrary/DecimatorLanes.h"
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

// Eight voices' decimators (or the first few), one after the other and
// side by side, the rows laid out as the engine lays them; items are
// base-rate samples of all the voices.
constexpr int kVoices = 8;

std::array<float, 4 * kBenchBlock> voiceRows()
{
    // Voice v's sub-steps are the noise shifted by v, sub-step s of a
    // sample in row s.
    const auto noise = noiseAtFourTimesTheRate();
    std::array<float, 4 * kBenchBlock> rows {};
    for (size_t n = 0; n + 4 * kVoices <= rows.size(); n += 4 * kVoices)
        for (size_t s = 0; s < 4; ++s)
            for (size_t v = 0; v < size_t(kVoices); ++v)
                rows[n + s * kVoices + v] = noise[(n + 4 * v + s) % noise.size()];
    return rows;
}

void BM_DecimatorsOneByOne(benchmark::State& state)
{
    const auto rows = voiceRows();
    const int voices = int(state.range(0));
    TDecimator4x decimators[kVoices];
    for (auto _ : state) {
        for (size_t n = 0; n < rows.size(); n += 4 * kVoices) {
            for (int v = 0; v < voices; ++v) {
                const float four[] = {rows[n + size_t(v)], rows[n + size_t(kVoices + v)],
                    rows[n + size_t(2 * kVoices + v)], rows[n + size_t(3 * kVoices + v)]};
                benchmark::DoNotOptimize(decimators[v].process(four));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rows.size() / (4 * kVoices)));
}
BENCHMARK(BM_DecimatorsOneByOne)->ArgName("voices")->Arg(1)->Arg(3)->Arg(4)->Arg(kVoices);

void BM_DecimatorsSideBySide(benchmark::State& state)
{
    const auto rows = voiceRows();
    DecimatorLanes lanes;
    bool active[kVoices];
    for (int v = 0; v < kVoices; ++v)
        active[v] = v < state.range(0);
    float out[kVoices];
    for (auto _ : state) {
        for (size_t n = 0; n < rows.size(); n += 4 * kVoices) {
            lanes.process(active, kVoices, &rows[n], kVoices, out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rows.size() / (4 * kVoices)));
}
BENCHMARK(BM_DecimatorsSideBySide)->ArgName("voices")->Arg(1)->Arg(3)->Arg(4)->Arg(kVoices);

} // namespace

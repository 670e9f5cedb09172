/*
 * Times the delay matrix in two ways: stepping it through a 256-sample sine block in modes 0 to 2,
 * and clearing it after a long run of constant input. Both call read with the random source before
 * mix for each sample. All set-up happens ahead of the timed loop.
 */
#include "YarvLibrary/PolyDelayMatrix.h"
#include "YarvLibrary/RandomGenerator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

// One voice's delay matrix per sample: three modulated lines read and
// written, in each configuration.
static void BM_PolyDelayMatrix(benchmark::State& state)
{
    auto matrix = std::make_unique<PolyDelayMatrix>();
    RandomGenerator random;
    matrix->prepare(44100.0);
    matrix->setMode(int(state.range(0)));
    matrix->setLineLevels(1.0f, 0.8f, 0.6f);
    matrix->setModulationRates(0.3f, 0.4f, 0.5f);
    matrix->setModulationDepths(2.0f, 3.0f, 4.0f);
    matrix->setDelayLengths(200.0, 300.0, 400.0);
    matrix->setFeedbackAmount(2.0f);
    matrix->setSpread(0.5f);
    constexpr int block = 256;
    float input[block];
    // At 0.05 radians a sample, one sine period takes about 126 samples, so the block holds about
    // two.
    for (int i = 0; i < block; ++i)
        input[i] = float(std::sin(0.05 * i));
    for (auto _ : state) {
        float sum = 0.0f, left = 0.0f, right = 0.0f;
        for (int i = 0; i < block; ++i) {
            matrix->read(random);
            matrix->mix(input[i], 0.7f, left, right);
            sum += left + right;
        }
        // Makes the sum count as used, so the optimiser cannot drop the block.
        benchmark::DoNotOptimize(sum);
    }
    // The inverted rate is time per sample: 1000 iterations in 5.12 ms are 256000 samples, or 20
    // ns each.
    state.counters["ns_per_sample"] = benchmark::Counter(double(state.iterations()) * block,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PolyDelayMatrix)->DenseRange(0, 2)->ArgName("mode");

// Clearing a voice's three full rings, as program changes, all-sound-off and
// suspend do on the audio thread.
static void BM_PolyDelayMatrixClear(benchmark::State& state)
{
    auto matrix = std::make_unique<PolyDelayMatrix>();
    RandomGenerator random;
    matrix->setLineLevels(1.0f, 1.0f, 1.0f);
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < 140000; ++i) {
        matrix->read(random);
        matrix->mix(0.1f, 1.0f, left, right);
    }
    for (auto _ : state) {
        matrix->reset();
        // Treats the cleared memory as read, so the writes cannot be optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PolyDelayMatrixClear);

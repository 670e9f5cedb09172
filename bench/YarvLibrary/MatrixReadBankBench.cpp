#include "YarvLibrary/MatrixReadBank.h"

#include "bench/YarvLibrary/PerSampleCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

// Eight voices' 24 matrix line reads per sample: each line alone (arg 0) or
// all side by side through the bank (arg 1). Rings written all the way round,
// lengths gliding, offsets moving, as in a held chord.
static void BM_MatrixLineReads(benchmark::State& state)
{
    constexpr int lines = 24;
    std::vector<std::unique_ptr<MatrixDelayLine>> delayLines;
    for (int k = 0; k < lines; ++k) {
        delayLines.push_back(std::make_unique<MatrixDelayLine>());
        MatrixDelayLine& line = *delayLines.back();
        line.setLength(100.0 + 37.0 * k);
        line.setTuningFactor(0.999);
        line.setSmoothing(0.01);
        for (uint32_t n = 0; n < MatrixDelayLine::ringSize; ++n)
            line.write(std::sin(0.01f * float(n + k)));
    }
    const bool banked = state.range(0) != 0;
    MatrixReadBank bank;
    float values[lines] = {};
    int n = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBenchBlock; ++i, ++n) {
            const double offset = 2.0 + std::sin(0.001 * n);
            if (banked) {
                bank.clear();
                for (int k = 0; k < lines; ++k)
                    bank.add(*delayLines[size_t(k)], offset, 0.8f, &values[k]);
                bank.run();
            } else {
                for (int k = 0; k < lines; ++k)
                    values[k] = delayLines[size_t(k)]->read(offset) * 0.8f;
            }
            for (int k = 0; k < lines; ++k) {
                sum += values[k];
                delayLines[size_t(k)]->write(values[k] * 0.5f);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    setPerSampleCounter(state);
}
BENCHMARK(BM_MatrixLineReads)->DenseRange(0, 1)->ArgName("banked");

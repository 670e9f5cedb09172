#pragma once

#include <benchmark/benchmark.h>

// The DSP benches step a block per iteration and report nanoseconds per sample.
constexpr int kBenchBlock = 512;

inline void setPerSampleCounter(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kBenchBlock);
    state.counters["ns/sample"] = benchmark::Counter(double(state.iterations()) * kBenchBlock,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

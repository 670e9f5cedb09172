#include "YarvLibrary/EchoFx.h"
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

std::unique_ptr<EchoFx> makeEcho(bool pitch, bool flutter)
{
    auto echo = std::make_unique<EchoFx>();
    echo->setSampleRate(44100.0);
    echo->clear();
    echo->reset();
    echo->setLowpass(8000.0f);
    echo->setHighpass(100.0f);
    echo->setWetGains(1.0f, 1.0f);
    echo->setExchange(0.3f, 0.7f);
    echo->setPitchLeft(pitch ? 0.8f : 0.5f, 44100.0);
    echo->setPitchRight(pitch ? 0.3f : 0.5f, 44100.0);
    echo->setFlutter(flutter ? 0.8f : 0.0f);
    echo->setCrossfeed(0.3f);
    echo->setEnabled(true);
    echo->setDelayTimes(120.0, 44100.0, 0.3f, 0.45f, 0.0f, 1.0f);
    return echo;
}

// Arg 0: plain; 1: flutter; 2: pitch shift and flutter.
void BM_Echo(benchmark::State& state)
{
    const NoiseBlock input;
    auto echo = makeEcho(state.range(0) == 2, state.range(0) >= 1);
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i) {
            float l = input.left[size_t(i)], r = input.right[size_t(i)];
            echo->process(l, r, 0.4f, 0.7f, 0.5f);
            benchmark::DoNotOptimize(l);
            benchmark::DoNotOptimize(r);
        }
    }
    reportPerSample(state);
}
BENCHMARK(BM_Echo)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode");

// What switching the echo on or off costs the audio thread once its rings
// have been written all the way round.
void BM_EchoClearAfterFullRings(benchmark::State& state)
{
    auto echo = makeEcho(true, false);
    for (uint32_t i = 0; i < EchoLine::ringSize + 1000; ++i) {
        float l = 0.1f, r = -0.1f;
        echo->process(l, r, 0.4f, 0.7f, 0.5f);
    }
    for (auto _ : state) {
        echo->clear();
        echo->reset();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EchoClearAfterFullRings);

} // namespace

/*
 * Times a limiter, an echo and two reverbs, both while they process noise and while they are
 * cleared. The processing benchmarks build their input and effect before the timed loop, run a
 * block per iteration and end in reportPerSample. Effects overwrite the samples they are given, so
 * each benchmark works on copies of its input. The reverb clearing benchmarks instead push signal
 * in with the timer paused, then time a single clear or mute.
 */
#include "YarvLibrary/EchoFx.h"
#include "YarvLibrary/FreeReverb.h"
#include "YarvLibrary/LimiterP1.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/TReverbFx.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// Per-sample cost of the master chain's effects over blocks of 512 stereo
// samples of noise; the figures are nanoseconds per stereo sample.
namespace {

// BM_TReverbChunks steps through a block 256 samples at a time, so this must stay a multiple of
// 256 or its last call would run past the arrays.
constexpr int kBlock = 512;

// Filled once, before timing starts, so the random generator adds nothing to the measured cost.
struct NoiseBlock {
    std::array<float, kBlock> left{}, right{};
    NoiseBlock()
    {
        RandomGenerator random;
        for (int i = 0; i < kBlock; ++i) {
            // A draw of 0 gives -0.5 and one of 16384 gives 0. Left and right take alternate draws
            // from one generator, so the channels carry different noise.
            left[size_t(i)] = float(random.next()) / 32768.0f - 0.5f;
            right[size_t(i)] = float(random.next()) / 32768.0f - 0.5f;
        }
    }
};

// One stereo sample through an effect, its input kept.
template <class Effect>
void run(Effect& effect, const float in[2])
{
    float left = in[0], right = in[1];
    effect.process(left, right);
    benchmark::DoNotOptimize(left);
}

// Call it after the timed loop, when state.iterations() holds the finished count.
void reportPerSample(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kBlock);
    // kIsRate divides the sample count by the elapsed time and kInvert turns the result over,
    // leaving seconds per sample. For example, 1000 iterations are 512000 samples; if they take
    // 5.12 ms the counter is 0.00000001, or 10 ns.
    state.counters["ns/sample"] = benchmark::Counter(double(state.iterations()) * kBlock,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Limiter(benchmark::State& state)
{
    const NoiseBlock input;
    LimiterP1 limiter;
    limiter.prepare(44100.0f);
    limiter.setThreshold(0.1f);
    limiter.setBoostTarget(float(state.range(0)) / 100.0f);
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i) {
            // The gain of 4 turns a sample of -0.5 into -2.0, far beyond the 0.1 given to
            // setThreshold, so the limiter has peaks to hold down.
            float left = input.left[size_t(i)] * 4.0f, right = input.right[size_t(i)] * 4.0f;
            limiter.process(left, right);
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        }
    }
    reportPerSample(state);
}
BENCHMARK(BM_Limiter)->Arg(0)->Arg(50)->ArgName("boost%");

// Without pitch both channels get 0.5; with it left gets 0.8 and right 0.3, on either side of that
// value. The remaining settings are the same for each mode, so differences between modes come from
// pitch and flutter alone.
std::unique_ptr<EchoFx> makeEcho(bool pitch, bool flutter)
{
    auto echo = std::make_unique<EchoFx>();
    echo->prepare(44100.0);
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
    echo->setMix(0.4f, 0.7f, 0.5f);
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
            echo->process(l, r);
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
        echo->process(l, r);
    }
    for (auto _ : state) {
        echo->clear();
        echo->reset();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EchoClearAfterFullRings);

// Arg: ReverbSize in percent (0: 49 taps, 100: 327 taps per channel).
void BM_TReverb(benchmark::State& state)
{
    const NoiseBlock input;
    auto reverb = std::make_unique<TReverbFx>();
    reverb->setSize(float(state.range(0)) / 100.0f);
    reverb->setMix(0.7f);
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i) {
            float out[2] = {input.left[size_t(i)], input.right[size_t(i)]};
            reverb->process(out[0], out[1]);
            benchmark::DoNotOptimize(out);
        }
    }
    reportPerSample(state);
}
BENCHMARK(BM_TReverb)->Arg(0)->Arg(50)->Arg(100)->ArgName("size%");

// The same over the engine's chunks of 256 samples at once.
void BM_TReverbChunks(benchmark::State& state)
{
    const NoiseBlock input;
    auto reverb = std::make_unique<TReverbFx>();
    reverb->setSize(float(state.range(0)) / 100.0f);
    reverb->setMix(0.7f);
    std::array<float, kBlock> left{}, right{};
    for (auto _ : state) {
        // process works in place, so the noise is copied back each iteration; otherwise the reverb
        // would be fed its own output from the previous one. The two copies are inside the timing.
        left = input.left;
        right = input.right;
        // Two calls per block, at offsets 0 and 256.
        for (int i = 0; i < kBlock; i += 256)
            reverb->process(left.data() + i, right.data() + i, 256);
        benchmark::DoNotOptimize(left.data());
    }
    reportPerSample(state);
}
BENCHMARK(BM_TReverbChunks)->Arg(0)->Arg(50)->Arg(100)->ArgName("size%");

// With the engine's per-sample wet/dry update.
void BM_FreeReverb(benchmark::State& state)
{
    const NoiseBlock input;
    auto reverb = std::make_unique<FreeReverb>();
    reverb->setRoomSize(0.84f);
    reverb->setDamping(0.6f);
    for (auto _ : state) {
        for (int i = 0; i < kBlock; ++i) {
            // Both setters and update stay inside the sample loop, so their cost is part of the
            // reported figure.
            reverb->setWet(0.4f);
            reverb->setDry(0.6f);
            reverb->update();
            float out[2] = {input.left[size_t(i)], input.right[size_t(i)]};
            reverb->process(out[0], out[1]);
            benchmark::DoNotOptimize(out);
        }
    }
    reportPerSample(state);
}
BENCHMARK(BM_FreeReverb);

// Voice resets clear the reverbs on the audio thread; after a long note the
// whole of both rings has been written.
void BM_TReverbClearAfterFullRing(benchmark::State& state)
{
    auto reverb = std::make_unique<TReverbFx>();
    reverb->setSize(1.0f);
    const float in[2] = {0.3f, -0.2f};
    for (uint32_t i = 0; i < TReverbFx::ringSize + 10; ++i)
        run(*reverb, in);
    for (auto _ : state) {
        state.PauseTiming();
        // Refills the ring before each clear, since the previous iteration left it cleared. The
        // pause keeps these ringSize samples out of the result.
        for (uint32_t i = 0; i < TReverbFx::ringSize; ++i)
            run(*reverb, in);
        state.ResumeTiming();
        reverb->clear();
        benchmark::ClobberMemory();
    }
}
// The count is fixed because paused time does not count towards the library's minimum run time:
// left to choose, it could ask for a great many iterations, each with a full refill.
BENCHMARK(BM_TReverbClearAfterFullRing)->Iterations(40);

// A clear right after another (program change, then controller 120).
void BM_TReverbClearAfterShortNote(benchmark::State& state)
{
    auto reverb = std::make_unique<TReverbFx>();
    reverb->setSize(0.3f);
    const float in[2] = {0.3f, -0.2f};
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 64; ++i)
            run(*reverb, in);
        state.ResumeTiming();
        reverb->clear();
        benchmark::ClobberMemory();
    }
}
// Only 64 samples precede each clear, so 20000 iterations still need no more than 1280000 untimed
// samples.
BENCHMARK(BM_TReverbClearAfterShortNote)->Iterations(20000);

// Each mute follows 2000 fresh samples, so it is not timed on buffers that the one before has just
// silenced.
void BM_FreeReverbMuteAfterFullBuffers(benchmark::State& state)
{
    auto reverb = std::make_unique<FreeReverb>();
    const float in[2] = {0.3f, -0.2f};
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 2000; ++i)
            run(*reverb, in);
        state.ResumeTiming();
        reverb->mute();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreeReverbMuteAfterFullBuffers)->Iterations(2000);

} // namespace

/*
 * Times single steps of the oscillator shapes, the FM operator, the FM wave and hard sync. Each
 * benchmark sets up its oscillators before the timed loop and lets them run on from one iteration
 * to the next, so the steps fall all around the cycle rather than at its start. Each result goes
 * to DoNotOptimize, without which the compiler could drop the step.
 */
#include "YarvLibrary/BlepOscillator.h"
#include "YarvLibrary/FmWave.h"
#include "YarvLibrary/HardSync.h"
#include "YarvLibrary/ModuleFMop.h"

#include "bench/YarvLibrary/PerSampleCounter.h"

#include <benchmark/benchmark.h>

// Nanoseconds per oscillator step at a mid-range pitch; the voice runs these
// up to four times per output sample.
namespace {

// The increment is the part of a cycle covered per step: 440 / 176400 is about 0.0025, so a cycle
// takes about 401 steps. It is derived from sampleRate, which therefore has to be set first.
BlepOscillator makeOscillator()
{
    BlepOscillator osc;
    osc.sampleRate = 4 * 44100.0;
    osc.increment = 440.0 / osc.sampleRate;
    return osc;
}

void BM_BlepSaw(benchmark::State& state)
{
    BlepOscillator osc = makeOscillator();
    for (auto _ : state)
        for (int i = 0; i < kBenchBlock; ++i)
            benchmark::DoNotOptimize(osc.saw());
    setPerSampleCounter(state);
}
BENCHMARK(BM_BlepSaw);

void BM_BlepPulse(benchmark::State& state)
{
    BlepOscillator osc = makeOscillator();
    for (auto _ : state)
        for (int i = 0; i < kBenchBlock; ++i)
            benchmark::DoNotOptimize(osc.pulse(0.25));
    setPerSampleCounter(state);
}
BENCHMARK(BM_BlepPulse);

void BM_BlepSaturatedSine(benchmark::State& state)
{
    BlepOscillator osc = makeOscillator();
    for (auto _ : state)
        for (int i = 0; i < kBenchBlock; ++i)
            benchmark::DoNotOptimize(osc.saturatedSine());
    setPerSampleCounter(state);
}
BENCHMARK(BM_BlepSaturatedSine);

void BM_ModuleFMop(benchmark::State& state)
{
    ModuleFMop op;
    op.prepare(4 * 44100.0f);
    op.reset();
    op.setFrequency(440.0f);
    op.setModulation(0.3f);
    for (auto _ : state)
        for (int i = 0; i < kBenchBlock; ++i)
            benchmark::DoNotOptimize(op.tick());
    setPerSampleCounter(state);
}
BENCHMARK(BM_ModuleFMop);

void BM_FmWave(benchmark::State& state)
{
    BlepOscillator main = makeOscillator();
    ModuleFMop op1, op2;
    op1.prepare(4 * 44100.0f);
    op1.reset();
    op2.prepare(4 * 44100.0f);
    op2.reset();
    op1.setFrequency(440.0f);
    op2.setFrequency(440.0f);
    op2.setRatio(2.0f);
    FmWave fm;
    // Worked out once, ahead of the loop, so the figure covers process alone.
    const float k = FmWave::smoothingCoefficient(440.0f, 44100.0);
    for (auto _ : state)
        for (int i = 0; i < kBenchBlock; ++i)
            benchmark::DoNotOptimize(fm.process(main, op1, op2, 0.7f, k));
    setPerSampleCounter(state);
}
BENCHMARK(BM_FmWave);

void BM_HardSync(benchmark::State& state)
{
    BlepOscillator master = makeOscillator(), main = makeOscillator();
    // Main runs at 1012 Hz against the master's 440 Hz. As 2.3 is not a whole number, main is
    // partway through a cycle when the master completes one.
    main.increment *= 2.3;
    ModuleFMop op1, op2;
    HardSync sync;
    for (auto _ : state) {
        for (int i = 0; i < kBenchBlock; ++i) {
            sync.process(master, main, op1, op2);
            // No return value is used here, so main's phase is what marks the work as needed.
            benchmark::DoNotOptimize(main.phase);
        }
    }
    setPerSampleCounter(state);
}
BENCHMARK(BM_HardSync);

} // namespace

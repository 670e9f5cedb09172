#include "YarvLibrary/AdsrEnvelope.h"

#include "bench/YarvLibrary/PerSampleCounter.h"

#include <benchmark/benchmark.h>

// Nanoseconds per envelope step. The engine takes three steps per sample for
// the amplitude and filter envelopes of every sounding voice. Notes are
// restarted every block so all segments are timed, not only the sustain.
namespace {

void BM_AdsrEnvelope(benchmark::State& state)
{
    AdsrEnvelope envelope;
    envelope.prepare(44100.0f);
    envelope.setAttack(0.002f);
    envelope.setDecay(0.004f);
    envelope.setSustain(0.3f);
    envelope.setRelease(0.003f);
    envelope.setRetriggerMode(true);
    envelope.setRepeat(state.range(0) != 0, 3);
    for (auto _ : state) {
        envelope.noteOn(100);
        for (int i = 0; i < kBenchBlock / 2; ++i)
            benchmark::DoNotOptimize(envelope.tick());
        envelope.noteOff();
        for (int i = 0; i < kBenchBlock / 2; ++i)
            benchmark::DoNotOptimize(envelope.tick());
    }
    setPerSampleCounter(state);
}
BENCHMARK(BM_AdsrEnvelope)->Arg(0)->Arg(1);

} // namespace

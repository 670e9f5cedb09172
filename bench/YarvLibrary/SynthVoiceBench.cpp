#include "YarvLibrary/SynthVoice.h"
#include "YarvLibrary/RandomGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A typical sounding voice: saw (or FM) with some harmonics, sub, LP12
// filter half wet, and all three delay lines in the standard configuration.
std::unique_ptr<SynthVoice> makeVoice(float oversampling, float wave, bool lines)
{
    auto voice = std::make_unique<SynthVoice>();
    voice->prepare(44100.0f);
    voice->setOversampling(oversampling);
    voice->setWave(wave);
    voice->setFm(1.5f, 0.4f);
    voice->setGlideRate(101.0f);
    voice->setNoteFrequency(220.0f);
    voice->setSubLevel(0.3f);
    voice->filter().setType(0);
    voice->filter().setCutoff(0.5f);
    voice->filter().setResonance(0.4f);
    voice->filter().setDryWet(0.5f);
    const float level = lines ? 0.7f : 0.0f;
    voice->setLineLevels(level, level, level);
    voice->setModulationRates(0.2f, 0.3f, 0.4f);
    voice->setModulationDepths(1.0f, 2.0f, 3.0f);
    voice->setDelayLengths(200.0, 300.0, 400.0);
    voice->matrix().setFeedbackAmount(1.0f);
    return voice;
}

void reportPerSample(benchmark::State& state, int block)
{
    state.counters["ns_per_sample"] = benchmark::Counter(double(state.iterations()) * block,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

// Arguments: oversampling (0 or 1), wave (0 FM, 1 saw), delay lines on.
static void BM_SynthVoice(benchmark::State& state)
{
    auto voice = makeVoice(float(state.range(0)), float(state.range(1)), state.range(2) != 0);
    RandomGenerator random;
    constexpr int block = 256;
    for (auto _ : state) {
        float left = 0.0f, right = 0.0f, sum = 0.0f;
        for (int i = 0; i < block; ++i) {
            voice->setHarmonics(0.3f);
            voice->process(left, right, 0.8f, 0.5f, random);
            sum += left + right;
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPerSample(state, block);
}
BENCHMARK(BM_SynthVoice)->ArgNames({"x4", "wave", "lines"})
    ->Args({0, 1, 0})->Args({1, 1, 0})->Args({0, 0, 0})->Args({1, 0, 0})
    ->Args({0, 1, 1})->Args({1, 1, 1})->Args({1, 0, 1});

// A voice reset after a long note, as a program change or all-sound-off runs it
// on the audio thread: the rings are full.
static void BM_SynthVoiceReset(benchmark::State& state)
{
    auto voice = makeVoice(1.0f, 1.0f, true);
    voice->filter().setType(7);
    RandomGenerator random;
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < 140000; ++i)
        voice->process(left, right, 0.8f, 0.5f, random);
    for (auto _ : state) {
        voice->reset();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SynthVoiceReset);

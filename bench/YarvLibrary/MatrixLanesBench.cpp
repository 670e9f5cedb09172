/*
 * Compares two ways of running the same voices: one matrix at a time, or all of them through
 * MatrixLanes. Setup configures each voice, fills its delay rings and attaches its matrix to the
 * lanes, whichever way is then timed. Per sample, both ways read the lines, saturate the feedback
 * and mix to left and right, in that order. Their outputs go into one sum, which keeps the work
 * from being optimised away.
 */
#include "YarvLibrary/MatrixLanes.h"
#include "YarvLibrary/RandomGenerator.h"
#include "YarvLibrary/SynthVoice.h"

#include "bench/YarvLibrary/PerSampleCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

// The delay matrices and output stage of a held chord's voices, per sample:
// each voice's matrix alone (laned 0) or all side by side in the lanes
// (laned 1). Three lines each, resonating with feedback, modulated, rings
// written all the way round.
static void BM_MatrixVoices(benchmark::State& state)
{
    const int voices = int(state.range(0));
    const bool laned = state.range(1) != 0;
    std::vector<std::unique_ptr<SynthVoice>> set;
    MatrixLanes lanes;
    for (int v = 0; v < voices; ++v) {
        // Held by pointer so that growing the vector leaves each voice, and the matrix passed to
        // attach, at a fixed address.
        set.push_back(std::make_unique<SynthVoice>());
        SynthVoice& voice = *set.back();
        voice.prepare(44100.0);
        voice.setLineLevels(1.0f, 0.8f, 0.6f);
        voice.setModulationRates(0.2f, 0.3f, 0.4f);
        voice.setModulationDepths(1.0f, 2.0f, 3.0f);
        voice.setSpread(0.5f);
        // Gives each voice its own pitch: voice 0 at 110 Hz has a period of about 400.9 samples,
        // voice 4 at 220 Hz about 200.5.
        const double period = 44100.0 / (110.0 * (1.0 + 0.25 * v));
        voice.setDelayLengths(period, 1.5 * period, 2.0 * period);
        voice.matrix().setFeedbackAmount(2.0f);
        for (int line = 0; line < PolyDelayMatrix::lineCount; ++line)
            for (uint32_t n = 0; n < MatrixDelayLine::ringSize; ++n)
                voice.matrix().line(line).write(0.1f * std::sin(0.01f * float(n + line)));
        lanes.attach(v, voice.matrix());
    }
    // Comes after the loop has configured and attached each voice. Once is enough, as the timed
    // loop changes no settings.
    lanes.loadSettings();
    RandomGenerator random;
    // These arrays have one entry per slot, so voices must not exceed MatrixLanes::slots.
    bool sounding[MatrixLanes::slots] = {};
    float filtered[MatrixLanes::slots] = {}, amplitude[MatrixLanes::slots] = {}, envelope[MatrixLanes::slots] = {};
    float left[MatrixLanes::slots] = {}, right[MatrixLanes::slots] = {};
    for (int v = 0; v < voices; ++v) {
        sounding[v] = true;
        amplitude[v] = 0.7f;
        envelope[v] = 0.9f;
    }
    std::vector<float> signal(kBenchBlock);
    for (int i = 0; i < kBenchBlock; ++i)
        signal[size_t(i)] = 0.3f * std::sin(0.05f * float(i));
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBenchBlock; ++i) {
            // Each voice reads the signal 37 samples ahead of the one before, wrapping at the
            // block's end, so the voices do not get identical input.
            for (int v = 0; v < voices; ++v)
                filtered[v] = signal[size_t((i + 37 * v) % kBenchBlock)];
            if (laned) {
                lanes.read(sounding, voices, random);
                lanes.saturate();
                lanes.mix(filtered, amplitude, envelope, left, right);
            } else {
                for (int v = 0; v < voices; ++v) {
                    PolyDelayMatrix& matrix = set[size_t(v)]->matrix();
                    matrix.read(random);
                    // One value plus the padding vectorTanh needs after it. feedbackDrive fills
                    // drive[0] and vectorTanh replaces it in place; when feedbackDrive returns
                    // false the tanh is skipped and drive[0] goes to outputStage as it stands.
                    float drive[1 + kVectorTanhPadding] = {};
                    if (matrix.feedbackDrive(drive[0]))
                        vectorTanh(drive, 1);
                    set[size_t(v)]->outputStage(filtered[v], amplitude[v], envelope[v], drive[0], left[v], right[v]);
                }
            }
            for (int v = 0; v < voices; ++v)
                sum += left[v] + right[v];
        }
        benchmark::DoNotOptimize(sum);
    }
    setPerSampleCounter(state);
}
BENCHMARK(BM_MatrixVoices)->ArgNames({ "voices", "laned" })->ArgsProduct({ { 1, 8 }, { 0, 1 } });

// The engine's cost: real-time factor of rendering (1 and 8 voices, default
// and worst-case programs, 44.1 and 96 kHz), a silent instance, creation, and
// the worst 64-sample block with a program change or all sound off in it.

#include "source/NoteAllocator.h"
#include "tests/Engine/EngineRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace EngineTest;

namespace {

Values program(bool worst, int voices)
{
    Values values = defaults();
    values[ParameterId::SUSTAIN1] = 1.0f;                      // notes hold
    values[ParameterId::POLY_MONO] = voices > 1 ? 0.0f : 1.0f; // poly for more than one voice
    if (worst) {
        values[ParameterId::OVERSAMPLE_X4] = 1.0f;      // 4x oversampling
        values[ParameterId::MENU_FILTER] = 2.0f / 7.0f; // ladder
        values[ParameterId::DRY_WET_FILTER] = 1.0f;     // filter fully in
        values[ParameterId::MEMORY] = 0.0f;             // delay matrix as resonators
        values[ParameterId::ON1] = values[ParameterId::ON2] = values[ParameterId::ON3] = 1.0f;
        values[ParameterId::FEEDBACK_AMOUNT] = 1.0f;    // feedback
        values[ParameterId::ECHO_ON_OFF] = 1.0f;        // echo
        values[ParameterId::REVERB_ON] = 1.0f;          // reverb type 2
        values[ParameterId::EQ_ON] = 1.0f;              // equaliser
        values[ParameterId::ON_OFF_SAT_LIM] = 1.0f;     // limiter
        values[ParameterId::BURST_GAIN] = 1.0f;         // burst
        values[ParameterId::NOISE] = 0.5f;              // noise
    }
    return values;
}

std::vector<MidiEvent> chord(int voices)
{
    std::vector<MidiEvent> events;
    for (int v = 0; v < voices; ++v)
        events.push_back(noteOn(0, 48 + 3 * v));
    return events;
}

void render(benchmark::State& state, double rate, bool worst, int voices)
{
    Rig rig(rate, program(worst, voices));
    rig.render(4096, chord(voices));
    std::vector<float> left(512), right(512);
    float* outputs[2] = { left.data(), right.data() };
    for (auto _ : state) {
        rig.engine->processBlock(nullptr, outputs, 512);
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["realtime_x"]
        = benchmark::Counter(double(state.iterations()) * 512.0 / rate, benchmark::Counter::kIsRate);
}

void BM_Render(benchmark::State& state)
{
    render(state, double(state.range(0)), state.range(1) != 0, int(state.range(2)));
}
BENCHMARK(BM_Render)
    ->ArgNames({ "rate", "worst", "voices" })
    ->ArgsProduct({ { 44100, 96000 }, { 0, 1 }, { 1, 8 } })
    ->Unit(benchmark::kMicrosecond);

void BM_Silent(benchmark::State& state)
{
    const double rate = double(state.range(0));
    Rig rig(rate, program(true, 8));
    rig.render(44100);
    std::vector<float> left(512), right(512);
    float* outputs[2] = { left.data(), right.data() };
    for (auto _ : state) {
        rig.engine->processBlock(nullptr, outputs, 512);
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["realtime_x"]
        = benchmark::Counter(double(state.iterations()) * 512.0 / rate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Silent)->ArgName("rate")->Arg(44100)->Arg(96000)->Unit(benchmark::kMicrosecond);

// Construction, init (burst files, client, allocator), the first program and
// the rate: what a host waits for at effOpen.
void BM_Create(benchmark::State& state)
{
    for (auto _ : state) {
        Rig rig(44100.0, defaults(), false);
        benchmark::DoNotOptimize(rig.engine.get());
    }
    state.counters["engine_bytes"] = double(sizeof(VstSynth) + sizeof(NoteAllocator));
}
BENCHMARK(BM_Create)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first switch-on of a created engine, which gives all its memory pages
// at once so that no block waits for one.
void BM_FirstResume(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig(44100.0, defaults(), false);
        state.ResumeTiming();
        rig.engine->resume();
        state.PauseTiming();
        rig.engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstResume)->Unit(benchmark::kMillisecond)->Iterations(10);

// The slowest 64-sample block, with a whole program applied before it or
// all sound off inside it, eight worst-case voices sounding.
void worstBlock(benchmark::State& state, bool programChange)
{
    const double rate = double(state.range(0));
    Rig rig(rate, program(true, 8));
    rig.render(4096, chord(8));
    std::vector<float> left(64), right(64);
    float* outputs[2] = { left.data(), right.data() };
    double slowest = 0.0;
    Values values = program(true, 8);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (programChange)
            rig.applyProgram(values);
        else
            rig.render(64, { controller(0, 120, 0) }, 64);
        rig.engine->processBlock(nullptr, outputs, 64);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        state.PauseTiming();
        rig.render(256, chord(8), 64);
        state.ResumeTiming();
    }
    state.counters["worst_us"] = slowest * 1e6;
    state.counters["worst_of_budget"] = slowest / (64.0 / rate);
}

void BM_WorstBlockProgramChange(benchmark::State& state) { worstBlock(state, true); }
void BM_WorstBlockAllSoundOff(benchmark::State& state) { worstBlock(state, false); }
BENCHMARK(BM_WorstBlockProgramChange)->ArgName("rate")->Arg(44100)->Arg(96000)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_WorstBlockAllSoundOff)->ArgName("rate")->Arg(44100)->Arg(96000)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

// Quorin.so in a host: the CPU time of processReplacing alone, as real-time
// factors (seconds of audio per second of CPU), for the same programs as the
// engine benchmark.

#include "source/ParameterIds.h"
#include "source/VstSynth.h"
#include "tools/OfflineRenderer.h"
#include "tools/VstHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The worst-case program of the engine benchmark, or the defaults, set
// through the host as an automation would; 1 voice plays mono.
void setProgram(Host::VstHost& host, bool worst, int voices)
{
    for (VstInt32 i = 0; i < VstInt32(VstSynth::NUM_PARAMETERS); ++i)
        host.setParameter(i, VstSynth::defaultValue(size_t(i)));
    host.setParameter(ParameterId::SUSTAIN1, 1.0f);
    host.setParameter(ParameterId::POLY_MONO, voices > 1 ? 0.0f : 1.0f);
    if (worst) {
        using namespace ParameterId;
        const std::pair<int, float> settings[] = { { OVERSAMPLE_X4, 1.0f }, { MENU_FILTER, 2.0f / 7.0f },
            { DRY_WET_FILTER, 1.0f }, { MEMORY, 0.0f }, { ON1, 1.0f }, { ON2, 1.0f }, { ON3, 1.0f },
            { FEEDBACK_AMOUNT, 1.0f }, { ECHO_ON_OFF, 1.0f }, { REVERB_ON, 1.0f }, { EQ_ON, 1.0f },
            { ON_OFF_SAT_LIM, 1.0f }, { BURST_GAIN, 1.0f }, { NOISE, 0.5f } };
        for (const auto& [index, value] : settings)
            host.setParameter(index, value);
    }
}

// A chord of `voices` keys three semitones apart; struck again, its keys are
// released and struck in the same block.
class Chord {
public:
    Chord(int voices, bool again)
        : m_notes(size_t(std::max(voices, 1) * (again ? 2 : 1)))
        , m_storage(sizeof(VstEvents) + sizeof(VstEvent*) * (m_notes.size() + 2))
    {
        list()->numEvents = VstInt32(voices * (again ? 2 : 1));
        for (VstInt32 e = 0; e < list()->numEvents; ++e) {
            const bool on = !again || e >= voices;
            VstMidiEvent& note = m_notes[size_t(e)];
            note = VstMidiEvent {};
            note.type = kVstMidiType;
            note.byteSize = sizeof(VstMidiEvent);
            note.midiData[0] = char(on ? 0x90 : 0x80);
            note.midiData[1] = char(48 + 3 * (e % std::max(voices, 1)));
            note.midiData[2] = char(on ? 100 : 0);
            list()->events[e] = reinterpret_cast<VstEvent*>(&note);
        }
    }
    VstEvents* list() { return reinterpret_cast<VstEvents*>(m_storage.data()); }

private:
    std::vector<VstMidiEvent> m_notes;
    std::vector<char> m_storage;
};

void BM_HostRender(benchmark::State& state)
{
    const double rate = double(state.range(0));
    const bool worst = state.range(1) != 0;
    const int voices = int(state.range(2));
    Host::VstHost host;
    if (!host.load(QUORIN_PLUGIN)) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    Host::prepareForProcessing(host, rate, 512);
    setProgram(host, worst, voices);
    Chord chord(voices, false);
    std::vector<float> left(512), right(512);
    float* outputs[2] = { left.data(), right.data() };
    host.processEvents(chord.list());
    for (int i = 0; i < 16; ++i)
        host.processReplacing(nullptr, outputs, 512);

    double cpu = 0.0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        host.processReplacing(nullptr, outputs, 512);
        cpu += threadCpuSeconds() - start;
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["realtime_x"] = cpu > 0.0 ? double(state.iterations()) * 512.0 / rate / cpu : 0.0;
    Host::finishProcessing(host);
    host.close();
}
BENCHMARK(BM_HostRender)
    ->ArgNames({ "rate", "worst", "voices" })
    ->ArgsProduct({ { 44100, 96000 }, { 0, 1 }, { 0, 1, 8 } })
    ->Unit(benchmark::kMicrosecond);

double wallSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

long pageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A fresh instance, prepared as a host does, plays the worst case with eight
// voices for 10 s at 64-sample blocks, the chord struck again every second.
// Reported: the longest block (wall clock and thread CPU time) as a share of
// its real-time budget, the average block's share, and the page faults taken
// while rendering. On a shared machine other processes lengthen blocks at
// random; the repeatable longest block takes each block's shortest time over
// the runs first, so only what the plug-in itself does at that point counts.
void BM_HostWorstBlock(benchmark::State& state)
{
    constexpr VstInt32 block = 64;
    const double rate = double(state.range(0));
    const double budget = double(block) / rate;
    const int blocksPerSecond = int(rate / block);
    Chord first(8, false), again(8, true);
    std::vector<float> left(block), right(block);
    float* outputs[2] = { left.data(), right.data() };
    double longestWall = 0.0, longestCpu = 0.0, totalCpu = 0.0;
    long faults = 0, blocks = 0;
    std::vector<double> shortest(size_t(10 * blocksPerSecond), 1e30);
    for (auto _ : state) {
        state.PauseTiming();
        Host::VstHost host;
        if (!host.load(QUORIN_PLUGIN)) {
            state.SkipWithError(host.error().c_str());
            return;
        }
        Host::prepareForProcessing(host, rate, block);
        setProgram(host, true, 8);
        state.ResumeTiming();
        const long faultsBefore = pageFaults();
        for (int second = 0; second < 10; ++second) {
            for (int b = 0; b < blocksPerSecond; ++b) {
                const double wallStart = wallSeconds();
                const double cpuStart = threadCpuSeconds();
                if (b == 0)
                    host.processEvents(second == 0 ? first.list() : again.list());
                host.processReplacing(nullptr, outputs, block);
                const double cpu = threadCpuSeconds() - cpuStart;
                longestWall = std::max(longestWall, wallSeconds() - wallStart);
                longestCpu = std::max(longestCpu, cpu);
                double& least = shortest[size_t(second * blocksPerSecond + b)];
                least = std::min(least, cpu);
                totalCpu += cpu;
                ++blocks;
                benchmark::DoNotOptimize(left.data());
            }
        }
        faults += pageFaults() - faultsBefore;
        state.PauseTiming();
        Host::finishProcessing(host);
        host.close();
        state.ResumeTiming();
    }
    state.counters["longest_of_budget"] = longestWall / budget;
    state.counters["longest_cpu_of_budget"] = longestCpu / budget;
    state.counters["longest_repeatable_of_budget"] = *std::max_element(shortest.begin(), shortest.end()) / budget;
    state.counters["average_of_budget"] = blocks > 0 ? totalCpu / double(blocks) / budget : 0.0;
    state.counters["page_faults"] = double(faults) / double(state.iterations());
}
BENCHMARK(BM_HostWorstBlock)->ArgName("rate")->Arg(44100)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

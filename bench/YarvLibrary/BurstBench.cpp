#include "YarvLibrary/BurstBank.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const std::string kDataFolder = std::string(QUORIN_SOURCE_ROOT) + "data";
constexpr int kBlock = 64;

std::unique_ptr<BurstBank> loadedBank(int mode)
{
    auto bank = std::make_unique<BurstBank>();
    bank->loadFiles(kDataFolder, 8);
    bank->prepare(44100.0);
    bank->setResonatorMode(mode);
    return bank;
}

// One voice's burst through its resonator, a 64-sample block per iteration;
// the burst is re-triggered when it ends, so the ring read is always live.
void BM_BurstVoiceBlock(benchmark::State& state)
{
    auto bank = loadedBank(int(state.range(0)));
    bank->selectSlot(8);
    BurstSlot& slot = bank->current();
    slot.tuneResonator(1000.0 / 220.0, 0);
    slot.trigger(0);
    int64_t played = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBlock; ++i)
            sum += slot.render(0, 1.0);
        benchmark::DoNotOptimize(sum);
        played += kBlock;
        if (played >= slot.length()) {
            slot.trigger(0);
            played = 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_BurstVoiceBlock)->Arg(0)->Arg(1)->Arg(4);

// All eight voices sounding their bursts at once, each tuned to its own note.
void BM_BurstEightVoicesBlock(benchmark::State& state)
{
    auto bank = loadedBank(1);
    bank->selectSlot(7);
    BurstSlot& slot = bank->current();
    for (int v = 0; v < 8; ++v) {
        slot.tuneResonator(1000.0 / (110.0 * (v + 1)), v);
        slot.trigger(v);
    }
    int64_t played = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kBlock; ++i)
            for (int v = 0; v < 8; ++v)
                sum += slot.render(v, 1.0);
        benchmark::DoNotOptimize(sum);
        played += kBlock;
        if (played >= slot.length()) {
            for (int v = 0; v < 8; ++v)
                slot.trigger(v);
            played = 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_BurstEightVoicesBlock);

// Engine init's share: reading the twelve burst files.
void BM_BurstBankLoadFiles(benchmark::State& state)
{
    auto bank = std::make_unique<BurstBank>();
    for (auto _ : state)
        benchmark::DoNotOptimize(bank->loadFiles(kDataFolder, 8));
}
BENCHMARK(BM_BurstBankLoadFiles)->Unit(benchmark::kMillisecond);

// A program change re-rates every slot and clears all 96 resonator rings.
void BM_BurstBankSetSampleRate(benchmark::State& state)
{
    auto bank = loadedBank(0);
    for (auto _ : state) {
        bank->prepare(44100.0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BurstBankSetSampleRate)->Unit(benchmark::kMicrosecond);

} // namespace

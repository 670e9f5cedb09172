// Creating an instance with a large preset library: the first instance of the
// process reads every file; later ones take what the first read.

#include "Frameworks/Platform/Platform.h"
#include "Frameworks/PresetManager/PresetFileCache.h"
#include "Plugin/VstEffectInstance.h"
#include "Sdk/vst2/VstAbi.h"
#include "tests/Platform/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

VstIntPtr hostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

void createAndClose()
{
    AEffect* effect = createEffect(&hostCallback);
    benchmark::DoNotOptimize(effect);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

// The product's own Init document under another name.
std::string presetDocument(const std::string& init, int number)
{
    const std::string key = "  name: ";
    const size_t start = init.find(key) + key.size();
    const size_t end = init.find('\n', start);
    return init.substr(0, start) + "Library " + std::to_string(number) + init.substr(end);
}

// A data folder with `count` presets in one category, and settings of its own.
struct LibraryHome {
    explicit LibraryHome(int count)
    {
        data.write("Presets/Factory/.keep");
        data.write("Presets/User/.keep");
        setenv("QUORIN_DATA_FOLDER", data.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
        setenv("XDG_DATA_HOME", settings.path().c_str(), 1);
        Platform::overrideDataFolder(data.path());

        AEffect* effect = createEffect(&hostCallback);
        void* chunk = nullptr;
        const VstIntPtr size = effect->dispatcher(effect, effGetChunk, 1, 0, &chunk, 0.0f);
        const std::string init(static_cast<const char*>(chunk), size_t(size));
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        for (int i = 0; i < count; ++i)
            data.write("Presets/Factory/Library/Preset " + std::to_string(i) + ".yaml", presetDocument(init, i));
    }
    ~LibraryHome()
    {
        Platform::overrideDataFolder("");
        unsetenv("QUORIN_DATA_FOLDER");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    TemporaryFolder data, settings;
};

// Argument: whether the process has read the library before.
void BM_CreateInstanceWith500Presets(benchmark::State& state)
{
    LibraryHome home(500);
    const bool seenBefore = state.range(0) != 0;
    PresetFileCache::shared().clear();
    if (seenBefore)
        createAndClose();
    for (auto _ : state) {
        if (!seenBefore) {
            state.PauseTiming();
            PresetFileCache::shared().clear();
            state.ResumeTiming();
        }
        createAndClose();
    }
}
BENCHMARK(BM_CreateInstanceWith500Presets)->ArgName("seen_before")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

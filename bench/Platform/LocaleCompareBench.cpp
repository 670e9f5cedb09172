// What sorting the preset menus costs: one locale-aware comparison, and a
// sort of a category as large as a big user folder. A comparison reuses the
// process's collator; making one for each would cost far more than the
// comparison itself.

#include "Frameworks/Platform/Platform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void compareTwoNames(benchmark::State& state)
{
    const std::string a = "Warm Pad \xC3\xA9l\xC3\xA9gant";
    const std::string b = "warm pad Elegant";
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::compareLocale(a, b));
}
BENCHMARK(compareTwoNames);

void sortPresetNames(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i)
        names.push_back((i % 3 ? "Pad " : "pad ") + std::to_string((i * 7919) % 1000));
    for (auto _ : state) {
        std::vector<std::string> sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const std::string& x, const std::string& y) { return Platform::compareLocale(x, y) == -1; });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(sortPresetNames)->Arg(100)->Arg(1000);

} // namespace

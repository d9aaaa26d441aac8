// The monkey's pace and the memory the game holds under it: steps per second, frame CPU time
// and resident memory at the start and the end of a run (the goal: under 200 MB after 100,000
// steps; run with --benchmark_filter=Long for that one, it takes minutes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "tools/monkey/Monkey.h"

namespace {

void RunMonkey(benchmark::State& state) {
    monkey::Options o;
    o.seed = 7;
    o.steps = static_cast<int>(state.range(0));
    o.drawEvery = 10;
    o.resourceRoots = {std::filesystem::path(TESSARO_SOURCE_DIR) / "assets",
                       std::filesystem::path(TESSARO_BINARY_DIR) / "assets"};
    o.skip = {"saved-games"};
    monkey::Result last;
    for (auto _ : state) {
        monkey::Monkey m(o);
        last = m.Run();
    }
    std::vector<double> f = last.figures.frameMs;
    std::sort(f.begin(), f.end());
    auto at = [&](double q) {
        return f.empty() ? 0.0 : f[std::min(f.size() - 1, static_cast<size_t>(q * (f.size() - 1)))];
    };
    state.counters["steps_per_s"] =
        last.figures.wallSeconds > 0 ? last.figures.steps / last.figures.wallSeconds : 0;
    state.counters["frame_ms_median"] = at(0.5);
    state.counters["frame_ms_p99"] = at(0.99);
    state.counters["frame_ms_max"] = f.empty() ? 0 : f.back();
    state.counters["rss_start_MB"] = static_cast<double>(last.figures.rssStart) / 1e6;
    state.counters["rss_end_MB"] = static_cast<double>(last.figures.rssEnd) / 1e6;
    state.counters["ok"] = last.ok ? 1 : 0;
}

BENCHMARK(RunMonkey)->Name("Monkey/Short")->Arg(2000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(RunMonkey)->Name("Monkey/Long")->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

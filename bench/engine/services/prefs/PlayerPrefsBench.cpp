// Cost of the settings store's calls on a real file: a read is one indexed lookup, a write one
// durable transaction (a sync of the write-ahead log).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/prefs/PlayerPrefs.h"

namespace {

std::filesystem::path OpenScratchStore() {
    auto dir = std::filesystem::temp_directory_path() /
               ("tessaro-prefs-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::PlayerPrefs::OpenAt(dir / "prefs.sqlite");
    for (int i = 0; i < 100; ++i)
        engine::PlayerPrefs::SetInt("key" + std::to_string(i), i);
    return dir;
}

void BM_GetInt(benchmark::State& state) {
    auto dir = OpenScratchStore();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("key" + std::to_string(i++ % 100), 0));
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    auto dir = OpenScratchStore();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt("MineCellSize", i++));
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetInt);

}  // namespace

BENCHMARK_MAIN();

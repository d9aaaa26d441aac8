// Start-up cost of the content (language table, twelve text tables, game-rule tables) and the
// cost of one text lookup, on the shipped tables.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/core/Log.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/GameRes.h"
#include "game/content/LanguageSetting.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"

namespace {

using namespace Tessaro;

// A settings store of the benchmark's own, so that the player's settings stay untouched.
void UseScratchPrefs() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("tessaro-content-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    engine::PlayerPrefs::OpenAt(dir / "prefs.sqlite");
}

// Decoding and indexing; the engine's resource cache keeps the file contents after the first
// round, so file reading is outside the figure.
void BM_LoadAllContent(benchmark::State& state) {
    engine::HeadlessApp app;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        LocManager::Instance()->Initlize();
        NumericManager::Instance()->Load();
        benchmark::DoNotOptimize(LocManager::Instance()->mLanguageDic.size());
    }
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

// A key near the end of the table: the lookup walks the rows in table order.
void BM_GetTextLastKey(benchmark::State& state) {
    engine::HeadlessApp app;
    UseScratchPrefs();
    LocManager::Instance()->Initlize();
    LanguageSetting::Write(KEY_HI);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocManager::T(KEY_STR_3346));
}
BENCHMARK(BM_GetTextLastKey);

void BM_GetTextFirstKey(benchmark::State& state) {
    engine::HeadlessApp app;
    UseScratchPrefs();
    LocManager::Instance()->Initlize();
    LanguageSetting::Write(KEY_HI);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocManager::T(KEY_YES));
}
BENCHMARK(BM_GetTextFirstKey);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("tessaro-content-bench-" + std::to_string(::getpid())));
    return 0;
}

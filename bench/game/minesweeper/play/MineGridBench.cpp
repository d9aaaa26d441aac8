// The board controller's costs a player feels: setting up a new board (cell views laid out,
// reused from the last board) and one tap (dig, redraw of what changed, the saved game
// written through the data folder), on a 20 x 28 board, the size a 720 x 1280 phone gets at
// cell size 32.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/UIModule.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/minesweeper/play/MineGrid.h"
#include "game/minesweeper/play/MinesweeperComponents.h"

namespace {

namespace fs = std::filesystem;

struct Board {
    fs::path dir;
    engine::HeadlessApp app;
    Tessaro::MineGrid* grid = nullptr;

    explicit Board(bool writerThread = true) : app(Options(writerThread)) {
        dir = fs::temp_directory_path() / ("tessaro-mine-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::DataFolder::SetRoot(dir);
        engine::PlayerPrefs::OpenAt(dir / "prefs.sqlite");
        engine::UIModule::Install();
        Tessaro::MinesweeperComponents::Register();
        Tessaro::LocalSettings::Instance()->SetMineCellSize(32);
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
        grid = engine::SceneObject::Create("MineGrid")->AddComponent<Tessaro::MineGrid>();
        app.Frame();
        Tessaro::EventBus::GridScreenRect.Invoke(engine::Rect{40, 180, 640, 896});
    }
    ~Board() {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    static engine::HeadlessApp::Options Options(bool writerThread) {
        engine::HeadlessApp::Options o;
        o.synchronousFiles = !writerThread;
        o.resourceRoots = {fs::path(TESSARO_SOURCE_DIR) / "assets"};
        return o;
    }
};

void BM_NewBoard(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        Tessaro::EventBus::NewGame.Invoke(0, 3);
        b.app.Frame();
    }
    state.counters["cells"] = b.grid->m_width * b.grid->m_height;
}
BENCHMARK(BM_NewBoard)->Unit(benchmark::kMillisecond);

// Arg 0: the saved game written on the main thread; 1: handed to the writer thread.
void BM_TapAndSave(benchmark::State& state) {
    Board b(state.range(0) == 1);
    engine::Random::Seed(5);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (i % 8 == 0)
            Tessaro::LocalSettings::Instance()->SetMineStateBackup("");
        if (i % 8 == 0)
            Tessaro::EventBus::NewGame.Invoke(0, 3);
        b.grid->m_ready = true;
        b.grid->m_gamestate = Tessaro::GameState::PLAYING;
        const int x = (i * 7) % b.grid->m_width, y = (i * 11) % b.grid->m_height;
        ++i;
        state.ResumeTiming();
        b.grid->m_minefield.Dig(x, y);
        b.grid->RefreshStatus(x, y);
        b.grid->BackupMineState();
    }
}
BENCHMARK(BM_TapAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The Sudoku play page's costs, on the headless engine:
//  - opening a level: the page made from its template, the puzzle loaded, the 81 cells drawn;
//  - one key press landing in its cell, with the saved game it writes (and the save alone);
//  - the instant solve on the player's board: the worst case over many boards made by adding
//    random wrong entries (that do not conflict with what the row, column and box hold) to the
//    catalogue puzzles and to published hard sets, in rows tried and in time, and how often
//    the row budget of the page cuts a search short.
//
//   build/bench/sudoku/bench_sudoku_play [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/GameRes.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/install/GameComponents.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/model/SudokuMatrix.h"
#include "game/sudoku/play/SudokuPage.h"

namespace {

namespace fs = std::filesystem;

struct World {
    fs::path data;
    std::unique_ptr<engine::Renderer> renderer;
    World() {
        std::string pattern = (fs::temp_directory_path() / "tessaro-sudoku-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        data = pattern;
        engine::DataFolder::SetRoot(data);
        engine::PlayerPrefs::OpenAt(data / "prefs.sqlite");
        engine::Screen::SetSize(720, 1280);
        engine::Device::SetLanguageOverride("en_US");
        Tessaro::GameComponents::Install();
        Tessaro::GameRes::Init();
        Tessaro::LocManager::Instance()->Initlize();
        Tessaro::NumericManager::Instance()->Load();
        Tessaro::LocalSettings::Instance()->SetSudokuDifficulty(0);
        engine::SceneManager::LoadScene("Sudoku");
        for (int i = 0; i < 10; ++i)
            engine::Engine::Tick(1.0f / 60);
        renderer = engine::Renderer::CreateOffscreen(720, 1280);
    }
    ~World() {
        renderer.reset();
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        fs::remove_all(data);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

void BM_OpenLevel(benchmark::State& state) {
    World& w = TheWorld();
    engine::SceneObject* pages = engine::Find("Canvas/UIPages");
    int level = 0;
    for (auto _ : state) {
        engine::SceneObject* obj = engine::Instantiate("UI/SudokuPage", pages);
        auto* page = obj ? obj->GetComponent<SudokuPage>() : nullptr;
        if (!page) {
            state.SkipWithError("no page");
            return;
        }
        page->SetAreaLevel(level % 5, level % 300);
        page->Show(nullptr);
        engine::Engine::Tick(1.0f / 60);
        engine::SceneRenderer::Draw(*w.renderer);
        benchmark::DoNotOptimize(page->m_sudokuMatrix.Count(0));
        state.PauseTiming();
        engine::Destroy(obj);
        engine::Engine::Tick(1.0f / 60);
        ++level;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLevel)->Unit(benchmark::kMillisecond);

SudokuPage* OpenPage() {
    TheWorld();
    auto* page = engine::FindObjectOfType<SudokuPage>(true);
    if (page && !page->gameObject()->activeSelf()) {
        page->SetAreaLevel(4, 0);
        page->Show(nullptr);
        engine::Engine::Tick(1.0f / 60);
    }
    return page;
}

// A key press on a blank cell and its landing, with the save it makes; the next press
// takes the number away again, so the board stays as it was.
void BM_KeyPressWithSave(benchmark::State& state) {
    SudokuPage* page = OpenPage();
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    int bx = 0, by = 0;
    for (int i = 0; i < 81; ++i)
        if (page->m_sudokuMatrix.GetValue(i % 9, i / 9) == 0) {
            bx = i % 9;
            by = i / 9;
            break;
        }
    const int n = page->m_sudokuMatrix.FindAllowNumbers(bx, by).front();
    page->SelectCell(bx, by);
    const auto writes = Tessaro::DataManager::Instance()->FileWrites();
    for (auto _ : state) {
        page->m_selected = {bx, by};
        page->AnimateInputIntoCell(n);
        page->CancelInvoke(&SudokuPage::FinishAnimateInput);
        page->FinishAnimateInput();
    }
    state.counters["saves"] = benchmark::Counter(
        static_cast<double>(Tessaro::DataManager::Instance()->FileWrites() - writes),
        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyPressWithSave)->Unit(benchmark::kMicrosecond);

// The saved game alone: the record made and written to the data folder (temporary file,
// flush, rename) on the main thread.
void BM_SaveGame(benchmark::State& state) {
    SudokuPage* page = OpenPage();
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    for (auto _ : state)
        page->BackupSudokuState();
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

std::vector<std::string> ReadLines(const fs::path& file, std::size_t limit) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line) && out.size() < limit;)
        if (line.size() >= 81)
            out.push_back(line.substr(0, 81));
    return out;
}

// The instant solve's worst case, in one pass over every board.
void BM_InstantSolveWorstCase(benchmark::State& state) {
    TheWorld();
    std::vector<std::string> puzzles;
    for (int area = 0; area < 5; ++area)
        for (const auto& line : Tessaro::NumericManager::Instance()->GetSudokuQuiz(area))
            if (line.size() >= 81)
                puzzles.push_back(line.substr(0, 81));
    const fs::path data = fs::path(TESSARO_SOURCE_DIR) / "tests" / "data" / "sudoku";
    for (const char* f : {"top1465.txt", "17_clue_sample.txt"})
        for (auto& l : ReadLines(data / f, 2000))
            puzzles.push_back(l);
    const fs::path shared = fs::path(TESSARO_SOURCE_DIR) / ".." / ".." / "shared" / "sudoku-data";
    for (const char* f : {"top95.txt", "puzzles3_magictour_top1465.txt", "puzzles2_17_clue.txt"})
        if (fs::exists(shared / f))
            for (auto& l : ReadLines(shared / f, 3000))
                puzzles.push_back(l);

    Tessaro::DancingLinkOptimizedSolver solver;
    std::mt19937 rng(20261224);
    double worstUs = 0, totalUs = 0;
    std::uint64_t worstRows = 0, boards = 0, cut = 0;
    std::string worstBoard;
    for (auto _ : state) {
        for (const auto& text : puzzles) {
            std::vector<int> board = Tessaro::SudokuMatrix::TextToArray(text);
            std::vector<int> solution = board;
            solver.SetNodeBudget(0);
            if (!solver.Solve(solution))
                continue;
            for (int wrong : {1, 2, 3, 5, 8, 12, 20}) {
                std::vector<int> b = board;
                Tessaro::SudokuMatrix m;
                int placed = 0;
                for (int tries = 0; tries < 400 && placed < wrong; ++tries) {
                    const int i = static_cast<int>(rng() % 81);
                    if (b[static_cast<std::size_t>(i)] != 0)
                        continue;
                    m.FromArray(b);
                    auto allow = m.FindAllowNumbers(i % 9, i / 9);
                    allow.erase(std::remove(allow.begin(), allow.end(),
                                            solution[static_cast<std::size_t>(i)]),
                                allow.end());
                    if (allow.empty())
                        continue;
                    b[static_cast<std::size_t>(i)] = allow[rng() % allow.size()];
                    ++placed;
                }
                solver.SetNodeBudget(0);
                const auto t0 = std::chrono::steady_clock::now();
                solver.Solve(b);
                const double us =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                        .count();
                worstUs = std::max(worstUs, us);
                if (solver.LastNodeCount() > worstRows) {
                    worstRows = solver.LastNodeCount();
                    worstBoard = Tessaro::SudokuMatrix::ArrayToText(b);
                }
                totalUs += us;
                ++boards;
                if (solver.LastNodeCount() > SudokuPage::kSolveNodeBudget)
                    ++cut;
            }
        }
    }
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["worst_us"] = worstUs;
    state.counters["mean_us"] = boards ? totalUs / static_cast<double>(boards) : 0;
    state.counters["worst_rows"] = static_cast<double>(worstRows);
    state.counters["budget_rows"] = static_cast<double>(SudokuPage::kSolveNodeBudget);
    state.counters["cut_by_budget"] = static_cast<double>(cut);
    state.SetLabel("worst board " + worstBoard);
}
BENCHMARK(BM_InstantSolveWorstCase)->Iterations(1)->Unit(benchmark::kMillisecond);

// The longest board of the pass above (a 17-clue puzzle with 20 wrong entries), solved again
// and again: the cost of one row of the search, and from it the longest the page's budget
// lets a search hold a frame.
void BM_InstantSolveLongestBoard(benchmark::State& state) {
    Tessaro::DancingLinkOptimizedSolver solver;
    const std::vector<int> board = Tessaro::SudokuMatrix::TextToArray(
        "020050608000700400000103000260040000300000050000000010700305000000000200000080000");
    std::uint64_t rows = 0;
    for (auto _ : state) {
        solver.SetNodeBudget(SudokuPage::kSolveNodeBudget);
        std::vector<int> b = board;
        benchmark::DoNotOptimize(solver.Solve(b));
        rows = solver.LastNodeCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["ns_per_row"] =
        benchmark::Counter(static_cast<double>(rows) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate |
                               benchmark::Counter::kInvert);
    state.counters["budget_rows"] = static_cast<double>(SudokuPage::kSolveNodeBudget);
}
BENCHMARK(BM_InstantSolveLongestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

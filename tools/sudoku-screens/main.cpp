// tessaro-sudoku-screens: renders the Sudoku screen headless at given phone sizes and in given
// languages, in eight moments played by a fixed finger: the level list, the three stages of a
// hint (where to look, why, the step taken) with the timer running, a game with notes,
// highlights and a conflict, the same game with the tool groups open, a board just won with
// its dialog (time and best time), and the won board once the dialog is closed.
//
//   tessaro-sudoku-screens OUTDIR [--lang en_US,ja_JP] 720x1280 1080x2340 ...
//
// Writes OUTDIR/sudoku-<moment>-<lang>-<W>x<H>.png. The player data and settings live in a
// fresh temporary folder, so nothing of the player's is touched.

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/device/Device.h"
#include "game/content/GameRes.h"
#include "game/content/LocManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/install/GameComponents.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuLevelPage.h"
#include "game/sudoku/play/SudokuPage.h"
#include "tools/screens-support/ScreenTool.h"

namespace {

namespace fs = std::filesystem;

using screens::Run;
using screens::Save;
using screens::Tap;

void TapPath(SudokuPage& page, const char* path) {
    Tap(page.gameObject()->FindChild(path));
}

void TapCell(SudokuPage& page, int x, int y) {
    if (SudokuCell* c = page.Cell(x, y))
        Tap(c->gameObject());
}

void TapKey(SudokuPage& page, int n) {
    TapPath(page, fmt::format("Safe/Fit/Keypad/Key{}", n).c_str());
}

bool Shoot(const fs::path& out, const std::string& lang, int w, int h) {
    screens::ScratchData data("tessaro-sudoku-screens");
    if (!data.ok())
        return false;
    screens::SetScreen(w, h);
    engine::Device::SetLanguageOverride(lang);
    Tessaro::GameComponents::Install();
    Tessaro::GameRes::Init();
    Tessaro::LocManager::Instance()->Initlize();
    Tessaro::LocalSettings::Instance()->SetSudokuDifficulty(0);
    engine::Random::Seed(20261224);
    // A player who has played a few levels: three solved, one finished with help.
    if (auto* dm = Tessaro::DataManager::Instance()) {
        auto& p = dm->GetProgress(0);
        p.stars = {3, 3, 0, 3, 3, 3, 0};
        dm->SaveProgress(0, p);
    }
    bool ok = engine::SceneManager::LoadScene("Sudoku");
    Run(0.8f);
    auto* list = engine::FindObjectOfType<SudokuLevelPage>();
    auto* page = engine::FindObjectOfType<SudokuPage>(true);
    if (!ok || !list || !page)
        return false;
    const std::string tag = fmt::format("{}-{}x{}", lang.substr(0, 2), w, h);
    ok = Save(out / fmt::format("sudoku-levels-{}.png", tag), w, h) && ok;

    // A game: the next level, a few numbers, notes, one conflict, a number selected.
    list->OpenLevel(0, 7);
    Run(0.5f);
    const auto puzzle = page->m_sudokuMatrix.ToArray();
    std::vector<int> solution = puzzle;
    Tessaro::DancingLinkOptimizedSolver solver;
    solver.Solve(solution);
    int entered = 0;
    for (int i = 0; i < 81 && entered < 6; ++i)
        if (puzzle[static_cast<std::size_t>(i)] == 0) {
            TapCell(*page, i % 9, i / 9);
            TapKey(*page, solution[static_cast<std::size_t>(i)]);
            Run(0.4f);
            ++entered;
        }
    // Notes in two blank cells.
    TapPath(*page, "Safe/Fit/Tools/Notes");
    int noted = 0;
    for (int i = 80; i >= 0 && noted < 2; --i)
        if (page->m_sudokuMatrix.ToArray()[static_cast<std::size_t>(i)] == 0) {
            TapCell(*page, i % 9, i / 9);
            for (int n : page->m_sudokuMatrix.FindAllowNumbers(i % 9, i / 9))
                TapKey(*page, n);
            ++noted;
        }
    TapPath(*page, "Safe/Fit/Tools/Notes");
    // The hint in its three stages, a while into the game.
    Run(12.0f);
    TapCell(*page, 4, 4);
    for (const char* stage : {"where", "why", "what"}) {
        TapPath(*page, "Safe/Fit/Tools/Hint");
        Run(0.5f);
        ok = Save(out / fmt::format("sudoku-hint-{}-{}.png", stage, tag), w, h) && ok;
    }
    // A conflict: a blank cell given a number its row already holds.
    for (int i = 0; i < 81; ++i) {
        const int x = i % 9, y = i / 9;
        if (page->m_sudokuMatrix.GetValue(x, y) != 0 || !page->m_notes[x][y].empty())
            continue;
        int clash = 0;
        for (int xx = 0; xx < 9 && !clash; ++xx)
            clash = page->m_sudokuMatrix.GetValue(xx, y);
        if (!clash)
            continue;
        TapCell(*page, x, y);
        TapKey(*page, clash);
        Run(0.4f);
        break;
    }
    // A given selected: its number and its related cells are highlighted.
    for (int i = 0; i < 81; ++i)
        if (puzzle[static_cast<std::size_t>(i)] != 0) {
            TapCell(*page, i % 9, i / 9);
            break;
        }
    Run(0.9f);
    ok = Save(out / fmt::format("sudoku-game-{}.png", tag), w, h) && ok;

    // The tool and assistant groups open, the notes filled in by the page.
    TapPath(*page, "Safe/Fit/Tools/Toolbox");
    TapPath(*page, "Safe/Fit/Tools/AI");
    TapPath(*page, "Safe/Fit/Extra/ToolboxGroup/AutoNotes");
    Run(0.3f);
    ok = Save(out / fmt::format("sudoku-tools-{}.png", tag), w, h) && ok;
    TapPath(*page, "Safe/Fit/Extra/ToolboxGroup/AutoNotes");
    TapPath(*page, "Safe/Fit/Tools/Toolbox");
    TapPath(*page, "Safe/Fit/Tools/AI");

    // Won: every blank given its number by hand (the wrong one first erased).
    for (int i = 0; i < 81; ++i) {
        const int x = i % 9, y = i / 9;
        const int want = solution[static_cast<std::size_t>(i)];
        if (page->m_sudokuMatrix.GetValue(x, y) == want && page->m_validated.GetValue(x, y) == 1)
            continue;
        TapCell(*page, x, y);
        if (page->m_sudokuMatrix.GetValue(x, y) != 0)
            TapPath(*page, "Safe/Fit/Tools/Erase");
        TapKey(*page, want);
        Run(0.35f);
    }
    Run(2.0f);
    ok = Save(out / fmt::format("sudoku-win-{}.png", tag), w, h) && ok;
    // The won board itself, once the dialog is closed.
    Tessaro::UIPage::CloseTopPage();
    Run(0.8f);
    ok = Save(out / fmt::format("sudoku-won-{}.png", tag), w, h) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tessaro-sudoku-screens OUTDIR [--lang L1,L2] WxH [WxH ...]\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    std::vector<std::string> langs{"en_US"};
    std::vector<std::pair<int, int>> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lang" && i + 1 < argc) {
            langs.clear();
            std::stringstream ss(argv[++i]);
            for (std::string l; std::getline(ss, l, ',');)
                if (!l.empty())
                    langs.push_back(l);
            continue;
        }
        int w = 0, h = 0;
        if (!screens::ParseSize(arg, w, h)) {
            std::fprintf(stderr, "tessaro-sudoku-screens: bad size %s\n", arg.c_str());
            return 2;
        }
        sizes.emplace_back(w, h);
    }
    // Each shot in a process of its own: the game's singletons and loaded tables start afresh.
    int rc = 0;
    for (const auto& lang : langs)
        for (auto [w, h] : sizes)
            if (!screens::RunInChildProcess([&] { return Shoot(out, lang, w, h); }))
                rc = 1;
    return rc;
}

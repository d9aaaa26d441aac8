// tessaro-mine-screens: renders the Minesweeper screen headless at given phone sizes, in the
// moments of a game played by a fixed finger: the first-run question, before the first tap, in
// progress, just won, just lost, and with the settings dialog opened from the page.
//
//   tessaro-mine-screens OUTDIR [--lang ID] [--safe-area TOP,BOTTOM] 720x1280 1080x2340 ...
//
// Writes OUTDIR/minesweeper-<moment>-<W>x<H>[-notch][-<lang>].png. --lang takes a language id
// of the text table (1 English ... 12 Hindi); --safe-area insets the screen as a notch does.
// The player data and settings live in a fresh temporary folder, so nothing of the player's is
// touched.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/device/Device.h"
#include "engine/ui/Button.h"
#include "game/content/GameRes.h"
#include "game/content/LanguageSetting.h"
#include "game/content/LocManager.h"
#include "game/content/ui/TextLanguage.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/install/GameComponents.h"
#include "game/minesweeper/play/MineGrid.h"
#include "game/minesweeper/play/MinePlayPage.h"
#include "tools/screens-support/ScreenTool.h"

namespace {

namespace fs = std::filesystem;
using Tessaro::CellState;
using Tessaro::MineGrid;

using screens::Run;
using screens::Save;
using screens::TapCell;

// Flagging leaves the page in MARK mode, so the mode is checked before each dig; otherwise the tap
// would flag the cell instead of opening it.
void Dig(MineGrid& g, Tessaro::MinePlayPage& page, int x, int y) {
    if (page.m_tapmode != Tessaro::TapMode::DIG)
        page.ChangeTapMode(Tessaro::TapMode::DIG);
    TapCell(g, x, y);
}

// What one set of pictures depends on. main fills the safe area and language once from the options
// and changes only width and height from size to size.
struct Shot {
    int width = 0, height = 0;
    // Pixels cut off at the top and bottom edge; 0 for both means no notch, and no "-notch" in the
    // file names.
    int safeTop = 0, safeBottom = 0;
    int language = 0;  // 0: the device's (English here)
};

bool Shoot(const fs::path& out, const Shot& shot) {
    const int w = shot.width, h = shot.height;
    screens::ScratchData data("tessaro-mine-screens");
    if (!data.ok())
        return false;
    screens::SetScreen(w, h, shot.safeTop, shot.safeBottom);
    engine::Device::SetLanguageOverride("en_US");
    // Every component the shipped scenes use, as the app registers them.
    Tessaro::GameComponents::Install();
    if (shot.language > 0)
        Tessaro::LanguageSetting::Write(shot.language);
    Tessaro::GameRes::Init();
    Tessaro::TextLanguage::Sync();
    // A new player (no difficulty chosen) with the cell size already set: the first-run
    // question comes without the cell-size panel after it.
    Tessaro::LocalSettings::Instance()->SetMineCellSize(64);
    engine::Random::Seed(20261223);

    bool ok = engine::SceneManager::LoadScene("Minesweeper");
    Run(0.8f);
    auto* g = engine::FindObjectOfType<MineGrid>();
    auto* page = engine::FindObjectOfType<Tessaro::MinePlayPage>();
    if (!ok || !g || !page)
        return false;
    std::string size = fmt::format("{}x{}", w, h);
    if (shot.safeTop > 0 || shot.safeBottom > 0)
        size += "-notch";
    if (shot.language > 0)
        size += fmt::format("-{}", shot.language);

    // The first-run question, answered "expert"; then the fixed difficulty of these shots.
    ok = Save(out / fmt::format("minesweeper-first-run-{}.png", size), w, h) && ok;
    for (Tessaro::MessageBox* box : engine::FindObjectsOfType<Tessaro::MessageBox>())
        if (box->gameObject()->activeInHierarchy())
            if (engine::SceneObject* b = box->gameObject()->FindChild("Panel/Buttons/Btn1"))
                if (auto* button = b->GetComponent<engine::Button>())
                    button->Click();
    Run(0.7f);
    Tessaro::LocalSettings::Instance()->SetMineDifficulty(12);
    Tessaro::EventBus::ChangeDifficulty.Invoke(12);
    Run(0.5f);

    // Before the first tap: the hint button asks for a tap on the board.
    page->On_ClickHint();
    Run(0.6f);
    ok = Save(out / fmt::format("minesweeper-start-{}.png", size), w, h) && ok;
    Run(3.0f);

    // In progress: an opening, a few flags and a hint.
    Dig(*g, *page, g->m_width / 2, g->m_height / 2);
    int flags = 0;
    for (int y = 0; y < g->m_height && flags < 3; ++y)
        for (int x = 0; x < g->m_width && flags < 3; ++x)
            if (g->m_minefield.Status.Data().At(x, y) == static_cast<int>(CellState::COVER) &&
                g->m_minefield.GetValue(x, y) == Tessaro::MineMatrix::kMine) {
                page->ChangeTapMode(Tessaro::TapMode::MARK);
                TapCell(*g, x, y);
                ++flags;
            }
    page->On_ClickHint();
    Run(0.5f);
    ok = Save(out / fmt::format("minesweeper-progress-{}.png", size), w, h) && ok;

    // Won: every safe cell opened.
    for (int y = 0; y < g->m_height; ++y)
        for (int x = 0; x < g->m_width; ++x)
            if (g->m_gamestate == Tessaro::GameState::PLAYING &&
                g->m_minefield.Status.Data().At(x, y) == static_cast<int>(CellState::COVER) &&
                g->m_minefield.GetValue(x, y) != Tessaro::MineMatrix::kMine)
                Dig(*g, *page, x, y);
    Run(1.2f);
    ok = Save(out / fmt::format("minesweeper-win-{}.png", size), w, h) && ok;
    // The way on: harder (with the difficulty) or the next level.
    if (page->m_winDialog) {
        page->m_winDialog->On_ClickOkay();
        Run(0.5f);
        ok = Save(out / fmt::format("minesweeper-win-next-{}.png", size), w, h) && ok;
    }

    // Lost: the next level, a wrong flag, then a mine.
    Tessaro::EventBus::NextGame.Invoke(0, 1);
    Run(0.3f);
    Dig(*g, *page, 1, 1);
    bool wrong = false;
    for (int y = 0; y < g->m_height && !wrong; ++y)
        for (int x = 0; x < g->m_width && !wrong; ++x)
            if (g->m_minefield.Status.Data().At(x, y) == static_cast<int>(CellState::COVER) &&
                g->m_minefield.GetValue(x, y) != Tessaro::MineMatrix::kMine) {
                page->ChangeTapMode(Tessaro::TapMode::MARK);
                TapCell(*g, x, y);
                wrong = true;
            }
    for (int y = g->m_height - 1; y >= 0 && g->m_gamestate == Tessaro::GameState::PLAYING; --y)
        for (int x = g->m_width - 1; x >= 0 && g->m_gamestate == Tessaro::GameState::PLAYING; --x)
            if (g->m_minefield.Status.Data().At(x, y) == static_cast<int>(CellState::COVER) &&
                g->m_minefield.GetValue(x, y) == Tessaro::MineMatrix::kMine)
                Dig(*g, *page, x, y);
    Run(1.2f);
    ok = Save(out / fmt::format("minesweeper-lose-{}.png", size), w, h) && ok;
    if (page->m_loseDialog) {
        page->m_loseDialog->On_ClickOkay();
        Run(0.5f);
        ok = Save(out / fmt::format("minesweeper-lose-next-{}.png", size), w, h) && ok;
    }

    // The settings dialog opened from the page, over a fresh game.
    Tessaro::EventBus::NextGame.Invoke(0, 1);
    Run(0.3f);
    page->On_ClickSettings();
    Run(1.0f);
    ok = Save(out / fmt::format("minesweeper-settings-{}.png", size), w, h) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: tessaro-mine-screens OUTDIR [--lang ID] [--safe-area TOP,BOTTOM] WxH [WxH ...]\n";
    if (argc < 3) {
        std::fputs(usage, stderr);
        return 2;
    }
    screens::UseResourcesBesideProgram();
    const fs::path out = argv[1];
    fs::create_directories(out);
    Shot shot;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--lang" || arg == "--safe-area") && i + 1 >= argc) {
            std::fprintf(stderr, "tessaro-mine-screens: %s wants a value\n%s", arg.c_str(), usage);
            return 2;
        }
        if (arg == "--lang") {
            shot.language = std::atoi(argv[++i]);
            if (shot.language < 1 || shot.language > 12) {
                std::fprintf(stderr, "tessaro-mine-screens: --lang wants 1..12\n");
                return 2;
            }
            continue;
        }
        if (arg == "--safe-area") {
            if (std::sscanf(argv[++i], "%d,%d", &shot.safeTop, &shot.safeBottom) != 2 ||
                shot.safeTop < 0 || shot.safeBottom < 0 || shot.safeTop > 1000 ||
                shot.safeBottom > 1000) {
                std::fprintf(stderr, "tessaro-mine-screens: bad safe area %s\n", argv[i]);
                return 2;
            }
            continue;
        }
        int w = 0, h = 0;
        if (!screens::ParseSize(arg, w, h)) {
            std::fprintf(stderr, "tessaro-mine-screens: bad size %s\n", argv[i]);
            return 2;
        }
        sizes.emplace_back(w, h);
    }
    if (sizes.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    int rc = 0;
    for (auto [w, h] : sizes) {
        shot.width = w;
        shot.height = h;
        if (!Shoot(out, shot)) {
            std::fprintf(stderr, "tessaro-mine-screens: the %dx%d screens failed\n", w, h);
            rc = 1;
        }
    }
    return rc;
}

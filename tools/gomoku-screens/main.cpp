// tessaro-gomoku-screens: renders the Gomoku screen headless at given phone sizes, in four
// moments: a game against an opponent in progress (with the newest-stone marker), the same
// game won with its winning line, the opponent list and an opponent's detail dialog.
//
//   tessaro-gomoku-screens OUTDIR 720x1280 1080x2340 ...
//
// Writes OUTDIR/gomoku-<moment>-<W>x<H>.png. The player data and settings live in a fresh
// temporary folder, so nothing of the player's is touched.

#include <cstdio>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/device/Device.h"
#include "engine/ui/UIModule.h"
#include "game/content/GameRes.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/gomoku/model/GomokuMovePicker.h"
#include "game/gomoku/play/GomokuGrid.h"
#include "game/gomoku/play/GomokuPage.h"
#include "game/gomoku/play/NpcListDialog.h"
#include "game/install/GameComponents.h"
#include "tools/screens-support/ScreenTool.h"

namespace {

namespace fs = std::filesystem;
using Tessaro::GameState;
using Tessaro::GomokuGrid;

using screens::Run;
using screens::Save;

// Player 1's move: the best point, then the computer's answer.
void PlayOneRound(GomokuGrid& g) {
    const auto move = Tessaro::GomokuMovePicker::Pick(
        g.m_goMatrix, g.m_goMatrix.FindPriority(g.m_nextColor),
        Tessaro::GomokuOpponent::AsPlayerOne, 99);
    if (!move)
        return;
    screens::TapCell(g, move->x, move->y);
    const int stones = 361 - g.m_goMatrix.Count(0);
    for (int i = 0; i < 40 && g.m_gamestate == GameState::PLAYING &&
                    361 - g.m_goMatrix.Count(0) == stones;
         ++i)
        Run(0.1f);
}

bool Shoot(const fs::path& out, int w, int h) {
    screens::ScratchData data("tessaro-gomoku-screens");
    if (!data.ok())
        return false;
    screens::SetScreen(w, h);
    engine::Device::SetLanguageOverride("en_US");
    engine::UIModule::Install();
    Tessaro::GameComponents::Install();
    Tessaro::GameRes::Instance()->isInited = false;
    Tessaro::GameRes::Init();
    if (Tessaro::NumericManager::Instance()->GetNpcConfig().empty())
        Tessaro::NumericManager::Instance()->Load();
    Tessaro::LocManager::Instance()->Initlize();
    engine::Random::Seed(99);

    bool ok = engine::SceneManager::LoadScene("Gomoku");
    Run(0.6f);
    auto* g = engine::FindObjectOfType<GomokuGrid>();
    auto* page = engine::FindObjectOfType<Tessaro::GomokuPage>();
    if (!ok || !g || !page)
        return false;
    const std::string size = fmt::format("{}x{}", w, h);

    // A game against Hopper, a few moves in.
    Tessaro::DataManager::Instance()->GetProfile().coins = 500;
    Tessaro::EventBus::ChallengeNpc.Invoke(2);
    Run(0.5f);
    for (int i = 0; i < 6; ++i)
        PlayOneRound(*g);
    Run(0.3f);
    ok = Save(out / fmt::format("gomoku-game-{}.png", size), w, h) && ok;

    // Played to its end: the winning line (and the result dialog over it a moment later).
    for (int i = 0; i < 120 && g->m_gamestate == GameState::PLAYING; ++i)
        PlayOneRound(*g);
    Run(0.2f);
    ok = Save(out / fmt::format("gomoku-end-{}.png", size), w, h) && ok;
    Run(2.5f);
    ok = Save(out / fmt::format("gomoku-result-{}.png", size), w, h) && ok;

    // The opponents and one of them.
    if (page->m_winDialog)
        page->m_winDialog->Close();
    if (page->m_loseDialog)
        page->m_loseDialog->Close();
    Run(0.3f);
    Tessaro::NpcListDialog* list = page->OpenNpcList();
    Run(0.6f);
    ok = Save(out / fmt::format("gomoku-opponents-{}.png", size), w, h) && list && ok;
    if (list)
        list->OpenDetail(5);
    Run(1.2f);
    ok = Save(out / fmt::format("gomoku-opponent-{}.png", size), w, h) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    return screens::ShootEachSize(argc, argv, "tessaro-gomoku-screens", Shoot);
}

// tessaro-noguess-screens: renders the Minesweeper screen headless with a logic hint and its
// reason shown, on a no-guess board, and the settings dialog with the Minesweeper options, in
// the languages given.
//
//   tessaro-noguess-screens OUTDIR WxH en_US ja_JP ...
//
// Writes OUTDIR/minesweeper-logic-hint-<language>-<W>x<H>.png and
// OUTDIR/minesweeper-settings-<language>-<W>x<H>.png. The player data and settings
// live in a fresh temporary folder, so nothing of the player's is touched.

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
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/install/GameComponents.h"
#include "game/minesweeper/play/MineGrid.h"
#include "game/minesweeper/play/MineLogicHintView.h"
#include "game/minesweeper/play/MinePlayPage.h"
#include "game/shell/SettingsDialog.h"
#include "tools/screens-support/ScreenTool.h"

namespace {

namespace fs = std::filesystem;
using screens::Run;

// A tap on a cell, and time for the board to answer.
void TapCell(Tessaro::MineGrid& g, int x, int y) {
    screens::TapCell(g, x, y);
    Run(0.3f);
}

bool Shoot(const fs::path& out, int w, int h, const std::string& language) {
    screens::ScratchData data("tessaro-noguess-screens");
    if (!data.ok())
        return false;
    screens::SetScreen(w, h);
    engine::Device::SetLanguageOverride(language);
    engine::UIModule::Install();
    Tessaro::GameComponents::Install();
    Tessaro::GameRes::Init();
    Tessaro::LocManager::Instance()->Initlize();
    // no device language maps to Hindi: it is chosen as the player chooses it in the settings
    if (language.starts_with("hi"))
        Tessaro::LocManager::Instance()->ChooseLanguage(Tessaro::KEY_HI);
    Tessaro::LocalSettings::Instance()->SetMineDifficulty(16);
    Tessaro::LocalSettings::Instance()->SetMineCellSize(48);
    Tessaro::LocalSettings::Instance()->SetMineNoGuess(true);
    Tessaro::LocalSettings::Instance()->SetSmartSwitchMark(false);
    engine::Random::Seed(20261224);

    const bool ok = engine::SceneManager::LoadScene("Minesweeper");
    Run(0.8f);
    auto* g = engine::FindObjectOfType<Tessaro::MineGrid>();
    auto* page = engine::FindObjectOfType<Tessaro::MinePlayPage>();
    auto* view = engine::FindObjectOfType<Tessaro::MineLogicHintView>();
    if (!ok || !g || !page || !view)
        return false;
    if (Tessaro::DataManager* d = Tessaro::DataManager::Instance()) {
        Tessaro::PlayerProfile& profile = d->GetProfile();
        profile.hints = 50;
        d->SaveProfile(profile);
    }
    TapCell(*g, g->m_width / 2, g->m_height / 2);
    // A few hints taken, so the board shows some play, then the one to show.
    for (int i = 0; i < 12; ++i) {
        page->On_ClickHint();
        Run(0.3f);
        const auto& hint = view->Shown();
        if (!hint)
            break;
        if (i == 11)
            break;
        if (hint->mine) {
            page->ChangeTapMode(Tessaro::TapMode::MARK);
            TapCell(*g, hint->x, hint->y);
            page->ChangeTapMode(Tessaro::TapMode::DIG);
        } else {
            TapCell(*g, hint->x, hint->y);
        }
    }
    Run(0.5f);
    const fs::path file = out / fmt::format("minesweeper-logic-hint-{}-{}x{}.png", language, w, h);
    if (!screens::Save(file, w, h))
        return false;
    std::printf("  %s\n", view->Sentence().c_str());

    // The settings dialog with the Minesweeper options, the new switch among them.
    if (auto* dlg =
            Tessaro::UIPage::CreateFromPrefab<Tessaro::SettingsDialog>("UI/SettingsDialog", true)) {
        dlg->m_GamePlay = "mine";
        dlg->SetDifficulty(16, 3, 60);
        dlg->Popup(nullptr);
        Run(0.8f);
        screens::Save(out / fmt::format("minesweeper-settings-{}-{}x{}.png", language, w, h), w, h);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Four arguments at least: the program name, the folder, the size and one language.
    if (argc < 4) {
        std::fputs("usage: tessaro-noguess-screens OUTDIR WxH LANGUAGE...\n", stderr);
        return 2;
    }
    const fs::path out = argv[1];
    int w = 0, h = 0;
    // Both numbers must be read and be positive: "720x1280" passes, while "720" yields one number
    // and is refused.
    if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fputs("tessaro-noguess-screens: size must be WxH\n", stderr);
        return 2;
    }
    fs::create_directories(out);
    bool ok = true;
    // Shoot stands left of the &&, so it runs for each language even after a failure; the other
    // way round, the first failure would skip the rest.
    for (int i = 3; i < argc; ++i)
        ok = Shoot(out, w, h, argv[i]) && ok;
    return ok ? 0 : 1;
}

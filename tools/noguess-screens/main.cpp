// tessaro-noguess-screens: renders the Minesweeper screen headless with a logic hint and its
// reason shown, on a no-guess board, and the settings dialog with the Minesweeper options, in
// the languages given.
//
//   tessaro-noguess-screens OUTDIR WxH en_US ja_JP ...
//
// Writes OUTDIR/minesweeper-logic-hint-<language>-<W>x<H>.png and
// OUTDIR/minesweeper-settings-<language>-<W>x<H>.png. The player data and settings
// live in a fresh temporary folder, so nothing of the player's is touched.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/SceneRenderer.h"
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

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame)
        engine::Engine::Tick(kFrame);
}

void TapCell(Tessaro::MineGrid& g, int x, int y) {
    const engine::Vector3 w =
        g.gameObject()->transform().TransformPoint(g.CellXYToLocalPos(x, y, 0));
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
    engine::Input::InjectTouch({0, engine::TouchPhase::Began, s.x, s.y});
    Run(kFrame);
    engine::Input::InjectTouch({0, engine::TouchPhase::Ended, s.x, s.y});
    Run(0.3f);
}

bool Shoot(const fs::path& out, int w, int h, const std::string& language) {
    std::string pattern = (fs::temp_directory_path() / "tessaro-noguess-screens-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return false;
    const fs::path data = pattern;
    engine::Engine::Reset();
    engine::DataFolder::SetRoot(data);
    engine::PlayerPrefs::OpenAt(data / "prefs.sqlite");
    engine::Screen::SetSize(w, h);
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
    auto renderer = engine::Renderer::CreateOffscreen(w, h);
    if (!renderer)
        return false;
    engine::SceneRenderer::Draw(*renderer);
    const fs::path file = out / fmt::format("minesweeper-logic-hint-{}-{}x{}.png", language, w, h);
    if (!renderer->SavePNG(file.string()))
        return false;
    std::printf("%s: %s\n", file.string().c_str(), view->Sentence().c_str());

    // The settings dialog with the Minesweeper options, the new switch among them.
    if (auto* dlg =
            Tessaro::UIPage::CreateFromPrefab<Tessaro::SettingsDialog>("UI/SettingsDialog", true)) {
        dlg->m_GamePlay = "mine";
        dlg->SetDifficulty(16, 3, 60);
        dlg->Popup(nullptr);
        Run(0.8f);
        engine::SceneRenderer::Draw(*renderer);
        const fs::path settings =
            out / fmt::format("minesweeper-settings-{}-{}x{}.png", language, w, h);
        if (renderer->SavePNG(settings.string()))
            std::printf("%s\n", settings.string().c_str());
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: tessaro-noguess-screens OUTDIR WxH LANGUAGE...\n", stderr);
        return 2;
    }
    const fs::path out = argv[1];
    int w = 0, h = 0;
    if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fputs("tessaro-noguess-screens: size must be WxH\n", stderr);
        return 2;
    }
    fs::create_directories(out);
    bool ok = true;
    for (int i = 3; i < argc; ++i)
        ok = Shoot(out, w, h, argv[i]) && ok;
    return ok ? 0 : 1;
}

// tessaro-shell-screens: renders the shell's screens headless in every language at given phone
// sizes: the consent pages of the first start, the main page, the calendar, the shop, the
// settings, the privacy page and its policy text.
//
//   tessaro-shell-screens OUTDIR 720x1280 1080x2340 ...
//
// Writes OUTDIR/<screen>-<language>-<W>x<H>.png (language as the texts' column: EN, CN, ...).
// Each language starts with a fresh temporary data folder, so nothing of the player's is
// touched and every run is a first start.

#include <cstdio>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/device/Device.h"
#include "game/content/GameRes.h"
#include "game/content/LanguageSetting.h"
#include "game/content/enLocalization.h"
#include "game/content/ui/TextLanguage.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/UIPage.h"
#include "game/install/GameComponents.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/UIPrivacyPolicyScp.h"
#include "game/shell/mainpage/MainPage.h"
#include "tools/screens-support/ScreenTool.h"

namespace {

namespace fs = std::filesystem;

using screens::Run;
using screens::Save;

// Closes whatever is on top of the page stack and lets it go.
void CloseTop() {
    Tessaro::UIPage::CloseTopPage();
    Run(0.7f);
}

bool Shoot(const fs::path& out, int w, int h, int lang) {
    screens::ScratchData data("tessaro-shell-screens");
    if (!data.ok())
        return false;
    // a new process each time: the start-up sequence and the welcome panel run again
    Tessaro::GlobalStatus::m_inited = false;
    Tessaro::GlobalStatus::m_splashShowed = false;
    screens::SetScreen(w, h);
    engine::Device::SetLanguageOverride("en_US");
    Tessaro::GameComponents::Install();
    Tessaro::LanguageSetting::SetForThisRun(lang);
    Tessaro::GameRes::Init();
    Tessaro::TextLanguage::Sync();

    const std::string tag =
        fmt::format("{}-{}x{}", std::string(Tessaro::ToString(static_cast<Tessaro::enLocalization>(lang))).substr(4), w, h);
    auto shot = [&](const char* screen) { return Save(out / fmt::format("{}-{}.png", screen, tag), w, h); };

    bool ok = engine::SceneManager::LoadScene("Main");
    Run(2.5f);  // past the welcome panel; the first start shows the consent pages
    ok = shot("consent") && ok;
    if (auto* consent = Tessaro::UIGDPRScp::GetInstanceWithoutCreate()) {
        consent->ShowPage3();
        Run(0.3f);
        ok = shot("consent-choices") && ok;
        consent->OnCloseClick();
    } else {
        ok = false;
    }
    Run(0.5f);
    ok = shot("main") && ok;

    auto* page = engine::FindObjectOfType<Tessaro::MainPage>();
    if (!page)
        return false;
    page->On_ClickCalendar();
    Run(0.6f);
    ok = shot("calendar") && ok;
    CloseTop();
    page->On_ClickShop();
    Run(0.8f);
    ok = shot("shop") && ok;
    CloseTop();
    page->On_ClickSettings();
    Run(0.6f);
    ok = shot("settings") && ok;
    Tessaro::UIPrivacyPolicyScp::Open("normal");
    Run(0.3f);
    ok = shot("privacy") && ok;
    if (auto* privacy = Tessaro::UIPrivacyPolicyScp::GetInstanceWithoutCreate()) {
        privacy->OnPrivacyPolicyClick();  // the text shipped with the game, without an address
        Run(0.4f);
        ok = shot("privacy-text") && ok;
    }
    Tessaro::LanguageSetting::SetForThisRun(0);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    screens::UseResourcesBesideProgram();
    return screens::ShootEachSize(
        argc, argv, "tessaro-shell-screens", [](const fs::path& out, int w, int h) {
            bool ok = true;
            for (int lang = Tessaro::KEY_EN; lang <= Tessaro::KEY_HI; ++lang)
                ok = Shoot(out, w, h, lang) && ok;
            return ok;
        });
}

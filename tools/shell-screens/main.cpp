// tessaro-shell-screens: renders the shell's screens headless in every language at given phone
// sizes: the consent pages of the first start, the main page, the calendar, the shop, the
// settings, the privacy page and its policy text.
//
//   tessaro-shell-screens OUTDIR [--safe-area TOP,BOTTOM] 720x1280 1080x2340 ...
//
// Writes OUTDIR/<screen>-<language>-<W>x<H>[-notch].png (language as the texts' column: EN,
// CN, ...). --safe-area insets every size as a notch and a home bar do (pixels).
// Each language starts with a fresh temporary data folder, so nothing of the player's is
// touched and every run is a first start.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// The insets of --safe-area, for every size.
int g_safeTop = 0, g_safeBottom = 0;

bool Shoot(const fs::path& out, int w, int h, int lang) {
    screens::ScratchData data("tessaro-shell-screens");
    if (!data.ok())
        return false;
    // a new process each time: the start-up sequence and the welcome panel run again
    Tessaro::GlobalStatus::m_inited = false;
    Tessaro::GlobalStatus::m_splashShowed = false;
    screens::SetScreen(w, h, g_safeTop, g_safeBottom);
    engine::Device::SetLanguageOverride("en_US");
    Tessaro::GameComponents::Install();
    Tessaro::LanguageSetting::SetForThisRun(lang);
    Tessaro::GameRes::Init();
    Tessaro::TextLanguage::Sync();

    std::string tag =
        fmt::format("{}-{}x{}", std::string(Tessaro::ToString(static_cast<Tessaro::enLocalization>(lang))).substr(4), w, h);
    if (g_safeTop > 0 || g_safeBottom > 0)
        tag += "-notch";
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
    // --safe-area TOP,BOTTOM (anywhere after OUTDIR) is taken out before the sizes are read.
    std::vector<char*> args(argv, argv + argc);
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (std::string(args[i]) != "--safe-area")
            continue;
        if (i + 1 >= args.size() ||
            std::sscanf(args[i + 1], "%d,%d", &g_safeTop, &g_safeBottom) != 2 || g_safeTop < 0 ||
            g_safeBottom < 0 || g_safeTop > 1000 || g_safeBottom > 1000) {
            std::fprintf(stderr, "tessaro-shell-screens: --safe-area wants TOP,BOTTOM\n");
            return 2;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    return screens::ShootEachSize(
        argc, argv, "tessaro-shell-screens", [](const fs::path& out, int w, int h) {
            bool ok = true;
            for (int lang = Tessaro::KEY_EN; lang <= Tessaro::KEY_HI; ++lang)
                ok = Shoot(out, w, h, lang) && ok;
            return ok;
        });
}

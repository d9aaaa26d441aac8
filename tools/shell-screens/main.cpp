// tessaro-shell-screens: renders the shell's screens headless in every language at given phone
// sizes: the consent pages of the first start, the main page, the calendar, the shop, the
// settings, the privacy page and its policy text.
//
//   tessaro-shell-screens OUTDIR 720x1280 1080x2340:120,60 ...
//
// A size may carry the insets of a notch and a home bar in pixels (":TOP,BOTTOM"). Writes
// OUTDIR/<screen>-<language>-<W>x<H>[-notch].png (language as the texts' column: EN, CN, ...).
// Each language starts with a fresh temporary data folder, so nothing of the player's is
// touched and every run is a first start.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/GameRes.h"
#include "game/content/LanguageSetting.h"
#include "game/content/enLocalization.h"
#include "game/content/ui/TextLanguage.h"
#include "game/foundation/ui/UIPage.h"
#include "game/install/GameComponents.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/UIPrivacyPolicyScp.h"
#include "game/shell/mainpage/MainPage.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame)
        engine::Engine::Tick(kFrame);
}

bool Save(const fs::path& file, int w, int h) {
    auto renderer = engine::Renderer::CreateOffscreen(w, h);
    if (!renderer)
        return false;
    engine::SceneRenderer::Draw(*renderer);
    if (!renderer->SavePNG(file.string()))
        return false;
    std::printf("%s\n", file.string().c_str());
    return true;
}

// Closes whatever is on top of the page stack and lets it go.
void CloseTop() {
    Tessaro::UIPage::CloseTopPage();
    Run(0.7f);
}

bool Shoot(const fs::path& out, int w, int h, int top, int bottom, int lang) {
    std::string pattern = (fs::temp_directory_path() / "tessaro-shell-screens-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return false;
    const fs::path data = pattern;
    engine::Engine::Reset();
    // a new process each time: the start-up sequence and the welcome panel run again
    Tessaro::GlobalStatus::m_inited = false;
    Tessaro::GlobalStatus::m_splashShowed = false;
    engine::DataFolder::SetRoot(data);
    engine::PlayerPrefs::OpenAt(data / "prefs.sqlite");
    engine::Screen::SetSize(w, h);
    engine::Screen::SetSafeArea(engine::Rect{0, static_cast<float>(bottom), static_cast<float>(w),
                                             static_cast<float>(h - top - bottom)});
    engine::Device::SetLanguageOverride("en_US");
    Tessaro::GameComponents::Install();
    Tessaro::LanguageSetting::SetForThisRun(lang);
    Tessaro::GameRes::Init();
    Tessaro::TextLanguage::Sync();

    std::string tag =
        fmt::format("{}-{}x{}", std::string(Tessaro::ToString(static_cast<Tessaro::enLocalization>(lang))).substr(4), w, h);
    if (top > 0 || bottom > 0)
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

    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    Tessaro::LanguageSetting::SetForThisRun(0);
    fs::remove_all(data);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tessaro-shell-screens OUTDIR WxH[:TOP,BOTTOM] ...\n");
        return 2;
    }
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    engine::Resources::SetRoots(engine::Resources::DefaultRoots(ec ? fs::path() : exe.parent_path()));
    const fs::path out = argv[1];
    fs::create_directories(out);
    int rc = 0;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0, top = 0, bottom = 0;
        const int n = std::sscanf(argv[i], "%dx%d:%d,%d", &w, &h, &top, &bottom);
        if ((n != 2 && n != 4) || w < 100 || h < 100 || w > 4000 || h > 4000 || top < 0 ||
            bottom < 0 || top + bottom >= h / 2) {
            std::fprintf(stderr, "tessaro-shell-screens: bad size %s\n", argv[i]);
            return 2;
        }
        for (int lang = Tessaro::KEY_EN; lang <= Tessaro::KEY_HI; ++lang)
            if (!Shoot(out, w, h, top, bottom, lang))
                rc = 1;
    }
    return rc;
}

// tessaro: the game in a window, or one screen rendered to a PNG without a display.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/LanguageOption.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/audio/Audio.h"
#include "engine/services/audio/SdlAudio.h"
#include "engine/services/files/DataFolder.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/GameRes.h"
#include "game/install/GameComponents.h"
#include "game/content/ui/TextLanguage.h"

namespace {

namespace fs = std::filesystem;

// A fresh private data folder for a screenshot run, so nothing of the player's is touched.
fs::path TemporaryDataFolder() {
    // mkdtemp overwrites the X's in place, so it needs this writable copy; the returned path
    // copies the characters before the string goes away.
    std::string pattern = (fs::temp_directory_path() / "tessaro-shot-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        return made;
    return fs::temp_directory_path() / "tessaro-shot";
}

int Screenshot(const Tessaro::AppOptions& o) {
    engine::Screen::SetSize(o.width, o.height);
    // The rectangle starts at the bottom inset and loses both insets in height: 720 x 1280 with
    // top 50 and bottom 30 gives y 30, height 1200.
    engine::Screen::SetSafeArea(
        engine::Rect{0, static_cast<float>(o.safeBottom), static_cast<float>(o.width),
                     static_cast<float>(o.height - o.safeTop - o.safeBottom)});
    auto renderer = engine::Renderer::CreateOffscreen(o.width, o.height);
    if (!renderer)
        return 1;
    if (!engine::SceneManager::LoadScene(o.scene)) {
        std::fprintf(stderr, "tessaro: no scene named %s\n", o.scene.c_str());
        return 1;
    }
    // the simulated clock: whole frames of 1/60 s up to the time asked for
    const float frame = 1.f / 60.f;
    double t = 0;
    // Runs at least one tick, even for a time of 0, so the scene is never drawn unticked. The
    // small margin keeps a sum that rounds just short of the target from costing an extra frame;
    // the default 0.5 s takes 30 ticks.
    do {
        engine::Engine::Tick(frame);
        t += frame;
    } while (t + 1e-6 < o.after);
    engine::SceneRenderer::Draw(*renderer);
    if (!renderer->SavePNG(o.screenshot))
        return 1;
    engine::Log::Info(fmt::format("screenshot of {} written to {}", o.scene, o.screenshot));
    return 0;
}

int Window(const Tessaro::AppOptions& o) {
    engine::SdlWindow::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.safeTop = o.safeTop;
    wo.safeBottom = o.safeBottom;
    auto window = engine::SdlWindow::Open(wo);
    if (!window)
        return 1;
    engine::Audio::SetDevice(std::make_shared<engine::SdlAudio>());
    if (!engine::SceneManager::LoadScene(o.scene))
        return 1;
    window->Run();
    return 0;
}

}  // namespace

// Exits with 2 for a wrong command line, 1 when there is no display or the run fails, and 0
// otherwise, help included.
int main(int argc, char** argv) {
    std::string error;
    auto options = Tessaro::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tessaro: %s\n%s", error.c_str(), Tessaro::AppOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(Tessaro::AppOptions::Usage(), stdout);
        return 0;
    }
    // Checked before any folder is made or component installed, so this exit has nothing to undo.
    if (options->screenshot.empty() && !engine::SdlWindow::DisplayAvailable()) {
        std::fprintf(stderr,
                     "tessaro: no display available; without one, render a screen to a PNG with "
                     "--screenshot OUT.png --scene NAME\n");
        return 1;
    }
    // With the error code a failed lookup does not throw; the roots are then worked out from an
    // empty path instead of the executable's folder.
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    engine::Resources::SetRoots(
        engine::Resources::DefaultRoots(ec ? fs::path() : exe.parent_path()));

    fs::path tempData;
    // A folder named by the user wins, even for a screenshot, and is not deleted at the end
    // because tempData stays empty.
    if (!options->dataDir.empty()) {
        engine::DataFolder::SetRoot(options->dataDir);
    } else if (!options->screenshot.empty()) {
        tempData = TemporaryDataFolder();
        engine::DataFolder::SetRoot(tempData);
    }
    Tessaro::GameComponents::Install();
    // Comes before the content is loaded and the text language synced, so both run with the
    // request in place.
    Tessaro::ApplyLanguageOption(options->lang);
    Tessaro::GameRes::Init();
    Tessaro::TextLanguage::Sync();

    int rc = options->screenshot.empty() ? Window(*options) : Screenshot(*options);
    // The engine is reset while its data folder still exists. The result is held in rc so that
    // failed runs clean up too, and a failed removal does not change the exit status.
    engine::Engine::Reset();
    if (!tempData.empty())
        fs::remove_all(tempData, ec);
    return rc;
}

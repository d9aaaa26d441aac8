// The frame loop's cost while nothing moves and while something does, on the "Main" screen with
// a message box over it at 720 x 1280 with the software renderer:
//   BM_IdleFrame/0 and BM_AnimatedFrame/0: every frame drawn (the loop as it was),
//   BM_IdleFrame/1 and BM_AnimatedFrame/1: a frame drawn only when it changed.
// "core_share" is the share of one core the loop takes: CPU per frame times the frames a second
// the paced loop runs (the display's 60 Hz while something moves; while idle one frame per
// idle sleep, as the pacer computes it from the engine's next due work).
//
// BM_WindowLoop opens a real window (a virtual display will do: Xvfb), with the software
// renderer, and runs the loop for two seconds of wall clock: Arg 0 the old loop (no waits,
// every frame drawn), Arg 1 the paced loop; idle main page and, in the Animated variant, a
// tween that never stops. It reports frames run, frames drawn, the wall time of a frame and
// the CPU share. Without a display it is skipped.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/FramePacer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/GameRes.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/install/GameComponents.h"

namespace {

namespace fs = std::filesystem;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A fresh data folder and settings store, the shipped content, the game's components.
struct Install {
    fs::path dir;
    Install() {
        dir = fs::temp_directory_path() / ("tessaro-loop-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::DataFolder::SetRoot(dir);
        engine::PlayerPrefs::OpenAt(dir / "prefs.sqlite");
        engine::Device::SetLanguageOverride("en_US");
        engine::Resources::SetRoots({fs::path(TESSARO_SOURCE_DIR) / "assets",
                                     fs::path(TESSARO_BINARY_DIR) / "assets"});
        Tessaro::GameComponents::Install();
        Tessaro::GameRes::Init();
    }
    ~Install() {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
    }
};

// Something that moves for as long as the benchmark runs.
void StartEndlessTween() {
    auto* spinner = engine::SceneObject::Create("Spinner", engine::SceneObject::Find("Canvas"));
    spinner->AddComponent<engine::RectTransform>()->SetSizeDelta({80, 80});
    spinner->AddComponent<engine::Image>();
    engine::Tweens::MoveLocal(spinner, {1e5f, 0, 0}, 1e5f);  // one unit a second
}

struct Headless {
    Install install;
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<engine::Renderer> renderer;
    Headless() {
        engine::HeadlessApp::Options o;
        o.synchronousFiles = false;
        app = std::make_unique<engine::HeadlessApp>(o);
        engine::Screen::SetSize(720, 1280);
        renderer = engine::Renderer::CreateOffscreen(720, 1280);
        app->LoadScene("Main");
        app->Advance(1.0f);
        // the main page with a dialog over it
        Tessaro::MessageBox::Show("Tips", "We'd love to hear from you! Tell us what you think.");
        app->Advance(3.0f);  // the opening animations are over
        engine::SceneRenderer::Draw(*renderer);  // fills the caches
    }
    void Frame(bool onlyWhenChanged) {
        app->Frame();
        if (onlyWhenChanged) {
            if (engine::SceneRenderer::DrawIfChanged(*renderer))
                renderer->Present();
        } else {
            engine::SceneRenderer::Draw(*renderer);
            renderer->Present();
        }
    }
};

void BM_IdleFrame(benchmark::State& state) {
    const bool paced = state.range(0) == 1;
    Headless h;
    engine::SceneRenderer::DrawIfChanged(*h.renderer);
    double cpu0 = ProcessCpuSeconds();
    std::int64_t frames = 0;
    for (auto _ : state) {
        h.Frame(paced);
        ++frames;
    }
    double cpuPerFrame = (ProcessCpuSeconds() - cpu0) / static_cast<double>(std::max<std::int64_t>(1, frames));
    engine::FramePacer pacer;
    double fps = 60.0;
    if (paced) {
        double sleep = std::min(pacer.settings().maxIdleSeconds, engine::Engine::SecondsUntilWork());
        fps = 1.0 / std::max(pacer.settings().refreshSeconds, sleep);
    }
    state.counters["frames_per_s"] = fps;
    state.counters["core_share_pct"] = cpuPerFrame * fps * 100.0;
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AnimatedFrame(benchmark::State& state) {
    const bool paced = state.range(0) == 1;
    Headless h;
    StartEndlessTween();
    h.app->Frame();
    double cpu0 = ProcessCpuSeconds();
    std::int64_t frames = 0;
    for (auto _ : state) {
        h.Frame(paced);
        ++frames;
    }
    double cpuPerFrame = (ProcessCpuSeconds() - cpu0) / static_cast<double>(std::max<std::int64_t>(1, frames));
    state.counters["core_share_pct"] = cpuPerFrame * 60.0 * 100.0;
}
BENCHMARK(BM_AnimatedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A real window: two seconds of wall clock.
void WindowLoop(benchmark::State& state, bool animated) {
    const bool paced = state.range(0) == 1;
    if (!engine::SdlWindow::DisplayAvailable()) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    Install install;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::SdlWindow::Options wo;
    auto window = engine::SdlWindow::Open(wo);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    engine::SceneManager::LoadScene("Main");
    // let the page open and settle
    auto settleEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < settleEnd && window->RunFrame())
        window->WaitForNextFrame();
    if (animated) {
        StartEndlessTween();
    }
    for (auto _ : state) {
        std::uint64_t run0 = window->FramesRun(), drawn0 = window->FramesDrawn();
        double cpu0 = ProcessCpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        auto end = t0 + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            if (!paced)
                engine::SceneRenderer::Invalidate();  // the old loop drew every frame
            if (!window->RunFrame())
                break;
            if (paced)
                window->WaitForNextFrame();
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        double cpu = ProcessCpuSeconds() - cpu0;
        double run = static_cast<double>(window->FramesRun() - run0);
        state.counters["frames_run"] = run;
        state.counters["frames_drawn"] = static_cast<double>(window->FramesDrawn() - drawn0);
        state.counters["ms_per_frame"] = run > 0 ? wall * 1000.0 / run : 0;
        state.counters["core_share_pct"] = cpu / wall * 100.0;
    }
    window->Close();
}

void BM_WindowLoopIdle(benchmark::State& state) {
    WindowLoop(state, false);
}
void BM_WindowLoopAnimated(benchmark::State& state) {
    WindowLoop(state, true);
}
BENCHMARK(BM_WindowLoopIdle)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowLoopAnimated)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

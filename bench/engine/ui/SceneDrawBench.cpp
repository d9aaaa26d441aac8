// Cost of a frame of the interface: the frame loop with the canvas layout, and drawing the
// main screen with a message box over it into a 720 × 1280 software renderer.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/backend/headless/HeadlessApp.h"
#include "engine/render/Renderer.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/LocManager.h"
#include "game/content/ui/ContentUI.h"
#include "game/foundation/ui/MessageBox.h"

namespace {

namespace fs = std::filesystem;

// Sets up the main screen with a message box over it, in a scratch data folder of its own. The
// data root and the language are set before the app and the content are created, so the setup runs
// with both in place.
struct Screen {
    Screen() {
        dir = fs::temp_directory_path() / ("tessaro-ui-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::DataFolder::SetRoot(dir);
        engine::Device::SetLanguageOverride("en_US");
        engine::HeadlessApp::Options o;
        o.resourceRoots = {fs::path(TESSARO_SOURCE_DIR) / "assets",
                           fs::path(TESSARO_BINARY_DIR) / "assets"};
        app = std::make_unique<engine::HeadlessApp>(o);
        Tessaro::ContentUI::Install();
        Tessaro::LocManager::Instance()->Initlize();
        app->LoadScene("Main");
        Tessaro::MessageBox::Show("Tips", "We'd love to hear from you! Tell us what you think.");
        // Moves half a simulated second on before anything is measured.
        app->Advance(0.5f);
    }
    ~Screen() {
        // The app goes first, while its data folder still exists; left to the member destructors,
        // it would go after the folder was removed.
        app.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<engine::HeadlessApp> app;
};

// Times the app's frame alone; no renderer is created here.
void BM_FrameWithLayout(benchmark::State& state) {
    Screen s;
    for (auto _ : state)
        s.app->Frame();
}
BENCHMARK(BM_FrameWithLayout)->Unit(benchmark::kMicrosecond);

// Calls no app frame inside the loop, so the same screen is redrawn and the timing covers drawing
// and Present only.
void BM_DrawMainWithMessageBox(benchmark::State& state) {
    Screen s;
    auto r = engine::Renderer::CreateOffscreen(720, 1280);
    // Done before the loop so that the one-time cost of the first draw stays out of the timing.
    engine::SceneRenderer::Draw(*r);  // fills the caches
    for (auto _ : state) {
        engine::SceneRenderer::Draw(*r);
        r->Present();
    }
}
BENCHMARK(BM_DrawMainWithMessageBox)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

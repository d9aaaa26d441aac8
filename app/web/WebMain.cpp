// tessaro in the browser: the same game as app/main.cpp, with the frame loop handed to the
// browser (one call of Frame per animation frame) and the platform pieces of WebPlatform.
#include <emscripten/emscripten.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/app/Application.h"
#include "engine/services/audio/Audio.h"
#include "engine/services/audio/SdlAudio.h"
#include "engine/services/device/Device.h"
#include "engine/services/files/DataFolder.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/GameRes.h"
#include "game/content/ui/TextLanguage.h"
#include "game/install/GameComponents.h"

namespace {

using engine::WebPlatform;

// Everything the frames share. It lives on the heap: main returns once the browser drives
// the frames, and its stack goes with it.
struct WebApp {
    std::unique_ptr<engine::SdlWindow> window;
    bool textInput = false;
    bool firstFrame = true;
    Uint64 last = 0;
    int viewW = 0, viewH = 0, safeTop = 0, safeBottom = 0;
};

WebApp* g_app = nullptr;

void SyncScreen(WebApp& app) {
    engine::Screen::SetSize(app.window->PixelWidth(), app.window->PixelHeight());
    engine::Screen::SetSafeArea(app.window->SafeArea());
}

// Follows the page's viewport and insets (turning a phone changes both).
void FollowViewport(WebApp& app) {
    int w = WebPlatform::ViewportWidth(), h = WebPlatform::ViewportHeight();
    int top = WebPlatform::SafeTop(), bottom = WebPlatform::SafeBottom();
    if (w > 0 && h > 0 && (w != app.viewW || h != app.viewH)) {
        app.viewW = w;
        app.viewH = h;
        app.window->SetSize(w, h);
    }
    if (top != app.safeTop || bottom != app.safeBottom) {
        app.safeTop = top;
        app.safeBottom = bottom;
        app.window->SetSafeInsets(top, bottom);
        SyncScreen(app);
    }
}

void Frame() {
    WebApp& app = *g_app;
    const double started = emscripten_get_now();
    FollowViewport(app);
    engine::InputFrame frame;
    app.window->Poll(frame);
    WebPlatform::Drain(frame);
    if (frame.resized)
        SyncScreen(app);
    engine::Input::Submit(frame);
    Uint64 now = SDL_GetPerformanceCounter();
    double dt =
        static_cast<double>(now - app.last) / static_cast<double>(SDL_GetPerformanceFrequency());
    app.last = now;
    engine::Engine::Tick(static_cast<float>(dt > 0.1 ? 0.1 : dt));
    if (engine::Input::TextInputWanted() != app.textInput) {
        app.textInput = engine::Input::TextInputWanted();
        WebPlatform::SetTextInput(app.textInput);
    }
    engine::SceneRenderer::Draw(app.window->Draw());
    app.window->Draw().Present();
    WebPlatform::FrameWorked(emscripten_get_now() - started);
    if (app.firstFrame) {
        app.firstFrame = false;
        WebPlatform::FirstFrameShown();
    }
}

}  // namespace

int main() {
    WebPlatform::Start();
    // The data package puts the shipped assets and the build's generated ones here.
    engine::Resources::SetRoots({"/assets", "/generated"});
    engine::DataFolder::SetRoot(WebPlatform::kDataRoot);
    std::string locale = WebPlatform::PageLocale();
    if (!locale.empty())
        engine::Device::SetLanguageOverride(locale);

    Tessaro::GameComponents::Install();
    Tessaro::GameRes::Init();
    Tessaro::TextLanguage::Sync();

    g_app = new WebApp();
    engine::SdlWindow::Options wo;
    wo.width = WebPlatform::ViewportWidth();
    wo.height = WebPlatform::ViewportHeight();
    wo.safeTop = WebPlatform::SafeTop();
    wo.safeBottom = WebPlatform::SafeBottom();
    g_app->viewW = wo.width;
    g_app->viewH = wo.height;
    g_app->safeTop = wo.safeTop;
    g_app->safeBottom = wo.safeBottom;
    g_app->window = engine::SdlWindow::Open(wo);
    if (!g_app->window)
        return 1;
    SyncScreen(*g_app);
    engine::Audio::SetDevice(std::make_shared<engine::SdlAudio>());
    if (!engine::SceneManager::LoadScene("Main"))
        return 1;
    // A page cannot close itself: quitting stops the frames and keeps what was saved.
    engine::Application::SetQuitHandler([] {
        emscripten_cancel_main_loop();
        WebPlatform::SyncNow();
    });
    g_app->last = SDL_GetPerformanceCounter();
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

// tessaro in the browser: the same game as app/main.cpp. The browser drives the frames (one
// call of Frame per animation frame) and the window's own frame runs in each: it draws only
// when the screen changed. Once nothing moves the frames stop altogether until an input, the
// next due timer or routine, or work posted to the main thread wakes them (WebPlatform).
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/LanguageOption.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FontLocator.h"
#include "engine/services/app/Application.h"
#include "engine/services/audio/Audio.h"
#include "engine/services/audio/SdlAudio.h"
#include "engine/services/files/DataFolder.h"
#include "game/content/GameRes.h"
#include "game/content/ui/TextLanguage.h"
#include "game/install/GameComponents.h"

namespace {

using engine::WebPlatform;

// Everything the frames share. It lives on the heap: main returns once the browser drives
// the frames, and its stack goes with it.
struct WebApp {
    std::unique_ptr<engine::SdlWindow> window;
    bool firstFrame = true;
    int viewW = 0, viewH = 0, safeTop = 0, safeBottom = 0;
};

WebApp* g_app = nullptr;

// Follows the page's viewport and insets (turning a phone, the address bar going, the
// keyboard opening): the window takes the new size and the screen is laid out anew, as on a
// fresh load.
void FollowViewport(WebApp& app) {
    int w = WebPlatform::ViewportWidth(), h = WebPlatform::ViewportHeight();
    int top = WebPlatform::SafeTop(), bottom = WebPlatform::SafeBottom();
    if (top != app.safeTop || bottom != app.safeBottom) {
        app.safeTop = top;
        app.safeBottom = bottom;
        app.window->SetSafeInsets(top, bottom);
    }
    if (w > 0 && h > 0 && (w != app.viewW || h != app.viewH)) {
        app.viewW = w;
        app.viewH = h;
        app.window->SetSize(w, h);  // the resize event of the next poll lays the screen out
        WebPlatform::FitCanvas(w, h);
    }
}

void Frame() {
    WebApp& app = *g_app;
    const double started = emscripten_get_now();
    FollowViewport(app);
    const auto drawnBefore = app.window->FramesDrawn();
    if (!app.window->RunFrame()) {
        emscripten_cancel_main_loop();
        WebPlatform::SyncNow();
        return;
    }
    const bool drew = app.window->FramesDrawn() != drawnBefore;
    WebPlatform::FrameWorked(emscripten_get_now() - started, drew);
    if (drew && app.firstFrame) {
        app.firstFrame = false;
        WebPlatform::FirstFrameShown();
    }
    // Idle: no more animation frames until something wakes the loop.
    const engine::FramePacer::Wait wait = app.window->NextWait();
    if (wait.wakeOnInput && wait.seconds > 0)
        WebPlatform::Sleep(wait.seconds);
}

}  // namespace

int main() {
    WebPlatform::Start();
    // The data package puts the shipped assets and the build's generated ones here.
    engine::Resources::SetRoots({"/assets", "/generated"});
    engine::DataFolder::SetRoot(WebPlatform::kDataRoot);
    Tessaro::ApplyLanguageOption(WebPlatform::PageLocale());

    Tessaro::GameComponents::Install();
    Tessaro::GameRes::Init();
    Tessaro::TextLanguage::Sync();
    // the fonts of the language shown (the page remembers it for the next start's fetch)
    engine::PrepareFontsFor(engine::FontLibrary::Instance().Language());

    g_app = new WebApp();
    engine::SdlWindow::Options wo;
    wo.width = WebPlatform::ViewportWidth();
    wo.height = WebPlatform::ViewportHeight();
    wo.safeTop = WebPlatform::SafeTop();
    wo.safeBottom = WebPlatform::SafeBottom();
    wo.extraInput = [](engine::InputFrame& frame) { WebPlatform::Drain(frame); };
    wo.textInput = [](bool wanted) { WebPlatform::SetTextInput(wanted); };
    g_app->viewW = wo.width;
    g_app->viewH = wo.height;
    g_app->safeTop = wo.safeTop;
    g_app->safeBottom = wo.safeBottom;
    g_app->window = engine::SdlWindow::Open(wo);
    if (!g_app->window)
        return 1;
    WebPlatform::FitCanvas(wo.width, wo.height);
    // work handed to the main thread (a fetch's answer) wakes a sleeping loop
    engine::MainThread::SetWakeHook([] { WebPlatform::Wake(); });
    engine::Audio::SetDevice(std::make_shared<engine::SdlAudio>());
    if (!engine::SceneManager::LoadScene("Main"))
        return 1;
    // A page cannot close itself: quitting stops the frames and keeps what was saved.
    engine::Application::SetQuitHandler([] {
        emscripten_cancel_main_loop();
        WebPlatform::SyncNow();
    });
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

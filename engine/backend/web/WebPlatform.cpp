#include "engine/backend/web/WebPlatform.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Durability.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/SceneRenderer.h"

namespace engine {

namespace {

struct Pending {
    std::mutex mutex;
    std::string text;
    std::vector<EditKey> keys;
};

Pending& P() {
    static Pending pending;
    return pending;
}

// library.js: a function whose only work is to pull in what SDL's audio calls.
extern "C" void tessaro_js_link_sdl_audio();

// The script half lives in platform.js (Module.tessaro); these reach it.
EM_JS(void, tessaro_js_request_sync, (), { Module.tessaro.requestSync(); });
EM_JS(void, tessaro_js_sync_now, (), { Module.tessaro.syncNow(); });
EM_JS(void, tessaro_js_text_input, (int wanted), { Module.tessaro.textInput(!!wanted); });
EM_JS(int, tessaro_js_inset, (int which), { return Module.tessaro.inset(which); });
EM_JS(int, tessaro_js_viewport, (int which), {
    return which === 0 ? Math.round(window.innerWidth) : Math.round(window.innerHeight);
});
EM_JS(char*, tessaro_js_locale, (), {
    var tag = Module.tessaro.locale();
    var size = lengthBytesUTF8(tag) + 1;
    var out = _malloc(size);
    stringToUTF8(tag, out, size);
    return out;
});
EM_JS(void, tessaro_js_first_frame, (), { Module.tessaro.firstFrame(); });
EM_JS(void, tessaro_js_frame_worked, (double ms, int drew), {
    Module.tessaro.frameWorked(ms, !!drew);
});
EM_JS(void, tessaro_js_fit_canvas, (int width, int height), {
    Module.tessaro.fitCanvas(width, height);
});
EM_JS(void, tessaro_js_sleep, (double ms), { Module.tessaro.sleep(ms); });

bool g_sleeping = false;
EM_JS(void, tessaro_js_scene_loaded, (const char* name), {
    Module.tessaro.sceneLoaded(UTF8ToString(name));
});

}  // namespace

// Called from platform.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tessaro_web_text(const char* utf8) {
    if (!utf8)
        return;
    std::lock_guard lock(P().mutex);
    P().text += utf8;
}

// The keys platform.js sends, in EditKey order.
EMSCRIPTEN_KEEPALIVE void tessaro_web_key(int key) {
    if (key < static_cast<int>(EditKey::Backspace) || key > static_cast<int>(EditKey::End))
        return;
    std::lock_guard lock(P().mutex);
    P().keys.push_back(static_cast<EditKey>(key));
}

// The page was hidden (1) or shown again (0). Runs outside a frame: a hidden page gets no
// more frames, so the game must hear of it now to save; the copy to IndexedDB follows.
// Fonts a language needed are in /fonts now: text is set again with them.
EMSCRIPTEN_KEEPALIVE void tessaro_web_fonts_arrived() {
    FontLibrary::Instance().Reload();
    SceneRenderer::Invalidate();
    WebPlatform::Wake();
}

// An input, a viewport change or the timer of a sleep: the frames run again.
EMSCRIPTEN_KEEPALIVE void tessaro_web_wake() { WebPlatform::Wake(); }

EMSCRIPTEN_KEEPALIVE void tessaro_web_visibility(int hidden) {
    Engine::NotifyApplicationFocus(!hidden);
    Engine::NotifyApplicationPause(hidden != 0);
}

}  // extern "C"

void WebPlatform::Start() {
    // ICU reads its data archive (packed under /icu) from the folder this names.
    ::setenv("ICU_DATA", "/icu", 0);
    tessaro_js_link_sdl_audio();
    Durability::SetListener([] { tessaro_js_request_sync(); });
    SceneManager::AddSceneLoadedHook(
        [](const std::string& name) { tessaro_js_scene_loaded(name.c_str()); });
    Log::Info("web: data folder in IndexedDB, durable writes copied as they happen");
}

void WebPlatform::Drain(InputFrame& frame) {
    std::lock_guard lock(P().mutex);
    frame.text += P().text;
    frame.keys.insert(frame.keys.end(), P().keys.begin(), P().keys.end());
    P().text.clear();
    P().keys.clear();
}

void WebPlatform::SetTextInput(bool wanted) { tessaro_js_text_input(wanted ? 1 : 0); }
int WebPlatform::SafeTop() { return tessaro_js_inset(0); }
int WebPlatform::SafeBottom() { return tessaro_js_inset(1); }
int WebPlatform::ViewportWidth() { return tessaro_js_viewport(0); }
int WebPlatform::ViewportHeight() { return tessaro_js_viewport(1); }

std::string WebPlatform::PageLocale() {
    char* raw = tessaro_js_locale();
    std::string tag = raw ? raw : "";
    std::free(raw);
    return tag;
}

void WebPlatform::SyncNow() { tessaro_js_sync_now(); }
void WebPlatform::FirstFrameShown() { tessaro_js_first_frame(); }
void WebPlatform::FrameWorked(double milliseconds, bool drew) {
    tessaro_js_frame_worked(milliseconds, drew ? 1 : 0);
}
void WebPlatform::FitCanvas(int width, int height) { tessaro_js_fit_canvas(width, height); }

void WebPlatform::Sleep(double seconds) {
    if (g_sleeping)
        return;
    g_sleeping = true;
    emscripten_pause_main_loop();
    tessaro_js_sleep(seconds * 1000.0);
}

void WebPlatform::Wake() {
    if (!g_sleeping)
        return;
    g_sleeping = false;
    emscripten_resume_main_loop();
}

}  // namespace engine

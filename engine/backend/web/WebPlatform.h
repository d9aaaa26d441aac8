#pragma once
// The browser's side of the platform, for the WebAssembly build's main.
//
// - The data folder is a memory folder mirrored in IndexedDB (platform.js mounts it and loads
//   it before main runs). After every durable write (engine::Durability) a copy to IndexedDB
//   is scheduled; the page being hidden or closed copies at once.
// - Page hidden / shown become application pause / resume (and focus).
// - The text field's soft keyboard: a hidden text input in the page takes the typing (also an
//   IME's and a phone keyboard's) and hands it over as the frame's text and edit keys.
// - The safe-area insets come from the page's CSS env(safe-area-inset-*).

#include <string>

#include "engine/input/InputFrame.h"

namespace engine {

class WebPlatform {
public:
    // Where platform.js mounts the IndexedDB-backed data folder.
    static constexpr const char* kDataRoot = "/data";

    // Installs the listeners (durable writes, visibility). Call once before the first frame.
    static void Start();
    // Adds what the page's text field received since the last frame.
    static void Drain(InputFrame& frame);
    // Shows or hides the soft keyboard (focuses or blurs the hidden text input).
    static void SetTextInput(bool wanted);
    // The page's safe-area insets in CSS pixels (window points).
    static int SafeTop();
    static int SafeBottom();
    // The page's viewport in CSS pixels.
    static int ViewportWidth();
    static int ViewportHeight();
    // The page's language as a locale name ("ja", "zh_TW", "pt_BR"), from ?lang= if given,
    // else the browser's; empty when none is known.
    static std::string PageLocale();
    // Copies the data folder to IndexedDB now (it runs in the background).
    static void SyncNow();
    // Tells the page the first frame is on screen (the loading text goes, timings are kept).
    static void FirstFrameShown();
    // The time one frame's work took (milliseconds of the main thread) and whether it drew,
    // for the page's figures (Module.tessaro.stats: frames run and drawn, recent frame times,
    // scene loads with their times).
    static void FrameWorked(double milliseconds, bool drew);
    // Gives the canvas the page's CSS size (CSS pixels); its backing store is the window's.
    static void FitCanvas(int width, int height);
    // Stops the animation frames until Wake: an input on the page, a change of the viewport,
    // the page shown again, or `seconds` passing (the next timer or routine due).
    static void Sleep(double seconds);
    // Starts the animation frames again (nothing when they run).
    static void Wake();
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/input/InputFrame.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The desktop window of the game: portrait phone proportions unless told otherwise, resizable,
// drawn at the display's pixel density. A simulated safe area (a notch at the top, an inset at
// the bottom, in window points) lets the safe-area fitters be seen working.
class SdlWindow {
public:
    struct Options {
        int width = 720, height = 1280;   // window points
        int safeTop = 0, safeBottom = 0;  // simulated insets, window points
        std::string title = "Tessaro";
    };

    // Null (with a log line) when no display can be opened.
    static std::unique_ptr<SdlWindow> Open(const Options& options);
    // Whether a video display is reachable at all (no window is made).
    static bool DisplayAvailable();
    ~SdlWindow();

    Renderer& Draw() { return *m_renderer; }
    // Drawable size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    // Safe area in pixels, origin bottom-left: (x0, y0)-(x1, y1).
    Rect SafeArea() const;
    float PixelsPerPoint() const;

    // Drains the platform's events into frame (touches in pixels, origin bottom-left).
    void Poll(InputFrame& frame);
    void StartTextInput();
    void StopTextInput();
    // Resizes the window (a browser page follows its viewport this way); a resize event follows.
    void SetSize(int width, int height);
    // Replaces the safe-area insets (window points), e.g. after a phone turned.
    void SetSafeInsets(int top, int bottom);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

private:
    SdlWindow() = default;
    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    bool m_mouseDown = false;
};

}  // namespace engine

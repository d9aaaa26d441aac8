#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FramePacer.h"
#include "engine/core/Rect.h"
#include "engine/input/InputFrame.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The desktop window of the game: portrait phone proportions unless told otherwise, resizable,
// drawn at the display's pixel density. A simulated safe area (a notch at the top, an inset at
// the bottom, in window points) lets the safe-area fitters be seen working.
//
// The frame loop: RunFrame is one whole frame (events, the engine's tick, drawing when the
// screen changed, presenting), callable from a loop of the platform's own (a browser's
// animation frames); Run loops RunFrame and WaitForNextFrame until the application quits.
// Closing the window or Application::Quit ends the loop; Run then closes the window. Focus
// changes reach the engine as application focus, minimising and restoring as pause.
class SdlWindow {
public:
    struct Options {
        int width = 720, height = 1280;   // window points
        int safeTop = 0, safeBottom = 0;  // simulated insets, window points
        std::string title = "Tessaro";
        // A platform's own input beside SDL's events (a browser page's text field): called
        // with each frame's input after the events are read.
        std::function<void(InputFrame&)> extraInput;
        // Shows or hides the platform's text entry instead of SDL's.
        std::function<void(bool)> textInput;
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

    // One frame; false once the application quits (the loop must end).
    bool RunFrame();
    // The pacer's wait before the next frame, as of now (for a loop of the platform's own).
    FramePacer::Wait NextWait();
    // Sleeps as the pacer says: the rest of the refresh interval while something moves, until
    // the next event or due time while idle.
    void WaitForNextFrame();
    // RunFrame and WaitForNextFrame until the application quits; then closes the window.
    void Run();
    // Destroys the renderer and the window (also done by the destructor).
    void Close();
    bool Closed() const { return m_window == nullptr; }

    // Frames run and frames drawn so far (diagnostics, benchmarks).
    std::uint64_t FramesRun() const { return m_framesRun; }
    std::uint64_t FramesDrawn() const { return m_framesDrawn; }
    FramePacer& Pacer() { return m_pacer; }

    // Drains the platform's events into frame (touches in pixels, origin bottom-left); focus,
    // minimise and restore events go to the engine at once.
    void Poll(InputFrame& frame);
    void StartTextInput();
    void StopTextInput();
    // Resizes the window (a browser page follows its viewport this way); a resize event follows.
    void SetSize(int width, int height);
    // Replaces the safe-area insets (window points), e.g. after a phone turned; the screen's
    // safe area follows at once.
    void SetSafeInsets(int top, int bottom);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

private:
    SdlWindow() = default;
    void SyncScreen();
    double Now() const;
    void SetPaused(bool paused);

    Options m_options;
    FramePacer m_pacer;
    bool m_quit = false;
    bool m_paused = false;       // minimised: no ticks, no drawing
    bool m_textInput = false;
    bool m_hadInput = false;     // the last frame had input
    double m_lastTick = -1;      // Now() of the last tick
    std::uint64_t m_framesRun = 0;
    std::uint64_t m_framesDrawn = 0;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    bool m_mouseDown = false;
};

}  // namespace engine

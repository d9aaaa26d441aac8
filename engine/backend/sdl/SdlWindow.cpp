/*
 * Runs the game in one SDL window, turning SDL events into engine input and pacing a loop of ticks
 * and draws. Open builds the window, its renderer and the process-wide quit and wake hooks, which
 * Close takes down again. Each RunFrame drains events through Poll, ticks the engine and presents
 * only if something was redrawn; WaitForNextFrame then sleeps as the pacer advises. Quitting goes
 * through Application, whose handler sets m_quit, and RunFrame rechecks that flag after every step
 * that may set it. SDL's window points with a top-left origin become pixels with a bottom-left
 * origin before they reach the engine.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/app/Application.h"
#include "engine/ui/SceneRenderer.h"

namespace engine {

bool SdlWindow::DisplayAvailable() {
    bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // Video is started only if it was not already running and stopped again below, so a probe made
    // while a window is open leaves that window's subsystem alone.
    if (!wasInit && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // SDL falls back to drivers that show nothing when no display is reachable
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    bool ok =
        SDL_GetNumVideoDisplays() > 0 && name != "offscreen" && name != "dummy" && name != "evdev";
    if (!wasInit)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options) {
    // Without these two hints SDL would mirror a finger as mouse events and the mouse as finger
    // events, and one press would arrive as two touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("window: no display ({})", SDL_GetError()));
        return nullptr;
    }
    // From here on an early return destroys w, and its Close frees the window if one was made.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->m_options = options;
    w->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->m_window) {
        Log::Error(fmt::format("window: cannot open a window: {}", SDL_GetError()));
        return nullptr;
    }
    w->m_sdlRenderer =
        SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->m_sdlRenderer)
        w->m_sdlRenderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->m_sdlRenderer) {
        Log::Error(fmt::format("window: no renderer: {}", SDL_GetError()));
        return nullptr;
    }
    w->m_renderer = Renderer::Wrap(w->m_sdlRenderer);
    // SDL may begin with text input switched on; turning it off matches m_textInput, which starts
    // false, so RunFrame's comparison begins from the true state.
    SDL_StopTextInput();

    SDL_RendererInfo info{};
    // Vsync counts only if the renderer actually obtained it and is not the software fallback;
    // otherwise the pacer is told that presenting does not hold the loop back.
    bool vsync = SDL_GetRendererInfo(w->m_sdlRenderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(w->m_window);
    double refresh = 1.0 / 60;
    // SDL reports a rate of 0 when it is unknown, so that case keeps the 1/60 s default; a 144 Hz
    // display gives about 0.0069 s.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        refresh = 1.0 / mode.refresh_rate;
    w->m_pacer.SetVsync(vsync);
    w->m_pacer.SetRefreshSeconds(refresh);
    Log::Info(fmt::format("window: renderer {}, {}, {:.0f} Hz", info.name ? info.name : "?",
                          vsync ? "vsync" : "frames paced by the loop", 1.0 / refresh));

    // The handler keeps a raw pointer, so it must not outlive the window: Close clears it.
    SdlWindow* self = w.get();
    Application::SetQuitHandler([self] { self->m_quit = true; });
    // work posted from another thread (an HTTP answer) ends an idle sleep
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    MainThread::SetWakeHook([] {
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    w->SyncScreen();
    return w;
}

SdlWindow::~SdlWindow() {
    Close();
}

void SdlWindow::Close() {
    // A null m_window marks the closed state, which makes the destructor's call harmless after Run
    // has already closed the window.
    if (!m_window)
        return;
    MainThread::SetWakeHook(nullptr);
    Application::SetQuitHandler(nullptr);
    // Teardown runs from dependent to owner: the wrapper, then the SDL renderer it wraps, then the
    // window that renderer draws to.
    m_renderer.reset();
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

double SdlWindow::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::SyncScreen() {
    Screen::SetSize(PixelWidth(), PixelHeight());
    Screen::SetSafeArea(SafeArea());
    // The window stands for a phone screen: its density follows the width as a phone's does
    // (720 pixels across at 320 dots per inch, 1080 at 480), so touch tolerances measured in
    // density-independent pixels keep their size on every simulated phone.
    const int shortSide = std::min(PixelWidth(), PixelHeight());
    // The short side is used so that turning the window keeps its density: 1280x720 gives 320 just
    // as 720x1280 does. A zero size leaves the last density in place.
    if (shortSide > 0)
        Screen::SetDpi(320.f * static_cast<float>(shortSide) / 720.f);
    SceneRenderer::Invalidate();
}

void SdlWindow::SetPaused(bool paused) {
    // Minimise and background events can both report the same change; the engine hears of it once.
    if (paused == m_paused)
        return;
    m_paused = paused;
    Engine::NotifyApplicationPause(paused);
    if (!paused) {
        SceneRenderer::Invalidate();
        m_lastTick = -1;  // the time spent minimised is not game time
    }
}

bool SdlWindow::RunFrame() {
    if (m_quit || !m_window)
        return false;
    InputFrame frame;
    Poll(frame);
    if (m_options.extraInput)
        m_options.extraInput(frame);
    // Application::Quit sets m_quit through the handler from Open, which is why the flag is tested
    // again right after.
    if (frame.quit)
        Application::Quit();  // tells the components, writes what is pending
    if (m_quit)
        return false;
    if (frame.resized)
        SyncScreen();
    const double now = Now();
    m_pacer.FrameStarted(now);
    // A paused frame still returns true, so the loop lives on to poll for the restore event. Its
    // input is dropped, not kept for later.
    if (m_paused) {
        m_hadInput = false;
        return true;
    }
    const double refresh = m_pacer.settings().refreshSeconds;
    // A negative m_lastTick means there is no earlier tick to measure from, on the first frame or
    // after a pause, so one refresh interval is assumed.
    double dt = m_lastTick < 0 ? refresh : now - m_lastTick;
    m_lastTick = now;
    // At 60 Hz a gap of 0.5 s becomes a tick of about 0.483 s and then one of 0.017 s. The
    // catch-up tick is capped at 1 s, so after a 10 s sleep the rest is discarded.
    if (dt > 0.1) {
        // The loop slept while idle (or stalled): game time catches up in a frame of its own,
        // so that the frame with the new input has an ordinary step and a tween it starts is
        // not advanced by the whole sleep.
        Engine::Tick(static_cast<float>(std::min(dt - refresh, 1.0)));
        dt = refresh;
        if (m_quit)
            return false;
    }
    m_hadInput = !frame.touches.empty() || !frame.wheel.empty() || !frame.text.empty() ||
                 !frame.keys.empty() || frame.backPressed || frame.resized;
    Input::Submit(frame);
    Engine::Tick(static_cast<float>(std::max(0.0, dt)));
    ++m_framesRun;
    if (m_quit)
        return false;  // the frame asked to quit (the back key on the main page)
    // Checked after the tick, which may have changed what is wanted; the platform is called only
    // when the answer flips.
    if (Input::TextInputWanted() != m_textInput) {
        m_textInput = Input::TextInputWanted();
        m_textInput ? StartTextInput() : StopTextInput();
    }
    bool drew = SceneRenderer::DrawIfChanged(*m_renderer);
    if (drew) {
        m_renderer->Present();
        ++m_framesDrawn;
    }
    // Open text entry counts as activity for the pacer even in frames without input.
    m_pacer.FrameDone(Now(), m_hadInput || m_textInput, drew);
    return true;
}

void SdlWindow::WaitForNextFrame() {
    if (m_quit || !m_window)
        return;
    if (m_paused) {
        // Sleeps until any event, at most one second, and leaves that event queued for Poll.
        SDL_WaitEventTimeout(nullptr, 1000);
        return;
    }
    FramePacer::Wait wait = NextWait();
    if (wait.seconds <= 0)
        return;
    // In an idle wait, 0.0004 s would round to 0 ms and not sleep at all, so the timeout is at
    // least 1 ms.
    if (wait.wakeOnInput) {
        // a null event leaves the event in the queue for the next frame's Poll
        int ms = std::max(1, static_cast<int>(std::lround(wait.seconds * 1000)));
        SDL_WaitEventTimeout(nullptr, ms);
    } else {
        // This sleep is not cut short by events and keeps fractions of a millisecond, which
        // whole-millisecond timeouts would lose.
        std::this_thread::sleep_for(std::chrono::duration<double>(wait.seconds));
    }
}

FramePacer::Wait SdlWindow::NextWait() {
    // The limit is read afresh for each wait, so a change made during a tick applies to the very
    // next one.
    m_pacer.SetFrameRateLimit(Engine::FrameRateLimit());
    return m_pacer.NextWait(Now(), Engine::SecondsUntilWork());
}

void SdlWindow::Run() {
    while (RunFrame())
        WaitForNextFrame();
    // RunFrame can also end because the window was closed directly; Quit is then still called, but
    // not a second time if it was already requested.
    if (!Application::QuitRequested())
        Application::Quit();
    Close();
}

int SdlWindow::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    return w;
}

int SdlWindow::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    return h;
}

float SdlWindow::PixelsPerPoint() const {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(m_window, &pw, &ph);
    // A window 720 points wide with 1440 pixels of output gives 2. A zero width falls back to 1
    // instead of dividing by zero.
    return pw > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(pw) : 1.f;
}

Rect SdlWindow::SafeArea() const {
    float k = PixelsPerPoint();
    float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    float bottom = static_cast<float>(m_options.safeBottom) * k,
          top = static_cast<float>(m_options.safeTop) * k;
    // With 1440x2560 pixels at 2 per point, insets of 44 at the top and 34 at the bottom give {0,
    // 68, 1440, 2404}. Insets taller than the window give a height of 0, not a negative one.
    return Rect{0.f, bottom, w, std::max(0.f, h - bottom - top)};
}

void SdlWindow::StartTextInput() {
    if (m_options.textInput)
        m_options.textInput(true);
    else
        SDL_StartTextInput();
}
void SdlWindow::StopTextInput() {
    if (m_options.textInput)
        m_options.textInput(false);
    else
        SDL_StopTextInput();
}

void SdlWindow::SetSize(int width, int height) {
    // The screen is not synced here; the size-changed event reaches Poll, and RunFrame syncs then.
    SDL_SetWindowSize(m_window, width, height);
}

void SdlWindow::SetSafeInsets(int top, int bottom) {
    if (top == m_options.safeTop && bottom == m_options.safeBottom)
        return;
    m_options.safeTop = top;
    m_options.safeBottom = bottom;
    // After Close there is no renderer to ask for a size, so the insets are only stored.
    if (m_window)
        SyncScreen();
}

void SdlWindow::Poll(InputFrame& frame) {
    const float k = PixelsPerPoint();
    const float h = static_cast<float>(PixelHeight());
    const float w = static_cast<float>(PixelWidth());
    // Scales and flips y: at 2 pixels per point and 2560 pixels high, a point y of 100 becomes
    // 2360.
    auto fromPoints = [&](int x, int y, TouchPhase phase, int id) {
        frame.touches.push_back(
            Touch{id, phase, static_cast<float>(x) * k, h - static_cast<float>(y) * k});
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                frame.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Only flagged, so a burst of size events during a drag costs one sync per
                        // frame.
                        frame.resized = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        frame.focusLost = true;
                        Engine::NotifyApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Engine::NotifyApplicationFocus(true);
                        break;
                    // (hidden and shown also come while a window is being made: not a pause)
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The system may have lost the window's contents, and an unchanged scene
                        // would otherwise not be drawn again.
                        SceneRenderer::Invalidate();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                // Motion counts as a touch only between press and release, so hovering sends
                // nothing and a stray release is ignored.
                m_mouseDown = true;
                fromPoints(e.button.x, e.button.y, TouchPhase::Began, 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
                    break;
                fromPoints(e.motion.x, e.motion.y, TouchPhase::Moved, 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !m_mouseDown)
                    break;
                m_mouseDown = false;
                fromPoints(e.button.x, e.button.y, TouchPhase::Ended, 0);
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                // The position is taken from the mouse state, since the wheel fields read here
                // carry only the scroll amount.
                SDL_GetMouseState(&mx, &my);
                float notches =
                    e.wheel.preciseY != 0.f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
                // A flipped direction means the system reversed the sign; negating restores the
                // common convention.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    notches = -notches;
                frame.wheel.push_back(
                    WheelStep{static_cast<float>(mx) * k, h - static_cast<float>(my) * k, notches});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                // finger ids are 64-bit; keep them apart from the mouse's 0
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                // Finger positions are fractions of the window, so they scale by its pixel size
                // and not by k: y 0.25 of 2560 gives 1920.
                frame.touches.push_back(Touch{id, phase, e.tfinger.x * w, h - e.tfinger.y * h});
                break;
            }
            case SDL_KEYDOWN:
                // Holding a key repeats only Backspace; a held Escape therefore goes back once.
                if (e.key.repeat) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE)
                        frame.keys.push_back(EditKey::Backspace);
                    break;
                }
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        frame.backPressed = true;
                        break;
                    case SDLK_BACKSPACE:
                        frame.keys.push_back(EditKey::Backspace);
                        break;
                    case SDLK_DELETE:
                        frame.keys.push_back(EditKey::Delete);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        frame.keys.push_back(EditKey::Enter);
                        break;
                    case SDLK_LEFT:
                        frame.keys.push_back(EditKey::Left);
                        break;
                    case SDLK_RIGHT:
                        frame.keys.push_back(EditKey::Right);
                        break;
                    case SDLK_HOME:
                        frame.keys.push_back(EditKey::Home);
                        break;
                    case SDLK_END:
                        frame.keys.push_back(EditKey::End);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_TEXTINPUT:
                // Appended, because several text events can arrive within one frame.
                frame.text += e.text.text;
                break;
            // The wake event lands here: it has done its work by ending the sleep.
            default:
                break;
        }
    }
}

}  // namespace engine

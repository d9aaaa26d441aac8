#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SdlWindow::DisplayAvailable() {
    bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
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
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("window: no display ({})", SDL_GetError()));
        return nullptr;
    }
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
    SDL_StopTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    m_renderer.reset();
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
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
    return pw > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(pw) : 1.f;
}

Rect SdlWindow::SafeArea() const {
    float k = PixelsPerPoint();
    float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    float bottom = static_cast<float>(m_options.safeBottom) * k,
          top = static_cast<float>(m_options.safeTop) * k;
    return Rect{0.f, bottom, w, std::max(0.f, h - bottom - top)};
}

void SdlWindow::StartTextInput() {
    SDL_StartTextInput();
}
void SdlWindow::StopTextInput() {
    SDL_StopTextInput();
}

void SdlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
}

void SdlWindow::SetSafeInsets(int top, int bottom) {
    m_options.safeTop = top;
    m_options.safeBottom = bottom;
}

void SdlWindow::Poll(InputFrame& frame) {
    const float k = PixelsPerPoint();
    const float h = static_cast<float>(PixelHeight());
    const float w = static_cast<float>(PixelWidth());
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
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    frame.resized = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    frame.focusLost = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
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
                SDL_GetMouseState(&mx, &my);
                float notches =
                    e.wheel.preciseY != 0.f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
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
                frame.touches.push_back(Touch{id, phase, e.tfinger.x * w, h - e.tfinger.y * h});
                break;
            }
            case SDL_KEYDOWN:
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
                frame.text += e.text.text;
                break;
            default:
                break;
        }
    }
}

}  // namespace engine

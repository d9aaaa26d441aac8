/*
 * Collects input between frames and hands it out one frame at a time. Submit and the Inject calls
 * add to a pending frame; BeginFrame, run through the engine's input hook, makes it the current
 * one, which the query methods read until the next call. BeginFrame also passes touches and wheel
 * steps to the gesture recogniser, then has GestureService process them. All of this shares one
 * state object.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/GestureService.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

struct State {
    InputFrame pending;
    InputFrame current;
    Input::TouchObserver observer;
    bool textWanted = false;
    int down = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Input::Submit(const InputFrame& f) {
    InputFrame& p = S().pending;
    p.touches.insert(p.touches.end(), f.touches.begin(), f.touches.end());
    p.wheel.insert(p.wheel.end(), f.wheel.begin(), f.wheel.end());
    p.text += f.text;
    p.keys.insert(p.keys.end(), f.keys.begin(), f.keys.end());
    // Flags are or-ed, so a press in one submission survives a later one without it in the same
    // frame.
    p.backPressed = p.backPressed || f.backPressed;
    p.quit = p.quit || f.quit;
    p.resized = p.resized || f.resized;
    p.focusLost = p.focusLost || f.focusLost;
}

void Input::InjectTouch(const Touch& t) {
    S().pending.touches.push_back(t);
}
void Input::InjectWheel(float x, float y, float notches) {
    S().pending.wheel.push_back({x, y, notches});
}
void Input::InjectBack() {
    S().pending.backPressed = true;
}
void Input::InjectText(const std::string& utf8) {
    S().pending.text += utf8;
}
void Input::InjectKey(EditKey key) {
    S().pending.keys.push_back(key);
}

bool Input::BackPressed() {
    return S().current.backPressed;
}
const std::string& Input::TypedText() {
    return S().current.text;
}
const std::vector<EditKey>& Input::EditKeys() {
    return S().current.keys;
}
const std::vector<Touch>& Input::Touches() {
    return S().current.touches;
}
const std::vector<WheelStep>& Input::Wheel() {
    return S().current.wheel;
}
int Input::TouchCount() {
    return S().down;
}

void Input::SetTouchObserver(TouchObserver observer) {
    S().observer = std::move(observer);
}
void Input::SetTextInputWanted(bool wanted) {
    S().textWanted = wanted;
}
bool Input::TextInputWanted() {
    return S().textWanted;
}

void Input::Install() {
    static bool hooked = false;
    // The reset hook calls Install again, so without this guard each reset would add another hook.
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] {
            Input::Reset();
            Input::Install();
        });
    }
    Engine::SetInputHook([] { Input::BeginFrame(); });
}

void Input::BeginFrame() {
    State& s = S();
    s.current = std::move(s.pending);
    // Moving leaves the plain flags set, so without a fresh frame one back press would repeat
    // every frame. Input injected by a listener below lands in the next frame.
    s.pending = InputFrame{};
    if (s.current.focusLost)
        GestureService::Recognizer().Reset();
    GestureRecognizer& rec = GestureService::Recognizer();
    for (const Touch& t : s.current.touches) {
        if (t.phase == TouchPhase::Began)
            ++s.down;
        // The check keeps a stray end from taking the count below zero: Began, Ended, Ended gives
        // 1, 0, 0.
        if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) && s.down > 0)
            --s.down;
        if (s.observer)
            s.observer(t);
        rec.Feed(t);
    }
    for (const WheelStep& w : s.current.wheel)
        rec.FeedWheel(w.x, w.y, w.notches);
    GestureService::Process(Time::unscaledTimeAsDouble());
}

void Input::Reset() {
    // The observer outlives a reset; queued input, the finger count and the text request do not.
    TouchObserver keep = S().observer;
    S() = State{};
    S().observer = std::move(keep);
    GestureService::Reset();
    Screen::Reset();
}

}  // namespace engine

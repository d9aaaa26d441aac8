#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

// The frame's input as the game reads it. A backend (the window's event pump, or a test
// injecting touches) submits what it gathered before the frame; in the frame's input phase
// the touches go to the touch observers (the interface's event system) and then to the gesture
// service. The back key and typed text are read during the frame.
class Input {
public:
    // Adds to the input of the next frame.
    static void Submit(const InputFrame& frame);
    static void InjectTouch(const Touch& touch);
    static void InjectWheel(float x, float y, float notches);
    static void InjectBack();
    static void InjectText(const std::string& utf8);
    static void InjectKey(EditKey key);

    // This frame: whether the back key (Escape, the system back button) went down.
    static bool BackPressed();
    static const std::string& TypedText();
    static const std::vector<EditKey>& EditKeys();
    static const std::vector<Touch>& Touches();
    // This frame's mouse wheel steps (also fed to the gestures as pinches).
    static const std::vector<WheelStep>& Wheel();
    static int TouchCount();

    // Observers see every touch of the frame before the gestures are made; an observer
    // returning true claims a touch that began over the interface (buttons, sliders),
    // which the gesture service then still sees, with the interface picked.
    using TouchObserver = std::function<void(const Touch&)>;
    static void SetTouchObserver(TouchObserver observer);

    // Whether a text field wants typed text (the window starts SDL text input).
    static void SetTextInputWanted(bool wanted);
    static bool TextInputWanted();

    // Installs the input phase into the engine's frame (idempotent; after Engine::Reset again).
    static void Install();
    // Engine use: moves the submitted input into the current frame and dispatches it.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine

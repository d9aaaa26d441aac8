#pragma once

#include <string>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

// Keys the text input and the pages care about.
enum class EditKey { Backspace, Delete, Enter, Left, Right, Home, End };

struct WheelStep {
    float x = 0.f, y = 0.f;  // screen pixels, origin bottom-left
    float notches = 0.f;     // > 0 away from the user
};

// Everything a backend gathered from the platform during one frame, in arrival order per kind.
struct InputFrame {
    std::vector<Touch> touches;
    std::vector<WheelStep> wheel;
    std::string text;  // UTF-8 typed during the frame
    std::vector<EditKey> keys;
    bool backPressed = false;  // Escape or the system back button went down this frame
    bool quit = false;         // the window was closed
    bool resized = false;      // the screen size changed
    bool focusLost = false;

    void Clear() { *this = InputFrame{}; }
};

}  // namespace engine

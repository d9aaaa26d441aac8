#pragma once

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse's left button, id 0) in screen pixels, origin at the bottom-left
// corner of the screen, y up.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0.f, y = 0.f;
};

}  // namespace engine

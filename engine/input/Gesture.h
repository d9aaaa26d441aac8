#pragma once

namespace engine {

class SceneObject;

enum class GestureType {
    TouchStart,           // first finger down
    SingleTap,            // one finger down and up quickly without moving
    LongPressStart,       // one finger held still for the long-press time
    DragStart,            // one finger moved past the drag distance
    Drag,                 // ... and moved again
    DragEnd,              // ... and lifted
    TwoFingerTouchStart,  // a second finger down
    TwoFingerDragStart,   // the two fingers' centre moved past the drag distance
    TwoFingerDrag,
    TwoFingerDragEnd,
    PinchIn,   // the fingers moved closer (amount = distance change, pixels)
    PinchOut,  // ... apart (also the mouse wheel)
    PinchEnd,
    TwoFingerTouchUp,  // back from two fingers to fewer
    TwoFingerCancel,   // the system cancelled a two-finger touch
    Count
};

// What a gesture service listener receives. Positions are screen pixels, origin bottom-left.
struct Gesture {
    GestureType type = GestureType::TouchStart;
    float x = 0.f, y = 0.f;            // the finger, or the centre of two fingers
    float startX = 0.f, startY = 0.f;  // where the gesture began
    float deltaX = 0.f, deltaY = 0.f;  // movement since the previous report of this gesture
    float frameDeltaX = 0.f,
          frameDeltaY = 0.f;  // movement during the last frame (drag end: the throw)
    float amount = 0.f;       // pinch: change of the fingers' distance, pixels, positive
    int fingers = 1;
    // The scene object whose bounds hold the gesture's start point, or null; valid during the
    // callback only.
    SceneObject* picked = nullptr;
};

}  // namespace engine

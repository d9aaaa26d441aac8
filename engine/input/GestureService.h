#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Gesture.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

class SceneObject;

// The process-wide touch-gesture service. Input hands it the frame's touches; it recognises
// gestures and calls the listeners subscribed to each kind, in subscription order, with the
// scene object picked under the gesture's start point. Components subscribe in OnEnable and
// unsubscribe in OnDisable/OnDestroy by naming themselves as owner.
class GestureService {
public:
    using Listener = std::function<void(const Gesture&)>;
    // The object under a screen point (the interface first, then world objects by bounds).
    using Picker = std::function<SceneObject*(Vector2 screen)>;

    static void Subscribe(GestureType type, const void* owner, Listener listener);
    static void Unsubscribe(GestureType type, const void* owner);
    // Every subscription of owner.
    static void Unsubscribe(const void* owner);
    static int ListenerCount(GestureType type);

    static void SetPicker(Picker picker);
    static SceneObject* Pick(Vector2 screen);

    static GestureRecognizer& Recognizer();
    // Pinch recognition on or off (boards switch it while handling two fingers).
    static void SetPinchEnabled(bool on) { Recognizer().SetPinchEnabled(on); }

    // Engine use (Input): runs the recogniser over what was fed this frame.
    static void Process(double now);
    static void Reset();
};

}  // namespace engine

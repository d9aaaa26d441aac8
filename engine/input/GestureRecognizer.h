#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input/Gesture.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns a stream of touches into gestures. Touches are handed in as they arrive and processed,
// in order, by Process(now), which also fires long presses and ends wheel pinches whose time has
// come. Knows nothing of scenes: the caller fills Gesture::picked through the pick function.
class GestureRecognizer {
public:
    struct Settings {
        // How far a finger may move and still tap, in density-independent pixels (1/160
        // inch), so that a tap is as forgiving on a dense screen as on a coarse one.
        float dragDistanceDp = 8.f;
        float pixelsPerDp = 2.f;  // the screen's density: dots per inch / 160
        float DragDistance() const { return dragDistanceDp * pixelsPerDp; }
        float longPressSeconds = 0.5f;
        float pinchDeadZone = 1.f;    // distance changes below this are not pinches
        float wheelPinchStep = 12.f;  // pinch amount per wheel notch
        float wheelEndSeconds = 0.25f;
    };
    using Emit = std::function<void(Gesture&)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Settings s) : m_settings(s) {}

    Settings& Config() { return m_settings; }
    // Pinch recognition may be switched off (a board does during its own two-finger handling).
    void SetPinchEnabled(bool on) { m_pinchEnabled = on; }
    bool PinchEnabled() const { return m_pinchEnabled; }

    void Feed(const Touch& t) { m_queue.push_back({false, t, 0.f}); }
    // Mouse wheel at (x, y): notches > 0 pinch out (zoom in), < 0 pinch in.
    void FeedWheel(float x, float y, float notches) {
        m_queue.push_back({true, Touch{-1, TouchPhase::Moved, x, y}, notches});
    }
    // Processes the queued input at time now (seconds, any monotonic clock).
    void Process(double now, const Emit& emit);
    // Forgets every finger (focus lost, scene change).
    void Reset();
    int Fingers() const { return static_cast<int>(m_fingers.size()); }

private:
    struct Queued {
        bool wheel;
        Touch touch;
        float notches;
    };
    struct Finger {
        float x, y, startX, startY, frameX, frameY;
        double downAt;
    };
    void OnTouch(const Touch& t, double now, const Emit& emit);
    void Fire(GestureType type, float x, float y, const Emit& emit, float dx = 0.f, float dy = 0.f,
              float amount = 0.f);
    void CentreAndSpan(float& cx, float& cy, float& span) const;

    Settings m_settings;
    bool m_pinchEnabled = true;
    std::vector<Queued> m_queue;
    std::map<int, Finger> m_fingers;
    // one-finger state
    bool m_dragging = false, m_longPressed = false, m_tapPossible = false;
    // two-finger state
    bool m_two = false, m_twoDragging = false, m_pinching = false;
    bool m_wasTwo = false;  // two fingers were down since the first one came down
    float m_twoStartX = 0.f, m_twoStartY = 0.f, m_lastCx = 0.f, m_lastCy = 0.f, m_lastSpan = 0.f;
    // wheel
    bool m_wheelPinching = false;
    double m_lastWheel = 0.0;
    float m_wheelX = 0.f, m_wheelY = 0.f;
};

}  // namespace engine

#pragma once
// Looking around a board: one-finger drags (a fast one is thrown and glides to a stop on the
// fixed steps), two-finger drags, pinch zoom (two fingers or the mouse wheel) between the
// smallest scale at which the board fits and m_ZoomMax, keeping the board inside the screen
// area it was given, and animated returns to scale 1 or to the whole-board view.
//
// Sits on the board's object and moves and scales it (uniformly). Listens to the gesture
// service only while enabled; ShowDefaultScale and ShowFullContent work either way.

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Gesture.h"

namespace Tessaro {

class ZoomDrag : public engine::Component {
public:
    float m_ZoomMax = 4.0f;
    float _zoomMin = 0.9f;  // replaced by SetSize
    engine::Vector3 _viewportMin, _viewportMax;
    engine::Vector3 _originalPos;   // centre of the screen area: the board's home
    engine::Vector3 _viewportSize;  // _viewportMax - _viewportMin
    engine::Vector3 m_ContentSize;  // the board at scale 1
    engine::Vector3 m_EnvSize;      // the board with its margin at scale 1
    bool m_ignoreUI = true;
    bool _ignore = false;  // the current touch began on the interface (or off the board)
    float _originalScale = 1.0f;
    engine::Vector3 _deltaDragPos, _deltaDragPos2;
    bool _used2Fingers = false;
    bool m_DragThrow = true;
    float m_VelocityFactor = 0.05f;
    engine::Vector3 _initSpeed;
    float _speedPercent = 0.0f;
    float _slowDown = 0.9f;

    // A drag end that moved more than this many pixels in its last frame is thrown.
    static constexpr float kThrowPixels = 30.0f;
    static constexpr float kPinchFactor = 0.18f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kScaleSeconds = 0.5f;

    // rect in screen pixels; its corners become world points on the plane through the board
    // facing the camera.
    void SetViewport(const engine::Rect& rect);
    void SetViewport(engine::Vector3 min, engine::Vector3 max);
    void SetSize(engine::Vector3 size, engine::Vector3 margin, bool strictMargin);
    void ShowDefaultScale(float time);
    void ShowFullContent(float time);

    float scale() const;
    // The board's position clamped as step 4 (margins, current scale).
    engine::Vector3 ClampedPosition(engine::Vector3 pos) const;
    bool throwing() const { return _speedPercent > 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void RegisterComponent();

private:
    void OnGesture(const engine::Gesture& g);
    bool OnBoard(const engine::Gesture& g) const;
    engine::Vector3 WorldAtBoard(float x, float y) const;
    engine::Vector3 ClampWith(engine::Vector3 pos, engine::Vector3 half) const;
    void ClampPosition();
    void SetScale(float s);
    void Throw(engine::Vector3 movement);
    void Settle();
};

}  // namespace Tessaro

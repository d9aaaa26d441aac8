/*
 * Moves and scales the board's object in answer to gestures, and keeps it within the viewport.
 * SetViewport and SetSize supply the measures that the clamps and zoom limits rest on, so they
 * come before the first gesture or view change. A touch passes through OnGesture, which drags or
 * pinches at once and ends in Settle or Throw; a throw is carried on by FixedUpdate until it too
 * settles. While a finger moves the board the limit includes the margin, but at rest only the
 * content counts.
 */
#include "game/board/ZoomDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/input/Camera.h"
#include "engine/input/GestureService.h"
#include "engine/input/Ray.h"
#include "engine/ui/UIRaycaster.h"

namespace Tessaro {

using engine::GestureType;
using engine::Vector3;

namespace {

constexpr GestureType kHeard[] = {
    GestureType::TouchStart,
    GestureType::DragStart,
    GestureType::Drag,
    GestureType::DragEnd,
    GestureType::TwoFingerTouchStart,
    GestureType::TwoFingerDragStart,
    GestureType::TwoFingerDrag,
    GestureType::TwoFingerDragEnd,
    GestureType::PinchIn,
    GestureType::PinchOut,
    GestureType::PinchEnd,
    GestureType::TwoFingerTouchUp,
    GestureType::TwoFingerCancel,
};

// Sizes come from corner differences that may be negative, so signs are dropped; z plays no part
// in fitting.
Vector3 Abs2(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), 0};
}

float Fit(Vector3 viewport, Vector3 content) {
    if (content.x <= 0 || content.y <= 0)
        return 1.0f;
    // The tighter axis decides: a viewport of 8 by 6 and content of 4 by 2 give min(2, 3) = 2.
    // Empty content gives 1, which avoids a division by zero.
    return std::min(viewport.x / content.x, viewport.y / content.y);
}

}  // namespace

float ZoomDrag::scale() const {
    return gameObject()->transform().localScale.x;
}

void ZoomDrag::SetScale(float s) {
    gameObject()->transform().localScale = {s, s, s};
}

Vector3 ZoomDrag::WorldAtBoard(float x, float y) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return Vector3::Zero();
    engine::Ray ray = cam->ScreenPointToRay({x, y});
    // The plane goes through the board's present position, so its depth is respected and drags
    // stay on it.
    engine::Plane plane({0, 0, -1}, gameObject()->transform().position());
    float enter = 0;
    if (!plane.Raycast(ray, enter))
        return Vector3::Zero();
    return ray.GetPoint(enter);
}

void ZoomDrag::SetViewport(const engine::Rect& rect) {
    SetViewport(WorldAtBoard(rect.x, rect.y),
                WorldAtBoard(rect.x + rect.width, rect.y + rect.height));
}

void ZoomDrag::SetViewport(Vector3 min, Vector3 max) {
    _viewportMin = min;
    _viewportMax = max;
    _originalPos = (min + max) * 0.5f;
    _viewportSize = max - min;
}

void ZoomDrag::SetSize(Vector3 size, Vector3 margin, bool strictMargin) {
    m_ContentSize = Abs2(size);
    m_EnvSize = Abs2(size + margin * 2.0f);
    const Vector3 vp = Abs2(_viewportSize);
    // An empty board leaves _zoomMin as it was.
    if (m_EnvSize.x <= 0 || m_EnvSize.y <= 0)
        return;
    const float fx = vp.x / m_EnvSize.x;
    const float fy = vp.y / m_EnvSize.y;
    // For a viewport of 8 by 6 and a board with margin of 10 by 12 the ratios are 0.8 and 0.5.
    // Strict takes 0.8, at which the board with its margin still covers the viewport; otherwise
    // 0.5 lets all of it be seen.
    _zoomMin = strictMargin ? std::max(fx, fy) : std::min(fx, fy);
}

Vector3 ZoomDrag::ClampWith(Vector3 pos, Vector3 half) const {
    auto axis = [](float p, float o, float h) {
        // h is half the board less half the viewport. A board 12 wide in a viewport of 8 gives h =
        // 2, so it may shift by 2 until its edge meets the viewport's. A board 4 wide gives h =
        // -2, and sorting the ends gives the same range, in which the small board stays wholly
        // inside; std::clamp also needs them in order.
        float a = o - h, b = o + h;
        return std::clamp(p, std::min(a, b), std::max(a, b));
    };
    return {axis(pos.x, _originalPos.x, half.x), axis(pos.y, _originalPos.y, half.y), pos.z};
}

Vector3 ZoomDrag::ClampedPosition(Vector3 pos) const {
    return ClampWith(pos, m_EnvSize * 0.5f * scale() - _viewportSize * 0.5f);
}

void ZoomDrag::ClampPosition() {
    engine::Transform& t = gameObject()->transform();
    t.SetPosition(ClampedPosition(t.position()));
}

void ZoomDrag::ShowDefaultScale(float time) {
    engine::Transform& t = gameObject()->transform();
    // The target is worked out for scale 1, the scale the board will have, not the one it has now.
    const Vector3 target = ClampWith(t.position(), m_ContentSize * 0.5f - _viewportSize * 0.5f);
    // A tween still running would pull against the new ones.
    engine::Tweens::Kill(gameObject());
    if (time > 0) {
        // The scale takes kScaleSeconds whatever `time` is; only the move follows `time`.
        engine::Tweens::Scale(gameObject(), 1.0f, kScaleSeconds);
        engine::Tweens::Move(gameObject(), target, time);
    } else {
        SetScale(1.0f);
        t.SetPosition(target);
    }
}

void ZoomDrag::ShowFullContent(float time) {
    engine::Transform& t = gameObject()->transform();
    const float d = Fit(_viewportSize, m_ContentSize);
    // On the axis that decided d the half range is 0, so the board ends centred there; the other
    // axis keeps what shift still fits.
    const Vector3 target = ClampWith(t.position(), m_ContentSize * 0.5f * d - _viewportSize * 0.5f);
    engine::Tweens::Kill(gameObject());
    if (time > 0) {
        engine::Tweens::Scale(gameObject(), d, time);
        engine::Tweens::Move(gameObject(), target, time);
    } else {
        SetScale(d);
        t.SetPosition(target);
    }
}

void ZoomDrag::Settle() {
    const float fit = Fit(_viewportSize, m_ContentSize);
    // A board pinched smaller than the fit is enlarged at once, say from 0.6 to 0.8, before the
    // target is computed from the new scale. A larger one keeps its scale.
    if (fit > scale())
        SetScale(fit);
    engine::Transform& t = gameObject()->transform();
    const Vector3 target =
        ClampWith(t.position(), m_ContentSize * 0.5f * scale() - _viewportSize * 0.5f);
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Move(gameObject(), target, kSettleSeconds);
}

void ZoomDrag::Throw(Vector3 movement) {
    // A last movement of 2 units at scale 1 and factor 0.05 gives 0.1 units for a step at full
    // speed.
    _initSpeed = movement * m_VelocityFactor * scale();
    _speedPercent = 1.0f;
}

void ZoomDrag::FixedUpdate() {
    if (_speedPercent > 0.05f) {
        // With _slowDown at 0.9 the share runs 0.9, 0.81 and so on, falling below 0.05 at the 29th
        // step; the next step settles. The glide covers about 8.6 times _initSpeed unless the
        // clamp stops it.
        _speedPercent *= _slowDown;
        engine::Transform& t = gameObject()->transform();
        t.SetPosition(t.position() + _initSpeed * _speedPercent);
        ClampPosition();
    } else if (_speedPercent > 0) {
        _initSpeed = Vector3::Zero();
        // Zeroed so that Settle runs once and not on each later step.
        _speedPercent = 0;
        Settle();
    }
}

bool ZoomDrag::OnBoard(const engine::Gesture& g) const {
    // The picked object may be a child of the board, so its parents are searched too.
    for (const engine::SceneObject* o = g.picked; o; o = o->parent()) {
        if (o == gameObject())
            return true;
    }
    return false;
}

void ZoomDrag::OnGesture(const engine::Gesture& g) {
    engine::Transform& t = gameObject()->transform();
    if (g.type == GestureType::TouchStart) {
        if ((m_ignoreUI && engine::UIRaycaster::IsPointerOverUI({g.x, g.y})) || !OnBoard(g)) {
            // Stays set until a single finger lands on the board, so the rest of this touch is not
            // taken for a drag.
            _ignore = true;
            return;
        }
        // A further finger must not reset the drag state of the first.
        if (g.fingers > 1)
            return;
        _ignore = false;
        _used2Fingers = false;
        _speedPercent = 0;  // a finger on the board catches a glide
        _initSpeed = Vector3::Zero();
        // The gap between finger and board is kept through the drag: finger at 3 and board at 1
        // give 2, so a finger at 3.5 puts the board at 1.5. Without it the board would jump to the
        // finger.
        _deltaDragPos = WorldAtBoard(g.x, g.y) - t.position();
        return;
    }
    // The mouse wheel pinches without a touch: it is judged where it turns.
    const bool wheel = g.fingers == 0;
    if (wheel) {
        if ((m_ignoreUI && engine::UIRaycaster::IsPointerOverUI({g.x, g.y})) || !OnBoard(g))
            return;
    } else if (_ignore || !OnBoard(g)) {
        return;
    }
    switch (g.type) {
        case GestureType::DragStart:
        case GestureType::Drag:
            // Once two fingers were used, the finger left behind does not drag: its stored gap is
            // out of date and the board would leap.
            if (_used2Fingers || g.fingers > 1)
                return;
            // A settling move still under way would fight the finger.
            engine::Tweens::Kill(gameObject());
            t.SetPosition(WorldAtBoard(g.x, g.y) - _deltaDragPos);
            ClampPosition();
            return;
        case GestureType::DragEnd: {
            if (_used2Fingers || g.fingers > 1)
                return;
            // Measured in pixels: a last frame of 24 by 18 gives exactly 30, which is not over the
            // limit, so the board settles.
            const float moved = std::hypot(g.frameDeltaX, g.frameDeltaY);
            if (moved > kThrowPixels && m_DragThrow) {
                Throw(WorldAtBoard(g.x, g.y) -
                      WorldAtBoard(g.x - g.frameDeltaX, g.y - g.frameDeltaY));
            } else {
                Settle();
            }
            return;
        }
        case GestureType::TwoFingerTouchStart:
            _used2Fingers = true;
            _speedPercent = 0;
            engine::GestureService::SetPinchEnabled(true);
            engine::Tweens::Kill(gameObject());
            _originalScale = scale();
            return;
        case GestureType::TwoFingerDragStart:
            // Taken anew here, apart from the one-finger gap, since the board may have moved
            // before the second finger came.
            _deltaDragPos2 = WorldAtBoard(g.x, g.y) - t.position();
            return;
        case GestureType::TwoFingerDrag:
            t.SetPosition(WorldAtBoard(g.x, g.y) - _deltaDragPos2);
            ClampPosition();
            return;
        case GestureType::PinchIn:
        case GestureType::PinchOut: {
            const float step = engine::Time::deltaTime() * g.amount * kPinchFactor;
            float s = scale() + (g.type == GestureType::PinchIn ? -step : step);
            // The inner min keeps the bounds in order for std::clamp: a tiny board with _zoomMin 5
            // and m_ZoomMax 4 is held at 4.
            SetScale(std::clamp(s, std::min(_zoomMin, m_ZoomMax), m_ZoomMax));
            ClampPosition();
            return;
        }
        case GestureType::PinchEnd:
        case GestureType::TwoFingerTouchUp:
        case GestureType::TwoFingerCancel:
            // The pinch limit allows for the margin, so the scale may end below the content's fit;
            // Settle raises it.
            Settle();
            return;
        default:
            return;
    }
}

void ZoomDrag::OnEnable() {
    for (GestureType type : kHeard)
        engine::GestureService::Subscribe(type, this,
                                          [this](const engine::Gesture& g) { OnGesture(g); });
}

void ZoomDrag::OnDisable() {
    engine::GestureService::Unsubscribe(this);
    // Ends a glide, which would otherwise go on when the component is enabled again.
    _speedPercent = 0;
    _initSpeed = Vector3::Zero();
}

void ZoomDrag::OnDestroy() {
    engine::GestureService::Unsubscribe(this);
}

void ZoomDrag::RegisterComponent() {
    engine::ComponentRegistry::Register<ZoomDrag>("ZoomDrag")
        .Field("m_ZoomMax", &ZoomDrag::m_ZoomMax)
        .Field("m_ignoreUI", &ZoomDrag::m_ignoreUI)
        .Field("m_DragThrow", &ZoomDrag::m_DragThrow)
        .Field("m_VelocityFactor", &ZoomDrag::m_VelocityFactor)
        .Field("_slowDown", &ZoomDrag::_slowDown);
}

}  // namespace Tessaro

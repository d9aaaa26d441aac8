/*
 * Builds tweens as pairs of closures: onStart reads the start value when the tween begins, and
 * apply writes the value for an eased progress. The two share their start state through a
 * shared_ptr, so copies of the closures still see the same values. Most public functions only
 * choose a getter, a setter and an interpolation, then go through Between, RotateImpl or
 * ShakeImpl, which register the tween with the manager and return a handle. Scene objects are held
 * through Ref and checked at each use, since a target may be destroyed while its tween is still
 * listed.
 */
#include "engine/core/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/TweenManager.h"

namespace engine {
namespace {

using detail::TweenData;

// A negative duration becomes 0. The life token is stored beside the raw pointer so that the tween
// can tell that its target is gone without touching it.
std::shared_ptr<TweenData> Make(const Object* target, float duration) {
    auto d = std::make_shared<TweenData>();
    d->duration = duration > 0 ? duration : 0;
    if (target) {
        d->target = target;
        d->targetLife = target->lifeToken();
    }
    return d;
}

// The manager and the handle share the same data, so setters chained on the returned handle still
// change the registered tween.
Tween Start(std::shared_ptr<TweenData> d) {
    detail::TweenManager::Get().Add(d);
    return Tween(std::move(d));
}

// A tween between a start read when it begins and a fixed end.
template <class V, class Lerp>
Tween Between(const Object* target, std::function<V()> get, std::function<void(V)> set, V end,
              float duration, Lerp lerp) {
    auto d = Make(target, duration);
    // Filled by onStart and read by apply. Without a getter it stays value-initialised, which is 0
    // for a float.
    auto start = std::make_shared<V>();
    d->onStart = [start, get] {
        if (get)
            *start = get();
    };
    d->apply = [start, set, end, lerp](float e) {
        if (set)
            set(lerp(*start, end, e));
    };
    return Start(std::move(d));
}

// Not clamped, so an ease that overshoots carries the value past b before it settles.
Vector3 LerpV3(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}

// The straight path from a to b plus `jumps` parabolic arcs of height `power` along +y.
Vector3 JumpPath(Vector3 a, Vector3 b, float t, float power, int jumps) {
    // The whole part of f is the current jump and the fraction is the place within it. With t =
    // 0.25, jumps = 2 and power = 3, f is 0.5 and the height is 4 * 3 * 0.5 * 0.5 = 3, the top of
    // the first arc.
    float f = t * static_cast<float>(jumps);
    float frac = f - std::floor(f);
    // At t = 1 the fraction is already 0. The test matters for an ease that overshoots: with one
    // jump, t = 1.05 would otherwise begin another arc.
    if (t >= 1)
        frac = 0;
    return Vector3::Lerp(a, b, t) + Vector3::Up() * (4 * power * frac * (1 - frac));
}

// Returns a turn between -180 and 180 degrees. From 350 to 10, fmod gives -340, and adding 360
// makes it 20, so the object turns forward through 360 instead of back through 180.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Interpolates Euler angles and not quaternions: a quaternion for 360 degrees is the same
// orientation as the one for 0, so a full turn would show no movement. The start angles and the
// difference are fixed once in onStart, and each step computes the rotation afresh from them, so
// no error builds up.
Tween RotateImpl(SceneObject* obj, Vector3 endEuler, float duration, RotateMode mode, bool local) {
    auto d = Make(obj, duration);
    Ref<SceneObject> ref(obj);
    auto from = std::make_shared<Vector3>();
    auto delta = std::make_shared<Vector3>();
    d->onStart = [ref, from, delta, endEuler, mode, local] {
        SceneObject* o = ref.get();
        if (!o)
            return;
        *from = local ? o->transform().localEulerAngles() : o->transform().eulerAngles();
        // Going from 0 to 360 on an axis gives a difference of 0 in Fast mode and of 360
        // otherwise.
        if (mode == RotateMode::Fast) {
            *delta = {ShortestDelta(from->x, endEuler.x), ShortestDelta(from->y, endEuler.y),
                      ShortestDelta(from->z, endEuler.z)};
        } else {
            *delta = endEuler - *from;
        }
    };
    d->apply = [ref, from, delta, local](float e) {
        SceneObject* o = ref.get();
        if (!o)
            return;
        Quaternion q = Quaternion::Euler(*from + *delta * e);
        if (local) {
            o->transform().localRotation = q;
        } else {
            o->transform().SetRotation(q);
        }
    };
    return Start(std::move(d));
}

// Shakes one Vector3 property around the value it had at the start.
Tween ShakeImpl(SceneObject* obj, float duration, Vector3 strength, int vibrato, bool fadeOut,
                float randomness, std::function<Vector3(SceneObject&)> get,
                std::function<void(SceneObject&, Vector3)> set) {
    auto d = Make(obj, duration);
    // Linear progress spaces the shake points evenly in time; SetEase on the handle can still
    // change that.
    d->ease = Ease::Linear;
    Ref<SceneObject> ref(obj);
    auto base = std::make_shared<Vector3>();
    auto points = std::make_shared<std::vector<Vector3>>();
    // The number of random points, at least 2. A vibrato of 10 over 0.5 seconds gives 5, and the
    // rest point added later makes 6.
    int count = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 1) * duration)));
    // The angle step is 180 degrees plus or minus this: 0 flips to the exact opposite side, while
    // 90 gives steps from 90 to 270.
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    d->onStart = [ref, base, points, count, strength, randomness, get] {
        SceneObject* o = ref.get();
        if (!o)
            return;
        *base = get(*o);
        points->clear();
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                angle += 180.0f + Random::Range(-randomness, randomness);
            float rad = angle * std::numbers::pi_v<float> / 180.0f;
            // x and y lie on an ellipse whose half axes are the strengths, so each of the two
            // stays within its own strength.
            points->push_back({strength.x * std::cos(rad), strength.y * std::sin(rad),
                               strength.z * Random::Range(-1.0f, 1.0f)});
        }
        points->push_back({});  // back to rest at the end
    };
    d->apply = [ref, base, points, fadeOut, set](float e) {
        SceneObject* o = ref.get();
        // The list is still empty if the object was already gone when onStart ran.
        if (!o || points->size() < 2)
            return;
        // Writes the stored value itself, so no rounding is left behind. It also keeps the index
        // below in range: at e = 1, i would be the last point and i + 1 one past it.
        if (e >= 1) {
            set(*o, *base);
            return;
        }
        // Finds the pair of points around the progress. With 6 points and e = 0.5, pos is 2.5, so
        // the offset lies halfway between points 2 and 3; fading then halves it.
        float pos = e * static_cast<float>(points->size() - 1);
        size_t i = static_cast<size_t>(pos);
        float f = pos - static_cast<float>(i);
        Vector3 offset = Vector3::Lerp((*points)[i], (*points)[i + 1], f);
        if (fadeOut)
            offset = offset * (1 - e);
        set(*o, *base + offset);
    };
    return Start(std::move(d));
}

}  // namespace

// The getter and setter each hold a Ref and test it, so a step after the object is gone changes
// nothing.
Tween Tweens::Scale(SceneObject* target, Vector3 end, float duration) {
    Ref<SceneObject> ref(target);
    return Between<Vector3>(
        target, [ref]() { return ref ? ref->transform().localScale : Vector3::One(); },
        [ref](Vector3 v) {
            if (ref)
                ref->transform().localScale = v;
        },
        end, duration, LerpV3);
}

// Sets z to the same end value as x and y.
Tween Tweens::Scale(SceneObject* target, float end, float duration) {
    return Scale(target, Vector3{end, end, end}, duration);
}

// The start is the world position when the tween begins, not when it is made, so moves made during
// a delay are taken into account.
Tween Tweens::Move(SceneObject* target, Vector3 end, float duration) {
    Ref<SceneObject> ref(target);
    return Between<Vector3>(
        target, [ref]() { return ref ? ref->transform().position() : Vector3{}; },
        [ref](Vector3 v) {
            if (ref)
                ref->transform().SetPosition(v);
        },
        end, duration, LerpV3);
}

Tween Tweens::MoveLocal(SceneObject* target, Vector3 end, float duration) {
    Ref<SceneObject> ref(target);
    return Between<Vector3>(
        target, [ref]() { return ref ? ref->transform().localPosition : Vector3{}; },
        [ref](Vector3 v) {
            if (ref)
                ref->transform().localPosition = v;
        },
        end, duration, LerpV3);
}

Tween Tweens::Rotate(SceneObject* target, Vector3 endEuler, float duration, RotateMode mode) {
    return RotateImpl(target, endEuler, duration, mode, false);
}

Tween Tweens::RotateLocal(SceneObject* target, Vector3 endEuler, float duration, RotateMode mode) {
    return RotateImpl(target, endEuler, duration, mode, true);
}

// The eased progress drives both the straight path and the arcs, so an ease also changes how long
// each jump lasts.
Tween Tweens::Jump(SceneObject* target, Vector3 end, float power, int jumps, float duration) {
    Ref<SceneObject> ref(target);
    // With 0 jumps the path would have no arc at all, so at least one is made.
    int n = jumps < 1 ? 1 : jumps;
    return Between<Vector3>(
        target, [ref]() { return ref ? ref->transform().position() : Vector3{}; },
        [ref](Vector3 v) {
            if (ref)
                ref->transform().SetPosition(v);
        },
        end, duration,
        [power, n](Vector3 a, Vector3 b, float t) { return JumpPath(a, b, t, power, n); });
}

// Follows the same path as Jump but in the parent's space, so the arcs rise along the parent's y
// axis.
Tween Tweens::JumpLocal(SceneObject* target, Vector3 end, float power, int jumps, float duration) {
    Ref<SceneObject> ref(target);
    int n = jumps < 1 ? 1 : jumps;
    return Between<Vector3>(
        target, [ref]() { return ref ? ref->transform().localPosition : Vector3{}; },
        [ref](Vector3 v) {
            if (ref)
                ref->transform().localPosition = v;
        },
        end, duration,
        [power, n](Vector3 a, Vector3 b, float t) { return JumpPath(a, b, t, power, n); });
}

// Works on the local position, so a parent can move during the shake without being fought by it.
// Other writes to this object's local position are overwritten at each step, because the offset is
// added to the value read at the start.
Tween Tweens::ShakePosition(SceneObject* target, float duration, Vector3 strength, int vibrato,
                            bool fadeOut, float randomness) {
    return ShakeImpl(
        target, duration, strength, vibrato, fadeOut, randomness,
        [](SceneObject& o) { return o.transform().localPosition; },
        [](SceneObject& o, Vector3 v) { o.transform().localPosition = v; });
}

// The z strength is 0, so the shake stays in the local x-y plane.
Tween Tweens::ShakePosition(SceneObject* target, float duration, float strength, int vibrato,
                            bool fadeOut, float randomness) {
    return ShakePosition(target, duration, Vector3{strength, strength, 0}, vibrato, fadeOut,
                         randomness);
}

// The strength is in degrees, added per axis to the local Euler angles read at the start.
Tween Tweens::ShakeRotation(SceneObject* target, float duration, Vector3 strength, int vibrato,
                            bool fadeOut, float randomness) {
    auto euler = std::make_shared<Vector3>();
    return ShakeImpl(
        target, duration, strength, vibrato, fadeOut, randomness,
        [euler](SceneObject& o) {
            *euler = o.transform().localEulerAngles();
            return *euler;
        },
        [](SceneObject& o, Vector3 v) { o.transform().SetLocalEulerAngles(v); });
}

// The strength is added to the scale, not multiplied: 0.2 on a scale of 1 swings x between 0.8 and
// 1.2 at most.
Tween Tweens::ShakeScale(SceneObject* target, float duration, Vector3 strength, int vibrato,
                         bool fadeOut, float randomness) {
    return ShakeImpl(
        target, duration, strength, vibrato, fadeOut, randomness,
        [](SceneObject& o) { return o.transform().localScale; },
        [](SceneObject& o, Vector3 v) { o.transform().localScale = v; });
}

// This and the other To overloads have no target, so nothing stops them when an object dies.
// Whatever the getter and setter capture must outlive the tween, or the caller must tie it to an
// object with SetTarget.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return Between<float>(nullptr, std::move(getter), std::move(setter), end, duration,
                          [](float a, float b, float t) { return a + (b - a) * t; });
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
    return Between<Vector2>(nullptr, std::move(getter), std::move(setter), end, duration,
                            [](Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); });
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    return Between<Vector3>(nullptr, std::move(getter), std::move(setter), end, duration, LerpV3);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    return Between<Color>(nullptr, std::move(getter), std::move(setter), end, duration,
                          [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

// The sequence is registered while still empty. Update skips tweens made in the current frame, so
// the caller has the rest of that frame to fill it.
Sequence Tweens::MakeSequence() {
    auto d = std::make_shared<TweenData>();
    d->isSequence = true;
    d->ease = Ease::Linear;
    detail::TweenManager::Get().Add(d);
    return Sequence(std::move(d));
}

// The pointer goes from Object to void just as in Make, so the two addresses compare equal for the
// same object.
int Tweens::Kill(const Object* target, bool complete) {
    return detail::TweenManager::Get().Kill(target, complete);
}
int Tweens::KillAll(bool complete) {
    return detail::TweenManager::Get().KillAll(complete);
}
bool Tweens::IsTweening(const Object* target) {
    return detail::TweenManager::Get().IsTweening(target);
}
int Tweens::ActiveCount() {
    return detail::TweenManager::Get().ActiveCount();
}

}  // namespace engine

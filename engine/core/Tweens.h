#pragma once
// Making tweens. They start on the frame after they are made (their first step is the next
// frame's delta), run in the frame's tween phase, ease with OutQuad unless told otherwise
// (shakes are linear), and stop silently when their target object is destroyed. Positions
// are world positions unless the name says Local; rotations are Euler angles in degrees.

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way to the end angles
    FastBeyond360,  // the whole difference, so 360 turns once around
};

class Tweens {
public:
    static Tween Scale(SceneObject* target, Vector3 end, float duration);
    static Tween Scale(SceneObject* target, float end, float duration);
    static Tween Move(SceneObject* target, Vector3 end, float duration);
    static Tween MoveLocal(SceneObject* target, Vector3 end, float duration);
    static Tween Rotate(SceneObject* target, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(SceneObject* target, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Moves to `end` in `jumps` arcs that rise `power` above the straight path.
    static Tween Jump(SceneObject* target, Vector3 end, float power, int jumps, float duration);
    // The same with `end` in the parent's space (the local position).
    static Tween JumpLocal(SceneObject* target, Vector3 end, float power, int jumps,
                           float duration);
    // Shakes the local position by up to `strength` along each axis, `vibrato` times a
    // second, fading out unless told not to; ends exactly where it began. Each shake in the
    // x-y plane turns about 180 degrees from the previous one, give or take `randomness`
    // degrees (0 to 180); z shakes at random within its strength.
    static Tween ShakePosition(SceneObject* target, float duration, Vector3 strength,
                               int vibrato = 10, bool fadeOut = true, float randomness = 90);
    static Tween ShakePosition(SceneObject* target, float duration, float strength = 1,
                               int vibrato = 10, bool fadeOut = true, float randomness = 90);
    static Tween ShakeRotation(SceneObject* target, float duration, Vector3 strength,
                               int vibrato = 10, bool fadeOut = true, float randomness = 90);
    static Tween ShakeScale(SceneObject* target, float duration, Vector3 strength, int vibrato = 10,
                            bool fadeOut = true, float randomness = 90);

    // Any value through a getter (read once, when the tween starts) and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

    static Sequence MakeSequence();

    // Kills the tweens whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Tweens and sequences running (not those inside sequences).
    static int ActiveCount();
};

}  // namespace engine

#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the derived
// world values. Every scene object has exactly one, reached by `SceneObject::transform()`.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    // Relative to the parent (to the world for a root object).
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // The product of the scales up the hierarchy.
    Vector3 lossyScale() const;

    // From this object's local space to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    SceneObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    SceneObject& owner_;
};

}  // namespace engine

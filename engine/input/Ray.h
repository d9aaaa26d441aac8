#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A half-line from origin along direction (unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal{0, 0, -1};
    float distance = 0;

    Plane() = default;
    Plane(Vector3 n, Vector3 point);
    // Where the ray meets the plane: true with enter = the distance along the ray; false when
    // it runs parallel or the plane lies behind the origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine

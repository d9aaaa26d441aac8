/*
 * Solves the plane equation for the distance along a ray.
 */
#include "engine/input/Ray.h"

#include <cmath>

namespace engine {

Plane::Plane(Vector3 n, Vector3 point)
    : normal(n.Normalized()), distance(-Vector3::Dot(normal, point)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-6f) {
        enter = 0;
        return false;
    }
    // With normal (0, 0, -1) and distance 0, a ray from z = -5 along +z gives -(5 + 0) / -1 = 5.
    enter = -(Vector3::Dot(normal, ray.origin) + distance) / denom;
    return enter >= 0;
}

}  // namespace engine

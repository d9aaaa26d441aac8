/*
 * Converts between screen pixels and world units with one scale, taken from the screen height, and
 * with the camera's position at the screen's centre, so the two conversions undo each other and
 * rotation plays no part.
 */
#include "engine/input/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled())
            return c;
    return nullptr;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or flipping the picture; at
    // height 1000 and size 5 the result is 100 pixels per unit.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return static_cast<float>(Screen::height()) / (2.f * size);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - static_cast<float>(Screen::width()) * 0.5f) / ppu,
            eye.y + (screen.y - static_cast<float>(Screen::height()) * 0.5f) / ppu,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + static_cast<float>(Screen::width()) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(Screen::height()) * 0.5f, world.z - eye.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Ray r;
    // z 0 starts the ray in the camera's own plane.
    r.origin = ScreenToWorldPoint({screen.x, screen.y, 0.f});
    r.direction = {0, 0, 1};
    return r;
}

void Camera::Register() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine

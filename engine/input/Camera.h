#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Ray.h"

namespace engine {

// An orthographic camera looking along +z from its object's position, with y up. It shows
// orthographicSize world units from the centre to the top edge of the screen. Screen points
// are pixels from the bottom-left corner; their z is the distance in front of the camera.
class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color backgroundColor{0.957f, 0.945f, 0.918f, 1.f};

    // The first enabled camera on an active object, or null.
    static Camera* main();

    float PixelsPerUnit() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    static void Register();
};

}  // namespace engine

#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Graphic;
class SceneObject;

// The "UI" ray test: which interface element lies under a screen point (pixels, origin
// bottom-left). Canvases are tested from the highest sorting order down, elements from the
// last drawn (topmost) to the first; only active raycast targets count, and parts of a scroll
// view's content outside its viewport are not hit.
class UIRaycaster {
public:
    static Graphic* RaycastGraphic(Vector2 screen);
    static SceneObject* Raycast(Vector2 screen);
    static bool IsPointerOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
    // The interface element under the point, else the topmost world object whose sprite bounds
    // hold it (seen through the main camera): what gestures report as picked.
    static SceneObject* Pick(Vector2 screen);
};

}  // namespace engine

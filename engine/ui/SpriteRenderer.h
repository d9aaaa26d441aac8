#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Camera;
class Renderer;

// A picture in the world (board cells, stones), size world units across and centred on its
// object, scaled and rotated with it, drawn through the main camera under the interface.
// Without a sprite it draws a rectangle ("rounded" with radius in world units). Its bounds are
// what the gesture service picks world objects by.
class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    Vector2 size{1, 1};
    float radius = 0;
    int sortingOrder = 0;

    // Whether a world point (x, y) lies inside the drawn rectangle.
    bool Contains(float x, float y) const;
    void Draw(Renderer& r, const Camera& cam, float screenHeight) const;
    static void Register();
};

}  // namespace engine

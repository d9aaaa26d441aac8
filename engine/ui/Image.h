#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture or a plain shape filling the element. Without a sprite it draws its shape in its
// colour: "rect" (default), "rounded" (corner radius in canvas units) or "circle"; outline > 0
// draws only an outline that wide. With a sprite it draws the picture tinted by the colour.
class Image : public Graphic {
public:
    enum class Shape { Rect, Rounded, Circle };
    Sprite sprite;
    Shape shape = Shape::Rect;
    float radius = 0;
    float outline = 0;

    void Draw(UIDrawContext& ctx) override;
    static void Register();
};

}  // namespace engine

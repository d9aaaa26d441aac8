#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {

class Renderer;
class RectTransform;

// What the interface drawing hands each graphic: the renderer, the screen height (drawing is
// y-down, interface space y-up) and the tint of the elements above it (a pressed button
// darkens what it holds).
struct UIDrawContext {
    Renderer& renderer;
    float screenHeight;
    Color tint{1, 1, 1, 1};
};

// Base of everything an interface element shows. raycastTarget elements catch touches (the
// "UI" ray test and the buttons' event system see them).
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    virtual void Draw(UIDrawContext& ctx) = 0;
    RectTransform* rectTransform() const;

    // The element's rectangle on screen (y up) and its rotation in degrees counterclockwise.
    struct ScreenBox {
        float cx, cy, w, h, angle;
    };
    ScreenBox ScreenRect() const;
    // Whether a screen point lies inside the element (rotation respected).
    bool Contains(float x, float y) const;
};

// Colour × tint, channel by channel.
Color Tint(const Color& a, const Color& b);

}  // namespace engine

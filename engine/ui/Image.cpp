/*
 * Draws the sprite if one is set, otherwise the chosen shape, over the box measured by ScreenRect.
 * Position and angle are converted to the renderer's y-down space, and radius and outline from
 * canvas units to pixels.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Draw(UIDrawContext& ctx) {
    ScreenBox b = ScreenRect();
    if (b.w <= 0.5f || b.h <= 0.5f)
        return;
    Color c = Tint(color, ctx.tint);
    if (c.a <= 0.f)
        return;
    // dst.y is the top edge: on a 1000-pixel-high screen, a box 100 high centred at y 300 starts
    // at 1000 - 300 - 50 = 650. The angle changes sign because the axis flips.
    RectF dst{b.cx - b.w * 0.5f, ctx.screenHeight - b.cy - b.h * 0.5f, b.w, b.h};
    float angle = -b.angle;
    if (sprite) {
        ctx.renderer.DrawImage(sprite.file, dst, c, angle);
        return;
    }
    RectTransform* rt = rectTransform();
    // Pixels per canvas unit, taken from the drawn width over the layout width: 200 / 100 = 2
    // turns a radius of 8 into 16. Without a usable width it stays 1.
    float unit = rt && rt->rect().width > 0 ? b.w / rt->rect().width : 1.f;
    switch (shape) {
        case Shape::Rect:
            if (outline > 0)
                ctx.renderer.FillRoundedRect(dst, 0, c, outline * unit, angle);
            else
                ctx.renderer.FillRect(dst, c, angle);
            break;
        case Shape::Rounded:
            ctx.renderer.FillRoundedRect(dst, radius * unit, c, outline * unit, angle);
            break;
        case Shape::Circle:
            // Half the shorter side makes a circle just in a square box; 300 × 100 gets radius 50
            // and keeps straight long sides.
            ctx.renderer.FillRoundedRect(dst, std::min(b.w, b.h) * 0.5f, c, outline * unit, angle);
            break;
    }
}

void Image::Register() {
    auto reg = ComponentRegistry::Register<Image>("Image");
    InheritedField(reg, "color", &Graphic::color);
    InheritedField(reg, "raycastTarget", &Graphic::raycastTarget);
    reg.Field("sprite", &Image::sprite)
        .Field("radius", &Image::radius)
        .Field("outline", &Image::outline)
        .Custom("shape", [](Image& i, const nlohmann::json& v, const BindContext&, std::string& e) {
            if (v == "rect")
                i.shape = Shape::Rect;
            else if (v == "rounded")
                i.shape = Shape::Rounded;
            else if (v == "circle")
                i.shape = Shape::Circle;
            else {
                // Reached with shape still unchanged, so an unknown name keeps the previous one.
                e = "shape is \"rect\", \"rounded\" or \"circle\"";
                return false;
            }
            return true;
        });
}

}  // namespace engine

/*
 * Draws a world-space rectangle or picture by projecting its corners to the screen, and hit-tests
 * points against the same rectangle.
 */
#include "engine/ui/SpriteRenderer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InheritedField.h"

namespace engine {

bool SpriteRenderer::Contains(float x, float y) const {
    // The point is taken at the object's own depth and moved into local space, so rotation and
    // scale are accounted for. Rounded corners still count as inside.
    Vector3 local = transform().InverseTransformPoint({x, y, transform().position().z});
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

void SpriteRenderer::Draw(Renderer& r, const Camera& cam, float screenHeight) const {
    const Transform& t = transform();
    Vector3 bl = cam.WorldToScreenPoint(t.TransformPoint({-size.x * 0.5f, -size.y * 0.5f, 0}));
    Vector3 br = cam.WorldToScreenPoint(t.TransformPoint({size.x * 0.5f, -size.y * 0.5f, 0}));
    Vector3 tl = cam.WorldToScreenPoint(t.TransformPoint({-size.x * 0.5f, size.y * 0.5f, 0}));
    Vector3 tr = cam.WorldToScreenPoint(t.TransformPoint({size.x * 0.5f, size.y * 0.5f, 0}));
    // Edge lengths, not x and y extents, give the size, so a rotated sprite keeps its true width
    // and height. Less than half a pixel is not drawn.
    float w = std::hypot(br.x - bl.x, br.y - bl.y), h = std::hypot(tl.x - bl.x, tl.y - bl.y);
    if (w < 0.5f || h < 0.5f || color.a <= 0)
        return;
    float cx = (bl.x + tr.x) * 0.5f, cy = (bl.y + tr.y) * 0.5f;
    float angle = -std::atan2(br.y - bl.y, br.x - bl.x) * 180.f / 3.14159265f;
    // The box is unrotated, the angle being passed separately, and y is flipped: centre 700,
    // height 100 on a 1000 pixel screen puts the top at 250.
    RectF dst{cx - w * 0.5f, screenHeight - cy - h * 0.5f, w, h};
    if (sprite)
        r.DrawImage(sprite.file, dst, color, angle);
    else if (radius > 0)
        r.FillRoundedRect(dst, radius * (w / std::max(1e-4f, size.x)), color, 0, angle);
    else
        r.FillRect(dst, color, angle);
}

void SpriteRenderer::Register() {
    auto reg = ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    reg.Field("color", &SpriteRenderer::color)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("radius", &SpriteRenderer::radius)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine

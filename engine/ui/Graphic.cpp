/*
 * Derives an element's centre, side lengths and rotation from its world corners, and tests points
 * by turning them back into the element's own axes.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

Color Tint(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Graphic::ScreenBox Graphic::ScreenRect() const {
    RectTransform* rt = rectTransform();
    if (!rt)
        return {0, 0, 0, 0, 0};
    auto c = rt->GetWorldCorners();
    // The centre is the midpoint of the diagonal 0–2; edge 0–3 gives width and angle, edge 0–1 the
    // height.
    float cx = (c[0].x + c[2].x) * 0.5f, cy = (c[0].y + c[2].y) * 0.5f;
    float w = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    float h = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    float angle = std::atan2(c[3].y - c[0].y, c[3].x - c[0].x) * 180.f / 3.14159265f;
    return {cx, cy, w, h, angle};
}

bool Graphic::Contains(float x, float y) const {
    ScreenBox b = ScreenRect();
    // The negated angle undoes the rotation: in a 100 × 20 box turned 90 degrees, a point 40 above
    // the centre becomes (40, 0), inside.
    float rad = -b.angle * 3.14159265f / 180.f;
    float dx = x - b.cx, dy = y - b.cy;
    float lx = dx * std::cos(rad) - dy * std::sin(rad);
    float ly = dx * std::sin(rad) + dy * std::cos(rad);
    return std::fabs(lx) <= b.w * 0.5f && std::fabs(ly) <= b.h * 0.5f;
}

}  // namespace engine

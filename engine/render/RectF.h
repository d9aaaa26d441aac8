#pragma once

namespace engine {

// An axis-aligned rectangle; x, y is the corner with the smallest coordinates.
struct RectF {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;

    bool Contains(float px, float py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool operator==(const RectF&) const = default;
};

}  // namespace engine

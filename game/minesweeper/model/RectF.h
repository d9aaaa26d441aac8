#pragma once
// A rectangle of floats given by its minimum corner and its size.

namespace Tessaro {

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
};

}  // namespace Tessaro

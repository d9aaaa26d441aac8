#pragma once
// An integer rectangle given by its minimum corner and its size. The maximum corner is the
// minimum plus the size (xMax = xMin + width), and the grid operations that take a rectangle
// include both corners.

namespace Tessaro {

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int xMin() const { return x; }
    int yMin() const { return y; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }

    // The rectangle from (xMin, yMin) to (xMax, yMax).
    static RectInt MinMax(int xMin, int yMin, int xMax, int yMax) {
        return RectInt{xMin, yMin, xMax - xMin, yMax - yMin};
    }
};

}  // namespace Tessaro

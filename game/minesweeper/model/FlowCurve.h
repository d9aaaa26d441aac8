#pragma once
// Maps a level number to the share of cells that hold mines: a straight rise over a span of
// levels from a base point, a small periodic ripple on top, clamped to a band. All arithmetic
// is in single precision.

#include "game/minesweeper/model/RectF.h"

namespace Tessaro {

class FlowCurve {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    // range: x level of the base, y share at the base, width levels of the rise, height total
    // rise. limit: the base's level is clamped to [xMin, xMax]; its share and every result to
    // [yMin, yMax]. ampPercent: height of the ripple as a share of one cycle's rise. cycle:
    // period of the ripple in levels.
    FlowCurve(const RectF& range, const RectF& limit, float ampPercent, float cycle);

    // The share for level x.
    float Value(float x) const;

    // The base: (level, share) where the rise starts.
    Point Base() const { return {_range.x, _range.y}; }
    // Moves the base, clamped to the limits; the span and the rise stay.
    void SetBase(Point base);

    const RectF& Range() const { return _range; }
    const RectF& Limit() const { return _limit; }
    float Cycle() const { return _cycle; }
    float Amplitude() const { return _amplitude; }
    float Slope() const { return _slope; }

private:
    RectF _range;
    RectF _limit;
    float _cycle;
    float _amplitude;
    float _slope;
};

}  // namespace Tessaro

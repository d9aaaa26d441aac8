#include "game/minesweeper/model/FlowCurve.h"

#include <algorithm>
#include <cmath>

namespace Tessaro {
namespace {

// pi as a single-precision constant.
constexpr float kPi = 3.14159265358979f;

// Sine of a float argument, computed in double and rounded once to float.
float SinF(float a) {
    return static_cast<float>(std::sin(static_cast<double>(a)));
}

}  // namespace

FlowCurve::FlowCurve(const RectF& range, const RectF& limit, float ampPercent, float cycle)
    : _range(range),
      _limit(limit),
      _cycle(cycle),
      _amplitude(0.0f),
      _slope(range.height / range.width) {
    _amplitude = cycle * 0.5f / kPi * _slope * ampPercent;
}

float FlowCurve::Value(float x) const {
    const float d = x - _range.x;
    // One full turn of the cosine per cycle; d is not clamped, so the ripple keeps cycling.
    const float ripple = SinF(d / _cycle * (2.0f * kPi) + kPi / 2.0f);
    const float rise = std::clamp(d, 0.0f, _range.width);
    const float share = _range.y + _slope * rise + _amplitude * (ripple * 0.5f + 0.5f);
    return std::clamp(share, _limit.yMin(), _limit.yMax());
}

void FlowCurve::SetBase(Point base) {
    _range.x = std::clamp(base.x, _limit.xMin(), _limit.xMax());
    _range.y = std::clamp(base.y, _limit.yMin(), _limit.yMax());
}

}  // namespace Tessaro

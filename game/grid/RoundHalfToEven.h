#pragma once
// Rounding of a single-precision value to the nearest integer, halves to the even neighbour
// (12.5 -> 12, 13.5 -> 14), independent of the floating-point environment's rounding mode.

#include <cmath>
#include <limits>

namespace Tessaro {

// Values outside the range of int are saturated; NaN gives 0.
inline int RoundHalfToEven(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    const float lower = std::floor(value);
    const float diff = value - lower;  // exact for floats in int range
    long long n = static_cast<long long>(lower);
    if (diff > 0.5f || (diff == 0.5f && (n % 2 != 0)))
        ++n;
    if (n > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

}  // namespace Tessaro

/*
 * Checks rounding of a float to the nearest int, where a value exactly halfway between two
 * integers goes to the even one.
 */
#include "game/grid/RoundHalfToEven.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tessaro {
namespace {

struct RoundCase {
    float value;
    int rounded;
};

class RoundHalfToEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfToEven(GetParam().value), GetParam().rounded) << GetParam().value;
}

// The floats next to 2.5 show that only an exact half counts as a tie. NaN gives 0, and values
// beyond the int range stop at its ends instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfToEvenTest,
    ::testing::Values(RoundCase{12.5f, 12}, RoundCase{13.5f, 14}, RoundCase{0.5f, 0},
                      RoundCase{1.5f, 2}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                      RoundCase{-2.5f, -2}, RoundCase{2.4999998f, 2}, RoundCase{2.5000002f, 3},
                      RoundCase{-7.2f, -7}, RoundCase{10.5f, 10}, RoundCase{0.0f, 0},
                      RoundCase{std::nanf(""), 0}, RoundCase{3e9f, std::numeric_limits<int>::max()},
                      RoundCase{-3e9f, std::numeric_limits<int>::min()}));

}  // namespace
}  // namespace Tessaro

/*
 * Checks the curve that gives the share of mines for a level, and the conversion between such
 * shares and whole difficulty numbers. The tests start from MineFlow::Make, move the base by
 * SetBase or SetDifficulty where needed, and then read Value. The expected shares are made of the
 * base share, a rise of 0.001 per level that ends after 100 levels, and a small ripple that
 * repeats every ten levels, all held within a limit.
 */
#include "game/minesweeper/model/FlowCurve.h"

#include <gtest/gtest.h>

#include "game/minesweeper/model/MineFlow.h"

namespace Tessaro {
namespace {

// Shares are given to six decimals.
constexpr float kSixDecimals = 5e-7f;

TEST(FlowCurveTest, MinesweeperCurveConstants) {
    const FlowCurve f = MineFlow::Make();
    EXPECT_FLOAT_EQ(f.Slope(), 0.001f);
    EXPECT_NEAR(f.Amplitude(), 0.000159155f, 1e-9f);
    EXPECT_FLOAT_EQ(f.Cycle(), 10.0f);
    EXPECT_FLOAT_EQ(f.Base().x, 0.0f);
    EXPECT_FLOAT_EQ(f.Base().y, 0.1f);
    EXPECT_FLOAT_EQ(f.Limit().yMax(), 0.46f);
}

// The share expected at level when the curve starts from baseShare at level 0.
struct ValueCase {
    float baseShare;
    float level;
    float share;
};

class FlowCurveValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FlowCurveValueTest, RiseWithRippleFromTheBase) {
    FlowCurve f = MineFlow::Make();
    f.SetBase({0.0f, GetParam().baseShare});
    EXPECT_NEAR(f.Value(GetParam().level), GetParam().share, kSixDecimals)
        << "level " << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowCurveValueTest,
    ::testing::Values(ValueCase{0.1f, 0, 0.100159f}, ValueCase{0.1f, 1, 0.101144f},
                      ValueCase{0.1f, 5, 0.105f}, ValueCase{0.1f, 10, 0.110159f},
                      ValueCase{0.1f, 25, 0.125f}, ValueCase{0.1f, 50, 0.150159f},
                      ValueCase{0.1f, 100, 0.200159f},
                      // Past the span the rise stops but the ripple keeps cycling.
                      ValueCase{0.1f, 101, 0.200144f}, ValueCase{0.1f, 105, 0.2f},
                      ValueCase{0.1f, 110, 0.200159f}, ValueCase{0.1f, 1000, 0.200159f},
                      ValueCase{0.2f, 0, 0.200159f}, ValueCase{0.2f, 50, 0.250159f},
                      ValueCase{0.2f, 100, 0.300159f}));

TEST(FlowCurveTest, BelowTheBaseOnlyTheRippleVaries) {
    FlowCurve f = MineFlow::Make();
    // With the base at level 50, lower levels get no rise and no drop. Level 40 lies one full
    // cycle below and has the whole ripple, level 45 half a cycle and has none.
    f.SetBase({50.0f, 0.1f});
    EXPECT_NEAR(f.Value(40.0f), 0.100159f, kSixDecimals);
    EXPECT_NEAR(f.Value(45.0f), 0.1f, kSixDecimals);
    EXPECT_NEAR(f.Value(0.0f), 0.100159f, kSixDecimals);
}

TEST(FlowCurveTest, ResultsAreClampedToTheLimit) {
    FlowCurve f = MineFlow::Make();
    f.SetBase({0.0f, 0.4f});
    // Base and rise would give 0.5, which is cut to the upper limit of 0.46.
    EXPECT_FLOAT_EQ(f.Value(100.0f), 0.46f);
    EXPECT_NEAR(f.Value(0.0f), 0.400159f, kSixDecimals);
}

// The inputs of SetDifficulty and the base point they must lead to.
struct BaseCase {
    int level;
    int difficulty;
    float baseX;
    float baseY;
};

class MineFlowSetDifficultyTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(MineFlowSetDifficultyTest, BasesTheCurveClamped) {
    FlowCurve f = MineFlow::Make();
    MineFlow::SetDifficulty(f, GetParam().level, GetParam().difficulty);
    EXPECT_FLOAT_EQ(f.Base().x, GetParam().baseX);
    EXPECT_FLOAT_EQ(f.Base().y, GetParam().baseY);
}

// The level becomes x, held to 0..9999, and a hundredth of the difficulty becomes y, held to
// 0.06..0.46. So 3 gives 0.06 and not 0.03, and level -5 gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, MineFlowSetDifficultyTest,
                         ::testing::Values(BaseCase{0, 10, 0.0f, 0.1f}, BaseCase{7, 3, 7.0f, 0.06f},
                                           BaseCase{7, 60, 7.0f, 0.46f},
                                           BaseCase{42, 25, 42.0f, 0.25f},
                                           BaseCase{-5, 20, 0.0f, 0.2f},
                                           BaseCase{20000, 20, 9999.0f, 0.2f}));

TEST(MineFlowSetDifficultyTest, TenIsTheSinglePrecisionHundredth) {
    FlowCurve f = MineFlow::Make();
    MineFlow::SetDifficulty(f, 0, 10);
    // Compared exactly on purpose: the product differs from 0.1f so slightly that EXPECT_FLOAT_EQ
    // would accept either.
    EXPECT_EQ(f.Base().y, 10.0f * 0.01f);
    EXPECT_NE(f.Base().y, 0.1f);
}

TEST(MineFlowSetDifficultyTest, LevelOfTheBasePlaysAtTheChosenShare) {
    for (const auto& [level, difficulty] :
         std::vector<std::pair<int, int>>{{0, 10}, {37, 20}, {250, 30}, {9, 35}}) {
        FlowCurve f = MineFlow::Make();
        MineFlow::SetDifficulty(f, level, difficulty);
        const float d = difficulty / 100.0f;
        // At its own base level the curve has no rise yet but the full ripple, hence the added
        // 0.000159.
        EXPECT_NEAR(f.Value(static_cast<float>(level)), d + 0.000159f, 1e-6f);
        EXPECT_NEAR(f.Value(level + 100.0f), std::min(d + 0.100159f, 0.46f), 1e-6f);
        // 170 levels on, the rise has long stopped, and a multiple of ten meets the same point of
        // the ripple as 100 does.
        EXPECT_NEAR(f.Value(level + 170.0f), std::min(d + 0.100159f, 0.46f), 1e-6f);
    }
}

// A run of levels, both ends included, that must all convert to the same difficulty.
struct DifficultyCase {
    int fromLevel;
    int toLevel;
    int difficulty;
};

class MineFlowGetDifficultyTest : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(MineFlowGetDifficultyTest, ShareTimesHundredRoundedHalfToEven) {
    const FlowCurve f = MineFlow::Make();
    for (int level = GetParam().fromLevel; level <= GetParam().toLevel; ++level)
        EXPECT_EQ(MineFlow::GetDifficulty(f.Value(static_cast<float>(level))),
                  GetParam().difficulty)
            << "level " << level;
}

// Level 5 gives 10.5 and rounds to the even 10, level 6 gives about 10.6 and so 11, and level 25
// gives 12.5 and so 12.
INSTANTIATE_TEST_SUITE_P(Cases, MineFlowGetDifficultyTest,
                         ::testing::Values(DifficultyCase{0, 5, 10}, DifficultyCase{6, 14, 11},
                                           DifficultyCase{25, 25, 12}, DifficultyCase{50, 50, 15},
                                           DifficultyCase{100, 100, 20}));

TEST(MineFlowGetDifficultyTest, LevelFiveIsTenAndAHalfInSinglePrecision) {
    const float share = MineFlow::Make().Value(5.0f);
    // The exact comparison makes sure the share really is a tie in float. A last-bit change in the
    // curve's arithmetic could push it above 10.5 and turn the 10 below into 11.
    EXPECT_EQ(share * 100.0f, 10.5f);
    EXPECT_EQ(MineFlow::GetDifficulty(share), 10);
    EXPECT_EQ(MineFlow::GetDifficulty(0.135f), 14);
}

}  // namespace
}  // namespace Tessaro

// How the computer player picks its move from the priority map.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuMovePicker.h"

using namespace Tessaro;

namespace {

// Puts down all black stones and then all white ones; Go does not ask for alternating turns. Its
// answers are ignored here, so a point listed twice keeps its first stone without any message.
GomokuMatrix Board(const std::vector<std::pair<int, int>>& black,
                   const std::vector<std::pair<int, int>>& white) {
    GomokuMatrix m(19);
    for (auto [x, y] : black)
        m.Go(x, y, GoColor::BLACK);
    for (auto [x, y] : white)
        m.Go(x, y, GoColor::WHITE);
    return m;
}

// The count is 10 minus the level divided by 10 in whole numbers: 35 gives 10 - 3 = 7 and 99 gives
// 10 - 9 = 1. A stronger player chooses among fewer points.
TEST(GomokuMovePickerTest, ChoiceCountFollowsTheTensDigit) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 10}, {9, 10}, {10, 9}, {20, 8}, {35, 7}, {50, 5}, {65, 4}, {75, 3}, {85, 2}, {99, 1}};
    for (auto [level, k] : cases)
        EXPECT_EQ(GomokuMovePicker::ChoiceCount(level), k) << "level " << level;
}

// One candidate is left at 99, so the draw of 5 must have no effect. Four points tie at 468, and
// (9, 8) wins as the first of them in the map's order.
TEST(GomokuMovePickerTest, StrengthNinetyNineAnswersTheCentreAtNineEight) {
    const GomokuMatrix m = Board({{9, 9}}, {});
    const auto move = GomokuMovePicker::Pick(m, m.FindPriority(GoColor::WHITE),
                                             GomokuOpponent::Person, 99, [](int) { return 5; });
    ASSERT_TRUE(move);
    EXPECT_EQ(*move, (GomokuMove{9, 8}));
}

TEST(GomokuMovePickerTest, AForcedPointIsPlayedWhateverTheStrengthOrTheDraw) {
    // An open three of black: the point that makes it an open four is worth more than 50000.
    const GomokuMatrix m = Board({{7, 9}, {8, 9}, {9, 9}}, {{3, 3}, {15, 15}});
    const Matrix pri = m.FindPriority(GoColor::WHITE);
    // Checks the ground of the test: the best point scores 69768 here. Below the threshold,
    // strength 0 would choose among up to ten points and the draw would matter.
    ASSERT_GE(pri.MaxCell().value, GomokuMovePicker::kForcedPriority);
    for (GomokuOpponent who :
         {GomokuOpponent::ItSelf, GomokuOpponent::Person, GomokuOpponent::AsPlayerOne})
        for (int draw = 0; draw < 10; ++draw) {
            const auto move = GomokuMovePicker::Pick(m, pri, who, 0, [&](int) { return draw; });
            ASSERT_TRUE(move);
            EXPECT_EQ(*move, (GomokuMove{10, 9}));
        }
}

// The draw function receives the number of candidates and returns an index from 0 up to one less.
// Strength 50 gives five candidates, the four points of 468 and the first of 450, and draws 0 to 4
// must reach each of them once.
TEST(GomokuMovePickerTest, TheDrawRangesOverTheBestPointsOnly) {
    const GomokuMatrix m = Board({{9, 9}}, {});
    const Matrix pri = m.FindPriority(GoColor::WHITE);
    const auto top = pri.TopMaxCells(GomokuMovePicker::ChoiceCount(50));
    std::set<std::pair<int, int>> allowed;
    for (const auto& c : top)
        allowed.insert({c.x, c.y});
    std::set<std::pair<int, int>> seen;
    int asked = 0;
    for (int draw = 0; draw < 5; ++draw) {
        const auto move = GomokuMovePicker::Pick(m, pri, GomokuOpponent::Person, 50, [&](int k) {
            asked = k;
            return draw;
        });
        ASSERT_TRUE(move);
        seen.insert({move->x, move->y});
    }
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(seen, allowed);
}

// The map is all zeros here, so the centre, 19 / 2 = 9 in both directions, cannot come from the
// scores.
TEST(GomokuMovePickerTest, AnEmptyBoardOpensAtTheCentre) {
    const GomokuMatrix m(19);
    for (GomokuOpponent who : {GomokuOpponent::ItSelf, GomokuOpponent::Person})
        EXPECT_EQ(GomokuMovePicker::Pick(m, m.FindPriority(GoColor::BLACK), who, 0),
                  (GomokuMove{9, 9}));
}

TEST(GomokuMovePickerTest, AMapWithoutScoresStillLandsOnAnEmptyPoint) {
    // (0, 0) and the centre are taken and no point scores: the pick must still be free.
    GomokuMatrix m(19);
    m.Go(0, 0, GoColor::BLACK);
    m.Go(9, 9, GoColor::WHITE);
    // The map is passed apart from the board, so a test can supply one that FindPriority would not
    // give for this position.
    const Matrix zeros(19, 19, 0);
    for (int level : {0, 50, 99}) {
        const auto move = GomokuMovePicker::Pick(m, zeros, GomokuOpponent::Person, level);
        ASSERT_TRUE(move);
        EXPECT_EQ(m.GetValue(move->x, move->y), 0) << move->x << "," << move->y;
    }
}

TEST(GomokuMovePickerTest, FewScoringPointsAreNotPaddedWithTakenOnes) {
    // Only one point scores; a weak computer must not draw the padding (0, 0), which is taken.
    GomokuMatrix m(19);
    m.Go(0, 0, GoColor::BLACK);
    Matrix pri(19, 19, 0);
    pri.SetValue(4, 7, 30);
    for (int draw = 0; draw < 10; ++draw) {
        // The remainder keeps the index below whatever count is asked for; strength 0 allows ten
        // choices, but one scoring point must leave only (4, 7).
        const auto move = GomokuMovePicker::Pick(m, pri, GomokuOpponent::ItSelf, 0,
                                                 [&](int k) { return draw % k; });
        EXPECT_EQ(move, (GomokuMove{4, 7}));
    }
}

// All 361 points are taken, so the result is empty; a caller has to test it before reading a move
// from it.
TEST(GomokuMovePickerTest, AFullBoardHasNoMove) {
    GomokuMatrix m(19);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            m.Go(x, y, (x + y) % 2 ? GoColor::BLACK : GoColor::WHITE);
    EXPECT_FALSE(GomokuMovePicker::Pick(m, Matrix(19, 19, 0), GomokuOpponent::Person, 0));
}

}  // namespace

/*
 * Checks the board under the gomoku game: placing stones, the packed move history, undo, the
 * choice of first colour and reset. A successful Go writes 1 for black or 2 for white into the
 * grid and appends one record, and Undo reverses both for the newest move. Refused moves must
 * leave the grid and the history as they were.
 */
#include "game/gomoku/model/GoMatrix.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace Tessaro {
namespace {

TEST(GoMatrixTest, NewBoardIsEmptySquareWithNoHistory) {
    GoMatrix m(19);
    EXPECT_EQ(m.Width(), 19);
    EXPECT_EQ(m.Height(), 19);
    EXPECT_EQ(m.Count(0), 361);
    EXPECT_TRUE(m.History().empty());
    EXPECT_FALSE(m.GameStarted);
    EXPECT_FALSE(m.LastMove().has_value());
}

// The first record works out to 1 + 1024 + 196608 = 197633. The second move has y = 0, so its
// middle byte adds nothing.
TEST(GoMatrixTest, GoPlacesStoneAndPushesPackedRecord) {
    GoMatrix m(19);
    ASSERT_TRUE(m.Go(3, 4, GoColor::BLACK));
    ASSERT_TRUE(m.Go(18, 0, GoColor::WHITE));
    EXPECT_EQ(m.GetValue(3, 4), 1);
    EXPECT_EQ(m.GetValue(18, 0), 2);
    EXPECT_TRUE(m.GameStarted);
    // Colour in bits 0-7, y in bits 8-15, x in bits 16-23.
    EXPECT_EQ(m.History(), (std::vector<std::int32_t>{1 | (4 << 8) | (3 << 16), 2 | (18 << 16)}));
    ASSERT_TRUE(m.LastMove().has_value());
    EXPECT_EQ(*m.LastMove(), Matrix::Cell(18, 0, 2));
}

// x and y differ so that swapped bytes would show. The record is 2 + 65024 + 16711680 = 16776706,
// still positive in 32 bits.
TEST(GoMatrixTest, MoveRecordHoldsTheLargestCoordinates) {
    const std::int32_t r = GoMatrix::PackMove(255, 254, GoColor::WHITE);
    EXPECT_EQ(r, 2 | (254 << 8) | (255 << 16));
    EXPECT_EQ(GoMatrix::UnpackMove(r), Matrix::Cell(255, 254, 2));
}

TEST(GoMatrixTest, GoOnOccupiedPointAnswersFalseAndChangesNothing) {
    GoMatrix m(19);
    ASSERT_TRUE(m.Go(9, 9, GoColor::BLACK));
    EXPECT_FALSE(m.Go(9, 9, GoColor::WHITE));
    EXPECT_EQ(m.GetValue(9, 9), 1);
    EXPECT_EQ(m.History().size(), 1u);
}

TEST(GoMatrixTest, GoOffTheBoardIsRefusedAndLogged) {
    testing_support::LogCapture log;
    GoMatrix m(19);
    // Valid x runs from 0 to 18, so 19 is the first column past the edge; the next call tries the
    // other side with y = -1.
    EXPECT_FALSE(m.Go(19, 0, GoColor::BLACK));
    EXPECT_FALSE(m.Go(0, -1, GoColor::BLACK));
    EXPECT_TRUE(m.History().empty());
    EXPECT_FALSE(m.GameStarted);
    EXPECT_EQ(m.Count(0), 361);
    EXPECT_TRUE(log.Contains("lies off the 19x19 board"));
}

TEST(GoMatrixTest, UndoTakesBackNewestMoveAndKeepsGameStarted) {
    GoMatrix m(19);
    EXPECT_FALSE(m.Undo());
    m.Go(1, 2, GoColor::BLACK);
    m.Go(3, 4, GoColor::WHITE);
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.GetValue(3, 4), 0);
    EXPECT_EQ(m.GetValue(1, 2), 1);
    EXPECT_EQ(*m.LastMove(), Matrix::Cell(1, 2, 1));
    ASSERT_TRUE(m.Undo());
    EXPECT_FALSE(m.Undo());
    EXPECT_FALSE(m.LastMove().has_value());
    // The flag outlives the stones: it can be true with an empty history, so it does not tell
    // whether the board holds a stone.
    EXPECT_TRUE(m.GameStarted);
    EXPECT_EQ(m.Count(0), 361);
}

TEST(GoMatrixTest, FirstHandCanOnlyBeSetBeforeTheFirstStone) {
    GoMatrix m(19);
    EXPECT_TRUE(m.SetFirstHand(GoColor::WHITE));
    EXPECT_EQ(m.FirstHand, GoColor::WHITE);
    m.Go(0, 0, GoColor::WHITE);
    EXPECT_FALSE(m.SetFirstHand(GoColor::BLACK));
    EXPECT_EQ(m.FirstHand, GoColor::WHITE);
    // Undo does not reopen it; Reset does.
    m.Undo();
    EXPECT_FALSE(m.SetFirstHand(GoColor::BLACK));
    m.Reset();
    EXPECT_TRUE(m.SetFirstHand(GoColor::BLACK));
    EXPECT_EQ(m.FirstHand, GoColor::BLACK);
}

TEST(GoMatrixTest, ResetEmptiesBoardAndHistory) {
    GoMatrix m(7);
    m.Go(0, 0, GoColor::BLACK);
    m.Go(6, 6, GoColor::WHITE);
    m.Reset();
    EXPECT_EQ(m.Count(0), 49);
    EXPECT_TRUE(m.History().empty());
    EXPECT_FALSE(m.GameStarted);
    EXPECT_FALSE(m.Undo());
}

TEST(GoMatrixTest, SizeBeyondTheRecordRangeIsClampedAndLogged) {
    testing_support::LogCapture log;
    GoMatrix big(300);
    EXPECT_EQ(big.Width(), GoMatrix::kMaxSize);
    // A negative size becomes 0, which leaves a board without points.
    GoMatrix negative(-3);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_TRUE(log.Contains("size 300 is outside"));
    EXPECT_TRUE(log.Contains("size -3 is outside"));
}

}  // namespace
}  // namespace Tessaro

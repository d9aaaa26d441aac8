// No-guess layouts: cleared by logic from the first opening at every share of the difficulty
// curve, as many mines as the board's own draw, and the board's own draw untouched with the
// option off.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Random.h"
#include "game/minesweeper/model/MineFlow.h"
#include "game/minesweeper/model/MineLogicHint.h"
#include "game/minesweeper/model/MineMatrix.h"
#include "game/minesweeper/model/NoGuessLayout.h"

namespace Tessaro {
namespace {

Matrix Rows(const std::vector<std::string>& rows) {
    Matrix m(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 0);
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            m.SetValue(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '*');
    return m;
}

TEST(NoGuessLayoutTest, ClearsTellsAFiftyFiftyFromASolvableBoard) {
    // Opened at the left, the two right-hand cells show the same two 1s: a guess.
    EXPECT_FALSE(NoGuessLayout::Clears(Rows({"...*", "...."}), 0, 0));
    // One mine in a corner beyond three 1s: logic finds it.
    EXPECT_TRUE(NoGuessLayout::Clears(Rows({"....", "....", "....", "...*"}), 0, 0));
    // Opening on a mine clears nothing.
    EXPECT_FALSE(NoGuessLayout::Clears(Rows({"*...", "...."}), 0, 0));
}

TEST(NoGuessLayoutTest, RepairMovesMinesOutOfTheGuessAndKeepsTheirNumber) {
    // The board's own layouts at this share mostly need a guess; each one repaired does not.
    int repaired = 0;
    for (std::uint64_t seed = 1; repaired < 5; ++seed) {
        engine::Random::Seed(seed);
        MineMatrix own(16, 16, 0.2f);
        own.Dig(8, 8);
        Matrix mines = own.FindAll(MineMatrix::kMine);
        if (NoGuessLayout::Clears(mines, 8, 8))
            continue;
        ++repaired;
        NoGuessLayout::Stats stats;
        NoGuessLayout::Repair(mines, 8, 8, &stats);
        EXPECT_TRUE(NoGuessLayout::Clears(mines, 8, 8)) << "seed " << seed;
        EXPECT_EQ(mines.Count(1), own.CountOfMines) << "seed " << seed;
        EXPECT_GT(stats.repairs, 0);
        EXPECT_EQ(stats.redraws, 0);
    }
}

TEST(NoGuessLayoutTest, ABoardNoLayoutCanClearEndsWithFewerMines) {
    // Two rows and one mine: every place for it has a mirror image, so no layout of one mine
    // is cleared by logic. The repair still ends, with the mine taken off.
    Matrix mines = Rows({".....*", "......"});
    engine::Random::Seed(3);
    NoGuessLayout::Stats stats;
    NoGuessLayout::Repair(mines, 0, 0, &stats);
    EXPECT_TRUE(NoGuessLayout::Clears(mines, 0, 0));
    EXPECT_EQ(mines.Count(1), 0);
    EXPECT_GT(stats.dropped, 0);
    // Taken off only once every layout of one mine was tried.
    EXPECT_EQ(stats.proven, stats.dropped);
    EXPECT_GT(stats.searches, 0);
}

Matrix ExactLayout(int w, int h, int count, int fx, int fy, std::uint64_t seed) {
    engine::Random::Seed(seed);
    return NoGuessLayout::DrawOutsideFirst(w, h, count, fx, fy);
}

struct Crowded {
    const char* name;
    int width, height;
    int minMines, maxMines;
    bool edgeTapsOnly;
};

// Small or crowded boards, where the repair alone often fails: every mine stays, since a
// layout of that many mines cleared by logic exists at every one of these counts and taps
// (the complete search finds one).
TEST(NoGuessLayoutTest, CrowdedBoardsKeepEveryMineWhereSomeLayoutIsClearedByLogic) {
    const Crowded boards[] = {
        {"5x5", 5, 5, 10, 16, false},
        {"4x4", 4, 4, 7, 7, false},
        {"9x9", 9, 9, 72, 76, true},
        {"30x16", 30, 16, 465, 471, true},
    };
    for (const Crowded& b : boards)
        for (int m = b.minMines; m <= b.maxMines; ++m)
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x) {
                    const bool edge = x == 0 || y == 0 || x == b.width - 1 || y == b.height - 1;
                    if (b.edgeTapsOnly && !edge)
                        continue;
                    if (b.width > 9 && (x + y + m) % 7 != 0)
                        continue;  // a sample of the long edges
                    const int block = (std::min(x + 1, b.width - 1) - std::max(x - 1, 0) + 1) *
                                      (std::min(y + 1, b.height - 1) - std::max(y - 1, 0) + 1);
                    if (m > b.width * b.height - block)
                        continue;  // the mines do not fit beside the first block
                    const std::uint64_t seed = static_cast<std::uint64_t>(m * 1000 + y * 50 + x);
                    Matrix mines = ExactLayout(b.width, b.height, m, x, y, seed);
                    NoGuessLayout::Stats stats;
                    NoGuessLayout::Rng rng{seed};
                    NoGuessLayout::Repair(mines, x, y, rng, &stats);
                    ASSERT_TRUE(NoGuessLayout::Clears(mines, x, y))
                        << b.name << "/" << m << " at " << x << "," << y;
                    ASSERT_EQ(mines.Count(1), m) << b.name << "/" << m << " at " << x << "," << y;
                }
}

TEST(NoGuessLayoutTest, TwoRowsWithAnOddCountLoseAMineOnlyAfterEveryLayoutWasTried) {
    // Every layout on two rows has a mirror image showing the same numbers until a number
    // tells the rows apart, so an odd count leaves a guess: one mine goes, and the search
    // says no layout of three exists.
    Matrix mines = ExactLayout(7, 2, 3, 0, 0, 9);
    NoGuessLayout::Stats stats;
    NoGuessLayout::Rng rng{9};
    NoGuessLayout::Repair(mines, 0, 0, rng, &stats);
    EXPECT_TRUE(NoGuessLayout::Clears(mines, 0, 0));
    EXPECT_LT(mines.Count(1), 3);
    EXPECT_GT(stats.dropped, 0);
    EXPECT_EQ(stats.proven, stats.dropped);
}

struct Density {
    const char* name;
    int width, height;
    float share;
    int boards;
};

class NoGuessDensityTest : public ::testing::TestWithParam<Density> {};

TEST_P(NoGuessDensityTest, EveryBoardIsClearedByLogicWithTheBoardsOwnMineCount) {
    const Density& d = GetParam();
    for (int i = 0; i < d.boards; ++i) {
        engine::Random::Seed(static_cast<std::uint64_t>(1000 + i));
        const int x = engine::Random::Range(0, d.width);
        const int y = engine::Random::Range(0, d.height);
        // The board's own draw from the same seed gives the mine count to keep.
        engine::Random::Seed(static_cast<std::uint64_t>(5000 + i));
        MineMatrix own(d.width, d.height, d.share);
        own.Dig(x, y);
        engine::Random::Seed(static_cast<std::uint64_t>(5000 + i));
        NoGuessLayout::Stats stats;
        const Matrix mines = NoGuessLayout::Make(d.width, d.height, d.share, x, y, &stats);
        ASSERT_TRUE(NoGuessLayout::Clears(mines, x, y)) << d.name << " board " << i;
        ASSERT_EQ(mines.Count(1), own.CountOfMines) << d.name << " board " << i;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (mines.Contains(x + dx, y + dy)) {
                    ASSERT_EQ(mines.GetValue(x + dx, y + dy), 0);
                }
        EXPECT_EQ(stats.dropped, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curve, NoGuessDensityTest,
    ::testing::Values(Density{"Floor", 30, 50, 0.06f, 20},
                      Density{"DefaultStart", 30, 50, MineFlow::Make().Value(0.0f), 20},
                      Density{"Level100", 30, 50, 0.200159f, 10},
                      Density{"Hard", 30, 50, 0.300159f, 10}, Density{"Ceiling", 30, 50, 0.46f, 10},
                      Density{"SmallCeiling", 9, 9, 0.46f, 30},
                      Density{"NarrowCeiling", 4, 30, 0.46f, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// A no-guess board looks like a natural one of its share: the cells around the first
// opening (two steps from the tap) and the outer cells hold as many mines as on boards laid
// uniformly outside the first block, within a tenth, from few mines to the curve's ceiling.
TEST(NoGuessLayoutTest, RepairedBoardsKeepTheDensityOfNaturalOnesNearTheTapAndOnTheEdges) {
    constexpr int w = 30, h = 16, boards = 100;
    for (int count : {99, 170, 221}) {
        double near = 0, nearNatural = 0, edge = 0, edgeNatural = 0;
        for (int i = 0; i < boards; ++i) {
            const auto seed = static_cast<std::uint64_t>(count * 1000 + i);
            engine::Random::Seed(seed);
            const int fx = engine::Random::Range(0, w), fy = engine::Random::Range(0, h);
            Matrix mines = ExactLayout(w, h, count, fx, fy, seed);
            NoGuessLayout::Rng rng{seed};
            NoGuessLayout::Repair(mines, fx, fy, rng);
            ASSERT_EQ(mines.Count(1), count);
            int free = 0, ring = 0, outer = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int d = std::max(std::abs(x - fx), std::abs(y - fy));
                    if (d <= 1)
                        continue;
                    ++free;
                    const bool mine = mines.GetValue(x, y) > 0;
                    if (d == 2) {
                        ++ring;
                        near += mine;
                    }
                    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                        ++outer;
                        edge += mine;
                    }
                }
            nearNatural += static_cast<double>(ring) * count / free;
            edgeNatural += static_cast<double>(outer) * count / free;
        }
        EXPECT_NEAR(near / nearNatural, 1.0, 0.1) << count << " mines, near the tap";
        EXPECT_NEAR(edge / edgeNatural, 1.0, 0.1) << count << " mines, on the edges";
    }
}

TEST(NoGuessLayoutTest, WithTheOptionOffTheBoardIsLaidAsAlwaysDrawForDraw) {
    for (std::uint64_t seed : {1u, 2u, 77u}) {
        for (float share : {0.06f, 0.100159f, 0.46f}) {
            engine::Random::Seed(seed);
            MineMatrix before(16, 30, share);
            before.Dig(5, 7);
            const int nextBefore = engine::Random::Range(0, 1 << 30);

            engine::Random::Seed(seed);
            MineMatrix after(16, 30, share);
            NoGuessLayout::PrepareFirstDig(after, 5, 7, false);
            EXPECT_FALSE(after.GameStarted);
            after.Dig(5, 7);
            const int nextAfter = engine::Random::Range(0, 1 << 30);

            EXPECT_EQ(after.Data().RowMajor(), before.Data().RowMajor());
            EXPECT_EQ(after.Status.Data().RowMajor(), before.Status.Data().RowMajor());
            EXPECT_EQ(nextAfter, nextBefore) << "the random sequence moved on differently";
        }
    }
}

TEST(NoGuessLayoutTest, WithTheOptionOnTheFirstDigOpensABoardLogicClears) {
    engine::Random::Seed(11);
    MineMatrix board(20, 30, 0.3f);
    NoGuessLayout::PrepareFirstDig(board, 4, 9, true);
    ASSERT_TRUE(board.GameStarted);
    board.Dig(4, 9);
    EXPECT_EQ(board.Status.GetValue(4, 9), static_cast<int>(CellState::DIG));
    EXPECT_FALSE(board.IsExploded());
    EXPECT_TRUE(NoGuessLayout::Clears(board.FindAll(MineMatrix::kMine), 4, 9));
    // A started board is left alone.
    const auto layout = board.Data().RowMajor();
    NoGuessLayout::PrepareFirstDig(board, 0, 0, true);
    EXPECT_EQ(board.Data().RowMajor(), layout);

    // Playing it by the hints alone, digging every safe cell and flagging every mine they
    // point at, wins it.
    for (int step = 0; step < 20 * 30 && !board.IsCleared(); ++step) {
        const auto hint = FindLogicHint(board, 4, 9);
        ASSERT_TRUE(hint.has_value()) << "step " << step;
        ASSERT_EQ(board.GetValue(hint->x, hint->y) == MineMatrix::kMine, hint->mine);
        if (hint->mine)
            board.Mark(hint->x, hint->y);
        else
            board.Dig(hint->x, hint->y);
        ASSERT_FALSE(board.IsExploded());
    }
    EXPECT_TRUE(board.IsCleared());
}

TEST(MineLogicHintTest, DistrustsFlagsAndReportsAWrongOne) {
    // 3 x 3, one mine top right; everything open but the right column's top two cells.
    MineMatrix board(3, 3, 0.0f);
    ASSERT_TRUE(board.LayMines(Rows({"..*", "...", "..."})));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x < 2 || y == 2)
                board.Status.SetValue(x, y, static_cast<int>(CellState::DIG));
    // A wrong flag on the safe cell: taken on trust it would make the mine look safe. The
    // hint says the flagged cell is safe, proven by a 0 of the bottom row.
    board.Status.SetValue(2, 1, static_cast<int>(CellState::MARK));
    auto hint = FindLogicHint(board, 2, 0);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->x, 2);
    EXPECT_EQ(hint->y, 1);
    EXPECT_FALSE(hint->mine);
    ASSERT_EQ(hint->proof.size(), 1u);
    EXPECT_EQ(hint->proof[0].y, 2);
    EXPECT_EQ(hint->proof[0].value, 0);
    // With the mine flagged and the safe cell covered, the flagged mine is nothing new.
    board.Status.SetValue(2, 1, static_cast<int>(CellState::COVER));
    board.Status.SetValue(2, 0, static_cast<int>(CellState::MARK));
    hint = FindLogicHint(board, 2, 0);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->x, 2);
    EXPECT_EQ(hint->y, 1);
    EXPECT_FALSE(hint->mine);
}

TEST(MineLogicHintTest, AFlagLogicConfirmsGivesTheSimplestReason) {
    // The 1 in the corner has only the flagged cell around it, so the flag is proven; with it,
    // the 1 beside it has all its mines, and the two cells on the right are safe: a reason of
    // one number, not the comparison of two that would be needed without the flag.
    MineMatrix board(3, 2, 0.0f);
    ASSERT_TRUE(board.LayMines(Rows({"...", "*.."})));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}})
        board.Status.SetValue(x, y, static_cast<int>(CellState::DIG));
    board.Status.SetValue(0, 1, static_cast<int>(CellState::MARK));
    const auto hint = FindLogicHint(board, 2, 0);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->rule, MineRule::Single);
    EXPECT_FALSE(hint->mine);
    EXPECT_EQ(hint->x, 2);
    // Without the flag the same cell needs two numbers.
    board.Status.SetValue(0, 1, static_cast<int>(CellState::COVER));
    const auto plain = FindLogicHint(board, 2, 0);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->mine);
    EXPECT_EQ(plain->x, 0);
    EXPECT_EQ(plain->y, 1);
}

TEST(MineLogicHintTest, NothingBeforeTheMinesAreLaidOrWhenOnlyAGuessIsLeft) {
    MineMatrix unlaid(5, 5, 0.2f);
    EXPECT_FALSE(FindLogicHint(unlaid, 0, 0).has_value());
    MineMatrix guess(4, 2, 0.0f);
    ASSERT_TRUE(guess.LayMines(Rows({"...*", "...."})));
    guess.Dig(0, 0);
    EXPECT_FALSE(FindLogicHint(guess, 3, 0).has_value());
}

}  // namespace
}  // namespace Tessaro

// The flood fill keeps the order of a fill that calls itself once per blank cell, without
// the recursion: checked against such a fill on random boards, and on boards far too large
// for a call per cell.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/minesweeper/model/MineMatrix.h"
#include "tests/game/minesweeper/model/MineBoardFixture.h"

namespace Tessaro {
namespace {

using testing_boards::LaidBoard;
using testing_boards::TestBoard;

// The fill as one call per blank cell: neighbours column by column, a blank one flooded at
// once, the cell's corner check after its neighbours.
struct RecursiveFill {
    const Matrix& answer;
    Matrix status;
    std::vector<std::pair<int, int>> order;
    int blanks = 0;

    void Flood(int x, int y) {
        ++blanks;
        for (int i = x - 1; i <= x + 1; ++i)
            for (int j = y - 1; j <= y + 1; ++j) {
                if (!status.Contains(i, j) || status.GetValue(i, j) != 0)
                    continue;
                status.SetValue(i, j, 1);
                if (answer.GetValue(i, j) == 0)
                    Flood(i, j);
            }
        order.emplace_back(x, y);
    }
};

TEST(MineMatrixFloodOrderTest, SameOrderAsOneCallPerBlankCell) {
    int compared = 0;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        engine::Random::Seed(seed);
        const int w = 10 + static_cast<int>(seed % 31);
        const int h = 8 + static_cast<int>(seed * 3 % 23);
        Matrix mines(w, h, 0);
        mines.PartialFill(0.06f + 0.004f * (seed % 10), 1);
        mines.Shuffle();
        TestBoard b = LaidBoard(mines);
        // Some flags, which stop the flood.
        for (int k = 0; k < 4; ++k)
            b.Status.SetValue(engine::Random::Range(0, w), engine::Random::Range(0, h), 2);
        const auto blanks = b.FindAllToList(0);
        const auto& start = blanks[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(blanks.size())))];
        if (b.Status.GetValue(start.x, start.y) != 0)
            continue;

        RecursiveFill ref{b, b.Status, {}, 0};
        ref.status.SetValue(start.x, start.y, 1);
        ref.Flood(start.x, start.y);

        b.Dig(start.x, start.y);
        EXPECT_EQ(b.cornerChecks, ref.order) << "seed " << seed;
        EXPECT_EQ(b.FloodBlankCells, ref.blanks) << "seed " << seed;
        EXPECT_EQ(b.Status.FindAll(1).ToArray(), ref.status.FindAll(1).ToArray())
            << "seed " << seed;
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

TEST(MineMatrixFloodOrderTest, ThousandSquareBoardWithOneMineDigs) {
    testing_boards::DigAlmostBlankBoard(1000);
}

}  // namespace
}  // namespace Tessaro

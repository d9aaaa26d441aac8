// A 4000 x 4000 board with one mine: the first dig floods sixteen million cells.

#include <gtest/gtest.h>

#include "tests/game/minesweeper/model/MineBoardFixture.h"

namespace Tessaro {
namespace {

TEST(MineMatrixBigDigTest, FourThousandSquareBoardWithOneMineDigs) {
    testing_boards::DigAlmostBlankBoard(4000);
}

}  // namespace
}  // namespace Tessaro

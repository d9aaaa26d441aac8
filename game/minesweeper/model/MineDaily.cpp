#include "game/minesweeper/model/MineDaily.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "game/minesweeper/model/NoGuessLayout.h"

namespace Tessaro {

MineDaily::Shape MineDaily::ShapeOf(int weekday) {
    // From about 12 % mines on Monday to about 21 % on Sunday, on boards that fit a phone.
    static constexpr std::array<Shape, 7> kShapes{{
        {9, 12, 13},
        {10, 14, 19},
        {12, 16, 30},
        {12, 18, 36},
        {14, 20, 52},
        {16, 24, 78},
        {16, 26, 88},
    }};
    return kShapes[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

MineDailyBoard MineDaily::Make(const DayKey& day, bool noGuess) {
    const Shape shape = ShapeOf(day.Weekday());
    MineDailyBoard board;
    board.width = shape.width;
    board.height = shape.height;
    board.noGuess = noGuess;
    // One seed for the plain and the no-guess board: the no-guess one is the plain one repaired.
    DayRandom rng{day.Seed("minesweeper")};
    // The first opening stays off the edge, so it always opens a block of nine.
    board.firstX = 1 + static_cast<int>(rng.Below(static_cast<std::uint64_t>(shape.width - 2)));
    board.firstY = 1 + static_cast<int>(rng.Below(static_cast<std::uint64_t>(shape.height - 2)));
    std::vector<int> free;
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
            if (std::abs(x - board.firstX) > 1 || std::abs(y - board.firstY) > 1)
                free.push_back(y * shape.width + x);
    board.layout = Matrix(shape.width, shape.height, 0);
    for (int i = 0; i < shape.mines && !free.empty(); ++i) {
        const auto k = static_cast<std::size_t>(rng.Below(free.size()));
        const int cell = free[k];
        free[k] = free.back();
        free.pop_back();
        board.layout.SetValue(cell % shape.width, cell / shape.width, 1);
    }
    if (noGuess) {
        NoGuessLayout::Rng repairRng{rng.Next()};
        NoGuessLayout::Repair(board.layout, board.firstX, board.firstY, repairRng);
    }
    board.mines = board.layout.Count(1);
    return board;
}

}  // namespace Tessaro

/*
 * Turns a priority map into one move: the best cells are cut down to playable ones, one of them is
 * drawn, and a fixed choice steps in when none is left. The board is only read, so the caller has
 * to place the stone.
 */
#include "game/gomoku/model/GomokuMovePicker.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Tessaro {

// Level 57 gives 10 + 0 - 5 = 5. The clamp holds levels outside the usual range: -20 would give 12
// and becomes 10.
int GomokuMovePicker::ChoiceCount(int level) {
    const int k = 10 + 10 * (level / 100) - level / 10;
    return std::clamp(k, 1, kSelfPlayChoices);
}

int GomokuMovePicker::PoolSize(GomokuOpponent opponent, int level) {
    switch (opponent) {
        case GomokuOpponent::ItSelf:
            return kSelfPlayChoices;
        case GomokuOpponent::Person:
            return ChoiceCount(level);
        case GomokuOpponent::AsPlayerOne:
            break;
    }
    return 1;
}

// The result can be shorter than k, or empty, because dropped cells are not replaced by the next
// best.
std::vector<Matrix::Cell> GomokuMovePicker::Pool(const GoMatrix& board, const Matrix& priority,
                                                 int k) {
    std::vector<Matrix::Cell> pool;
    for (const Matrix::Cell& c : priority.TopMaxCells(k)) {
        // The list pads itself with the first zero cell once the scoring points run out;
        // those are no choice at all.
        if (c.value <= 0 || !board.Contains(c.x, c.y) || board.GetValue(c.x, c.y) != 0)
            continue;
        pool.push_back(c);
    }
    return pool;
}

std::optional<GomokuMove> GomokuMovePicker::Fallback(const GoMatrix& board) {
    const int cx = board.Width() / 2, cy = board.Height() / 2;
    // Contains also covers a 0 x 0 board, where (0, 0) is no point; the loops then find nothing
    // either.
    if (board.Contains(cx, cy) && board.GetValue(cx, cy) == 0)
        return GomokuMove{cx, cy};
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            if (board.GetValue(x, y) == 0)
                return GomokuMove{x, y};
    return std::nullopt;
}

std::optional<GomokuMove> GomokuMovePicker::Pick(const GoMatrix& board, const Matrix& priority,
                                                 GomokuOpponent opponent, int level) {
    return Pick(board, priority, opponent, level,
                [](int k) { return engine::Random::Range(0, k); });
}

}  // namespace Tessaro

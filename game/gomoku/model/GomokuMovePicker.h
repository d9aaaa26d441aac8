#pragma once
// How the computer player picks its move from the priority map (GomokuMatrix::FindPriority).
//
// A point worth kForcedPriority or more (one that makes or stops four in a row, or turns an
// open three into an open four) is always played. Below that the pick is drawn at random
// among the best points; how many depends on who the computer plays against:
//   - against itself (both sides computer): the 10 best;
//   - against a person, at strength L: k = 10 + 10 * (L / 100) - L / 10 (integer division),
//     so L = 99 always plays the best point, L = 50 one of the 5 best, L = 0 one of the 10 best;
//   - as player 1 against a person: the best point.
// Only points that are empty and score above 0 are drawn. When the map has no such point
// (an empty board, or a position in which no line can still make five) the centre is played
// if it is free, else the first free point: a pick always lands on an empty point, so the
// player never waits on a computer that keeps choosing a taken one.

#include <optional>
#include <vector>

#include "game/gomoku/model/GoColor.h"
#include "game/gomoku/model/GoMatrix.h"
#include "game/grid/Matrix.h"

namespace Tessaro {

struct GomokuMove {
    int x = 0;
    int y = 0;
    bool operator==(const GomokuMove&) const = default;
};

enum class GomokuOpponent {
    ItSelf,      // both players are the computer
    Person,      // the computer is player 2, against a person
    AsPlayerOne  // the computer is player 1, against a person
};

class GomokuMovePicker {
public:
    static constexpr int kForcedPriority = 50000;
    static constexpr int kSelfPlayChoices = 10;

    // How many of the best points a computer of strength `level` draws from against a
    // person (1 ... 10 for the levels 0 ... 99).
    static int ChoiceCount(int level);

    // The move for the side whose priority map is `priority` on `board`; none only when the
    // board has no empty point. Draws from engine::Random.
    static std::optional<GomokuMove> Pick(const GoMatrix& board, const Matrix& priority,
                                          GomokuOpponent opponent, int level);
    // The same, with the draw given: `draw(k)` answers 0 ... k - 1.
    template <class Draw>
    static std::optional<GomokuMove> Pick(const GoMatrix& board, const Matrix& priority,
                                          GomokuOpponent opponent, int level, Draw&& draw);

private:
    static int PoolSize(GomokuOpponent opponent, int level);
    static std::optional<GomokuMove> Fallback(const GoMatrix& board);
    static std::vector<Matrix::Cell> Pool(const GoMatrix& board, const Matrix& priority, int k);
};

template <class Draw>
std::optional<GomokuMove> GomokuMovePicker::Pick(const GoMatrix& board, const Matrix& priority,
                                                 GomokuOpponent opponent, int level,
                                                 Draw&& draw) {
    const Matrix::Cell best = priority.MaxCell();
    if (best.value >= kForcedPriority && board.GetValue(best.x, best.y) == 0)
        return GomokuMove{best.x, best.y};
    const std::vector<Matrix::Cell> pool = Pool(board, priority, PoolSize(opponent, level));
    if (pool.empty())
        return Fallback(board);
    int i = pool.size() == 1 ? 0 : draw(static_cast<int>(pool.size()));
    if (i < 0 || i >= static_cast<int>(pool.size()))
        i = 0;
    return GomokuMove{pool[static_cast<std::size_t>(i)].x, pool[static_cast<std::size_t>(i)].y};
}

}  // namespace Tessaro

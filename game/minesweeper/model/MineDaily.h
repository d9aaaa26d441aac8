#pragma once
// The Minesweeper board of the day: one fixed board for each date, the same for every player.
// Its size and share of mines follow the weekday (gentle on Monday, hardest at the weekend);
// the first cell to open is part of the board, so the layout does not depend on where the
// player taps. With `noGuess` the layout is one that logic clears from that first opening
// (the same board for every no-guess player).

#include "game/grid/DayKey.h"
#include "game/grid/Matrix.h"

namespace Tessaro {

struct MineDailyBoard {
    int width = 0;
    int height = 0;
    int mines = 0;   // mines laid (the no-guess repair may lay fewer where none fits)
    int firstX = 0;  // the cell the game opens for the player
    int firstY = 0;
    bool noGuess = false;
    Matrix layout;   // 1 a mine, 0 a safe cell
};

class MineDaily {
public:
    struct Shape {
        int width;
        int height;
        int mines;
    };
    // The board's size and mines on weekday 0 (Monday) ... 6 (Sunday).
    static Shape ShapeOf(int weekday);
    static MineDailyBoard Make(const DayKey& day, bool noGuess);
};

}  // namespace Tessaro

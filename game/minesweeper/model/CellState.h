#pragma once
// What the player sees of one Minesweeper cell; the values of MineMatrix::Status.

namespace Tessaro {

enum class CellState : int {
    COVER = 0,    // covered, not flagged
    DIG = 1,      // opened
    MARK = 2,     // flagged
    TRIGGER = 3,  // the mine that exploded
};

}  // namespace Tessaro

#pragma once
// The logic hint of a board being played: the cell logic proves next (safe or a mine) from the
// opened numbers and the number of mines on the board, with the numbers that prove it.
//
// The player's flags are not taken on trust (a wrong flag would make a wrong hint): a flag
// counts only once logic proves its mine, and such proofs are passed over as nothing new. A
// flag that logic proves wrong is reported like any safe cell.

#include <optional>
#include <vector>

#include "game/grid/Matrix.h"
#include "game/minesweeper/model/MineLogic.h"
#include "game/minesweeper/model/MineMatrix.h"

namespace Tessaro {

struct MineLogicHint {
    int x = 0;
    int y = 0;
    bool mine = false;  // the cell holds a mine (else it is safe)
    MineRule rule = MineRule::Single;
    std::vector<Matrix::Cell> proof;  // the opened numbers that prove it (value: the number)
};

// The proven cell nearest to (focusX, focusY) among the simplest proofs; none before the mines
// are laid, once the board is over, or when logic proves nothing new.
std::optional<MineLogicHint> FindLogicHint(const MineMatrix& board, int focusX, int focusY);

}  // namespace Tessaro

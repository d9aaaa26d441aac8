#pragma once

#include <string_view>
// Outcome of the last Dig or Mark on a Minesweeper board (MineMatrix::LastResult).

namespace Tessaro {

enum class ActionResult : int {
    DIG = 0,         // one numbered cell opened
    MARK = 1,        // a flag placed
    UNMARK = 2,      // a flag removed
    DIG_AROUND = 3,  // a chord opened the neighbours of a number
    FLOOD = 4,       // a blank region opened
    NOTHING = 5,     // nothing changed
    EXPLODE = 6,     // a mine was opened
    CLEAR = 7,       // the last safe cell was opened
};

// The saved game's name of this enumeration (nested in the board's class).
constexpr std::string_view NrbfTypeName(ActionResult) { return "Tessaro.MineMatrix+ActionResult"; }

}  // namespace Tessaro

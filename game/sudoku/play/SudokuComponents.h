#pragma once

namespace Tessaro {

// Registers the component classes of the Sudoku screen.
struct SudokuComponents {
    static void Register();
};

}  // namespace Tessaro

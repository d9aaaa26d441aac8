#pragma once
// Completes a 9 x 9 Sudoku board given as 81 values in row-by-row order (index 9 * y + x,
// 0 for a blank). Implementations stop at the first completion in their fixed search order.

#include <span>

namespace Tessaro {

class SudokuSolver {
public:
    virtual ~SudokuSolver() = default;

    // Fills the blanks of `data81` in place and returns true when a completion exists;
    // returns false and leaves `data81` unchanged otherwise (also when it does not hold
    // exactly 81 values).
    virtual bool Solve(std::span<int> data81) = 0;
    // Releases the solver's nodes; the solver is not used again afterwards.
    virtual void Destroy() = 0;
};

}  // namespace Tessaro

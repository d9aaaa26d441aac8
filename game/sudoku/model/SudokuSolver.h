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

    // Whether two givens repeat a value within a row, column or box. Such a board has no
    // completion; the search would only find that out after trying every way of filling the
    // other blanks, which can take seconds, so the solvers answer it before searching.
    static bool HasRepeatedGivens(std::span<const int> data81) {
        unsigned rows[9] = {}, cols[9] = {}, boxes[9] = {};
        for (int i = 0; i < 81; ++i) {
            int v = data81[i];
            if (v == 0)
                continue;
            unsigned bit = 1u << v;
            int y = i / 9, x = i % 9, b = (y / 3) * 3 + x / 3;
            if ((rows[y] | cols[x] | boxes[b]) & bit)
                return true;
            rows[y] |= bit;
            cols[x] |= bit;
            boxes[b] |= bit;
        }
        return false;
    }
};

}  // namespace Tessaro

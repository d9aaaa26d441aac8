#pragma once
// Completes a 9 x 9 Sudoku board given as 81 values in row-by-row order (index 9 * y + x,
// 0 for a blank). Implementations stop at the first completion in their fixed search order.

#include <span>

#include "engine/core/Log.h"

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

    // The checks both solvers make before building the cover: exactly 81 values (else a log
    // line), each in 0..9 (a value outside is no board at all and must not pass for a given),
    // and no value repeated by the givens of a row, column or box. A board with repeated
    // givens has no completion; the search would only find that out after trying every way of
    // filling the other blanks, which can take seconds, so it is answered before searching.
    static bool CanHaveCompletion(std::span<const int> data81) {
        if (data81.size() != 81) {
            engine::Log::Error("sudoku solver needs 81 cells");
            return false;
        }
        unsigned rows[9] = {}, cols[9] = {}, boxes[9] = {};
        for (int i = 0; i < 81; ++i) {
            int v = data81[i];
            if (v < 0 || v > 9)
                return false;
            if (v == 0)
                continue;
            unsigned bit = 1u << v;
            int y = i / 9, x = i % 9, b = (y / 3) * 3 + x / 3;
            if ((rows[y] | cols[x] | boxes[b]) & bit)
                return false;
            rows[y] |= bit;
            cols[x] |= bit;
            boxes[b] |= bit;
        }
        return true;
    }
};

}  // namespace Tessaro

#pragma once
// What the saved Sudoku game keeps beside its snapshot (SudokuGameSnapshot, whose shape other
// readers share and which therefore stays as it is), in "sudoku_extras.dat": the player's
// notes, the candidates the hints struck, the time played and the mistakes made. It belongs to
// the snapshot whose area, level and board it repeats; any other is ignored.

#include <cstdint>
#include <string_view>

#include "game/grid/Matrix.h"
#include "game/sudoku/model/SudokuMatrix.h"

namespace Tessaro {

struct SudokuGameExtras {
    static constexpr std::string_view kRecordName = "SudokuGameExtras";

    std::int32_t area = 0;
    std::int32_t level = 0;
    Matrix matrix{SudokuMatrix::kSize, SudokuMatrix::kSize};  // the board it goes with
    // Bit n set: note n in that cell.
    Matrix notes{SudokuMatrix::kSize, SudokuMatrix::kSize};
    // Bit n set: a hint showed that n cannot go in that cell.
    Matrix struck{SudokuMatrix::kSize, SudokuMatrix::kSize};
    std::int32_t seconds = 0;   // time played
    std::int32_t mistakes = 0;  // numbers entered that differ from the solution

    template <class V>
    void VisitFields(V& v) {
        v.Field("area", area);
        v.Field("level", level);
        v.Field("matrix", matrix);
        v.Field("notes", notes);
        v.Field("struck", struck);
        v.Field("seconds", seconds);
        v.Field("mistakes", mistakes);
    }
};

}  // namespace Tessaro

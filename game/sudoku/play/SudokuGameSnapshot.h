#pragma once
// The saved unfinished Sudoku game, the record of "sudoku_snapshot.dat": where it was played,
// the puzzle as loaded (its givens), the board with the player's numbers, and the moves that
// can still be taken back. Notes, the step count, the selection and the assistance state are
// not kept.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/grid/Matrix.h"
#include "game/sudoku/model/SudokuMatrix.h"
#include "game/sudoku/play/SudokuStep.h"

namespace Tessaro {

struct SudokuGameSnapshot {
    static constexpr std::string_view kRecordName = "SudokuGameSnapshot";
    static constexpr std::int32_t kVersion = 2;

    std::int32_t version = kVersion;
    std::int32_t area = 0;
    std::int32_t level = 0;
    Matrix puzzle{SudokuMatrix::kSize, SudokuMatrix::kSize};
    Matrix matrix{SudokuMatrix::kSize, SudokuMatrix::kSize};  // a plain copy of the board
    std::vector<SudokuStep> history;  // a stack: the back is the newest move

    template <class V>
    void VisitFields(V& v) {
        v.Field("version", version);
        v.Field("area", area);
        v.Field("level", level);
        v.Field("puzzle", puzzle);
        v.Field("matrix", matrix);
        v.Stack("history", history);
    }
};

}  // namespace Tessaro

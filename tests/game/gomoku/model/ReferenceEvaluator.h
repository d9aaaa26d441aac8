#pragma once
// A plain, slow evaluation of Gomoku positions, written step by step from the rules with the
// grid's own transforms: every line family is a transformed copy of the board read row by row,
// every row becomes a text of digits, and every pattern is searched in it. The model's fast
// evaluation must agree with it on every position.

#include <string>
#include <vector>

#include "game/gomoku/model/GoColor.h"
#include "game/gomoku/model/GomokuPattern.h"
#include "game/grid/Matrix.h"

namespace gomoku_reference {

// The four families of `m` with `filler` for off-board points: the board, CopyRotate90,
// CopyLeanLeft45, CopyLeanRight45.
std::vector<Tessaro::Matrix> Families(const Tessaro::Matrix& m, int filler);

// Scores one side: `go` is one family's matrix of digits from the scored side's view, `xyMtx`
// the matching position matrix (filler -1), `board` the board itself.
Tessaro::Matrix findPriority(const Tessaro::Matrix& board, const Tessaro::Matrix& go,
                             const Tessaro::Matrix& xyMtx,
                             const std::vector<Tessaro::GomokuPattern>& patterns, int factor);

// The priority map of `board` for `nextColor`: four families of the mover's view times 10,
// four of the other side's view times 9.
Tessaro::Matrix FindPriority(const Tessaro::Matrix& board, Tessaro::GoColor nextColor,
                             const std::vector<Tessaro::GomokuPattern>& patterns);

// Whether some row of the four families (filler 0) contains `text`.
bool PatternExists(const Tessaro::Matrix& board, const std::string& text);

// Every occurrence of `text` in the four families (filler 0 for stones and positions) as the
// packed positions of the five points from the hit on (fewer at the end of a row).
std::vector<std::vector<int>> FindPattern(const Tessaro::Matrix& board, const std::string& text);

// A row as a text of decimal digits.
std::string RowText(const std::vector<int>& row);

}  // namespace gomoku_reference

#pragma once
// The next step on a player's board: a wrong entry first, otherwise the easiest technique that
// makes progress, nearest the cell the player looks at.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/sudoku/grader/SudokuSteps.h"

namespace Tessaro {

struct SudokuHintInput {
    std::array<int, 81> givens{};  // 0 blank
    std::array<int, 81> board{};   // the givens and the player's numbers, 0 blank
    // The numbers still possible in each blank (bit d for number d), as the player or an
    // earlier hint left them; every number no peer holds when absent.
    std::optional<std::array<std::uint16_t, 81>> candidates;
    int near = -1;  // the selected cell, -1 for none
};

struct SudokuHintResult {
    enum class Kind { Invalid, Solved, Wrong, Step };
    Kind kind = Kind::Invalid;
    std::string reason;   // Invalid: why
    int wrongCell = -1;   // Wrong: the entry that differs from the solution
    SudokuStepInfo step;  // Step
    std::array<int, 81> solution{};
};

class SudokuHint {
public:
    static SudokuHintResult Next(const SudokuHintInput& in);
    // Cell i as "r3c5".
    static std::string CellName(int i);
    // One line: "wrong r2c7", "solved", or the technique's name, "place r3c5=7" or
    // "eliminate r1c2-4 ...", and "because r3c1 ...".
    static std::string Describe(const SudokuHintResult& r);
};

}  // namespace Tessaro

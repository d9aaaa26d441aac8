#pragma once
// The words of the Sudoku hint in the player's language: the cells and units it names, the
// technique's name, why the step holds and what the game did.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/sudoku/grader/SudokuHint.h"

namespace Tessaro {

class SudokuHintText {
public:
    // "R3C5" and the like; cells row by row from 0.
    static std::string Cell(int i);
    static std::string Cells(const std::vector<int>& cells);
    // Units 0..8 rows, 9..17 columns, 18..26 boxes.
    static std::string Unit(int u);
    // "2, 7" for bits 2 and 7.
    static std::string Digits(std::uint16_t bits);
    static std::string Technique(SudokuTechnique t);
    // Why the step holds (or which entry is wrong).
    static std::string Why(const SudokuHintResult& r);
    // What the game did when it took the step.
    static std::string What(const SudokuHintResult& r);
    // `text` with each {name} replaced by its value; a placeholder without a value stays.
    using Args = std::vector<std::pair<std::string, std::string>>;
    static std::string Fill(std::string text, const Args& args);
};

}  // namespace Tessaro

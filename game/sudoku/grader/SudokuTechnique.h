#pragma once
// The solving techniques a person uses, from the easiest to the hardest. The grade of a puzzle
// is decided by the hardest technique it needs.

#include <string_view>

namespace Tessaro {

enum class SudokuTechnique : int {
    HiddenSingle = 0,  // a number with one place left in a row, column or box
    NakedSingle,       // a cell with one number left
    Pointing,          // a number's places in a box all in one row or column
    Claiming,          // a number's places in a row or column all in one box
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    NakedQuad,
    HiddenQuad,
    XWing,
    Swordfish,
    XYWing,
    XYZWing,
    Trial,  // assume a number, follow the singles to a contradiction (or guess)
};

inline constexpr int kTechniqueCount = static_cast<int>(SudokuTechnique::Trial) + 1;

// 0 for singles, 2 for pairs and intersections, 3 for triples, quads, fish and the wings,
// 4 for trial.
int TechniqueLevel(SudokuTechnique t);
// Lower-case name, e.g. "hidden single", "x-wing".
std::string_view TechniqueName(SudokuTechnique t);

}  // namespace Tessaro

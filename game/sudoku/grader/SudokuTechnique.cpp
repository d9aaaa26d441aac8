/*
 * Turns a technique into a coarse level and a readable name, each through a switch over the
 * enumerators that keeps no state.
 */
#include "game/sudoku/grader/SudokuTechnique.h"

namespace Tessaro {

// Level 1 is not returned: both singles give 0, and grades 0 and 1 of SudokuGrade, singles only in
// both cases, differ by the number of givens.
int TechniqueLevel(SudokuTechnique t) {
    switch (t) {
        case SudokuTechnique::HiddenSingle:
        case SudokuTechnique::NakedSingle:
            return 0;
        case SudokuTechnique::Pointing:
        case SudokuTechnique::Claiming:
        case SudokuTechnique::NakedPair:
        case SudokuTechnique::HiddenPair:
            return 2;
        case SudokuTechnique::NakedTriple:
        case SudokuTechnique::HiddenTriple:
        case SudokuTechnique::NakedQuad:
        case SudokuTechnique::HiddenQuad:
        case SudokuTechnique::XWing:
        case SudokuTechnique::Swordfish:
        case SudokuTechnique::XYWing:
        case SudokuTechnique::XYZWing:
            return 3;
        case SudokuTechnique::Trial:
            return 4;
    }
    // Reached only when t holds none of the enumerators, such as a number cast to the type.
    // Without a default case, compilers that check switches can report an enumerator added without
    // a level.
    return 4;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view TechniqueName(SudokuTechnique t) {
    switch (t) {
        case SudokuTechnique::HiddenSingle:
            return "hidden single";
        case SudokuTechnique::NakedSingle:
            return "naked single";
        case SudokuTechnique::Pointing:
            return "pointing";
        case SudokuTechnique::Claiming:
            return "claiming";
        case SudokuTechnique::NakedPair:
            return "naked pair";
        case SudokuTechnique::HiddenPair:
            return "hidden pair";
        case SudokuTechnique::NakedTriple:
            return "naked triple";
        case SudokuTechnique::HiddenTriple:
            return "hidden triple";
        case SudokuTechnique::NakedQuad:
            return "naked quad";
        case SudokuTechnique::HiddenQuad:
            return "hidden quad";
        case SudokuTechnique::XWing:
            return "x-wing";
        case SudokuTechnique::Swordfish:
            return "swordfish";
        case SudokuTechnique::XYWing:
            return "xy-wing";
        case SudokuTechnique::XYZWing:
            return "xyz-wing";
        case SudokuTechnique::Trial:
            return "trial";
    }
    return "trial";
}

}  // namespace Tessaro

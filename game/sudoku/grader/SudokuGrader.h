#pragma once
// Grades a puzzle by the techniques a person needs: it solves the puzzle step by step, always
// with the easiest technique that makes progress, and reports the hardest one it had to use.
//
// Grades: 0 beginner (singles only, at least kBeginnerGivens givens), 1 easy (singles only,
// fewer givens), 2 medium (pairs and intersections), 3 hard (triples, X-wing, swordfish,
// XY-wing), 4 expert (trial: assuming a number and following singles to a contradiction).

#include <array>

#include "game/sudoku/grader/SudokuTechnique.h"

namespace Tessaro {

struct SudokuGrade {
    int grade = -1;  // 0..4; -1 when the puzzle has no solution or is malformed
    SudokuTechnique hardest = SudokuTechnique::HiddenSingle;
    int steps = 0;      // technique applications from the puzzle to the solved grid
    int hardSteps = 0;  // of those, the ones at the level of the hardest technique
    int givens = 0;
    std::array<int, kTechniqueCount> uses{};  // steps per technique, by its number
    std::array<int, 81> solution{};           // the grid the steps lead to
};

class SudokuGrader {
public:
    static constexpr int kBeginnerGivens = 36;

    // Grades 81 values in row-by-row order (0 blank). A puzzle with several solutions is
    // graded on the way to one of them (the trial step then guesses).
    static SudokuGrade Grade(const std::array<int, 81>& puzzle);
    // The grade of a puzzle whose hardest technique is `hardest` and which has `givens`.
    static int GradeOf(SudokuTechnique hardest, int givens);
};

}  // namespace Tessaro

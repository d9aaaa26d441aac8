/*
 * Solves the puzzle twice: the solver finds the full grid, then SudokuSteps works from the givens
 * one step at a time on a CandidateGrid, with the solver's grid as the check on each step. The
 * grade is read from the list of techniques used. Every early return leaves the grade at -1,
 * though givens may already be filled in.
 */
#include "game/sudoku/grader/SudokuGrader.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/sudoku/grader/CandidateGrid.h"
#include "game/sudoku/grader/SudokuSteps.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"

namespace Tessaro {

int SudokuGrader::GradeOf(SudokuTechnique hardest, int givens) {
    int level = TechniqueLevel(hardest);
    // Singles alone don't tell grades 0 and 1 apart, so the givens decide: 36 make grade 0, 35
    // make grade 1. Otherwise the technique's level is the grade.
    if (level == 0)
        return givens >= kBeginnerGivens ? 0 : 1;
    return level;
}

SudokuGrade SudokuGrader::Grade(const std::array<int, 81>& puzzle) {
    SudokuGrade result;
    CandidateGrid g;
    if (!g.Load(puzzle))
        return result;
    result.givens = 81 - g.Blanks();

    std::array<int, 81> solution = puzzle;
    DancingLinkOptimizedSolver solver;
    if (!solver.Solve(solution))
        return result;

    std::vector<SudokuTechnique> used;
    SudokuStepInfo step;
    while (g.Blanks() > 0 && SudokuSteps::First(g, solution, step)) {
        SudokuSteps::Apply(g, step);
        SudokuTechnique t = step.technique;
        used.push_back(t);
        // Every technique is sound: the solution must survive each step. Checking it keeps
        // a faulty step from ever passing for a grade.
        for (int i = 0; i < 81; ++i) {
            bool kept = g.Value(i) ? g.Value(i) == solution[i]
                                   : (g.Candidates(i) & (1u << solution[i])) != 0;
            if (!kept) {
                engine::Log::Error(fmt::format("sudoku grader: {} struck the solution at {}",
                                               TechniqueName(t), i));
                return result;
            }
        }
    }
    if (g.Blanks() != 0 || g.Values() != solution) {
        // Only a puzzle with several solutions can end elsewhere than the solver's grid.
        engine::Log::Warning("sudoku grader: steps did not reach the solution");
        return result;
    }
    for (SudokuTechnique t : used)
        if (static_cast<int>(t) > static_cast<int>(result.hardest))
            result.hardest = t;
    // This needs a second pass: hardSteps counts steps at the level of the hardest technique,
    // which is known only when the loop above has ended.
    for (SudokuTechnique t : used) {
        if (TechniqueLevel(t) == TechniqueLevel(result.hardest))
            ++result.hardSteps;
        ++result.uses[static_cast<int>(t)];
    }
    result.steps = static_cast<int>(used.size());
    result.solution = solution;
    result.grade = GradeOf(result.hardest, result.givens);
    return result;
}

}  // namespace Tessaro

#pragma once
// Makes puzzles of a chosen grade with exactly one solution: a random solved grid, from which
// givens are taken away in pairs placed symmetrically about the centre, as long as the
// solution stays unique and the grade does not rise above the one wanted.

#include <array>
#include <optional>

#include "game/sudoku/grader/SudokuGrader.h"

namespace Tessaro {

struct GeneratedPuzzle {
    std::array<int, 81> puzzle{};
    SudokuGrade grade;
};

class PuzzleGenerator {
public:
    // A random solved grid. Draws from engine::Random.
    static std::array<int, 81> RandomSolution();
    // One attempt at a puzzle of `grade` (0..4); none when this attempt ended in another
    // grade. Draws from engine::Random.
    static std::optional<GeneratedPuzzle> TryGenerate(int grade);
    // Repeats TryGenerate up to `attempts` times.
    static std::optional<GeneratedPuzzle> Generate(int grade, int attempts);
};

}  // namespace Tessaro

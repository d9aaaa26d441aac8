#include "game/sudoku/grader/PuzzleGenerator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/sudoku/grader/SolutionCounter.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"

namespace Tessaro {
namespace {

template <class T>
void ShuffleVector(std::vector<T>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
        std::swap(v[i], v[engine::Random::Range(0, i + 1)]);
}

// A random order of 0..n-1 that keeps groups of three together (bands or stacks) and shuffles
// the lines within each group.
std::array<int, 9> LineOrder() {
    std::vector<int> groups = {0, 1, 2};
    ShuffleVector(groups);
    std::array<int, 9> order{};
    for (int g = 0; g < 3; ++g) {
        std::vector<int> lines = {0, 1, 2};
        ShuffleVector(lines);
        for (int k = 0; k < 3; ++k)
            order[3 * g + k] = 3 * groups[g] + lines[k];
    }
    return order;
}

}  // namespace

std::array<int, 81> PuzzleGenerator::RandomSolution() {
    // Three independent boxes on the diagonal, completed by the solver, then relabelled and
    // rearranged by moves that keep a grid solved.
    std::array<int, 81> grid{};
    for (int b = 0; b < 3; ++b) {
        std::vector<int> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        ShuffleVector(digits);
        for (int k = 0; k < 9; ++k)
            grid[(3 * b + k / 3) * 9 + 3 * b + k % 3] = digits[k];
    }
    DancingLinkOptimizedSolver solver;
    solver.Solve(grid);
    std::vector<int> relabel = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ShuffleVector(relabel);
    std::array<int, 9> rows = LineOrder(), cols = LineOrder();
    bool transpose = engine::Random::Range(0, 2) == 1;
    std::array<int, 81> out{};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            int sy = rows[y], sx = cols[x];
            int v = transpose ? grid[sx * 9 + sy] : grid[sy * 9 + sx];
            out[y * 9 + x] = relabel[v - 1];
        }
    }
    return out;
}

std::optional<GeneratedPuzzle> PuzzleGenerator::TryGenerate(int grade) {
    if (grade < 0 || grade > 4)
        return std::nullopt;
    std::array<int, 81> puzzle = RandomSolution();
    // Singles-only grades stop at a number of givens; the others dig as far as they can.
    int floor = 17;
    if (grade == 0)
        floor = engine::Random::Range(SudokuGrader::kBeginnerGivens, 41);
    if (grade == 1)
        floor = engine::Random::Range(27, 33);
    int maxLevel = grade <= 1 ? 0 : grade;

    std::vector<int> cells;
    for (int i = 0; i <= 40; ++i)
        cells.push_back(i);  // a cell and its mirror 80 - i
    ShuffleVector(cells);
    int givens = 81;
    for (int i : cells) {
        int mirror = 80 - i;
        int taken = i == mirror ? 1 : 2;
        if (givens - taken < floor)
            continue;
        std::array<int, 81> trial = puzzle;
        trial[i] = trial[mirror] = 0;
        if (SolutionCounter::Count(trial, 2) != 1)
            continue;
        if (maxLevel < 4) {
            SudokuGrade g = SudokuGrader::Grade(trial);
            if (g.grade < 0 || TechniqueLevel(g.hardest) > maxLevel)
                continue;
        }
        puzzle = trial;
        givens -= taken;
    }
    GeneratedPuzzle result;
    result.puzzle = puzzle;
    result.grade = SudokuGrader::Grade(puzzle);
    if (result.grade.grade != grade)
        return std::nullopt;
    return result;
}

std::optional<GeneratedPuzzle> PuzzleGenerator::Generate(int grade, int attempts) {
    for (int a = 0; a < attempts; ++a)
        if (auto p = TryGenerate(grade))
            return p;
    return std::nullopt;
}

}  // namespace Tessaro

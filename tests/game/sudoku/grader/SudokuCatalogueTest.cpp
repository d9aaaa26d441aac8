/*
 * Checks the shipped puzzle lists, one parameterised run per grade. A run reads its list in file
 * order and takes each line through form, validity, uniqueness, grade, solution and place in the
 * order of difficulty. The checks build on each other: a line is parsed only once it is known to
 * be 81 digits, and graded only once it has exactly one solution. A failed assertion ends the run
 * for that grade at that line.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/sudoku/grader/SolutionCounter.h"
#include "game/sudoku/grader/SudokuGrader.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/model/SudokuMatrix.h"

namespace {

using Tessaro::SudokuGrade;
using Tessaro::SudokuGrader;

struct Catalogue {
    int grade;
    const char* file;
};

constexpr Catalogue kCatalogues[] = {
    {0, "sudoku_0_beginner.txt"}, {1, "sudoku_1_easy.txt"},   {2, "sudoku_2_medium.txt"},
    {3, "sudoku_3_hard.txt"},     {4, "sudoku_4_expert.txt"},
};

// The file's lines, split at every line feed as the level list does.
std::vector<std::string> Lines(const std::string& path) {
    // Binary mode keeps a carriage return in the text, so the length check sees 82 characters
    // instead of 81.
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // What follows the last line feed counts as a line even when empty, so a file ending in a line
    // feed fails the length check. A file that can't be opened gives one empty line and fails the
    // minimum of 200.
    lines.push_back(text.substr(start));
    return lines;
}

class SudokuCatalogueTest : public ::testing::TestWithParam<Catalogue> {};

TEST_P(SudokuCatalogueTest, EveryPuzzleHasOneSolutionAndTheCataloguesGrade) {
    const Catalogue& c = GetParam();
    std::vector<std::string> lines =
        Lines(std::string(TESSARO_SOURCE_DIR) + "/assets/TextFile/" + c.file);
    ASSERT_GE(lines.size(), 200u) << c.file;

    Tessaro::DancingLinkOptimizedSolver solver;
    std::array<int, 4> previous{-1, -1, -1, -1000};
    for (std::size_t level = 0; level < lines.size(); ++level) {
        const std::string& line = lines[level];
        // Exactly the 81-character form: no empty last line, no carriage return.
        ASSERT_EQ(line.size(), 81u) << c.file << " level " << level;
        ASSERT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;

        Tessaro::SudokuMatrix board;
        board.FromText(line);
        ASSERT_TRUE(board.Validate()) << line;
        std::vector<int> values = board.ToArray();
        std::array<int, 81> puzzle{};
        std::copy(values.begin(), values.end(), puzzle.begin());

        // Counting may stop at 2, as a second solution already rules the puzzle out.
        ASSERT_EQ(Tessaro::SolutionCounter::Count(puzzle, 2), 1) << line;
        SudokuGrade g = SudokuGrader::Grade(puzzle);
        ASSERT_EQ(g.grade, c.grade) << line << " needs " << Tessaro::TechniqueName(g.hardest);
        std::array<int, 81> solved = puzzle;
        ASSERT_TRUE(solver.Solve(solved));
        ASSERT_EQ(solved, g.solution) << line;

        // From the easier to the harder: hardest technique, its steps, all steps, givens.
        std::array<int, 4> key{static_cast<int>(g.hardest), g.hardSteps, g.steps, -g.givens};
        // Arrays compare from the left, so steps matter only between equal techniques. Givens are
        // negated to put fuller puzzles first: 30 givens (-30) come before 28 (-28). Equal keys
        // pass.
        ASSERT_LE(previous, key) << c.file << " level " << level << " is out of order";
        previous = key;
    }
}

INSTANTIATE_TEST_SUITE_P(Grades, SudokuCatalogueTest, ::testing::ValuesIn(kCatalogues),
                         [](const auto& info) {
                             return "Grade" + std::to_string(info.param.grade);
                         });

}  // namespace

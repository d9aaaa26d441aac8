/*
 * Tests the solution counter, the grader and the generator on boards held as 81 ints, row by row,
 * with 0 for a blank. The boards come from text, from data files or from small builders that set
 * up one special case, such as a hidden contradiction or exactly two solutions. The dancing links
 * solver supplies the grid that the grader has to end on, and generated puzzles go back through
 * the counter and the grader. Tests that draw random boards seed the shared source first, so a run
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/sudoku/grader/PuzzleGenerator.h"
#include "game/sudoku/grader/SolutionCounter.h"
#include "game/sudoku/grader/SudokuGrader.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "tests/support/LogCapture.h"

namespace {

using Tessaro::PuzzleGenerator;
using Tessaro::SolutionCounter;
using Tessaro::SudokuGrade;
using Tessaro::SudokuGrader;
using Tessaro::SudokuTechnique;
using Board = std::array<int, 81>;

const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Reads the first 81 characters and ignores the rest, so the caller must pass at least that many.
// Anything but 1 to 9, such as '.' or '0', becomes a blank.
Board FromText(const std::string& text) {
    Board b{};
    for (int i = 0; i < 81; ++i)
        b[i] = (text[i] >= '1' && text[i] <= '9') ? text[i] - '0' : 0;
    return b;
}

std::vector<Board> LoadSet(const std::string& name, std::size_t limit) {
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/tests/data/sudoku/" + name);
    std::vector<Board> boards;
    std::string line;
    // The limit counts boards, not lines: a line under 81 characters is skipped without using it
    // up. A file that can't be opened gives an empty list.
    while (boards.size() < limit && std::getline(in, line))
        if (line.size() >= 81)
            boards.push_back(FromText(line));
    return boards;
}

// Row 0 holds 1..7 and misses 8 and 9; the 8s at (7, 4) and (8, 7) leave both blanks only 9.
Board LaterContradiction() {
    // No number is repeated in a unit, so a check for duplicates alone finds nothing wrong. The
    // contradiction shows only when the candidates of (7, 0) and (8, 0) are worked out, both of
    // which need the 9.
    Board b{};
    for (int x = 0; x < 7; ++x)
        b[x] = x + 1;
    b[9 * 4 + 7] = 8;
    b[9 * 7 + 8] = 8;
    return b;
}

// A solved grid with a rectangle of two numbers over two boxes blanked: exactly two
// completions, the numbers either way round.
Board TwoSolutionBoard() {
    Board b = FromText(kSolved);
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < 9; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    // True when just one pair of lines shares a band or stack. Swapping the two
                    // numbers then keeps every row, column and box complete. Over four boxes it
                    // would not: rows 0 and 3 hold 4 and 9 crosswise at columns 2 and 6, but each
                    // box would lose one number and repeat the other, so that rectangle is passed
                    // over.
                    bool twoBoxes = (r1 / 3 == r2 / 3) != (c1 / 3 == c2 / 3);
                    int a = b[9 * r1 + c1], d = b[9 * r1 + c2];
                    // The first hit in this grid is 6 and 7 in row 0, columns 3 and 4, against 7
                    // and 6 in row 3. Cells 3, 4, 30 and 31 are blanked.
                    if (twoBoxes && b[9 * r2 + c1] == d && b[9 * r2 + c2] == a) {
                        for (int i : {9 * r1 + c1, 9 * r1 + c2, 9 * r2 + c1, 9 * r2 + c2})
                            b[i] = 0;
                        return b;
                    }
                }
    // Reached only if kSolved is replaced by a grid without such a rectangle. The test is then
    // marked failed, and the full grid is returned.
    ADD_FAILURE() << "no rectangle in the fixture grid";
    return b;
}

TEST(SolutionCounterTest, CountsUpToTheLimit) {
    Board empty{};
    // The empty board has far more solutions than either limit, so the result is the limit itself
    // and means "at least this many". A result below the limit is the exact count, as for the
    // board with two solutions and a limit of 5.
    EXPECT_EQ(SolutionCounter::Count(empty, 2), 2);
    EXPECT_EQ(SolutionCounter::Count(empty, 5), 5);
    EXPECT_EQ(SolutionCounter::Count(FromText(kSolved), 2), 1);
    EXPECT_EQ(SolutionCounter::Count(TwoSolutionBoard(), 5), 2);
    EXPECT_EQ(
        SolutionCounter::Count(
            FromText("4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2....."
                     "1.4......"),
            2),
        1);
    // Boards that break the rules from the start count as 0 solutions: two 5s in row 0, then a
    // value outside 1 to 9.
    Board twoFives{};
    twoFives[0] = twoFives[1] = 5;
    EXPECT_EQ(SolutionCounter::Count(twoFives, 2), 0);
    Board wrongValue{};
    wrongValue[0] = 11;
    EXPECT_EQ(SolutionCounter::Count(wrongValue, 2), 0);
    Board later = LaterContradiction();
    EXPECT_EQ(SolutionCounter::Count(later, 2), 0);
}

TEST(SudokuGraderTest, GradeOfSinglesDependsOnGivens) {
    struct Case {
        SudokuTechnique hardest;
        int givens;
        int grade;
    };
    // With singles alone the givens decide: 36 or more is grade 0, as the rows for 36 and 35 show
    // on both sides of the border. From Pointing upwards the technique decides, so even 40 givens
    // don't bring the grade below 2.
    const Case cases[] = {
        {SudokuTechnique::HiddenSingle, 36, 0}, {SudokuTechnique::NakedSingle, 40, 0},
        {SudokuTechnique::HiddenSingle, 35, 1}, {SudokuTechnique::NakedSingle, 25, 1},
        {SudokuTechnique::Pointing, 40, 2},     {SudokuTechnique::HiddenPair, 24, 2},
        {SudokuTechnique::NakedTriple, 30, 3},  {SudokuTechnique::XWing, 30, 3},
        {SudokuTechnique::XYZWing, 30, 3},      {SudokuTechnique::Trial, 40, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SudokuGrader::GradeOf(c.hardest, c.givens), c.grade)
            << Tessaro::TechniqueName(c.hardest) << " " << c.givens;
}

TEST(SudokuGraderTest, NearlyFullGridIsBeginner) {
    Board puzzle = FromText(kSolved);
    // Five cells on the diagonal, so each is the only blank of its row and column. Each needs one
    // step, which gives 5 steps and 81 - 5 = 76 givens.
    for (int i : {0, 10, 40, 70, 80})
        puzzle[i] = 0;
    SudokuGrade g = SudokuGrader::Grade(puzzle);
    EXPECT_EQ(g.grade, 0);
    EXPECT_EQ(g.hardest, SudokuTechnique::HiddenSingle);
    EXPECT_EQ(g.steps, 5);
    EXPECT_EQ(g.givens, 76);
    EXPECT_EQ(g.solution, FromText(kSolved));
}

// Checked by hand with a separate solver that knows only singles and pointing: singles alone
// get stuck, pointing finishes it.
TEST(SudokuGraderTest, NeedsPointingAfterSinglesGetStuck) {
    SudokuGrade g = SudokuGrader::Grade(FromText(
        "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"));
    EXPECT_EQ(g.grade, 2);
    EXPECT_EQ(g.hardest, SudokuTechnique::Pointing);
    EXPECT_EQ(g.givens, 17);
    // The first three techniques account for all the steps, so nothing beyond them was used.
    EXPECT_EQ(g.steps, g.uses[0] + g.uses[1] + g.uses[2]);
}

TEST(SudokuGraderTest, BoardsWithoutSolutionHaveNoGrade) {
    Board twoFives{};
    // Cells 3 and 30 are (3, 0) and (3, 3), two 5s in the same column.
    twoFives[3] = twoFives[30] = 5;
    EXPECT_EQ(SudokuGrader::Grade(twoFives).grade, -1);
    Board later = LaterContradiction();
    EXPECT_EQ(SudokuGrader::Grade(later).grade, -1);
}

TEST(SudokuGraderTest, SeveralSolutionsEndOnTheSolversGrid) {
    Board puzzle = TwoSolutionBoard();
    SudokuGrade g = SudokuGrader::Grade(puzzle);
    Board solved = puzzle;
    Tessaro::DancingLinkOptimizedSolver solver;
    // Solve fills its argument in place, hence the copy. The solver settles on one of the two
    // completions, and the grader must report that same one.
    ASSERT_TRUE(solver.Solve(solved));
    EXPECT_EQ(g.grade, 4);  // only a guess separates the two
    EXPECT_EQ(g.solution, solved);
}

// Every technique is sound: on hundreds of public puzzles no step strikes the solution (the
// grader checks each step and logs an error if one does), and the steps end on the solver's
// grid. Hard sets grade hard.
TEST(SudokuGraderTest, StepsAreSoundOnPublicPuzzles) {
    // Has to exist before the first grading, since the soundness check reports through the log and
    // not through the returned grade.
    testing_support::LogCapture log;
    Tessaro::DancingLinkOptimizedSolver solver;
    std::array<int, 5> byGrade{};
    for (const char* set : {"17_clue_sample.txt", "top1465.txt"}) {
        for (const Board& puzzle : LoadSet(set, 120)) {
            SudokuGrade g = SudokuGrader::Grade(puzzle);
            // Also guards the index into byGrade below, as a board without a solution has grade
            // -1.
            ASSERT_GE(g.grade, 0);
            Board solved = puzzle;
            ASSERT_TRUE(solver.Solve(solved));
            ASSERT_EQ(g.solution, solved);
            // Each blank takes at least one step to fill, and steps that only strike candidates
            // come on top. With 17 givens that is at least 64.
            ASSERT_GE(g.steps, 81 - g.givens);
            ++byGrade[g.grade];
        }
    }
    // An empty log is the proof that no step struck a number of the solution.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(byGrade[0], 0);  // 17 givens are never beginner
    EXPECT_GT(byGrade[4], 40);
}

TEST(PuzzleGeneratorTest, RandomSolutionsAreSolvedGrids) {
    engine::Random::Seed(3);
    Board first = PuzzleGenerator::RandomSolution();
    for (int round = 0; round < 20; ++round) {
        Board grid = PuzzleGenerator::RandomSolution();
        Board copy = grid;
        Tessaro::DancingLinkOptimizedSolver solver;
        // Solving a grid that is already full must succeed and leave it as it is. Together with
        // the count of 1 this shows that the grid obeys the rules.
        ASSERT_TRUE(solver.Solve(copy));
        ASSERT_EQ(copy, grid);
        ASSERT_EQ(SolutionCounter::Count(grid, 2), 1);
        for (int v : grid)
            ASSERT_TRUE(v >= 1 && v <= 9);
    }
    // The same seed must give the same first grid, even after the 20 grids drawn in between.
    engine::Random::Seed(3);
    EXPECT_EQ(PuzzleGenerator::RandomSolution(), first);
}

TEST(PuzzleGeneratorTest, MakesUniquePuzzlesOfTheGradeAskedFor) {
    // Seeded once for all five grades, so the puzzles of a later grade depend on how many draws
    // the earlier ones took.
    engine::Random::Seed(11);
    for (int grade = 0; grade <= 4; ++grade) {
        auto made = PuzzleGenerator::Generate(grade, 200);
        ASSERT_TRUE(made.has_value()) << grade;
        EXPECT_EQ(SolutionCounter::Count(made->puzzle, 2), 1);
        // Grading again checks that the grade stored with the puzzle belongs to the puzzle handed
        // out.
        SudokuGrade g = SudokuGrader::Grade(made->puzzle);
        EXPECT_EQ(g.grade, grade);
        EXPECT_EQ(made->grade.grade, grade);
    }
    // Grades run from 0 to 4, so a request for 5 comes back empty.
    EXPECT_FALSE(PuzzleGenerator::TryGenerate(5).has_value());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/model/DancingLinkSolver.h"
#include "tests/support/LogCapture.h"

namespace {

using Tessaro::DancingLinkOptimizedSolver;
using Tessaro::DancingLinkSolver;
using Board = std::array<int, 81>;

Board FromText(const std::string& text) {
    Board b{};
    for (int i = 0; i < 81; ++i)
        b[i] = (text[i] >= '1' && text[i] <= '9') ? text[i] - '0' : 0;
    return b;
}

std::string ToText(const Board& b) {
    std::string s;
    for (int v : b)
        s += static_cast<char>('0' + v);
    return s;
}

// Every row, column and box holds 1..9 once, and every given is kept.
::testing::AssertionResult IsSolutionOf(const Board& solved, const Board& puzzle) {
    for (int i = 0; i < 81; ++i)
        if (puzzle[i] != 0 && puzzle[i] != solved[i])
            return ::testing::AssertionFailure() << "given changed at " << i;
    for (int u = 0; u < 27; ++u) {
        unsigned seen = 0;
        for (int k = 0; k < 9; ++k) {
            int i = u < 9    ? 9 * u + k
                    : u < 18 ? 9 * k + (u - 9)
                             : 27 * ((u - 18) / 3) + 3 * ((u - 18) % 3) + 9 * (k / 3) + k % 3;
            if (solved[i] < 1 || solved[i] > 9)
                return ::testing::AssertionFailure() << "blank";
            seen |= 1u << solved[i];
        }
        if (seen != 0x3fe)
            return ::testing::AssertionFailure() << "unit " << u << " repeats";
    }
    return ::testing::AssertionSuccess();
}

std::vector<Board> LoadSet(const std::string& name) {
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/tests/data/sudoku/" + name);
    std::vector<Board> boards;
    std::string line;
    while (std::getline(in, line))
        if (line.size() >= 81)
            boards.push_back(FromText(line));
    return boards;
}

template <class Solver>
class SudokuSolverTest : public ::testing::Test {
protected:
    Solver solver;
};

using Solvers = ::testing::Types<DancingLinkSolver, DancingLinkOptimizedSolver>;
TYPED_TEST_SUITE(SudokuSolverTest, Solvers);

// The first completion of the empty board in the fixed search order; any change to the
// column order, the column choice or the row order shows here.
constexpr const char* kEmptySolution =
    "123456789789123456456789123312697845845312967697845312231968574574231698968574231";

TYPED_TEST(SudokuSolverTest, EmptyBoardGivesTheSameGridEveryTime) {
    Board first{};
    ASSERT_TRUE(this->solver.Solve(first));
    EXPECT_TRUE(IsSolutionOf(first, Board{}));
    EXPECT_EQ(ToText(first), kEmptySolution);
    Board second{};
    ASSERT_TRUE(this->solver.Solve(second));
    EXPECT_EQ(first, second);
}

TYPED_TEST(SudokuSolverTest, SolvesPuzzlesKeepingTheGivens) {
    const std::vector<std::string> puzzles = {
        // one blank
        "534678912672195348198342567859761423426853791713924856961537284287419635345286170",
        // top95, hard
        "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
        // 17 givens
        ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...",
    };
    for (const std::string& text : puzzles) {
        Board puzzle = FromText(text), work = puzzle;
        ASSERT_TRUE(this->solver.Solve(work)) << text;
        EXPECT_TRUE(IsSolutionOf(work, puzzle)) << text;
    }
    Board oneBlank = FromText(puzzles[0]);
    ASSERT_TRUE(this->solver.Solve(oneBlank));
    EXPECT_EQ(oneBlank[80], 9);
}

TYPED_TEST(SudokuSolverTest, CompleteBoardIsSolvedAsIs) {
    Board full = FromText(
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
    Board work = full;
    EXPECT_TRUE(this->solver.Solve(work));
    EXPECT_EQ(work, full);
}

TYPED_TEST(SudokuSolverTest, ImpossibleBoardsAreLeftUnchanged) {
    struct Case {
        const char* what;
        const char* board;
    };
    const Case cases[] = {
        {"two equal givens in a row",
         "55..............................................................................."},
        {"two equal givens in a box",
         "5.........5......................................................................"},
        // Row 0 misses 8 and 9; the 8s at (7, 4) and (8, 7) leave both blanks only 9, so the
        // contradiction appears only in the search.
        {"consistent givens, contradiction later",
         "1234567.."
         "........."
         "........."
         "........."
         ".......8."
         "........."
         "........."
         "........8"
         "........."},
        // Found by fuzzing: the two 8s of row 5 leave the search a long way to the proof.
        {"repeated givens the search would take long to refute",
         "041060000000000000000000000000000000000000001079880003000007300000680074400010580"},
        {"complete but wrong",
         "534678912672195348198342567859761423426853791713924856961537284287419635345286197"},
    };
    for (const Case& c : cases) {
        Board puzzle = FromText(c.board), work = puzzle;
        EXPECT_FALSE(this->solver.Solve(work)) << c.what;
        EXPECT_EQ(work, puzzle) << c.what;
        // The failed solve leaves nothing behind for the next one.
        Board empty{};
        ASSERT_TRUE(this->solver.Solve(empty));
        EXPECT_EQ(ToText(empty), kEmptySolution) << c.what;
    }
}

TYPED_TEST(SudokuSolverTest, ValuesOutsideOneToNineAreRefused) {
    Board work{};
    work[3] = 10;
    work[7] = -1;
    Board before = work;
    EXPECT_FALSE(this->solver.Solve(work));
    EXPECT_EQ(work, before);
}

TYPED_TEST(SudokuSolverTest, WrongSizeIsRefusedWithALogLine) {
    testing_support::LogCapture log;
    std::vector<int> short80(80, 0);
    EXPECT_FALSE(this->solver.Solve(short80));
    EXPECT_EQ(short80, std::vector<int>(80, 0));
    EXPECT_EQ(log.Count("sudoku solver needs 81 cells"), 1);
}

TYPED_TEST(SudokuSolverTest, PuzzleWithManySolutionsGivesOne) {
    Board puzzle = FromText(
        "1........"
        "........."
        "........."
        "....5...."
        "........."
        "........."
        "........."
        "........."
        "........9");
    Board work = puzzle;
    ASSERT_TRUE(this->solver.Solve(work));
    EXPECT_TRUE(IsSolutionOf(work, puzzle));
}

TYPED_TEST(SudokuSolverTest, DestroyReleasesTheSolver) {
    Board b{};
    ASSERT_TRUE(this->solver.Solve(b));
    this->solver.Destroy();
    this->solver.Destroy();  // a second release does nothing
}

// Both solvers give the same grid on thousands of public puzzles (17-clue and top1465), and
// each grid solves its puzzle.
TEST(SolverEqualityTest, BothSolversGiveTheSameGrids) {
    DancingLinkSolver plain;
    DancingLinkOptimizedSolver pooled;
    int checked = 0;
    for (const char* set : {"17_clue_sample.txt", "top1465.txt"}) {
        std::vector<Board> boards = LoadSet(set);
        ASSERT_GE(boards.size(), 1000u) << set;
        for (const Board& puzzle : boards) {
            Board a = puzzle, b = puzzle;
            ASSERT_TRUE(plain.Solve(a));
            ASSERT_TRUE(pooled.Solve(b));
            ASSERT_EQ(a, b) << ToText(puzzle);
            ASSERT_TRUE(IsSolutionOf(b, puzzle)) << ToText(puzzle);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3465);
}

// A puzzle with several solutions: both solvers agree on which one comes first.
TEST(SolverEqualityTest, SameFirstSolutionWhenThereAreMany) {
    DancingLinkSolver plain;
    DancingLinkOptimizedSolver pooled;
    for (const char* text :
         {".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962.......",
          "1.......2.......3.......4.......5.......6.......7.......8.......9................"}) {
        Board a = FromText(text), b = a;
        ASSERT_TRUE(plain.Solve(a));
        ASSERT_TRUE(pooled.Solve(b));
        EXPECT_EQ(a, b) << text;
    }
}

}  // namespace

// The row budget of the pooled solver: a search that reaches it gives up and says so, leaves
// the board as it was, and the next solve starts afresh.
TEST(SolverBudgetTest, GivesUpAtTheBudgetAndLeavesTheBoardUnchanged) {
    Tessaro::DancingLinkOptimizedSolver solver;
    struct Case {
        std::uint64_t budget;
        bool solved;
    };
    for (const Case& c : {Case{1, false}, Case{40, false}, Case{81, true}, Case{0, true}}) {
        SCOPED_TRACE(c.budget);
        std::vector<int> board(81, 0);
        solver.SetNodeBudget(c.budget);
        EXPECT_EQ(solver.Solve(board), c.solved);
        EXPECT_EQ(solver.BudgetExhausted(), !c.solved);
        if (!c.solved) {
            EXPECT_EQ(board, std::vector<int>(81, 0));
            EXPECT_EQ(solver.LastNodeCount(), c.budget + 1);
        } else {
            EXPECT_EQ(std::count(board.begin(), board.end(), 0), 0);
        }
    }
    // A board with no completion found out within the budget is no give-up.
    std::vector<int> twoFives(81, 0);
    twoFives[0] = twoFives[1] = 5;
    solver.SetNodeBudget(10);
    EXPECT_FALSE(solver.Solve(twoFives));
    EXPECT_FALSE(solver.BudgetExhausted());
}

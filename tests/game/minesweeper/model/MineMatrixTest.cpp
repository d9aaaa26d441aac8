/*
 * Checks the Minesweeper board model by running single actions on small boards and comparing the
 * outcome with hand-drawn results or a slower direct calculation. Most tests build a started board
 * with LaidBoard, call Dig, Mark or Revive, and then read LastResult, the statuses and
 * LastChanges, which describe the latest action and so must be read before the next one. The
 * first-touch tests start from an unlaid board instead and depend on the shared engine::Random
 * being seeded again for each board. Coordinates are (x, y) with x as the column, while the
 * drawings are lists of rows, so y comes first there.
 */
#include "game/minesweeper/model/MineMatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/game/minesweeper/model/MineBoardFixture.h"
#include "tests/support/LogCapture.h"

namespace Tessaro {
namespace {

using testing_boards::ChangeRows;
using testing_boards::LaidBoard;
using testing_boards::MinesFromRows;
using testing_boards::StatusRows;
using testing_boards::TestBoard;
using Rows = std::vector<std::string>;

// Sized for kFive. ChangeRows draws a dot wherever LastChanges is not above zero, so this is what
// an action without effect must leave, even right after one that changed cells.
const Rows kNoChanges3x5 = {".....", ".....", "....."};

// Answers:  * 1 0 1 *
//           1 2 1 2 1
//           0 1 * 1 0
const Rows kFive = {"*...*", ".....", "..*.."};

CellState StatusAt(const MineMatrix& b, int x, int y) {
    return static_cast<CellState>(b.Status.GetValue(x, y));
}

// ---- laying the mines and the first touch ----

TEST(MineMatrixLayTest, NewBoardIsUnlaid) {
    // Construction stores the share but lays nothing: all 100 answers are 0 and the status layer
    // has no cells. The queries below have to cope with that empty layer, and an unlaid board must
    // not pass for a cleared one.
    MineMatrix b(10, 10, 0.1f);
    EXPECT_FALSE(b.GameStarted);
    EXPECT_EQ(b.Count(0), 100);
    EXPECT_FLOAT_EQ(b.m_MinePercent, 0.1f);
    EXPECT_EQ(b.Status.Area(), 0);
    EXPECT_FALSE(b.IsCleared());
    EXPECT_FALSE(b.IsExploded());
    EXPECT_FALSE(b.GetMineCellTips().has_value());
}

// In the row-major array (4, 0) is index 4 and (0, 1) is index 5. Plain index arithmetic would
// take that mine for a left neighbour and give (0, 1) a 2; the right answer is 1, from (0, 0)
// alone.
TEST(MineMatrixLayTest, AnswersCountTheEightNeighboursWithoutWrapping) {
    TestBoard b = LaidBoard(kFive);
    const std::vector<int> want = {-1, 1, 0, 1, -1, 1, 2, 1, 2, 1, 0, 1, -1, 1, 0};
    EXPECT_EQ(b.ToArray(), want);
    EXPECT_EQ(b.CountOfMines, 3);
    EXPECT_EQ(b.CountToDig, 12);
}

TEST(MineMatrixLayTest, InitMineLaysTheRoundedShare) {
    TestBoard b(10, 10, 0.0f);
    // The share comes from this call, not from the 0.0 given to the constructor: 0.1 of 100 cells
    // makes 10 mines and leaves 90 cells to dig.
    b.InitMine(10, 10, 0.1f);
    EXPECT_EQ(b.CountOfMines, 10);
    EXPECT_EQ(b.CountToDig, 90);
    EXPECT_EQ(b.Status.Count(0), 100);
    EXPECT_EQ(b.LastChanges.Area(), 100);
    EXPECT_EQ(b.Tips.Area(), 100);
    EXPECT_FALSE(b.IsExploded());
}

// One first action on a fresh board. The seed belongs to the case because the expected mines come
// from a second board that must draw the same random numbers.
struct FirstTouchCase {
    int width, height;
    float percent;
    int x, y;
    unsigned seed;
    bool mark;  // first action is Mark instead of Dig
};

class MineMatrixFirstTouchTest : public ::testing::TestWithParam<FirstTouchCase> {};

// The first action lays the same mines as InitMine would from the same draws, then removes
// those in the 3 x 3 block around the touched cell without placing them elsewhere.
TEST_P(MineMatrixFirstTouchTest, RemovesTheMinesAroundTheTouchAndMovesNone) {
    const auto& c = GetParam();
    engine::Random::Seed(c.seed);
    TestBoard twin(c.width, c.height, c.percent);
    twin.InitMine(c.width, c.height, c.percent);
    // Turns the twin's answers into a mask with 1 at each mine, the form ClueOfMines takes further
    // down.
    Matrix expected = twin.FindAll(MineMatrix::kMine);
    const int laid = expected.Count(1);
    // For a touch at (0, 0) the block runs from -1 to 1 on both axes, so four of its nine cells
    // lie on the board and the rest must have no effect.
    expected.SetValueByRect(RectInt::MinMax(c.x - 1, c.y - 1, c.x + 1, c.y + 1), 0);

    // Puts the generator back where the twin started. A random draw added between here and the
    // first action would give the two boards different mines.
    engine::Random::Seed(c.seed);
    MineMatrix b(c.width, c.height, c.percent);
    if (c.mark)
        b.Mark(c.x, c.y);
    else
        b.Dig(c.x, c.y);

    EXPECT_TRUE(b.GameStarted);
    EXPECT_EQ(b.FindAll(MineMatrix::kMine).ToArray(), expected.ToArray());
    EXPECT_EQ(b.CountOfMines, expected.Count(1));
    EXPECT_LE(b.CountOfMines, laid);
    EXPECT_EQ(b.CountToDig, b.Area() - b.CountOfMines);
    // Removing a mine also lowers the numbers around it, so the answers must equal those computed
    // afresh from the reduced mask.
    EXPECT_EQ(b.ToArray(), TestBoard::ClueOfMines(expected).ToArray());
    // The touched cell is opened, never flagged.
    EXPECT_EQ(StatusAt(b, c.x, c.y), CellState::DIG);
    // A first touch that clears the board at once flags the mines that remain. Otherwise there may
    // be no flag, even in the cases that begin with Mark.
    EXPECT_EQ(b.Status.Count(static_cast<int>(CellState::MARK)),
              b.IsCleared() ? b.CountOfMines : 0);
    EXPECT_FALSE(b.IsExploded());
}

// The touches cover corners, an edge and inner cells, so the block is cut off in different ways.
// The 3 x 3 case with share 1.0 has all nine mines inside the block and must end with none.
INSTANTIATE_TEST_SUITE_P(Cases, MineMatrixFirstTouchTest,
                         ::testing::Values(FirstTouchCase{10, 10, 0.1f, 0, 0, 1, false},
                                           FirstTouchCase{10, 10, 0.1f, 5, 5, 2, false},
                                           FirstTouchCase{10, 10, 0.1f, 9, 4, 3, false},
                                           FirstTouchCase{10, 10, 0.1f, 0, 0, 4, true},
                                           FirstTouchCase{10, 10, 0.1f, 4, 6, 5, true},
                                           FirstTouchCase{3, 3, 1.0f, 1, 1, 6,
                                                          false},  // every mine removed
                                           FirstTouchCase{16, 9, 0.46f, 8, 4, 7, true},
                                           FirstTouchCase{30, 20, 0.2f, 29, 19, 8, false}));

TEST(MineMatrixFirstTouchTest, TenByTenKeepsBetweenOneAndTenMines) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        MineMatrix b(10, 10, 0.1f);
        // Ten mines are laid and the block around the touch holds at most nine, so at least one
        // survives. The touched cell moves with the seed: seed 3 touches (3, 1), seed 10 the
        // corner (0, 0).
        b.Dig(static_cast<int>(seed % 10), static_cast<int>(seed * 7 % 10));
        EXPECT_GE(b.CountOfMines, 1);
        EXPECT_LE(b.CountOfMines, 10);
    }
}

TEST(MineMatrixFirstTouchTest, FullBoardTouchedInTheMiddleIsClearedAtOnce) {
    MineMatrix b(3, 3, 1.0f);
    b.Dig(1, 1);
    EXPECT_EQ(b.CountOfMines, 0);
    // With no mine left all nine cells are blank and one flood opens them, but CLEAR is reported
    // in place of FLOOD.
    EXPECT_EQ(b.LastResult, ActionResult::CLEAR);
    EXPECT_EQ(b.FloodBlankCells, 9);
}

// ---- Mark ----

TEST(MineMatrixMarkTest, FirstMarkOnUntouchedBoardOpensTheCell) {
    engine::Random::Seed(99);
    MineMatrix b(12, 12, 0.15f);
    b.Mark(6, 6);
    EXPECT_EQ(StatusAt(b, 6, 6), CellState::DIG);
    EXPECT_EQ(b.Status.Count(static_cast<int>(CellState::MARK)), 0);
    if (b.GetValue(6, 6) == 0) {
        EXPECT_EQ(b.LastResult, ActionResult::FLOOD);
        EXPECT_GE(b.FloodBlankCells, 1);
    } else {
        EXPECT_EQ(b.LastResult, ActionResult::DIG);
    }
    // Once something is open, Mark flags.
    const auto cells = b.Status.FindAllToList(static_cast<int>(CellState::COVER));
    // The index below needs an entry. Had the first touch cleared the board, the remaining cells
    // would be flagged and the list empty.
    ASSERT_FALSE(cells.empty());
    b.Mark(cells[0].x, cells[0].y);
    EXPECT_EQ(b.LastResult, ActionResult::MARK);
    EXPECT_EQ(StatusAt(b, cells[0].x, cells[0].y), CellState::MARK);
}

TEST(MineMatrixMarkTest, FlagsAreLimitedToTheMineCount) {
    TestBoard b = LaidBoard(kFive, {".....", ".o...", "....."});
    b.Mark(4, 2);
    b.Mark(3, 2);
    b.Mark(0, 2);
    EXPECT_EQ(b.LastResult, ActionResult::MARK);
    // All three flags stand on safe cells, yet the count reaches 0: it is the number of mines less
    // the number of flags, right or wrong, and so gives nothing away.
    EXPECT_EQ(b.CountUnknownMines(), 0);

    b.Mark(4, 1);  // a fourth flag on a three-mine board
    EXPECT_EQ(b.LastResult, ActionResult::NOTHING);
    EXPECT_EQ(StatusAt(b, 4, 1), CellState::COVER);
    // The refused flag still wipes the change left by the mark before it.
    EXPECT_EQ(ChangeRows(b), kNoChanges3x5);

    b.Mark(3, 2);
    EXPECT_EQ(b.LastResult, ActionResult::UNMARK);
    EXPECT_EQ(StatusAt(b, 3, 2), CellState::COVER);
    EXPECT_EQ(ChangeRows(b), (Rows{".....", ".....", "...#."}));
    // Taking back one flag brought the number from three to two, so the flag refused above now
    // fits.
    b.Mark(4, 1);
    EXPECT_EQ(b.LastResult, ActionResult::MARK);
}

TEST(MineMatrixMarkTest, MarkOnTheExplodedMineDoesNothing) {
    TestBoard b = LaidBoard(kFive, {"X....", ".o...", "....."});
    // A drawn 'X' sets the cell's status alone. The position of the explosion is kept apart from
    // it and has to be set by hand.
    b._explosionX = 0;
    b._explosionY = 0;
    b.Mark(0, 0);
    EXPECT_EQ(b.LastResult, ActionResult::NOTHING);
    b.Dig(0, 0);
    EXPECT_EQ(b.LastResult, ActionResult::NOTHING);
    EXPECT_EQ(StatusAt(b, 0, 0), CellState::TRIGGER);
}

// ---- chords ----

struct ChordCase {
    // Becomes part of the test's name through the generator at the end of the list, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    Rows status;
    bool autoMark;
    bool byMark;  // the chord comes from Mark rather than Dig
    ActionResult result;
    Rows statusAfter;
    // Includes cells the action flagged and a mine it set off, not just cells it opened.
    Rows changes;
    // Counts blank cells, not all opened ones: with both flags right, eight cells change but the
    // blanks are (0, 2) and (2, 0), which gives 2.
    int flooded;
};

class MineMatrixChordTest : public ::testing::TestWithParam<ChordCase> {};

// The chord opens the covered neighbours of (1, 1) once two neighbours are flagged or exploded.
// With auto marking, covered neighbours are flagged when they and the flags make exactly two: one
// flag and one covered cell qualify, one flag and two covered cells do not.
TEST_P(MineMatrixChordTest, OnTheTwoInTheMiddle) {
    const auto& c = GetParam();
    TestBoard b = LaidBoard(kFive, c.status);
    b.AutoMarkEasyMine = c.autoMark;
    if (c.byMark)
        b.Mark(1, 1);
    else
        b.Dig(1, 1);
    EXPECT_EQ(b.LastResult, c.result);
    EXPECT_EQ(StatusRows(b), c.statusAfter);
    EXPECT_EQ(ChangeRows(b), c.changes);
    EXPECT_EQ(b.FloodBlankCells, c.flooded);
    EXPECT_EQ(b.IsExploded(), c.result == ActionResult::EXPLODE);
}

// Neighbours are visited column by column from the left and downwards within a column, which
// decides what is already open when a wrong flag sets off a mine. Both Dig and Mark appear because
// either must chord on an opened number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MineMatrixChordTest,
    ::testing::Values(ChordCase{"OneFlagTwoCoveredDoesNothing",
                                {"Foo..", "ooo..", "o...."},
                                true,
                                false,
                                ActionResult::NOTHING,
                                {"Foo..", "ooo..", "o...."},
                                kNoChanges3x5,
                                0},
                      ChordCase{"OneFlagManyCoveredDoesNothing",
                                {"F....", ".o...", "....."},
                                true,
                                true,
                                ActionResult::NOTHING,
                                {"F....", ".o...", "....."},
                                kNoChanges3x5,
                                0},
                      // Visits (0,1), (0,2) which floods (1,2), then (1,0), then (2,0) which floods
                      // (2,1), (3,0), (3,1).
                      ChordCase{"TwoRightFlagsOpenTheRest",
                                {"F....", ".o...", "..F.."},
                                false,
                                false,
                                ActionResult::DIG_AROUND,
                                {"Fooo.", "oooo.", "ooF.."},
                                {".###.", "#.##.", "##..."},
                                2},
                      ChordCase{"TwoRightFlagsByMark",
                                {"F....", ".o...", "..F.."},
                                false,
                                true,
                                ActionResult::DIG_AROUND,
                                {"Fooo.", "oooo.", "ooF.."},
                                {".###.", "#.##.", "##..."},
                                2},
                      ChordCase{"LastCoveredMineIsAutoMarked",
                                {"Foo..", "ooo..", "oo..."},
                                true,
                                false,
                                ActionResult::DIG_AROUND,
                                {"Foo..", "ooo..", "ooF.."},
                                {".....", ".....", "..#.."},
                                0},
                      ChordCase{"LastCoveredMineWithoutAutoMarkDoesNothing",
                                {"Foo..", "ooo..", "oo..."},
                                false,
                                false,
                                ActionResult::NOTHING,
                                {"Foo..", "ooo..", "oo..."},
                                kNoChanges3x5,
                                0},
                      // The wrong flag on (0,1) lets the chord open the mine (0,0) first: the
                      // neighbours after it in the visiting order stay covered.
                      ChordCase{"WrongFlagExplodesAndStops",
                                {".....", "Fo...", "..F.."},
                                false,
                                false,
                                ActionResult::EXPLODE,
                                {"X....", "Fo...", "..F.."},
                                {"#....", ".....", "....."},
                                0},
                      // The wrong flag on (1,2): the mine (2,2) is the last neighbour visited.
                      ChordCase{"WrongFlagExplodesAfterOpeningEarlierNeighbours",
                                {"F....", ".o...", ".F..."},
                                false,
                                true,
                                ActionResult::EXPLODE,
                                {"Fooo.", "oooo.", "oFX.."},
                                {".###.", "#.##.", "#.#.."},
                                2},
                      ChordCase{"ExplodedMineCountsAsFlag",
                                {"X....", ".o...", "..F.."},
                                false,
                                false,
                                ActionResult::DIG_AROUND,
                                {"Xooo.", "oooo.", "ooF.."},
                                {".###.", "#.##.", "##..."},
                                2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MineMatrixChordTest, WrongFlagLeavesLaterColumnsCovered) {
    // The 2 at (3,1) with the right flag (4,0) and the wrong flag (2,1): column x = 2 comes
    // first, (2,0) floods, (2,2) explodes, and the column x = 4 is never reached.
    TestBoard b = LaidBoard(kFive, {"....F", "..Fo.", "....."});
    b.Dig(3, 1);
    EXPECT_EQ(b.LastResult, ActionResult::EXPLODE);
    EXPECT_EQ(StatusRows(b), (Rows{".oooF", ".oFo.", "..X.."}));
    // (3, 0) is in a later column than the exploded mine, yet it changed: the flood from (2, 0)
    // opened it before the chord reached (2, 2).
    EXPECT_EQ(ChangeRows(b), (Rows{".###.", ".#...", "..#.."}));
    EXPECT_EQ(b.FloodBlankCells, 1);
}

TEST(MineMatrixChordTest, ChordOnABlankDoesNothing) {
    // Zero flags match the 0 at (2, 0), so comparing counts alone would open its five covered
    // neighbours. Blanks have to be kept out of chording.
    TestBoard b = LaidBoard(kFive, {"..o..", ".....", "....."});
    b.Dig(2, 0);
    EXPECT_EQ(b.LastResult, ActionResult::NOTHING);
    EXPECT_EQ(ChangeRows(b), kNoChanges3x5);
}

// ---- floods and blank corners ----

// Answers: 0 0 0 1 *
//          0 1 1 2 1
//          0 1 * 1 0
//          0 1 1 1 0
// The block (0,0)-(1,1) holds three blanks and the 1 at (1,1), whose mine is (2,2).
const Rows kCorner = {"....*", ".....", "..*..", "....."};

TEST(MineMatrixFloodTest, BlankCornerIsReportedWithoutAutoMarking) {
    TestBoard b = LaidBoard(kCorner);
    b.Dig(0, 0);
    EXPECT_EQ(b.LastResult, ActionResult::FLOOD);
    EXPECT_TRUE(b.FloodBlankCorner);
    // Twelve cells open but six are blank: (0, 0), (1, 0), (2, 0) and the rest of column 0. The
    // blanks at (4, 2) and (4, 3) lie behind numbers and are not reached.
    EXPECT_EQ(b.FloodBlankCells, 6);
    EXPECT_EQ(StatusRows(b), (Rows{"oooo.", "oooo.", "oo...", "oo..."}));
    EXPECT_EQ(ChangeRows(b), (Rows{"####.", "####.", "##...", "##..."}));
}

// Three blanks in a 2 x 2 block pin down the mine of the 1. Around (1, 1), the blank (1, 0) rules
// out (2, 0) and (2, 1), and the blank (0, 1) rules out (0, 2) and (1, 2), which leaves (2, 2).
TEST(MineMatrixFloodTest, BlankCornerFlagsItsMineWithAutoMarking) {
    TestBoard b = LaidBoard(kCorner);
    b.AutoMarkEasyMine = true;
    b.Dig(0, 0);
    EXPECT_EQ(b.LastResult, ActionResult::FLOOD);
    EXPECT_TRUE(b.FloodBlankCorner);
    EXPECT_EQ(StatusRows(b), (Rows{"oooo.", "oooo.", "ooF..", "oo..."}));
    EXPECT_EQ(ChangeRows(b), (Rows{"####.", "####.", "###..", "##..."}));
}

TEST(MineMatrixFloodTest, CornerMarksIgnoreTheFlagLimit) {
    // Both flags this two-mine board allows are placed, one of them wrongly.
    TestBoard b = LaidBoard(kCorner, {"....F", ".....", ".....", "...F."});
    b.AutoMarkEasyMine = true;
    b.Dig(0, 0);
    // This is a third flag on a board with two mines, one that Mark would refuse. Code that reads
    // the flag count must therefore expect more flags than mines.
    EXPECT_EQ(StatusAt(b, 2, 2), CellState::MARK);
}

TEST(MineMatrixFloodTest, NoCornerWhereEveryBlockHoldsMoreThanOne) {
    // The second row reads 2 3 3 2 below four blanks, so a 2 x 2 block has at most two blanks and
    // no 1. Nothing may be flagged although auto marking is on.
    TestBoard b = LaidBoard({"....", "....", "****", "...."});
    b.AutoMarkEasyMine = true;
    b.Dig(0, 0);
    EXPECT_EQ(b.LastResult, ActionResult::FLOOD);
    EXPECT_FALSE(b.FloodBlankCorner);
    EXPECT_EQ(b.FloodBlankCells, 4);
    EXPECT_EQ(StatusRows(b), (Rows{"oooo", "oooo", "....", "...."}));
}

TEST(MineMatrixFloodTest, FlagsStopTheFlood) {
    // The mine at (4, 2) leaves columns 0 to 2 blank, so it is the flags, not numbers, that hold
    // the flood to the six cells on the left. The flagged blanks keep their flags.
    TestBoard b = LaidBoard({".....", ".....", "....*"}, {"..F..", "..F..", "..F.."});
    b.Dig(0, 0);
    EXPECT_EQ(StatusRows(b), (Rows{"ooF..", "ooF..", "ooF.."}));
    EXPECT_EQ(b.FloodBlankCells, 6);
}

TEST(MineMatrixFloodTest, NumberOpensAloneAsDig) {
    TestBoard b = LaidBoard(kFive, {".....", ".o...", "....."});
    b.Dig(3, 0);
    EXPECT_EQ(b.LastResult, ActionResult::DIG);
    EXPECT_EQ(ChangeRows(b), (Rows{"...#.", ".....", "....."}));
    EXPECT_EQ(b.FloodBlankCells, 0);
}

// ---- hints ----

TEST(MineMatrixHintTest, NearestCoveredMineToAnOpenedCell) {
    // Opened (4,2): mines (0,0) at 20, (4,0) and (2,2) at 4; the first in row-major order wins.
    TestBoard b = LaidBoard(kFive, {".....", ".....", "....o"});
    auto tip = b.GetMineCellTips();
    ASSERT_TRUE(tip.has_value());
    // The third value is the squared distance, not a number of steps: two rows apart gives 4.
    EXPECT_EQ(*tip, Matrix::Cell(4, 0, 4));

    b.Status.SetValue(4, 0, static_cast<int>(CellState::MARK));  // flagged: no candidate
    EXPECT_EQ(*b.GetMineCellTips(), Matrix::Cell(2, 2, 4));

    // An exploded mine drops out just like a flagged one, which leaves the far mine at 4 * 4 + 2 *
    // 2 = 20.
    b.Status.SetValue(2, 2, static_cast<int>(CellState::TRIGGER));
    EXPECT_EQ(*b.GetMineCellTips(), Matrix::Cell(0, 0, 20));

    b.Status.SetValue(0, 0, static_cast<int>(CellState::MARK));
    EXPECT_FALSE(b.GetMineCellTips().has_value());
}

TEST(MineMatrixHintTest, NothingOpenGivesTheFirstMineAtTheFarDistance) {
    TestBoard b = LaidBoard(kFive);
    EXPECT_EQ(*b.GetMineCellTips(), Matrix::Cell(0, 0, MineMatrix::kNoDistance));
}

TEST(MineMatrixHintTest, DistanceIsCappedAtTheFarDistance) {
    Matrix mines(120, 2, 0);
    mines.SetValue(119, 1, 1);
    TestBoard b = LaidBoard(mines);
    b.Status.SetValue(0, 0, static_cast<int>(CellState::DIG));  // 119^2 + 1 = 14162
    // Beyond the cap distance no longer ranks mines: one at 10000 and one at 14162 would tie, and
    // the earlier cell would win.
    EXPECT_EQ(*b.GetMineCellTips(), Matrix::Cell(119, 1, 9999));
}

// The hint against the direct search over every pair, on random boards.
TEST(MineMatrixHintTest, AgreesWithTheDirectSearch) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        // Widths run from 3 to 19 and heights from 2 to 14, so wide, tall and very flat boards all
        // occur.
        const int w = 3 + static_cast<int>(seed % 17);
        const int h = 2 + static_cast<int>(seed * 5 % 13);
        Matrix mines(w, h, 0);
        mines.PartialFill(0.2f, 1);
        mines.Shuffle();
        TestBoard b = LaidBoard(mines);
        // At most a third of the cells get opened, since a draw that hits a mine or repeats a cell
        // adds nothing.
        for (int i = 0; i < w * h / 3; ++i) {
            const int x = engine::Random::Range(0, w), y = engine::Random::Range(0, h);
            if (mines.GetValue(x, y) == 0)
                b.Status.SetValue(x, y, 1);
        }
        // Stays empty if the board has no mine, and the hint must then be empty as well.
        std::optional<Matrix::Cell> want;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (mines.GetValue(x, y) == 0)
                    continue;
                // Starting at the cap handles two cases at once: no opened cell, and opened cells
                // farther away than the cap.
                int d = MineMatrix::kNoDistance;
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i)
                        if (b.Status.GetValue(i, j) == 1)
                            d = std::min(d, (x - i) * (x - i) + (y - j) * (y - j));
                // Strictly less keeps the earlier mine on a tie, and with y in the outer loop
                // earlier means row-major order, the order the hint follows.
                if (!want || d < want->value)
                    want = Matrix::Cell(x, y, d);
            }
        EXPECT_EQ(b.GetMineCellTips(), want) << "seed " << seed;
    }
}

// ---- explosion, revive, clear ----

TEST(MineMatrixExplodeTest, DiggingAMineExplodesAndReviveTurnsItIntoAFlag) {
    TestBoard b = LaidBoard(kFive, {".....", ".o...", "....."});
    int x = 7, y = 7;
    // The call returns false while nothing has exploded; x and y carry a position only after it
    // returns true.
    EXPECT_FALSE(b.GetExplosionXY(x, y));
    b.Dig(4, 0);
    EXPECT_EQ(b.LastResult, ActionResult::EXPLODE);
    EXPECT_EQ(StatusAt(b, 4, 0), CellState::TRIGGER);
    EXPECT_TRUE(b.IsExploded());
    ASSERT_TRUE(b.GetExplosionXY(x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(b.IsCleared());

    // No flag stands beside the 2, so this chord opens nothing and just clears LastChanges. The
    // change found at (4, 0) below can then come from Revive alone.
    b.Mark(1, 1);  // the next action resets the changes
    b.Revive();
    EXPECT_FALSE(b.IsExploded());
    EXPECT_EQ(StatusAt(b, 4, 0), CellState::MARK);
    EXPECT_EQ(b.LastChanges.GetValue(4, 0), 1);
    // The flag left by Revive counts like a placed one: 3 mines less 1 flag.
    EXPECT_EQ(b.CountUnknownMines(), 2);

    // A repeated call must leave the flag in place rather than toggle it as Mark would.
    b.Revive();  // nothing to revive
    EXPECT_EQ(StatusAt(b, 4, 0), CellState::MARK);
}

TEST(MineMatrixExplodeTest, RevivedMineCountsForChordsAndTheFlagLimit) {
    TestBoard b = LaidBoard(kFive, {".....", ".o.o.", "....."});
    b.Dig(4, 0);
    b.Revive();
    b.Mark(0, 0);
    b.Mark(4, 2);  // a wrong flag, the third of three allowed
    EXPECT_EQ(b.LastResult, ActionResult::MARK);
    // The revived (4, 0) uses one of the three flags, next to (0, 0) and (4, 2), so none is left
    // for this cell.
    b.Mark(4, 1);
    EXPECT_EQ(b.LastResult, ActionResult::NOTHING);
    // The 2 at (3,1) sees the revived (4,0) and the wrong flag (4,2). Column order: (2,0)
    // floods (1,0), (2,1), (3,0); then the mine (2,2) explodes; (3,2) and (4,1) stay covered.
    b.Dig(3, 1);
    EXPECT_EQ(b.LastResult, ActionResult::EXPLODE);
    EXPECT_EQ(StatusRows(b), (Rows{"FoooF", ".ooo.", "..X.F"}));
    int x = -1, y = -1;
    // The stored position belongs to the second explosion, not to the revived mine.
    ASSERT_TRUE(b.GetExplosionXY(x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
}

TEST(MineMatrixExplodeTest, ClearedWhileExplodedReportsClearAndKeepsTheExplosion) {
    // (0,0) exploded earlier and was not revived; (1,2) is the last safe cell.
    TestBoard b = LaidBoard(kFive, {"Xooo.", "ooooo", "o..oo"});
    b._explosionX = 0;
    b._explosionY = 0;
    b.Dig(1, 2);
    EXPECT_EQ(b.LastResult, ActionResult::CLEAR);
    EXPECT_TRUE(b.IsCleared());
    // IsExploded goes by the stored position, not by the status: clearing turned (0, 0) from
    // exploded to flagged, yet the explosion is still reported.
    EXPECT_TRUE(b.IsExploded());
    EXPECT_EQ(StatusRows(b), (Rows{"FoooF", "ooooo", "ooFoo"}));
    // Four cells changed: the dug (1, 2) and the three mines flagged by clearing, the exploded one
    // among them.
    EXPECT_EQ(ChangeRows(b), (Rows{"#...#", ".....", ".##.."}));
    EXPECT_FLOAT_EQ(b.GetProgress(), 1.0f);
    EXPECT_EQ(b.CountUnknownMines(), 0);
}

TEST(MineMatrixExplodeTest, ChordOpeningTheLastSafeCellClears) {
    TestBoard b = LaidBoard(kFive, {"Fooo.", "ooooo", "o.Foo"});
    b.Dig(1, 1);  // flags (0,0) and (2,2) satisfy the 2; opens (1,2)
    // CLEAR replaces DIG_AROUND, and (4, 0), which the chord cannot reach, gets its flag from the
    // clearing.
    EXPECT_EQ(b.LastResult, ActionResult::CLEAR);
    EXPECT_EQ(StatusRows(b), (Rows{"FoooF", "ooooo", "ooFoo"}));
    EXPECT_FALSE(b.IsExploded());
}

// ---- copies, records and bad calls ----

TEST(MineMatrixCopyTest, CopyRecountsFromTheGrids) {
    TestBoard b = LaidBoard(kFive, {"F....", ".o...", "...FF"});
    b.CountOfMines = 99;  // stale counts are not copied
    b.CountToDig = 1;
    b.AutoMarkEasyMine = true;
    b.m_MinePercent = 0.25f;
    b.FloodBlankCells = 4;
    b.LastResult = ActionResult::FLOOD;
    MineMatrix c(b);
    EXPECT_EQ(c.CountOfMines, 3);
    EXPECT_EQ(c.CountToDig, 12);
    // LaidBoard does not fill this count, so the 3 must have been counted from the drawn flags,
    // two of which stand on safe cells.
    EXPECT_EQ(c.CountOfMarks, 3);
    EXPECT_TRUE(c.AutoMarkEasyMine);
    EXPECT_FLOAT_EQ(c.m_MinePercent, 0.25f);
    EXPECT_EQ(c.FloodBlankCells, 4);
    EXPECT_EQ(c.LastResult, ActionResult::FLOOD);
    EXPECT_TRUE(c.GameStarted);
    EXPECT_EQ(c.ToArray(), b.ToArray());
    // Writes to the copy must not reach the original, so the answers and the status layer each
    // need storage of their own.
    c.Status.SetValue(1, 0, 1);
    c.SetValue(2, 0, 5);
    EXPECT_EQ(b.Status.GetValue(1, 0), 0);
    EXPECT_EQ(b.GetValue(2, 0), 0);

    MineMatrix d;
    // Assignment has to recount too: a plain copy of the members would carry over the stale 99.
    d = b;
    EXPECT_EQ(d.CountOfMarks, 3);
    EXPECT_EQ(d.CountOfMines, 3);
}

// Records the field names in the order the record visits them.
struct NameVisitor {
    std::vector<std::string> names;
    template <class T>
    void Base(const char* name, T&) {
        // The prefix tells a base class from a field. The visitor does not go into the base, so
        // the fields of Matrix do not appear in this list.
        names.push_back(std::string("base:") + name);
    }
    template <class T>
    void Field(const char* name, T&) {
        names.push_back(name);
    }
};

TEST(MineMatrixRecordTest, FieldsInStoredOrder) {
    MineMatrix b(3, 3, 0.1f);
    NameVisitor v;
    b.VisitFields(v);
    // Renaming, moving or adding a visited field in the class makes this comparison fail, a
    // reminder that boards already stored follow this layout.
    EXPECT_EQ(v.names, (std::vector<std::string>{
                           "base:Matrix", "Status", "Tips", "CountOfMines", "CountToDig",
                           "CountOfMarks", "LastResult", "LastChanges", "FloodBlankCells",
                           "FloodBlankCorner", "AutoMarkEasyMine", "_explosionX", "_explosionY",
                           "m_MinePercent", "GameStarted"}));
    NameVisitor m;
    // The cast reaches the VisitFields of Matrix itself, which the method of the same name in
    // MineMatrix hides.
    static_cast<Matrix&>(b).VisitFields(m);
    EXPECT_EQ(m.names, (std::vector<std::string>{"_data"}));
    EXPECT_EQ(MineMatrix::kRecordName, "MineMatrix");
    EXPECT_EQ(Matrix::kRecordName, "Matrix");
}

TEST(MineMatrixBadCallTest, OutsideTheBoardIsLoggedAndChangesNothing) {
    testing_support::LogCapture log;
    MineMatrix unlaid(5, 3, 0.2f);
    unlaid.Dig(-1, 0);
    unlaid.Mark(5, 0);
    // The bounds check has to come before the first-touch step, or a bad call would lay the mines
    // and start the game.
    EXPECT_FALSE(unlaid.GameStarted);
    EXPECT_EQ(log.Count("MineMatrix.Dig: (-1, 0) is outside the 5 x 3 board"), 1);
    EXPECT_EQ(log.Count("MineMatrix.Mark: (5, 0) is outside the 5 x 3 board"), 1);

    TestBoard b = LaidBoard(kFive, {".....", ".o...", "....."});
    // Row 3 is one past the last row, this time on a board already laid.
    b.Dig(0, 3);
    EXPECT_EQ(StatusRows(b), (Rows{".....", ".o...", "....."}));
}

TEST(MineMatrixBadCallTest, LayersOfTheWrongSizeAreRefused) {
    testing_support::LogCapture log;
    TestBoard b = LaidBoard(kFive);
    b.Status = Matrix(2, 2, 0);  // as a damaged record might hold
    // (4, 2) lies on the board but outside the 2 x 2 layer, so the bounds check passes and the
    // size check must stop the action before it reads the status.
    b.Dig(4, 2);
    b.Mark(4, 2);
    b.MarkAllMines();
    b.Revive();
    // The queries give a plain negative answer for layers that do not fit, instead of reading past
    // them.
    EXPECT_FALSE(b.IsCleared());
    EXPECT_FALSE(b.GetMineCellTips().has_value());
    // Still false after all these calls: refusing an action does not resize or replace the layers.
    EXPECT_FALSE(b.LayersFit());
    EXPECT_EQ(log.Count("MineMatrix.Dig: the status layers do not fit the 5 x 3 board; "
                        "action refused"),
              1);
}

}  // namespace
}  // namespace Tessaro

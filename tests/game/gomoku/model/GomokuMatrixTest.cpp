/*
 * Checks the gomoku rules on top of the board: the pattern table, the priority map that scores
 * empty points for the next move, and the search for five in a row. Stones go in through Go;
 * FindPriority, CheckWin and FindPattern then read the position along rows, columns and both
 * diagonals. Expected values are written out where they can be traced and otherwise come from
 * gomoku_reference, a second evaluation of the same position. In the map, a pattern's points count
 * times 10 for the side to move and times 9 for its opponent.
 */
#include "game/gomoku/model/GomokuMatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/gomoku/model/ReferenceEvaluator.h"
#include "tests/support/LogCapture.h"

namespace Tessaro {
namespace {

// FindPattern reports points in this form, with y in the upper half: (3, 5) becomes 3 + 327680 =
// 327683. The move history packs differently, with x above y, so the two numbers must not be
// mixed.
int Packed(int x, int y) {
    return x + 65536 * y;
}

// Places stones of one colour at the listed points.
void Place(GomokuMatrix& m, const std::vector<std::pair<int, int>>& points, GoColor color) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the stones
    // placed so far.
    for (auto [x, y] : points)
        ASSERT_TRUE(m.Go(x, y, color)) << x << "," << y;
}

// n points from (x, y) in steps of (dx, dy).
std::vector<std::pair<int, int>> Line(int x, int y, int dx, int dy, int n) {
    // Nothing is checked against a board here; a point off the edge shows up later, when Place has
    // its move refused. Line(14, 0, -1, 1, 5) runs from (14, 0) down to (10, 4).
    std::vector<std::pair<int, int>> points;
    for (int k = 0; k < n; ++k)
        points.emplace_back(x + k * dx, y + k * dy);
    return points;
}

// ---- the pattern table ----

TEST(GomokuPatternTableTest, GenPatternCountsDownFromElevenElevenOne) {
    std::vector<std::string> texts;
    GomokuMatrix::genPattern(texts, "");
    ASSERT_EQ(texts.size(), 32u);
    // Entry i is the five-digit binary text of 31 - i: entry 0 is 11111, entry 1 is 11110 and
    // entry 31 is 00000.
    for (int i = 0; i < 32; ++i) {
        const int value = 31 - i;
        std::string expected;
        for (int bit = 4; bit >= 0; --bit)
            expected += (value >> bit) & 1 ? '1' : '0';
        EXPECT_EQ(texts[i], expected) << i;
    }
    // Texts already listed are not added again.
    GomokuMatrix::genPattern(texts, "");
    EXPECT_EQ(texts.size(), 32u);
}

// The table takes the 32 generated texts without 11111 and 00000, which leaves 30, and adds four
// texts of six cells. The order matters, as the rows are compared by index.
TEST(GomokuPatternTableTest, TableHoldsTheThirtyFourPatternsInOrder) {
    struct Row {
        const char* pattern;
        // The number of 1s in the text.
        int n;
        // Ten to the power n for the five-cell texts, so 11010 with three stones weighs 1000. The
        // six-cell texts carry 5000 instead.
        int weight;
        // Flat pairs of cell index and points, one pair for each 0 that scores. In a five-cell
        // text the points are the weight times 1.0, 1.2, 1.4, 1.4 or 1.2 for index 0 to 4, so
        // 11010 gives index 2 its 1400 and index 4 its 1200. A six-cell text scores only the 0
        // whose filling makes 011110, a four with both ends open: index 1 in 001110, index 4 in
        // 011100.
        std::vector<int> pos;
    };
    const std::vector<Row> expected = {
        {"11110", 4, 10000, {4, 12000}},
        {"11101", 4, 10000, {3, 14000}},
        {"11100", 3, 1000, {3, 1400, 4, 1200}},
        {"11011", 4, 10000, {2, 14000}},
        {"11010", 3, 1000, {2, 1400, 4, 1200}},
        {"11001", 3, 1000, {2, 1400, 3, 1400}},
        {"11000", 2, 100, {2, 140, 3, 140, 4, 120}},
        {"10111", 4, 10000, {1, 12000}},
        {"10110", 3, 1000, {1, 1200, 4, 1200}},
        {"10101", 3, 1000, {1, 1200, 3, 1400}},
        {"10100", 2, 100, {1, 120, 3, 140, 4, 120}},
        {"10011", 3, 1000, {1, 1200, 2, 1400}},
        {"10010", 2, 100, {1, 120, 2, 140, 4, 120}},
        {"10001", 2, 100, {1, 120, 2, 140, 3, 140}},
        {"10000", 1, 10, {1, 12, 2, 14, 3, 14, 4, 12}},
        {"01111", 4, 10000, {0, 10000}},
        {"01110", 3, 1000, {0, 1000, 4, 1200}},
        {"01101", 3, 1000, {0, 1000, 3, 1400}},
        {"01100", 2, 100, {0, 100, 3, 140, 4, 120}},
        {"01011", 3, 1000, {0, 1000, 2, 1400}},
        {"01010", 2, 100, {0, 100, 2, 140, 4, 120}},
        {"01001", 2, 100, {0, 100, 2, 140, 3, 140}},
        {"01000", 1, 10, {0, 10, 2, 14, 3, 14, 4, 12}},
        {"00111", 3, 1000, {0, 1000, 1, 1200}},
        {"00110", 2, 100, {0, 100, 1, 120, 4, 120}},
        {"00101", 2, 100, {0, 100, 1, 120, 3, 140}},
        {"00100", 1, 10, {0, 10, 1, 12, 3, 14, 4, 12}},
        {"00011", 2, 100, {0, 100, 1, 120, 2, 140}},
        {"00010", 1, 10, {0, 10, 1, 12, 2, 14, 4, 12}},
        {"00001", 1, 10, {0, 10, 1, 12, 2, 14, 3, 14}},
        {"001110", 3, 5000, {1, 5000}},
        {"010110", 3, 5000, {2, 5000}},
        {"011010", 3, 5000, {3, 5000}},
        {"011100", 3, 5000, {4, 5000}},
    };
    const GomokuMatrix m(19);
    const std::vector<GomokuPattern>& table = m.Patterns();
    // Must stop the test on a mismatch, because the loop below indexes the table by the expected
    // size.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].pattern);
        EXPECT_EQ(table[i].pattern, expected[i].pattern);
        EXPECT_EQ(table[i].n, expected[i].n);
        EXPECT_EQ(table[i].weight, expected[i].weight);
        EXPECT_EQ(table[i].pos, expected[i].pos);
    }
}

// Lists the names a record walk meets, bases first as "Base:Name".
struct NameRecorder {
    std::vector<std::string> names;
    template <class T>
    void Base(std::string_view name, T& base) {
        // The name is stored before the walk descends, so a base comes ahead of its own fields,
        // and those come ahead of the fields of the derived type.
        names.push_back("Base:" + std::string(name));
        base.VisitFields(*this);
    }
    template <class T>
    void Field(std::string_view name, T&) {
        names.push_back(std::string(name));
    }
};

// Pins both the names and their order; renaming or moving a field in VisitFields changes the
// record and fails here.
TEST(GomokuRecordTest, FieldsAreWalkedWithTheirRecordNamesInOrder) {
    GomokuMatrix m(19);
    NameRecorder board;
    m.VisitFields(board);
    EXPECT_EQ(board.names,
              (std::vector<std::string>{"Base:GoMatrix", "Base:Matrix", "_data", "_history",
                                        "GameStarted", "FirstHand", "m_patterns"}));
    EXPECT_EQ(GomokuMatrix::kRecordName, "GomokuMatrix");
    EXPECT_EQ(GoMatrix::kRecordName, "GoMatrix");

    GomokuPattern p = m.Patterns()[0];
    NameRecorder pattern;
    p.VisitFields(pattern);
    EXPECT_EQ(pattern.names, (std::vector<std::string>{"pattern", "n", "weight", "pos"}));
    EXPECT_EQ(GomokuPattern::kRecordName, "GomokuPattern");
}

// ---- the priority map ----

TEST(GomokuPriorityTest, EmptyBoardIsAllZeroForEitherColour) {
    const GomokuMatrix m(19);
    for (GoColor c : {GoColor::BLACK, GoColor::WHITE}) {
        const Matrix p = m.FindPriority(c);
        EXPECT_EQ(p.Width(), 19);
        EXPECT_EQ(p.Height(), 19);
        EXPECT_EQ(p.Count(0), 361);
    }
}

// The right neighbour (10, 9) takes 12 from 10000, 14 from 01000, 14 from 00100 and 12 from 00010,
// which is 52, times 9 for an opponent's stone: 468. The left neighbour takes 10 + 12 + 14 + 14 =
// 50, so 450. The uneven factors make the reading direction visible: columns are read upwards and
// anti-diagonals with x ascending, so (9, 8) and (10, 8) are on the 468 side.
TEST(GomokuPriorityTest, OneBlackStoneGivesFourPointsOf468ThenFourOf450) {
    GomokuMatrix m(19);
    m.Go(9, 9, GoColor::BLACK);
    const Matrix p = m.FindPriority(GoColor::WHITE);
    // Equal values come in order of x, then y. The ninth cell is fetched to show that no further
    // point reaches 450.
    const std::vector<Matrix::Cell> top = p.TopMaxCells(9);
    const std::vector<Matrix::Cell> expected = {{9, 8, 468},   {10, 8, 468}, {10, 9, 468},
                                                {10, 10, 468}, {8, 8, 450},  {8, 9, 450},
                                                {8, 10, 450},  {9, 10, 450}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(top[i].x, expected[i].x) << i;
        EXPECT_EQ(top[i].y, expected[i].y) << i;
        EXPECT_EQ(top[i].value, expected[i].value) << i;
    }
    EXPECT_LT(top[8].value, 450);
    EXPECT_EQ(p.GetValue(9, 9), 0);
}

// At (10, 9) the row gives 1200 from 01110, 1400 from 11100, 140 from 11000, 12 from 10000 and
// 5000 from 011100, together 7752: times 9 is 69768, times 10 is 77520. At (6, 9) the sum is 14 +
// 140 + 1200 + 1000 + 5000 = 7354, hence 66186 and 73540.
TEST(GomokuPriorityTest, OpenThreeGivesTheExampleValuesForBothSides) {
    GomokuMatrix m(19);
    Place(m, {{7, 9}, {8, 9}, {9, 9}}, GoColor::BLACK);
    struct Case {
        GoColor next;
        int right;  // at (10, 9)
        int left;   // at (6, 9)
    };
    for (const Case& c : {Case{GoColor::WHITE, 69768, 66186}, Case{GoColor::BLACK, 77520, 73540}}) {
        const Matrix p = m.FindPriority(c.next);
        EXPECT_EQ(p.MaxCell(), Matrix::Cell(10, 9, c.right));
        EXPECT_EQ(p.GetValue(6, 9), c.left);
    }
}

// The condition holds where x + y is a multiple of 4, which puts 12 stones in the 7 x 7 centre:
// ten black and two white.
TEST(GomokuPriorityTest, OccupiedPointsScoreZero) {
    GomokuMatrix m(19);
    // A crowded centre: many patterns pass through every stone.
    for (int y = 6; y <= 12; ++y)
        for (int x = 6; x <= 12; ++x)
            if ((x * 7 + y * 3) % 4 == 0)
                m.Go(x, y, (x + y) % 3 ? GoColor::BLACK : GoColor::WHITE);
    for (GoColor c : {GoColor::BLACK, GoColor::WHITE}) {
        const Matrix p = m.FindPriority(c);
        int positive = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 19; ++x) {
                if (m.GetValue(x, y) != 0) {
                    EXPECT_EQ(p.GetValue(x, y), 0) << x << "," << y;
                }
                positive += p.GetValue(x, y) > 0;
            }
        // Without this bound a map of nothing but zeros would pass.
        EXPECT_GT(positive, 50);
    }
}

// Row 0 of a 6 x 6 board reads 011110; no other line through (0, 0) or (5, 0) holds a stone.
TEST(GomokuPriorityTest, OverlappingOccurrencesOfDifferentPatternsBothCount) {
    GomokuMatrix m(6);
    Place(m, Line(1, 0, 1, 0, 4), GoColor::BLACK);
    const Matrix p = m.FindPriority(GoColor::BLACK);
    // 11110 at index 1 gives index 5 its 12000; 01111 at index 0 gives index 0 its 10000.
    EXPECT_EQ(p.GetValue(5, 0), 12000 * 10);
    EXPECT_EQ(p.GetValue(0, 0), 10000 * 10);
    // The same black stones now belong to the opponent, so the factor drops from 10 to 9.
    EXPECT_EQ(m.FindPriority(GoColor::WHITE).GetValue(5, 0), 12000 * 9);
}

// Row 0 of a 7 x 7 board reads 0101010: 01010 occurs at index 0 and again at index 2.
TEST(GomokuPriorityTest, OverlappingOccurrencesOfOnePatternBothCount) {
    GomokuMatrix m(7);
    Place(m, {{1, 0}, {3, 0}, {5, 0}}, GoColor::WHITE);
    const Matrix p = m.FindPriority(GoColor::WHITE);
    // Index 2: 140 from 01010 at 0, 1200 from 10101 at 1, 100 from 01010 at 2.
    EXPECT_EQ(p.GetValue(2, 0), (140 + 1200 + 100) * 10);
    // Index 0: 100 from 01010 at 0 only.
    EXPECT_EQ(p.GetValue(0, 0), 100 * 10);
}

TEST(GomokuPriorityTest, OpponentStoneAndBoardEdgeCutPatterns) {
    GomokuMatrix m(19);
    // Black 1111 against the left edge: 11110 fits, 01111 does not.
    Place(m, Line(0, 3, 1, 0, 4), GoColor::BLACK);
    // White 111 closed by black on the right: x = 16 is the only open end.
    Place(m, {{17, 10}}, GoColor::BLACK);
    Place(m, Line(14, 10, 1, 0, 3), GoColor::WHITE);
    // The whole map is compared with the reference first; the last check then needs only a lower
    // bound, since 11110 alone brings 12000 * 10 to (4, 3) and other patterns add to it.
    const Matrix expected = gomoku_reference::FindPriority(m, GoColor::BLACK, m.Patterns());
    const Matrix p = m.FindPriority(GoColor::BLACK);
    EXPECT_EQ(p.ToArray(), expected.ToArray());
    EXPECT_EQ(p.GetValue(4, 3), expected.GetValue(4, 3));
    EXPECT_GE(p.GetValue(4, 3), 120000);
}

// ---- five in a row ----

struct FiveCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    // The first of five points and the step to the next one; all five must lie on a 19 x 19 board.
    int x, y, dx, dy;
};

class GomokuWinTest : public ::testing::TestWithParam<FiveCase> {};

TEST_P(GomokuWinTest, FiveWinsForItsColourOnly) {
    const FiveCase& c = GetParam();
    for (GoColor color : {GoColor::BLACK, GoColor::WHITE}) {
        GomokuMatrix m(19);
        Place(m, Line(c.x, c.y, c.dx, c.dy, 5), color);
        const GoColor other = color == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
        EXPECT_TRUE(m.CheckWin(color));
        EXPECT_FALSE(m.CheckWin(other));
        // One stone fewer is no win.
        m.Undo();
        EXPECT_FALSE(m.CheckWin(color));
    }
}

// Six equal stones hold 11111 twice, from the first stone and from the second, so overlapping hits
// are both reported.
TEST_P(GomokuWinTest, SixInARowWinsAndFindPatternGivesTwoArrays) {
    const FiveCase& c = GetParam();
    // Six from the start, or from one point before it when the sixth would leave the board;
    // the two short lines hold five points only.
    auto inside = [](int x, int y) { return x >= 0 && x <= 18 && y >= 0 && y <= 18; };
    int x = c.x, y = c.y;
    // RowRightEdge starts at x = 14, where a sixth stone would need x = 19, so the line starts at
    // 13 instead. DiagonalShortLine would move from (0, 14) to (-1, 13), which is off the board,
    // and the test ends without a check.
    if (!inside(x + 5 * c.dx, y + 5 * c.dy)) {
        x -= c.dx;
        y -= c.dy;
    }
    if (!inside(x, y))
        return;
    GomokuMatrix m(19);
    Place(m, Line(x, y, c.dx, c.dy, 6), GoColor::BLACK);
    EXPECT_TRUE(m.CheckWin(GoColor::BLACK));
    const std::vector<std::vector<int>> found = m.FindPattern("11111");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found, gomoku_reference::FindPattern(m, "11111"));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, GomokuWinTest,
    ::testing::Values(
        FiveCase{"RowMiddle", 7, 9, 1, 0}, FiveCase{"RowLeftEdge", 0, 0, 1, 0},
        FiveCase{"RowRightEdge", 14, 18, 1, 0}, FiveCase{"ColumnMiddle", 4, 6, 0, 1},
        FiveCase{"ColumnTopEdge", 0, 0, 0, 1}, FiveCase{"ColumnBottomEdge", 18, 14, 0, 1},
        FiveCase{"DiagonalMiddle", 5, 6, 1, 1}, FiveCase{"DiagonalCorner", 0, 0, 1, 1},
        FiveCase{"DiagonalFarCorner", 14, 14, 1, 1}, FiveCase{"DiagonalShortLine", 0, 14, 1, 1},
        FiveCase{"AntiDiagonalMiddle", 12, 3, -1, 1}, FiveCase{"AntiDiagonalCorner", 18, 0, -1, 1},
        FiveCase{"AntiDiagonalShortLine", 4, 0, -1, 1},
        FiveCase{"AntiDiagonalFarCorner", 4, 14, -1, 1}),
    [](const ::testing::TestParamInfo<FiveCase>& info) { return std::string(info.param.name); });

TEST(GomokuCheckWinTest, OpenFourAndBrokenFiveAreNoWin) {
    GomokuMatrix m(19);
    Place(m, Line(5, 5, 1, 0, 4), GoColor::BLACK);               // 0 1111 0
    Place(m, {{2, 8}, {3, 8}, {5, 8}, {6, 8}}, GoColor::BLACK);  // 11011 once (4, 8) is black
    // Points 2 to 6 of this row are now all taken, but by two colours, which must not count as
    // five.
    Place(m, {{4, 8}}, GoColor::WHITE);
    EXPECT_FALSE(m.CheckWin(GoColor::BLACK));
    EXPECT_FALSE(m.CheckWin(GoColor::WHITE));
}

// NONE is answered as if white had been asked for, so it cannot serve as a question about either
// colour.
TEST(GomokuCheckWinTest, AnyColourButBlackAsksForWhite) {
    GomokuMatrix m(19);
    Place(m, Line(3, 3, 1, 1, 5), GoColor::WHITE);
    EXPECT_FALSE(m.CheckWin(GoColor::BLACK));
    EXPECT_TRUE(m.CheckWin(GoColor::WHITE));
    EXPECT_TRUE(m.CheckWin(GoColor::NONE));
}

TEST(GomokuCheckWinTest, EmptyTextIsLoggedAndFindsNothing) {
    testing_support::LogCapture log;
    GomokuMatrix m(19);
    EXPECT_FALSE(m.PatternExists(""));
    EXPECT_TRUE(m.FindPattern("").empty());
    EXPECT_EQ(log.Count("GomokuMatrix: PatternExists asked for an empty text"), 1);
    EXPECT_EQ(log.Count("GomokuMatrix: FindPattern asked for an empty text"), 1);
}

// ---- FindPattern ----

TEST(GomokuFindPatternTest, FiveInARowGivesItsPositionsInOrder) {
    GomokuMatrix m(19);
    Place(m, Line(3, 5, 1, 0, 5), GoColor::BLACK);
    const std::vector<std::vector<int>> found = m.FindPattern("11111");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (std::vector<int>{Packed(3, 5), Packed(4, 5), Packed(5, 5), Packed(6, 5),
                                          Packed(7, 5)}));
}

// The stones are placed in the reverse of the expected order: rows, columns, diagonals,
// anti-diagonals. The result therefore shows the order of the search and not that of the moves.
TEST(GomokuFindPatternTest, FamiliesComeInOrderAndReadInTheirDirection) {
    GomokuMatrix m(19);
    Place(m, Line(14, 0, -1, 1, 5), GoColor::BLACK);  // anti-diagonal (14,0) ... (10,4)
    Place(m, Line(5, 6, 1, 1, 5), GoColor::BLACK);    // diagonal (5,6) ... (9,10)
    Place(m, Line(18, 8, 0, 1, 5), GoColor::BLACK);   // column x = 18, y = 8 ... 12
    Place(m, Line(0, 16, 1, 0, 5), GoColor::BLACK);   // row y = 16
    const std::vector<std::vector<int>> found = m.FindPattern("11111");
    const std::vector<std::vector<int>> expected = {
        {Packed(0, 16), Packed(1, 16), Packed(2, 16), Packed(3, 16), Packed(4, 16)},
        // columns read from the bottom up
        {Packed(18, 12), Packed(18, 11), Packed(18, 10), Packed(18, 9), Packed(18, 8)},
        {Packed(5, 6), Packed(6, 7), Packed(7, 8), Packed(8, 9), Packed(9, 10)},
        // anti-diagonals read with x ascending
        {Packed(10, 4), Packed(11, 3), Packed(12, 2), Packed(13, 1), Packed(14, 0)},
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found, gomoku_reference::FindPattern(m, "11111"));
}

TEST(GomokuFindPatternTest, OtherTextsAndRowEndsMatchTheReference) {
    GomokuMatrix m(19);
    Place(m, {{18, 0}, {17, 0}, {0, 18}, {9, 9}, {10, 9}}, GoColor::WHITE);
    Place(m, {{16, 0}, {12, 9}}, GoColor::BLACK);
    for (const char* text : {"2", "22", "120", "00000", "02202", "7"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(m.FindPattern(text), gomoku_reference::FindPattern(m, text));
        EXPECT_EQ(m.PatternExists(text), gomoku_reference::PatternExists(m, text));
    }
    // A hit near the end of a row gives only the points the row still has.
    const std::vector<std::vector<int>> ends = m.FindPattern("22");
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends[0], (std::vector<int>{Packed(17, 0), Packed(18, 0)}));
}

}  // namespace
}  // namespace Tessaro

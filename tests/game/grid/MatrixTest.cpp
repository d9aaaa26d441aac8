/*
 * Pins down the behaviour of the integer grid: shape, element access, filling, searching,
 * arithmetic, geometric copies and shuffles. Most tests build a small grid with FromRows or a
 * constructor, run one operation and compare the result as rows or as a row-major array. Bad input
 * is checked through a LogCapture, which is created before the faulty call so that the message is
 * caught, together with the fallback result. Parameterized suites cover out-of-range access,
 * partial fills and the geometric copies, and the shuffle tests seed the shared random generator
 * twice to replay the same draws.
 */
#include "game/grid/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/LogCapture.h"

namespace Tessaro {
namespace {

using Cell = Matrix::Cell;

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of Matrix and not in the unnamed one, where the lookup would miss it.
void PrintTo(const Matrix::Cell& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ": " << c.value << ")";
}

namespace {

// A grid from rows written top to bottom, as they read in the source.
Matrix FromRows(const std::vector<std::vector<int>>& rows) {
    // The width comes from the first row alone. A later row that is shorter would be refused by
    // SetValueByRow and stay 0, and the surplus of a longer one would be dropped.
    const int h = static_cast<int>(rows.size());
    const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
    Matrix m(w, h, 0);
    for (int y = 0; y < h; ++y)
        m.SetValueByRow(y, rows[y]);
    return m;
}

std::vector<std::vector<int>> Rows(const Matrix& m) {
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < m.Height(); ++y)
        rows.push_back(m.GetValueByRow(y));
    return rows;
}

// ---- construction and shape ----

TEST(MatrixShapeTest, ConstructorsMakeTheAskedShape) {
    Matrix a(3, 2, 7);
    EXPECT_EQ(a.Width(), 3);
    EXPECT_EQ(a.Height(), 2);
    EXPECT_EQ(a.Area(), 6);
    EXPECT_EQ(a.Count(7), 6);

    Matrix b(3, 2, std::vector<int>{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Rows(b), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));

    // Only the shape is taken from b; its values 1 to 6 are replaced by 9.
    Matrix c(b, 9);
    EXPECT_EQ(c.Width(), 3);
    EXPECT_EQ(c.Height(), 2);
    EXPECT_EQ(c.Count(9), 6);
}

TEST(MatrixShapeTest, CopiesAreIndependent) {
    Matrix a(2, 2, 1);
    Matrix b(a);
    Matrix c = a.Copy();
    // Each copy is changed in a different cell, so sharing storage with either one would show up
    // in a.
    b.SetValue(0, 0, 5);
    c.SetValue(1, 1, 6);
    EXPECT_EQ(a.ToArray(), (std::vector<int>{1, 1, 1, 1}));
}

TEST(MatrixShapeTest, DataIsTheStorageItself) {
    Matrix a(2, 2, 0);
    // The write goes through the reference returned by Data() and must be visible to GetValue, so
    // Data() may not hand out a copy.
    a.Data().At(1, 0) = 4;
    EXPECT_EQ(a.GetValue(1, 0), 4);
}

TEST(MatrixShapeTest, ImpossibleSizeGivesEmptyGridAndLogs) {
    testing_support::LogCapture log;
    Matrix a(-1, 3, 0);
    EXPECT_EQ(a.Area(), 0);
    // 70000 * 70000 is 4,900,000,000, more than a 32-bit int holds, so the size check must not
    // rely on an int product.
    Matrix b(70000, 70000, 0);
    EXPECT_EQ(b.Area(), 0);
    EXPECT_TRUE(log.Contains("cannot make a -1 x 3 grid"));
    EXPECT_TRUE(log.Contains("cannot make a 70000 x 70000 grid"));
}

TEST(MatrixShapeTest, ToStringIsRowMajorWithCommaAfterEveryValue) {
    Matrix m = FromRows({{1, -2, 3}, {40, 5, 6}});
    // The last value of a row also gets a comma, and each row ends with a newline, the last one
    // included.
    EXPECT_EQ(m.ToString(), "1,-2,3,\n40,5,6,\n");
    EXPECT_EQ(Matrix().ToString(), "");
}

TEST(MatrixShapeTest, StorageExposesDotNetDimensionOrder) {
    Matrix m = FromRows({{1, 2, 3}, {4, 5, 6}});  // 3 wide, 2 high
    const IntArray2D& d = m.Data();
    // The first index is x, so length 0 is the width. In NetOrder the last index, y, runs fastest,
    // which lists the grid column by column: 1, 4, then 2, 5, then 3, 6.
    EXPECT_EQ(d.GetLength(0), 3);
    EXPECT_EQ(d.GetLength(1), 2);
    // int[3,2] order: [0,0], [0,1], [1,0], [1,1], [2,0], [2,1].
    EXPECT_EQ(d.NetOrder(), (std::vector<int>{1, 4, 2, 5, 3, 6}));
    auto back = IntArray2D::FromNetOrder(3, 2, d.NetOrder());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);
    EXPECT_FALSE(IntArray2D::FromNetOrder(3, 2, {1, 2, 3}).has_value());
    // -3 * -2 is 6 and matches the number of values, so a check of the product alone would let
    // this through; the signs need a test of their own.
    EXPECT_FALSE(IntArray2D::FromNetOrder(-3, -2, {1, 2, 3, 4, 5, 6}).has_value());
}

// ---- element access and its bounds ----

TEST(MatrixAccessTest, RowsColumnsAndArraysUseXAsColumn) {
    Matrix m(3, 2, 0);
    m.FromArray({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(m.GetValue(2, 0), 3);
    EXPECT_EQ(m.GetValue(0, 1), 4);
    EXPECT_EQ(m.GetValueByRow(1), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(m.GetValueByColumn(1), (std::vector<int>{2, 5}));
    // Column 0 becomes 7 and 8, then row 0 is overwritten with 7, 9, 9. The surplus 99 must not
    // spill into the next column or row.
    m.SetValueByColumn(0, {7, 8, 99});  // extra elements are ignored
    m.SetValueByRow(0, {7, 9, 9, 99});
    EXPECT_EQ(m.ToArray(), (std::vector<int>{7, 9, 9, 8, 5, 6}));
    m.SwapRow(0, 1);
    EXPECT_EQ(m.ToArray(), (std::vector<int>{8, 5, 6, 7, 9, 9}));
    m.SwapColumn(0, 2);
    EXPECT_EQ(m.ToArray(), (std::vector<int>{6, 5, 8, 9, 9, 7}));
}

// One call that goes out of bounds or passes too few values, with a part of the message it has to
// log. For getters, act also checks the returned fallback.
struct OutsideCase {
    const char* name;
    std::function<void(Matrix&)> act;
    const char* logPart;
};

class MatrixOutsideTest : public ::testing::TestWithParam<OutsideCase> {};

// The grid starts with six different values, so a write that is clamped or wrapped to a
// neighbouring cell changes the array and fails the comparison.
TEST_P(MatrixOutsideTest, IsLoggedAndLeavesTheGridUntouched) {
    testing_support::LogCapture log;
    Matrix m(3, 2, std::vector<int>{1, 2, 3, 4, 5, 6});
    GetParam().act(m);
    EXPECT_EQ(m.ToArray(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(log.Contains(GetParam().logPart)) << GetParam().name;
}

// The 3 x 2 shape makes mixed-up axes visible: x = 2 is valid while y = 2 is not. Getters fall
// back to zeros of the full length, three for a row and two for a column, so callers can still
// index the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixOutsideTest,
    ::testing::Values(
        OutsideCase{"SetNegX", [](Matrix& m) { m.SetValue(-1, 0, 9); }, "SetValue: (-1, 0)"},
        OutsideCase{"SetX", [](Matrix& m) { m.SetValue(3, 0, 9); }, "SetValue: (3, 0)"},
        OutsideCase{"SetY", [](Matrix& m) { m.SetValue(0, 2, 9); }, "outside the 3 x 2 grid"},
        OutsideCase{"GetX", [](Matrix& m) { EXPECT_EQ(m.GetValue(3, 1), 0); }, "GetValue: (3, 1)"},
        OutsideCase{"GetRow",
                    [](Matrix& m) { EXPECT_EQ(m.GetValueByRow(2), std::vector<int>(3, 0)); },
                    "GetValueByRow"},
        OutsideCase{"GetColumn",
                    [](Matrix& m) { EXPECT_EQ(m.GetValueByColumn(-1), std::vector<int>(2, 0)); },
                    "GetValueByColumn"},
        OutsideCase{"SetRow",
                    [](Matrix& m) {
                        // The length is right here, so only the row index can cause the refusal.
                        m.SetValueByRow(5, {9, 9, 9});
                    },
                    "SetValueByRow"},
        OutsideCase{"SetRowShort",
                    [](Matrix& m) {
                        // A short list is refused as a whole; the two values it does have must not
                        // be written.
                        m.SetValueByRow(0, {9, 9});
                    },
                    "2 values for a row of 3"},
        OutsideCase{"SetColumn",
                    [](Matrix& m) {
                        // Index 3 is the first column past the end, and the two values would fit a
                        // real column.
                        m.SetValueByColumn(3, {9, 9});
                    },
                    "SetValueByColumn"},
        OutsideCase{"SetColumnShort", [](Matrix& m) { m.SetValueByColumn(0, {9}); },
                    "1 values for a column of 2"},
        OutsideCase{"SwapRow", [](Matrix& m) { m.SwapRow(0, 2); }, "SwapRow"},
        OutsideCase{"SwapColumn", [](Matrix& m) { m.SwapColumn(-1, 0); }, "SwapColumn"},
        OutsideCase{"FromArrayShort",
                    [](Matrix& m) {
                        // Five values miss the area by one, and none of them may be stored.
                        m.FromArray({9, 9, 9, 9, 9});
                    },
                    "FromArray: 5 values for a 3 x 2 grid"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- filling ----

struct PartialFillCase {
    // expectedCount is the number of cells set after percent is clamped to 0..1, multiplied by the
    // area and rounded.
    int width, height;
    float percent;
    int expectedCount;
};

class MatrixPartialFillTest : public ::testing::TestWithParam<PartialFillCase> {};

TEST_P(MatrixPartialFillTest, SetsTheFirstCellsInRowMajorOrder) {
    const auto& c = GetParam();
    Matrix m(c.width, c.height, 0);
    // The count is rounded half to even: 25 cells at 0.5 give 12.5 and so 12, while 27 cells give
    // 13.5 and so 14.
    m.PartialFill(c.percent, 1);
    EXPECT_EQ(m.Count(1), c.expectedCount);
    const std::vector<int> cells = m.ToArray();
    for (int i = 0; i < m.Area(); ++i)
        EXPECT_EQ(cells[i], i < c.expectedCount ? 1 : 0) << "cell " << i;
}

// Besides the two ties, the cases cover shares beyond both ends of the range and a NaN share,
// which must fill nothing.
INSTANTIATE_TEST_SUITE_P(Cases, MatrixPartialFillTest,
                         ::testing::Values(PartialFillCase{5, 5, 0.5f, 12},  // 12.5 -> 12
                                           PartialFillCase{3, 9, 0.5f, 14},  // 13.5 -> 14
                                           PartialFillCase{5, 5, 1.7f, 25},  // clamped to 1
                                           PartialFillCase{5, 5, -1.0f, 0},  // clamped to 0
                                           PartialFillCase{10, 10, 0.1f, 10},
                                           PartialFillCase{7, 3, 0.3f, 6},  // 6.3 -> 6
                                           PartialFillCase{4, 4, 0.25f, 4},
                                           PartialFillCase{3, 3, std::nanf(""), 0}));

TEST(MatrixFillTest, PartialFillOfHalfFiveByFiveIsTwoRowsAndTwoCells) {
    Matrix m(5, 5, 0);
    m.PartialFill(0.5f, 1);
    EXPECT_EQ(
        Rows(m),
        (std::vector<std::vector<int>>{
            {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}));
}

TEST(MatrixFillTest, PartialFillLeavesTheRestUntouched) {
    // Starting from 5 instead of 0 shows that the cells after the filled part are skipped and not
    // cleared.
    Matrix m(2, 2, 5);
    m.PartialFill(0.5f, 1);
    EXPECT_EQ(m.ToArray(), (std::vector<int>{1, 1, 5, 5}));
}

TEST(MatrixFillTest, SequenceAndPosition) {
    Matrix m(4, 3, 0);
    m.FillWithSeq();
    EXPECT_EQ(m.GetValue(0, 0), 1);
    EXPECT_EQ(m.GetValue(3, 0), 4);
    EXPECT_EQ(m.GetValue(0, 1), 5);
    EXPECT_EQ(m.GetValue(3, 2), 12);
    // CopyPosition ignores the stored values and writes x + y * 65536, so (3, 2) becomes 2 * 65536
    // + 3 = 131075.
    Matrix p = m.CopyPosition();
    EXPECT_EQ(p.GetValue(3, 2), 131075);
    EXPECT_EQ(m.GetValue(3, 2), 12);  // the source stays
}

TEST(MatrixFillTest, SwapAndReplaceValues) {
    Matrix m = FromRows({{1, 2, 3}});
    // CopySwap exchanges both values, whereas CopyReplace works one way: its 1 becomes 3 and the 3
    // already there stays, so the two can no longer be told apart.
    EXPECT_EQ(m.CopySwap(1, 2).ToArray(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(m.CopyReplace(1, 3).ToArray(), (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(m.ToArray(), (std::vector<int>{1, 2, 3}));
    m.SwapValue(3, 1);
    EXPECT_EQ(m.ToArray(), (std::vector<int>{3, 2, 1}));
    // The 2 in the middle turns into 1, next to the 1 that the swap above has put at the end.
    m.ReplaceValue(2, 1);
    EXPECT_EQ(m.ToArray(), (std::vector<int>{3, 1, 1}));
}

TEST(MatrixFillTest, FilterSetsOnlyPositiveFilterCells) {
    Matrix m(3, 1, 0);
    // Zero and negative filter cells both leave the target alone, so a filter is not a plain
    // nonzero test.
    m.SetValueByFilter(FromRows({{1, 0, -1}}), 7);
    EXPECT_EQ(m.ToArray(), (std::vector<int>{7, 0, 0}));
    Matrix src = FromRows({{4, 5, 6}});
    // CopyWithFilter keeps the source value where the filter is positive and writes 0 elsewhere.
    EXPECT_EQ(src.CopyWithFilter(FromRows({{0, 2, -3}})).ToArray(), (std::vector<int>{0, 5, 0}));
}

TEST(MatrixFillTest, FilterOfOtherSizeUsesOverlapAndLogs) {
    testing_support::LogCapture log;
    Matrix m(3, 2, 0);
    // A 2 x 3 filter and a 3 x 2 grid share the 2 x 2 corner at the origin. Cells outside it count
    // as not selected, and the mismatch is logged while the work still goes on.
    m.SetValueByFilter(Matrix(2, 3, 1), 7);
    EXPECT_EQ(Rows(m), (std::vector<std::vector<int>>{{7, 7, 0}, {7, 7, 0}}));
    EXPECT_TRUE(log.Contains("SetValueByFilter: filter 2 x 3 on a 3 x 2 grid"));
    // The result has the shape of m, not that of the filter.
    Matrix c = m.CopyWithFilter(Matrix(1, 1, 1));
    EXPECT_EQ(Rows(c), (std::vector<std::vector<int>>{{7, 0, 0}, {0, 0, 0}}));
    EXPECT_TRUE(log.Contains("CopyWithFilter"));
}

TEST(MatrixFillTest, RangeIsAnIntegerDiscClippedAtTheEdges) {
    Matrix m(5, 5, 0);
    // With radius 1 the diagonal neighbours have dx^2 + dy^2 = 2 and stay out, which leaves a plus
    // sign.
    m.SetValueByRange(2, 2, 1, 1);
    EXPECT_EQ(
        Rows(m),
        (std::vector<std::vector<int>>{
            {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}}));
    Matrix c(4, 4, 0);
    c.SetValueByRange(0, 0, 2, 1);  // dx^2 + dy^2 <= 4: (0..2, 0), (0..1, 1), (0, 2)
    EXPECT_EQ(Rows(c), (std::vector<std::vector<int>>{
                           {1, 1, 1, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}}));
    Matrix far(3, 3, 0);
    far.SetValueByRange(100, 100, 2, 1);
    // The square of this radius does not fit in an int, nor does centre plus radius. The disc must
    // still cover all nine cells.
    far.SetValueByRange(1, 1, std::numeric_limits<int>::max(), 2);
    EXPECT_EQ(far.Count(2), 9);
}

TEST(MatrixFillTest, RectIncludesBothCornersAndClips) {
    Matrix m(4, 3, 0);
    // The size is the distance between the corners: x = 1 with width 1 covers columns 1 and 2,
    // which is two columns and not one.
    m.SetValueByRect(RectInt{1, 0, 1, 1}, 1);  // (1..2, 0..1)
    EXPECT_EQ(Rows(m), (std::vector<std::vector<int>>{{0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}));
    // The rectangle is cut to columns 0 to 3 and to row 2, so exactly four cells change.
    m.SetValueByRect(RectInt::MinMax(-5, 2, 10, 9), 2);
    EXPECT_EQ(m.GetValueByRow(2), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(m.Count(2), 4);
}

TEST(MatrixFillTest, CopyFromCopiesTheOverlapOnly) {
    Matrix m(3, 2, 0);
    // The source is narrower but taller than the target: column 2 keeps its 0 and the source's
    // last three rows are dropped.
    m.CopyFrom(Matrix(2, 5, 4));
    EXPECT_EQ(Rows(m), (std::vector<std::vector<int>>{{4, 4, 0}, {4, 4, 0}}));
}

// ---- counting and finding ----

TEST(MatrixFindTest, FindAllIsAOneZeroMaskAndListIsRowMajor) {
    Matrix m = FromRows({{0, 5, 1}, {5, 0, 5}});
    EXPECT_EQ(m.Count(5), 3);
    // The mask has the shape of the grid, with 1 at each match whatever the searched value is.
    EXPECT_EQ(m.FindAll(5).ToArray(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    // Cells read x, y, value. A column-major walk would list (0, 1) before (1, 0).
    EXPECT_EQ(m.FindAllToList(5), (std::vector<Cell>{{1, 0, 5}, {0, 1, 5}, {2, 1, 5}}));
}

TEST(MatrixFindTest, MaxAndMinTakeTheFirstInRowMajorOrder) {
    // On a uniform grid every cell ties, so the answer shows the starting corner of the scan.
    EXPECT_EQ(Matrix(3, 3, 4).MaxCell(), Cell(0, 0, 4));
    EXPECT_EQ(Matrix(3, 3, 4).MinCell(), Cell(0, 0, 4));
    // Column-major would find (0, 1) first.
    Matrix m = FromRows({{0, 0, 9}, {9, -3, 0}, {0, -3, 0}});
    // Both (2, 0) and (0, 1) hold 9, and the one in the upper row wins.
    EXPECT_EQ(m.MaxCell(), Cell(2, 0, 9));
    EXPECT_EQ(m.MinCell(), Cell(1, 1, -3));
}

TEST(MatrixFindTest, TopMaxCellsBreaksTiesInRowMajorOrder) {
    // The value 3 occurs at (1, 0), (0, 1) and (2, 1). They are returned in that order before the
    // 2, so equal values follow the scan and not the column.
    Matrix m = FromRows({{1, 3, 2}, {3, 0, 3}});
    EXPECT_EQ(m.TopMaxCells(4), (std::vector<Cell>{{1, 0, 3}, {0, 1, 3}, {2, 1, 3}, {2, 0, 2}}));
    EXPECT_EQ(m.TopMinCells(3), (std::vector<Cell>{{1, 1, 0}, {0, 0, 1}, {2, 0, 2}}));
    EXPECT_EQ(m.ToArray(), (std::vector<int>{1, 3, 2, 3, 0, 3}));  // works on a copy
}

TEST(MatrixFindTest, TopCellsPastTheCellCountRepeatTheFirstFillerCell) {
    Matrix m = FromRows({{2, 5}});
    // After both cells are taken, every cell holds the filler 2 and (0, 0) comes first.
    EXPECT_EQ(m.TopMaxCells(4), (std::vector<Cell>{{1, 0, 5}, {0, 0, 2}, {0, 0, 2}, {0, 0, 2}}));
    // Taken cells are overwritten with the other extreme, here the maximum 5. After (0, 0) and (1,
    // 0) have been used, the first 5 in scan order is (0, 0), so the reported value need not be
    // the one the cell holds in m.
    EXPECT_EQ(m.TopMinCells(3), (std::vector<Cell>{{0, 0, 2}, {0, 0, 5}, {0, 0, 5}}));
    EXPECT_TRUE(m.TopMaxCells(0).empty());
}

TEST(MatrixFindTest, SortCellToListInBothDirections) {
    Matrix m = FromRows({{3, 1}, {2, 1}});
    const auto up = m.SortCellToList(true);
    const auto down = m.SortCellToList(false);
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    // The two cells holding 1 are compared by value only, because their order among themselves is
    // left open.
    EXPECT_EQ(up[0].value, 1);
    EXPECT_EQ(up[1].value, 1);
    EXPECT_EQ(up[2], Cell(0, 1, 2));
    EXPECT_EQ(up[3], Cell(0, 0, 3));
    EXPECT_EQ(down[0], Cell(0, 0, 3));
    EXPECT_EQ(down[3].value, 1);
}

TEST(MatrixFindTest, EmptyGridGivesSafeResultsAndLogs) {
    testing_support::LogCapture log;
    Matrix m;
    // With no cells to choose from, MaxCell returns a zero cell that looks like a real one at the
    // origin. A caller that must tell them apart has to check the area first.
    EXPECT_EQ(m.MaxCell(), Cell(0, 0, 0));
    EXPECT_TRUE(m.TopMinCells(2).empty());
    EXPECT_TRUE(log.Contains("MaxCell: the grid has no cells"));
}

// ---- arithmetic ----

TEST(MatrixArithmeticTest, SumOfDifferentShapesHoldsOnlyTheOverlap) {
    Matrix a(3, 2, 1);
    Matrix b(2, 3, 2);
    // The result takes the larger width and the larger height, 3 x 3. Only the shared 2 x 2 corner
    // is computed: (2, 0) is 0 although a holds 1 there.
    const Matrix sum = a + b;
    EXPECT_EQ(Rows(sum), (std::vector<std::vector<int>>{{3, 3, 0}, {3, 3, 0}, {0, 0, 0}}));
    EXPECT_EQ(Rows(a - b), (std::vector<std::vector<int>>{{-1, -1, 0}, {-1, -1, 0}, {0, 0, 0}}));
    EXPECT_EQ(a.Count(1), 6);  // operands unchanged
}

TEST(MatrixArithmeticTest, OrAndAndWriteOneOrZero) {
    Matrix a = FromRows({{0, 3, -1, 0}});
    Matrix b = FromRows({{0, 0, 5, 7}, {1, 1, 1, 1}});
    // Any nonzero value counts as true, the -1 included. The second row exists in b alone, so it
    // is 0 even for the OR.
    EXPECT_EQ(Rows(a | b), (std::vector<std::vector<int>>{{0, 1, 1, 1}, {0, 0, 0, 0}}));
    EXPECT_EQ(Rows(a & b), (std::vector<std::vector<int>>{{0, 0, 1, 0}, {0, 0, 0, 0}}));
}

TEST(MatrixArithmeticTest, ScalarProductAndQuotient) {
    Matrix a = FromRows({{7, -7, 0, std::numeric_limits<int>::min()}});
    EXPECT_EQ((a * 3).GetValueByRow(0)[0], 21);
    // Division truncates toward zero: -7 / 2 is -3, not -4.
    EXPECT_EQ((a / 2).GetValueByRow(0), (std::vector<int>{3, -3, 0, -1073741824}));
    // A divisor of 0 must give a grid of zeros instead of stopping the program.
    EXPECT_EQ((a / 0).GetValueByRow(0), (std::vector<int>{0, 0, 0, 0}));
    // The smallest int has no positive counterpart, and dividing it by -1 is undefined in C++. The
    // grid has to handle that case itself and return the value unchanged.
    EXPECT_EQ((a / -1).GetValueByRow(0),
              (std::vector<int>{-7, 7, 0, std::numeric_limits<int>::min()}));
}

TEST(MatrixArithmeticTest, AddInPlaceOverTheOverlap) {
    Matrix a(3, 1, 1);
    // Add keeps the shape of a and leaves the cell outside the overlap at 1, unlike operator+,
    // which would widen the result and put 0 there.
    a.Add(Matrix(2, 4, 5));
    EXPECT_EQ(a.ToArray(), (std::vector<int>{6, 6, 1}));
}

// ---- geometric copies ----

// Each source cell must land where the mapping says, the rest must hold the fill value.
struct GeometryCase {
    // Describes one copy operation: where maps a source cell to its target, size gives the
    // target's shape, and fill is the value expected in cells no source cell reaches.
    const char* name;
    std::function<Matrix(const Matrix&)> op;
    std::function<std::pair<int, int>(int i, int j, int w, int h)> where;
    std::function<std::pair<int, int>(int w, int h)> size;
    int fill;
};

// Combines each operation with each shape, so every mapping is tried on square, wide, tall and
// single-cell grids.
class MatrixGeometryTest
    : public ::testing::TestWithParam<std::tuple<GeometryCase, std::pair<int, int>>> {};

TEST_P(MatrixGeometryTest, EverySourceCellLandsWhereTheMappingSays) {
    const auto& [c, shape] = GetParam();
    const auto [w, h] = shape;
    Matrix src(w, h, 0);
    src.FillWithSeq();  // values 1 .. area, none equal to a fill value
    const Matrix out = c.op(src);
    const auto [ow, oh] = c.size(w, h);
    ASSERT_EQ(out.Width(), ow);
    ASSERT_EQ(out.Height(), oh);
    // Marks the target cells hit by the mapping. The second sweep checks the others: a lean copy
    // of a 3 x 3 grid has 3 * 5 = 15 cells, of which 9 are reached and 6 must hold the filler.
    Matrix reached(ow, oh, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const auto [x, y] = c.where(i, j, w, h);
            EXPECT_EQ(out.GetValue(x, y), src.GetValue(i, j)) << "source " << i << "," << j;
            reached.SetValue(x, y, 1);
        }
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x)
            if (reached.GetValue(x, y) == 0) {
                EXPECT_EQ(out.GetValue(x, y), c.fill) << "unreached " << x << "," << y;
            }
}

// Negative, so it cannot equal a sequence value, and not 0, so a cell that was never given the
// filler is noticed.
const int kNull = -99;

INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixGeometryTest,
    ::testing::Combine(
        ::testing::Values(
            GeometryCase{"Flip", [](const Matrix& m) { return m.CopyFlip(); },
                         [](int i, int j, int, int) {
                             // A transpose: x and y change places, and so do width and height.
                             return std::pair{j, i};
                         },
                         [](int w, int h) {
                             return std::pair{h, w};
                         },
                         0},
            GeometryCase{"FlipLeftRight", [](const Matrix& m) { return m.CopyFlipLeftRight(); },
                         [](int i, int j, int w, int) {
                             return std::pair{w - 1 - i, j};
                         },
                         [](int w, int h) {
                             return std::pair{w, h};
                         },
                         0},
            GeometryCase{"FlipUpDown", [](const Matrix& m) { return m.CopyFlipUpDown(); },
                         [](int i, int j, int, int h) {
                             return std::pair{i, h - 1 - j};
                         },
                         [](int w, int h) {
                             return std::pair{w, h};
                         },
                         0},
            GeometryCase{"Rotate90", [](const Matrix& m) { return m.CopyRotate90(kNull); },
                         [](int i, int j, int, int h) {
                             // A clockwise quarter turn: in a 3 x 2 grid the top left cell (0, 0)
                             // moves to (1, 0), the top right one.
                             return std::pair{h - 1 - j, i};
                         },
                         [](int w, int h) {
                             return std::pair{h, w};
                         },
                         kNull},
            GeometryCase{"RotateAnti90", [](const Matrix& m) { return m.CopyRotateAnti90(kNull); },
                         [](int i, int j, int w, int) {
                             // The counterclockwise turn sends (0, 0) of a 3 x 2 grid to (0, 2),
                             // the bottom left.
                             return std::pair{j, w - 1 - i};
                         },
                         [](int w, int h) {
                             return std::pair{h, w};
                         },
                         kNull},
            GeometryCase{"LeanLeft45", [](const Matrix& m) { return m.CopyLeanLeft45(kNull); },
                         [](int i, int j, int w, int) {
                             // The row depends only on i - j, so each falling diagonal becomes one
                             // row. With w = 3, cells (0, 0), (1, 1) and (2, 2) all land in row 2,
                             // in columns 0, 1 and 2.
                             return std::pair{j, w - 1 - i + j};
                         },
                         [](int w, int h) {
                             // A w x h grid has w + h - 1 diagonals, one row each. The column
                             // comes from j, and the width is the larger side even when the grid
                             // is wider than high.
                             return std::pair{std::max(w, h), w + h - 1};
                         },
                         kNull},
            GeometryCase{"LeanRight45", [](const Matrix& m) { return m.CopyLeanRight45(kNull); },
                         [](int i, int j, int w, int h) {
                             // The row is i + j, so each rising diagonal becomes one row. Columns
                             // are counted down from the larger side: for 3 x 3, the cell (0, 2)
                             // lands at (0, 2) and (2, 0) at (2, 2).
                             return std::pair{std::max(w, h) - 1 - j, i + j};
                         },
                         [](int w, int h) {
                             return std::pair{std::max(w, h), w + h - 1};
                         },
                         kNull}),
        ::testing::Values(std::pair{3, 3}, std::pair{3, 2}, std::pair{2, 5}, std::pair{1, 1})),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names and needs them
        // unique, hence the operation joined with the shape, as in Rotate90_3x2.
        const auto& shape = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(shape.first) + "x" +
               std::to_string(shape.second);
    });

TEST(MatrixGeometryExampleTest, Rotate90OfThreeByTwo) {
    // Position values differ in every cell, so a matching value identifies the cell it came from.
    Matrix m = Matrix(3, 2, 0).CopyPosition();
    const Matrix r = m.CopyRotate90(kNull);
    EXPECT_EQ(r.Width(), 2);
    EXPECT_EQ(r.Height(), 3);
    EXPECT_EQ(r.GetValue(1, 0), m.GetValue(0, 0));
    EXPECT_EQ(r.GetValue(0, 2), m.GetValue(2, 1));
}

TEST(MatrixGeometryExampleTest, LeanCopiesOfThreeByThreeHoldOneDiagonalPerRow) {
    Matrix m = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const Matrix left = m.CopyLeanLeft45(0);
    // The rows start at the top right corner, 3, and end at the bottom left one, 7, with the main
    // diagonal 1, 5, 9 in the middle. Short diagonals keep their column, so the filler may stand
    // before or after them.
    EXPECT_EQ(Rows(left), (std::vector<std::vector<int>>{
                              {3, 0, 0}, {2, 6, 0}, {1, 5, 9}, {0, 4, 8}, {0, 0, 7}}));
    const Matrix right = m.CopyLeanRight45(0);
    // Here the rows run from the top left corner to the bottom right one, and each diagonal is
    // read from its lower left end: 7, 5, 3.
    EXPECT_EQ(Rows(right), (std::vector<std::vector<int>>{
                               {0, 0, 1}, {0, 4, 2}, {7, 5, 3}, {8, 6, 0}, {9, 0, 0}}));
}

TEST(MatrixGeometryExampleTest, ShiftDropsCellsAndZeroesUncoveredOnes) {
    Matrix m = FromRows({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(Rows(m.CopyShift(1, 0)), (std::vector<std::vector<int>>{{0, 1, 2}, {0, 4, 5}}));
    // Content moves one column left and one row down: the 2 goes from (1, 0) to (0, 1), and the
    // lower row falls off the grid.
    EXPECT_EQ(Rows(m.CopyShift(-1, 1)), (std::vector<std::vector<int>>{{0, 0, 0}, {2, 3, 0}}));
    EXPECT_EQ(m.CopyShift(3, 0).Count(0), 6);
    // This offset cannot be negated in an int, so the bounds have to be worked out without doing
    // so.
    EXPECT_EQ(m.CopyShift(std::numeric_limits<int>::min(), 0).Count(0), 6);
}

// ---- arrays and shuffles ----

TEST(MatrixArrayTest, RotateArrayMovesElementIToOffsetPlusI) {
    const std::vector<int> a{1, 2, 3, 4};
    EXPECT_EQ(Matrix::RotateArray(a, 1), (std::vector<int>{4, 1, 2, 3}));
    // Offsets wrap around the length: 6 acts like 2, and -1 acts like 3, which puts the first
    // element last.
    EXPECT_EQ(Matrix::RotateArray(a, 6), (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(Matrix::RotateArray(a, -1), (std::vector<int>{2, 3, 4, 1}));
    // An empty array must return before the offset is reduced by the length, which would divide by
    // zero.
    EXPECT_TRUE(Matrix::RotateArray({}, 3).empty());
}

TEST(MatrixShuffleTest, ShuffleArrayDrawsPerIndexInThreePasses) {
    const std::vector<int> a{10, 20, 30, 40, 50};
    engine::Random::Seed(7);
    const std::vector<int> got = Matrix::ShuffleArray(a);
    EXPECT_EQ(a, (std::vector<int>{10, 20, 30, 40, 50}));

    // Seeding again with the same number repeats the draws. The replay fixes their count and
    // order, 3 * 5 with one per index, so a shuffle that draws differently fails even if its
    // result is well mixed.
    engine::Random::Seed(7);
    std::vector<int> want = a;
    for (int pass = 0; pass < 3; ++pass)
        for (int j = 0; j < 5; ++j)
            std::swap(want[j], want[engine::Random::Range(0, 5)]);
    EXPECT_EQ(got, want);
}

TEST(MatrixShuffleTest, ShuffleSwapsEachCellInRowMajorOrderWithADrawnCell) {
    Matrix m(4, 3, 0);
    m.FillWithSeq();
    engine::Random::Seed(11);
    // Must run directly after the seeding, since any other draw in between would shift the
    // sequence that is replayed below.
    Matrix shuffled = m.CopyShuffle();

    // The draws, replayed on the row-major array: draw r swaps cell k with cell r.
    engine::Random::Seed(11);
    // m can serve as the starting point of the replay because CopyShuffle has not changed it.
    std::vector<int> want = m.ToArray();
    for (int pass = 0; pass < 3; ++pass)
        for (int k = 0; k < 12; ++k)
            std::swap(want[k], want[engine::Random::Range(0, 12)]);
    EXPECT_EQ(shuffled.ToArray(), want);
    EXPECT_EQ(m.GetValue(0, 0), 1);  // CopyShuffle leaves the source
}

TEST(MatrixShuffleTest, ShuffleKeepsTheValues) {
    Matrix m(30, 20, 0);
    m.PartialFill(0.25f, 1);
    // No seed is set because the check holds for any draws: swaps only move values, so the 600 *
    // 0.25 = 150 ones and the 450 zeros remain.
    m.Shuffle();
    EXPECT_EQ(m.Count(1), 150);
    EXPECT_EQ(m.Count(0), 450);
}

}  // namespace
}  // namespace Tessaro

/*
 * Pins down the behaviour of SudokuMatrix: random boards, text form, validation, unit masks,
 * conflicts and the searches for cells that can be filled. Cells are addressed as (x, y), column
 * first, while the text runs row by row, so (x, y) is character 9 * y + x. Masks are 9 by 9
 * matrices with 1 for a marked cell, compared here by count or, through Bits, as a string of 81
 * characters. Generator tests depend on the process-wide random source and must seed it right
 * before the board they want to reproduce.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/sudoku/model/SudokuMatrix.h"
#include "tests/support/LogCapture.h"

namespace {

using Tessaro::Matrix;
using Tessaro::SudokuMatrix;

const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Text that is rejected leaves the board all blank, so a typo in a test's literal shows up as an
// empty board, not as an exception.
SudokuMatrix Board(const std::string& text) {
    SudokuMatrix b;
    b.FromText(text);
    return b;
}

// The mask as 81 characters of '0' and '1'.
std::string Bits(const Matrix& m) {
    std::string s;
    for (int v : m.ToArray())
        s += v > 0 ? '1' : '0';
    return s;
}

TEST(SudokuMatrixGeneratorTest, BlankCountsAndSolvedGrids) {
    // Boards are random, so several rounds are tried. With 0 blanks the full grid is left and all
    // its units must hold 1 to 9.
    for (int round = 0; round < 20; ++round) {
        SudokuMatrix full(0);
        EXPECT_TRUE(full.ValidateAll9Full()) << full.ToText();
    }
    // Covers each possible number of blanks, both ends included. The count must be exact, and
    // blanking cells must not make a board invalid.
    for (int blanks = 0; blanks <= 81; ++blanks) {
        SudokuMatrix b(blanks);
        EXPECT_EQ(b.Count(0), blanks);
        EXPECT_TRUE(b.Validate()) << b.ToText();
    }
    EXPECT_EQ(SudokuMatrix(81).ToText(), std::string(81, '0'));
}

// The generator's draws come from the process-wide source in a fixed order, so a seed
// reproduces a board.
TEST(SudokuMatrixGeneratorTest, SameSeedSameBoard) {
    engine::Random::Seed(7);
    std::string first = SudokuMatrix(45).ToText();
    engine::Random::Seed(7);
    EXPECT_EQ(SudokuMatrix(45).ToText(), first);
}

// The draws, replayed by hand in their fixed order: the first row's shuffle (three passes of
// nine), 36 times a band, a line and row-or-column, then the blank mask's shuffle (three passes
// over the 81 cells).
TEST(SudokuMatrixGeneratorTest, DrawsComeInTheirFixedOrder) {
    // The replay below must make the same calls to Range, with the same bounds and in the same
    // order. One draw more or less in the generator shifts all that follow and changes the whole
    // board.
    engine::Random::Seed(99);
    std::string made = SudokuMatrix(45).ToText();

    engine::Random::Seed(99);
    int base[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Each of the 27 swaps uses the row as the earlier swaps left it, so the passes can't be
    // merged or reordered.
    for (int pass = 0; pass < 3; ++pass)
        for (int j = 0; j < 9; ++j)
            std::swap(base[j], base[engine::Random::Range(0, 9)]);
    const int offsets[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};
    int grid[9][9];  // [y][x]
    // Row y is the base row moved right by offsets[y], wrapping round. C++ keeps the sign in %, so
    // 9 is added before the second one: for y = 1 and x = 0, -3 % 9 is -3, which becomes index 6.
    // Offsets 0, 3 and 6 within a band put different thirds of the base row into a box, so the
    // grid is valid from the start.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            grid[y][x] = base[((x - offsets[y]) % 9 + 9) % 9];
    for (int i = 0; i < 36; ++i) {
        // Three separate statements fix the order of the draws; as arguments of one call their
        // order would be open.
        int a = engine::Random::Range(0, 3);
        int b = engine::Random::Range(0, 3);
        int c = engine::Random::Range(0, 100);
        int l1 = 3 * b + a, l2 = 3 * b + (a + 1) % 3;
        for (int k = 0; k < 9; ++k) {
            if (c < 50)
                std::swap(grid[l1][k], grid[l2][k]);
            else
                std::swap(grid[k][l1], grid[k][l2]);
        }
    }
    // 1 keeps a number and 0 blanks it: 81 - 45 = 36 cells are kept. The shuffle then moves these
    // flags about without changing how many there are.
    int mask[81];
    for (int i = 0; i < 81; ++i)
        mask[i] = i < 36 ? 1 : 0;
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 81; ++i)
            std::swap(mask[i], mask[engine::Random::Range(0, 81)]);
    std::string expected;
    for (int i = 0; i < 81; ++i)
        expected += static_cast<char>('0' + (mask[i] ? grid[i / 9][i % 9] : 0));
    EXPECT_EQ(made, expected);
}

TEST(SudokuMatrixTextTest, LengthsAndBlanks) {
    testing_support::LogCapture log;
    EXPECT_EQ(Board(std::string(81, '.')).ToText(), std::string(81, '0'));
    EXPECT_EQ(Board(kSolved).ToText(), kSolved);
    // Characters after the 81st are ignored without a log line, so a carriage return or further
    // fields on the line do no harm.
    EXPECT_EQ(Board(kSolved + "\r").ToText(), kSolved);
    EXPECT_EQ(Board(kSolved + ",12,extra").ToText(), kSolved);
    EXPECT_EQ(log.Lines().size(), 0u);

    std::string short80 = kSolved.substr(0, 80);
    EXPECT_EQ(Board(short80).ToText(), std::string(81, '0'));
    EXPECT_EQ(log.Count("invalid sudoku text: " + short80), 1);
    EXPECT_EQ(Board("").ToText(), std::string(81, '0'));
    // The message for the short text starts with these same words, so a count of 1 here needs
    // Count to match whole messages.
    EXPECT_EQ(log.Count("invalid sudoku text: "), 1);
}

TEST(SudokuMatrixTextTest, ArrayToTextJoinsDecimals) {
    // The numbers are joined without separators, so values outside 0 to 9 take more than one
    // character and the text can't be split back into cells.
    EXPECT_EQ(SudokuMatrix::ArrayToText({1, 0, 12, -3}), "1012-3");
    std::vector<int> values = SudokuMatrix::TextToArray("." + kSolved.substr(1));
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 3);
}

TEST(SudokuMatrixValidateTest, StrangeCharactersAreErrors) {
    std::string text = kSolved;
    // Character 10 is 9 * 1 + 1, the cell (1, 1). The strange value is kept as an error and not
    // turned into a blank, and it marks no other cell.
    text[10] = 'x';
    SudokuMatrix b = Board(text);
    EXPECT_FALSE(b.Validate());
    Matrix errors = b.FindError();
    EXPECT_EQ(errors.GetValue(1, 1), 1);
    EXPECT_EQ(errors.Count(1), 1);
}

TEST(SudokuMatrixValidateTest, RepeatedNumberMarksEveryCopy) {
    SudokuMatrix b;
    b.SetValue(0, 0, 5);
    b.SetValue(6, 0, 5);  // same row
    b.SetValue(2, 2, 7);
    b.SetValue(2, 8, 7);  // same column
    b.SetValue(4, 4, 3);  // alone
    EXPECT_FALSE(b.Validate());
    Matrix errors = b.FindError();
    // Both copies of the 5 and both of the 7 are marked, not just the later one. The lone 3 stays
    // unmarked, and so do the blanks, which is why an empty board is valid.
    EXPECT_EQ(errors.Count(1), 4);
    EXPECT_EQ(errors.GetValue(0, 0), 1);
    EXPECT_EQ(errors.GetValue(6, 0), 1);
    EXPECT_EQ(errors.GetValue(2, 2), 1);
    EXPECT_EQ(errors.GetValue(2, 8), 1);
    EXPECT_TRUE(Board(kSolved).Validate());
    EXPECT_TRUE(SudokuMatrix().Validate());
    EXPECT_EQ(SudokuMatrix().FindError().Count(1), 0);
}

TEST(SudokuMatrixValidateTest, Validate9FullSortsInPlace) {
    // The list is taken by reference and comes back sorted, so a caller that still needs the order
    // of the cells must pass a copy.
    std::vector<int> values = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_TRUE(SudokuMatrix::Validate9Full(values));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<int> repeat = {1, 1, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(SudokuMatrix::Validate9Full(repeat));
    std::vector<int> blank = {0, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(SudokuMatrix::Validate9Full(blank));
    std::vector<int> shortList = {1, 2, 3};
    EXPECT_FALSE(SudokuMatrix::Validate9Full(shortList));
}

TEST(SudokuMatrixValidateTest, AllFullAndRelatedFullMask) {
    EXPECT_TRUE(Board(kSolved).ValidateAll9Full());
    std::string oneBlank = kSolved;
    oneBlank[80] = '0';
    SudokuMatrix b = Board(oneBlank);
    EXPECT_FALSE(b.ValidateAll9Full());
    // (0, 0): its row, column and box are all full.
    EXPECT_EQ(b.GetRelated9FullMask(0, 0).Count(1), 21);
    // (8, 8): none of its units is full.
    EXPECT_EQ(b.GetRelated9FullMask(8, 8).Count(1), 0);
    // (0, 8): column 0 and box 6 are full, row 8 holds the blank.
    Matrix m = b.GetRelated9FullMask(0, 8);
    EXPECT_EQ(Bits(m), Bits(SudokuMatrix::GetColMask(0) | SudokuMatrix::GetNear3x3Mask(0, 8)));
}

TEST(SudokuMatrixQueryTest, MasksOfUnits) {
    // The last argument says whether the cell itself is left out: 20 cells with true, 21 with
    // false.
    Matrix related = SudokuMatrix::GetRelatedMask(4, 4, true);
    EXPECT_EQ(related.Count(1), 20);
    EXPECT_EQ(related.GetValue(4, 4), 0);
    EXPECT_EQ(SudokuMatrix::GetRelatedMask(4, 4, false).Count(1), 21);
    EXPECT_EQ(Bits(SudokuMatrix::GetNear3x3Mask(7, 1)),
              "000000111000000111000000111" + std::string(54, '0'));
    EXPECT_EQ(SudokuMatrix::GetRowMask(3).GetValueByRow(3), std::vector<int>(9, 1));
    EXPECT_EQ(SudokuMatrix::GetColMask(2).GetValueByColumn(2), std::vector<int>(9, 1));
}

TEST(SudokuMatrixQueryTest, AllowedNumbersIgnoreTheCellItself) {
    SudokuMatrix b;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            ASSERT_EQ(b.FindAllowNumbers(x, y), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    b.SetValue(0, 0, 5);
    b.SetValue(8, 0, 1);  // row
    b.SetValue(0, 8, 9);  // column
    b.SetValue(2, 2, 4);  // box
    b.SetValue(5, 5, 2);  // unrelated
    // The cell's own 5 stays in the list, as only the other cells of its units rule numbers out.
    // 1, 9 and 4 go because of the row, the column and the box, while the 2 at (5, 5) shares no
    // unit with (0, 0).
    EXPECT_EQ(b.FindAllowNumbers(0, 0), (std::vector<int>{2, 3, 5, 6, 7, 8}));
    EXPECT_TRUE(b.IsAllowed(0, 0, 5));
    EXPECT_FALSE(b.IsAllowed(0, 0, 1));
    EXPECT_TRUE(b.IsAllowed(0, 0, 2));
}

TEST(SudokuMatrixQueryTest, CheckConflictIgnoresTheCellAndGivesNullWithoutConflict) {
    SudokuMatrix b;
    b.SetValue(3, 3, 5);
    // The only 5 in its units is the cell's own, so there is no conflict. The result is then
    // empty, not a mask of zeros, and must be tested before use.
    EXPECT_FALSE(b.CheckConflict(3, 3, 5).has_value());
    EXPECT_FALSE(b.CheckConflict(0, 0, 5).has_value());  // unrelated 5
    b.SetValue(3, 8, 5);                                 // same column as (3, 3)
    b.SetValue(5, 4, 5);                                 // same box as (3, 3)
    auto conflict = b.CheckConflict(3, 3, 5);
    ASSERT_TRUE(conflict.has_value());
    EXPECT_EQ(conflict->Count(1), 2);
    EXPECT_EQ(conflict->GetValue(3, 8), 1);
    EXPECT_EQ(conflict->GetValue(5, 4), 1);
    EXPECT_EQ(conflict->GetValue(3, 3), 0);
}

TEST(SudokuMatrixQueryTest, FindConflictCoversEveryUnitOfTheNumber) {
    SudokuMatrix b;
    EXPECT_EQ(b.FindConflict(5).Count(1), 0);
    b.SetValue(0, 0, 5);
    // Despite the name no clash is needed: a single 5 already marks its row, column and box, its
    // own cell included, which makes 21 cells.
    EXPECT_EQ(Bits(b.FindConflict(5)), Bits(SudokuMatrix::GetRelatedMask(0, 0, false)));
}

TEST(SudokuMatrixQueryTest, OnlyOneBlankScansRowsThenColumnsThenBoxes) {
    SudokuMatrix empty;
    SudokuMatrix::XY xy{-1, -1};
    Matrix related(9, 9, 0);
    // A result of 0 means that no unit has exactly one blank; xy and the mask then keep what the
    // caller put in them.
    EXPECT_EQ(empty.FindOnlyOneBlank(xy, related), 0);
    EXPECT_EQ(xy, (SudokuMatrix::XY{-1, -1}));
    EXPECT_EQ(related.Count(1), 0);

    // Row 0 holds 1..8 with a blank at (8, 0); column 0 also has a single blank further on.
    SudokuMatrix b = Board(
        "123456780"
        "400000000"
        "500000000"
        "600000000"
        "700000000"
        "800000000"
        "900000000"
        "200000000"
        "000000000");
    // The missing number is 45 less the sum of the unit: 45 - 36 = 9. Column 0 has its single
    // blank at (0, 8) and would give 3, but rows are searched first.
    EXPECT_EQ(b.FindOnlyOneBlank(xy, related), 9);
    EXPECT_EQ(xy, (SudokuMatrix::XY{8, 0}));
    // Marks the eight filled cells of the unit and leaves the blank itself out.
    EXPECT_EQ(Bits(related), "111111110" + std::string(72, '0'));

    // Only column 4 has a single blank, at (4, 6).
    SudokuMatrix c;
    int col[9] = {1, 2, 3, 4, 5, 6, 0, 8, 9};
    for (int y = 0; y < 9; ++y)
        c.SetValue(4, y, col[y]);
    // A fresh mask, as the first one still holds the marks of row 0.
    Matrix related2(9, 9, 0);
    EXPECT_EQ(c.FindOnlyOneBlank(xy, related2), 7);
    EXPECT_EQ(xy, (SudokuMatrix::XY{4, 6}));
    // Here 45 - 38 = 7. The expected mask is column 4 less the blank cell (4, 6), which the lambda
    // builds as a mask of its own.
    EXPECT_EQ(Bits(related2), Bits(SudokuMatrix::GetColMask(4) - [] {
                  Matrix m(9, 9, 0);
                  m.SetValue(4, 6, 1);
                  return m;
              }()));

    // Only the middle-right box (band 1, stack 2) has a single blank; a repeated number gives
    // a result outside 1..9.
    SudokuMatrix d;
    int box[9] = {9, 9, 9, 9, 0, 9, 9, 9, 9};
    for (int k = 0; k < 9; ++k)
        d.SetValue(6 + k % 3, 3 + k / 3, box[k]);
    Matrix related3(9, 9, 0);
    // Eight 9s add up to 72, so the result is -27. A caller must check that the number lies in 1
    // to 9 before writing it to the board.
    EXPECT_EQ(d.FindOnlyOneBlank(xy, related3), 45 - 72);
    EXPECT_EQ(xy, (SudokuMatrix::XY{7, 4}));
    EXPECT_EQ(related3.Count(1), 8);
}

// A board read from a damaged saved game may hold any values; the missing number of a unit
// with one blank is then out of range but never an overflow.
TEST(SudokuMatrixQueryTest, OnlyOneBlankWithHugeValuesStaysInRange) {
    SudokuMatrix b;
    for (int x = 1; x < 9; ++x)
        b.SetValue(x, 0, INT_MAX);
    SudokuMatrix::XY xy;
    Matrix related(9, 9, 0);
    // 45 - 8 * 2147483647 is -17179869131, far below the range of a 32-bit int, so the result is
    // held at INT_MIN. With eight INT_MIN values it goes the other way and is held at INT_MAX.
    EXPECT_EQ(b.FindOnlyOneBlank(xy, related), INT_MIN);
    EXPECT_EQ(xy, (SudokuMatrix::XY{0, 0}));
    for (int x = 1; x < 9; ++x)
        b.SetValue(x, 0, INT_MIN);
    EXPECT_EQ(b.FindOnlyOneBlank(xy, related), INT_MAX);
}

TEST(SudokuMatrixQueryTest, IsOnlyOneBlankLooksAtTheOtherEightCells) {
    SudokuMatrix b = Board(kSolved);
    // The value of the asked cell plays no part: it is enough that the other eight cells of one of
    // its units are filled.
    EXPECT_TRUE(b.IsOnlyOneBlank(4, 4));  // holds a number itself
    SudokuMatrix e;
    EXPECT_FALSE(e.IsOnlyOneBlank(4, 4));
    for (int x = 0; x < 8; ++x)
        e.SetValue(x, 2, x + 1);
    EXPECT_TRUE(e.IsOnlyOneBlank(8, 2));
    // The blank at (8, 2) is now among the other eight of the row, and column 0 and box 0 have
    // blanks as well.
    EXPECT_FALSE(e.IsOnlyOneBlank(0, 2));
}

TEST(SudokuMatrixQueryTest, UniqueAllowedCellPerBox) {
    SudokuMatrix empty;
    // On an empty board each box has nine places for a number, so none is unique.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(empty.FindUniqueAllowedCell(n).Count(1), 0);

    // The 5s block rows 0 and 1 and columns 0 and 1 for box 0, leaving (2, 2); the boxes that
    // hold a 5 have no place for one, the others have four.
    SudokuMatrix b;
    b.SetValue(4, 0, 5);
    b.SetValue(7, 1, 5);
    b.SetValue(0, 5, 5);
    b.SetValue(1, 8, 5);
    Matrix unique = b.FindUniqueAllowedCell(5);
    EXPECT_EQ(unique.Count(1), 1);
    EXPECT_EQ(unique.GetValue(2, 2), 1);

    // Filling three of box 4's four places leaves (5, 4) as well.
    b.SetValue(3, 3, 1);
    b.SetValue(5, 3, 2);
    b.SetValue(3, 4, 3);
    unique = b.FindUniqueAllowedCell(5);
    EXPECT_EQ(unique.Count(1), 2);
    EXPECT_EQ(unique.GetValue(5, 4), 1);

    // A filled cell is no place.
    b.SetValue(2, 2, 4);
    unique = b.FindUniqueAllowedCell(5);
    EXPECT_EQ(unique.Count(1), 1);
    EXPECT_EQ(unique.GetValue(5, 4), 1);
}

// A visitor that writes down the calls VisitFields makes, in order. Base records the name and does
// not go into the Matrix, so fields of the base would not appear in the list.
struct FieldRecorder {
    std::vector<std::string> calls;
    void Base(std::string_view name, Matrix&) { calls.push_back("base:" + std::string(name)); }
    template <class T>
    void Field(std::string_view name, T&) {
        calls.push_back(std::string(name));
    }
};

TEST(SudokuMatrixRecordTest, AddsNoFieldsToMatrix) {
    FieldRecorder recorder;
    SudokuMatrix b;
    b.VisitFields(recorder);
    // The base entry alone is expected. A field added to SudokuMatrix and passed to the visitor
    // would add its name here and fail the test.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"base:Matrix"});
    EXPECT_EQ(SudokuMatrix::kRecordName, "SudokuMatrix");
}

}  // namespace

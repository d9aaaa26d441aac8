/*
 * Builds, loads and checks a 9 x 9 board. The whole-board checks walk 27 numbered units, 0..8 for
 * rows, 9..17 for columns and 18..26 for boxes, with UnitCell turning a unit and a step into a
 * cell. The rule queries instead make masks of 0 and 1 from a position and filter the board
 * through them, so FindAllowNumbers, IsAllowed and CheckConflict all rest on RelatedValues. For a
 * position off the board they call GetValue only to have it reported, then give an empty or false
 * answer.
 */
#include "game/sudoku/model/SudokuMatrix.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tessaro {
namespace {

// All nine offsets differ, so a column never meets the same element of the base row twice. Within
// a band they differ by 3, so the three rows of a box take three different triples of the base row
// and together hold all nine numbers.
constexpr int kRowOffsets[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};

// Cell (x, y) of unit `u`'s k-th cell: rows 0..8, then columns 0..8, then boxes by band and
// within a band left to right; cells of a box row by row.
void UnitCell(int u, int k, int& x, int& y) {
    // Unit 22 is box 4, the middle one: its cell k = 5 is x = 3 + 2 = 5, y = 3 + 1 = 4.
    if (u < 9) {
        x = k;
        y = u;
    } else if (u < 18) {
        x = u - 9;
        y = k;
    } else {
        int b = u - 18;
        x = 3 * (b % 3) + k % 3;
        y = 3 * (b / 3) + k / 3;
    }
}

}  // namespace

SudokuMatrix::SudokuMatrix() : Matrix(kSize, kSize, 0) {}

SudokuMatrix::SudokuMatrix(int blanks) : Matrix(kSize, kSize, 0) {
    InitData();
    // The solved grid is set aside because the filtered result is written back over this board.
    Matrix solved = Copy();
    Matrix mask(kSize, kSize, 0);
    // The mask marks the cells to keep, not the blanks: for 30 blanks the share of ones is 51/81.
    // The fill decides how many there are and the shuffle then decides where.
    mask.PartialFill(1.0f - static_cast<float>(blanks) / 81.0f, 1);
    mask.Shuffle();
    CopyFrom(solved.CopyWithFilter(mask));
}

void SudokuMatrix::InitData() {
    std::vector<int> seq = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> base = ShuffleArray(seq);
    for (int y = 0; y < kSize; ++y)
        SetValueByRow(y, RotateArray(base, kRowOffsets[y]));
    // A swap inside one band keeps the grid solved: each row, column and box still holds the same
    // set of numbers or trades its set with another. Swapping lines of different bands would break
    // the boxes.
    for (int i = 0; i < 36; ++i) {
        int a = engine::Random::Range(0, 3);
        int b = engine::Random::Range(0, 3);
        int c = engine::Random::Range(0, 100);
        int first = 3 * b + a, second = 3 * b + (a + 1) % 3;
        if (c < 50)
            SwapRow(first, second);
        else
            SwapColumn(first, second);
    }
}

std::vector<int> SudokuMatrix::TextToArray(std::string_view str) {
    std::vector<int> values(81, 0);
    if (str.size() != 81) {
        engine::Log::Warning("invalid sudoku text: " + std::string(str));
        return values;
    }
    for (int i = 0; i < 81; ++i) {
        // The unsigned type keeps bytes above 127 positive. Characters other than digits and the
        // dot are not refused here: 'A' becomes 17, which Validate later rejects as out of range.
        unsigned char ch = static_cast<unsigned char>(str[i]);
        if (ch == '.')
            ch = '0';
        values[i] = static_cast<int>(ch) - '0';
    }
    return values;
}

// Gives one character per cell only for values 0..9; a 10 or a negative value makes the text
// longer, and TextToArray then no longer reads it back.
std::string SudokuMatrix::ArrayToText(const std::vector<int>& array) {
    std::string text;
    text.reserve(array.size());
    for (int v : array)
        text += std::to_string(v);
    return text;
}

void SudokuMatrix::FromText(std::string_view str) {
    // Only longer text is cut. Shorter text goes on as it is, and TextToArray turns it into 81
    // zeros.
    if (str.size() > 81)
        str = str.substr(0, 81);
    FromArray(TextToArray(str));
}

std::string SudokuMatrix::ToText() const {
    return ArrayToText(ToArray());
}

Matrix SudokuMatrix::GetRowMask(int y) {
    Matrix mask(kSize, kSize, 0);
    for (int x = 0; x < kSize; ++x)
        mask.SetValue(x, y, 1);
    return mask;
}

Matrix SudokuMatrix::GetColMask(int x) {
    Matrix mask(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
        mask.SetValue(x, y, 1);
    return mask;
}

Matrix SudokuMatrix::GetNear3x3Mask(int x, int y) {
    Matrix mask(kSize, kSize, 0);
    // The test must come before the division, since -1 / 3 is 0 in C++ and an x of -1 would
    // otherwise select a box on the board.
    if (!OnBoard(x, y)) {
        mask.SetValue(x, y, 1);  // reports the violation, changes nothing
        return mask;
    }
    int x0 = 3 * (x / 3), y0 = 3 * (y / 3);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
            mask.SetValue(x0 + dx, y0 + dy, 1);
    return mask;
}

Matrix SudokuMatrix::GetRelatedMask(int x, int y, bool excludeSelf) {
    // The union covers 21 cells: nine of the row, eight more of the column and four more of the
    // box. Without the cell itself 20 remain.
    Matrix mask = GetRowMask(y) | GetColMask(x) | GetNear3x3Mask(x, y);
    if (excludeSelf && OnBoard(x, y))
        mask.SetValue(x, y, 0);
    return mask;
}

Matrix SudokuMatrix::RelatedValues(int x, int y) const {
    return CopyWithFilter(GetRelatedMask(x, y, true));
}

std::vector<int> SudokuMatrix::FindAllowNumbers(int x, int y) const {
    std::vector<int> allowed;
    if (!OnBoard(x, y)) {
        GetValue(x, y);  // reports the violation
        return allowed;
    }
    Matrix related = RelatedValues(x, y);
    for (int n = 1; n <= 9; ++n)
        if (related.Count(n) == 0)
            allowed.push_back(n);
    return allowed;
}

// Meant for n in 1..9, since 0 stands for a blank and not for a number. The cell's own value is
// left out, so a number already placed there can be tested too.
bool SudokuMatrix::IsAllowed(int x, int y, int n) const {
    if (!OnBoard(x, y)) {
        GetValue(x, y);
        return false;
    }
    return RelatedValues(x, y).Count(n) == 0;
}

std::optional<Matrix> SudokuMatrix::CheckConflict(int x, int y, int n) const {
    if (!OnBoard(x, y)) {
        GetValue(x, y);
        return std::nullopt;
    }
    Matrix related = RelatedValues(x, y);
    // The search runs on the filtered copy, so equal numbers elsewhere on the board are not
    // reported.
    if (related.Count(n) > 0)
        return related.FindAll(n);
    return std::nullopt;
}

Matrix SudokuMatrix::FindConflict(int n) const {
    // The union of GetRelatedMask(x, y, false) over the cells holding n, built from the rows,
    // columns and boxes that hold n.
    bool rows[kSize] = {}, cols[kSize] = {}, boxes[kSize] = {};
    // An n at (4, 7) sets row 7, column 4 and box 3 * 2 + 1 = 7. When n is nowhere on the board no
    // flag is set and the result is all zeros.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (GetValue(x, y) == n)
                rows[y] = cols[x] = boxes[3 * (y / 3) + x / 3] = true;
    Matrix result(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (rows[y] || cols[x] || boxes[3 * (y / 3) + x / 3])
                result.SetValue(x, y, 1);
    return result;
}

Matrix SudokuMatrix::FindUniqueAllowedCell(int n) const {
    Matrix ones(kSize, kSize, 1);
    // A candidate is a blank cell that no n reaches. A box that already holds n lies wholly in the
    // conflict area and so has no candidates.
    Matrix candidates = (ones - FindConflict(n)) & FindAll(0);
    Matrix result(kSize, kSize, 0);
    for (int by = 0; by < 3; ++by) {
        for (int bx = 0; bx < 3; ++bx) {
            int count = 0, cx = 0, cy = 0;
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    if (candidates.GetValue(3 * bx + dx, 3 * by + dy) > 0) {
                        ++count;
                        cx = 3 * bx + dx;
                        cy = 3 * by + dy;
                    }
                }
            }
            // cx and cy hold the last candidate seen, so they identify the cell only when the
            // count is exactly one.
            if (count == 1)
                result.SetValue(cx, cy, 1);
        }
    }
    return result;
}

bool SudokuMatrix::IsOnlyOneBlank(int x, int y) const {
    if (!OnBoard(x, y)) {
        GetValue(x, y);
        return false;
    }
    // Tests only that the other eight values lie in 1..9, not that they differ, so eight fives
    // pass.
    auto othersFull = [&](int u) {
        for (int k = 0; k < kSize; ++k) {
            int cx, cy;
            UnitCell(u, k, cx, cy);
            if (cx == x && cy == y)
                continue;
            int v = GetValue(cx, cy);
            if (v < 1 || v > 9)
                return false;
        }
        return true;
    };
    // For (4, 7) the three units are 7, 13 and 18 + 6 + 1 = 25.
    int box = 18 + 3 * (y / 3) + x / 3;
    return othersFull(y) || othersFull(9 + x) || othersFull(box);
}

int SudokuMatrix::FindOnlyOneBlank(XY& xy, Matrix& related) const {
    for (int u = 0; u < 27; ++u) {
        int blanks = 0, bx = 0, by = 0;
        long long sum = 0;  // a damaged board may hold any values; the sum must not overflow
        for (int k = 0; k < kSize; ++k) {
            int x, y;
            UnitCell(u, k, x, y);
            int v = GetValue(x, y);
            if (v == 0) {
                ++blanks;
                bx = x;
                by = y;
            }
            sum += v;
        }
        if (blanks != 1)
            continue;
        xy = XY{bx, by};
        for (int k = 0; k < kSize; ++k) {
            int x, y;
            UnitCell(u, k, x, y);
            related.SetValue(x, y, (x == bx && y == by) ? 0 : 1);
        }
        // 45 is 1 + 2 + ... + 9: eight values adding up to 40 leave 5. Repeated numbers can take
        // the result outside 1..9, as eight nines give -27, and the clamp keeps extreme sums
        // within int.
        return static_cast<int>(std::clamp<long long>(45 - sum, INT_MIN, INT_MAX));
    }
    return 0;
}

// Has no bounds test of its own; callers pass a position on the board, and any cell of the box
// will do.
std::vector<int> SudokuMatrix::GetValueBy3x3(int x, int y) const {
    std::vector<int> values;
    int x0 = 3 * (x / 3), y0 = 3 * (y / 3);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
            values.push_back(GetValue(x0 + dx, y0 + dy));
    return values;
}

bool SudokuMatrix::Validate() const {
    for (int u = 0; u < 27; ++u) {
        int counts[10] = {};
        for (int k = 0; k < kSize; ++k) {
            int x, y;
            UnitCell(u, k, x, y);
            int v = GetValue(x, y);
            // The range test comes first because v is then used as an index into counts.
            if (v < 0 || v > 9)
                return false;
            if (v != 0 && ++counts[v] > 1)
                return false;
        }
    }
    return true;
}

Matrix SudokuMatrix::FindError() const {
    Matrix errors(kSize, kSize, 0);
    for (int u = 0; u < 27; ++u) {
        int counts[10] = {};
        for (int k = 0; k < kSize; ++k) {
            int x, y;
            UnitCell(u, k, x, y);
            int v = GetValue(x, y);
            if (v < 0 || v > 9)
                errors.SetValue(x, y, 1);
            else if (v != 0)
                ++counts[v];
        }
        // A second pass is needed because a repeat shows only after the whole unit is counted, and
        // the first of the equal cells has to be marked too.
        for (int k = 0; k < kSize; ++k) {
            int x, y;
            UnitCell(u, k, x, y);
            int v = GetValue(x, y);
            if (v >= 1 && v <= 9 && counts[v] > 1)
                errors.SetValue(x, y, 1);
        }
    }
    return errors;
}

// The sort also happens when the size is wrong, so callers pass a copy whose order they do not
// need. Once sorted, a repeat shows as a mismatch: 1, 2, 2 fails at index 2, where 3 is expected.
bool SudokuMatrix::Validate9Full(std::vector<int>& values) {
    std::sort(values.begin(), values.end());
    if (values.size() != 9)
        return false;
    for (int i = 0; i < 9; ++i)
        if (values[i] != i + 1)
            return false;
    return true;
}

bool SudokuMatrix::ValidateAll9Full() const {
    // An early way out: a unit with a blank would fail Validate9Full anyway.
    if (Count(0) != 0)
        return false;
    for (int x = 0; x < kSize; ++x) {
        std::vector<int> col = GetValueByColumn(x);
        if (!Validate9Full(col))
            return false;
    }
    for (int y = 0; y < kSize; ++y) {
        std::vector<int> row = GetValueByRow(y);
        if (!Validate9Full(row))
            return false;
    }
    for (int b = 0; b < 9; ++b) {
        std::vector<int> box = GetValueBy3x3(3 * (b % 3), 3 * (b / 3));
        if (!Validate9Full(box))
            return false;
    }
    return true;
}

Matrix SudokuMatrix::GetRelated9FullMask(int x, int y) const {
    Matrix mask(kSize, kSize, 0);
    if (!OnBoard(x, y)) {
        GetValue(x, y);
        return mask;
    }
    // These are copies that Validate9Full reorders; the masks below are built from the position,
    // so the lost order does not matter.
    std::vector<int> row = GetValueByRow(y), col = GetValueByColumn(x), box = GetValueBy3x3(x, y);
    if (Validate9Full(row))
        mask = mask | GetRowMask(y);
    if (Validate9Full(col))
        mask = mask | GetColMask(x);
    if (Validate9Full(box))
        mask = mask | GetNear3x3Mask(x, y);
    return mask;
}

}  // namespace Tessaro

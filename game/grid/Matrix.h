#pragma once
// A two-dimensional grid of 32-bit signed integers indexed (x, y), x the column and y the row.
// The boards of all three games derive from it; controllers and pages also use free-standing
// grids as status layers, masks and scratch grids. Values have no meaning of their own.
//
// Conventions:
// - Every whole-grid walk goes row by row: y from 0 to Height - 1, within a row x from 0 to
//   Width - 1. That order decides list orders, ties, shuffles and fills.
// - A mask is a grid whose cells count as set when > 0; FindAll, | and & write exactly 1 / 0.
// - Element access outside the grid (GetValue, SetValue, row and column operations, FromArray
//   with a short array) is an error: it is logged and leaves the grid untouched, and a read
//   gives 0 (or an array of zeros of the expected length). SetValueByRange, SetValueByRect and
//   CopyShift clip silently.
// - Arithmetic wraps around on overflow (two's complement), as 32-bit integers do.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/grid/IntArray2D.h"
#include "game/grid/RectInt.h"

namespace Tessaro {

static_assert(sizeof(int) == 4, "Matrix cells are 32-bit ints");

class Matrix {
public:
    // One cell with its value, independent of the grid it came from.
    struct Cell {
        static constexpr std::string_view kRecordName = "Matrix+Cell";

        int x = 0;
        int y = 0;
        int value = 0;

        Cell() = default;
        Cell(int x0, int y0, int value0) : x(x0), y(y0), value(value0) {}

        template <class V>
        void VisitFields(V& v) {
            v.Field("x", x);
            v.Field("y", y);
            v.Field("value", value);
        }

        friend bool operator==(const Cell&, const Cell&) = default;
    };

    static constexpr std::string_view kRecordName = "Matrix";

    // An empty grid (0 x 0); records are read into it.
    Matrix() = default;
    // A grid of that size with every cell `value`. A negative size, or one whose area does not
    // fit an int, is logged and gives a 0 x 0 grid.
    Matrix(int width, int height, int value = 0);
    // A grid of that size filled from `array` by FromArray.
    Matrix(int width, int height, const std::vector<int>& array);
    // A grid of the size of `m`, every cell `value`.
    Matrix(const Matrix& m, int value);
    Matrix(const Matrix&) = default;
    Matrix(Matrix&&) noexcept = default;
    Matrix& operator=(const Matrix&) = default;
    Matrix& operator=(Matrix&&) noexcept = default;
    virtual ~Matrix() = default;

    // ---- shape ----
    int Width() const { return _data.GetLength(0); }
    int Height() const { return _data.GetLength(1); }
    // The storage itself (not a copy).
    IntArray2D& Data() { return _data; }
    const IntArray2D& Data() const { return _data; }
    int Area() const { return Width() * Height(); }
    Matrix Copy() const { return Matrix(*this); }
    // Row-major text: every value followed by ",", and "\n" after each row.
    std::string ToString() const;
    // Whether (x, y) lies inside the grid.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    // ---- element access (checked) ----
    int GetValue(int x, int y) const;
    void SetValue(int x, int y, int value);
    std::vector<int> GetValueByRow(int y) const;
    std::vector<int> GetValueByColumn(int x) const;
    // Row y takes the first Width elements of `values`.
    void SetValueByRow(int y, const std::vector<int>& values);
    // Column x takes the first Height elements of `values`.
    void SetValueByColumn(int x, const std::vector<int>& values);
    void SwapRow(int y1, int y2);
    void SwapColumn(int x1, int x2);
    // Cell (x, y) takes array[y * Width + x]; the array must hold at least Area() values.
    void FromArray(const std::vector<int>& array);
    // Element y * Width + x is cell (x, y).
    std::vector<int> ToArray() const;

    // ---- filling and replacing ----
    void Fill(int value);
    // The first n cells in row-major order become `value`, n = clamp(percent, 0, 1) * Area
    // in single precision, rounded half to even.
    void PartialFill(float percent, int value);
    // Cell (x, y) becomes y * Width + x + 1.
    void FillWithSeq();
    // Cell (x, y) becomes (y << 16) | x.
    void FillWithPosition();
    Matrix CopyPosition() const;
    // Cells equal to a become b and cells equal to b become a, in one pass.
    void SwapValue(int a, int b);
    Matrix CopySwap(int a, int b) const;
    void ReplaceValue(int a, int b);
    Matrix CopyReplace(int a, int b) const;
    // Cells whose `filter` cell is > 0 become `value`. `filter` should have the same size; a
    // different size is logged and only the overlap is used.
    void SetValueByFilter(const Matrix& filter, int value);
    // Cells (x0 + dx, y0 + dy) with dx^2 + dy^2 <= range^2 become `value`; clipped.
    void SetValueByRange(int x0, int y0, int range, int value);
    // Cells with xMin <= x <= xMax and yMin <= y <= yMax become `value`; clipped.
    void SetValueByRect(const RectInt& rect, int value);
    // Copies the overlap of the two grids; the rest of this grid is untouched.
    void CopyFrom(const Matrix& other);

    // ---- counting and finding ----
    int Count(int value) const;
    Matrix FindAll(int value) const;
    std::vector<Cell> FindAllToList(int value) const;
    // The cell where `filter` is > 0, else 0 (same size expected, like SetValueByFilter).
    Matrix CopyWithFilter(const Matrix& filter) const;
    // Largest / smallest value, the first in row-major order among equals. An empty grid is
    // logged and gives Cell(0, 0, 0).
    Cell MaxCell() const;
    Cell MinCell() const;
    // n cells in falling / rising order of value, equal values in row-major order. When n
    // exceeds the cell count the later entries repeat the first cell holding the filler.
    std::vector<Cell> TopMaxCells(int n) const;
    std::vector<Cell> TopMinCells(int n) const;
    // All cells sorted by value (rising when `asending`); equal values keep row-major order.
    std::vector<Cell> SortCellToList(bool asending) const;

    // ---- arithmetic ----
    // In place: each cell of the overlap gains the cell of b.
    void Add(const Matrix& b);

    // ---- geometric copies ----
    // Source (i, j) lands at (i + x, j + y); dropped outside, uncovered cells 0.
    Matrix CopyShift(int x, int y) const;
    // Transpose: Height x Width, (i, j) -> (j, i).
    Matrix CopyFlip() const;
    Matrix CopyFlipLeftRight() const;
    Matrix CopyFlipUpDown() const;
    // Height x Width, (i, j) -> (Height - 1 - j, i).
    Matrix CopyRotate90(int nullValue) const;
    // Height x Width, (i, j) -> (j, Width - 1 - i).
    Matrix CopyRotateAnti90(int nullValue) const;
    // max(W, H) x (W + H - 1), (i, j) -> (j, W - 1 - i + j): each row one down-right diagonal.
    Matrix CopyLeanLeft45(int nullValue) const;
    // max(W, H) x (W + H - 1), (i, j) -> (max(W, H) - 1 - j, i + j): each row one down-left
    // diagonal.
    Matrix CopyLeanRight45(int nullValue) const;

    // ---- arrays ----
    // A copy shuffled in three passes: for each index j, draw r in [0, length), swap j and r.
    static std::vector<int> ShuffleArray(const std::vector<int>& array);
    // A copy in which element i stands at index (offset + i) mod length.
    static std::vector<int> RotateArray(const std::vector<int>& array, int offset);

    // ---- shuffling ----
    // Three passes; each visits the cells in row-major order, draws r in [0, Area) and swaps
    // the cell with (r mod Width, r div Width).
    void Shuffle();
    Matrix CopyShuffle() const;

    template <class V>
    void VisitFields(V& v) {
        v.Field("_data", _data);
    }

protected:
    // Unchecked access for derived boards that have checked the coordinates.
    int& At(int x, int y) { return _data.At(x, y); }
    int At(int x, int y) const { return _data.At(x, y); }

private:
    // Logs a bounds violation of operation `op`.
    void ReportOutside(std::string_view op, int x, int y) const;

    IntArray2D _data;
};

// Cell-wise arithmetic; each returns a new grid as wide as the wider operand and as high as the
// higher one, with the overlap computed and every other cell 0.
Matrix operator+(const Matrix& a, const Matrix& b);
Matrix operator-(const Matrix& a, const Matrix& b);
// 1 where either overlap cell is non-zero, else 0.
Matrix operator|(const Matrix& a, const Matrix& b);
// 1 where both overlap cells are non-zero, else 0.
Matrix operator&(const Matrix& a, const Matrix& b);
// Same size; every cell times n.
Matrix operator*(const Matrix& a, int n);
// Same size; every cell divided by n, truncating toward zero; n = 0 gives all 0.
Matrix operator/(const Matrix& a, int n);

}  // namespace Tessaro

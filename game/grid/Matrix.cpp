/*
 * Fills, searches, combines and transforms a grid of 32-bit integers kept row by row. Access by
 * caller-supplied index is checked: a bad index is logged, reads give zeros and writes change
 * nothing. Whole-grid loops clip their ranges first and then use the unchecked At. Two grids of
 * different shape are worked on over their overlap. CopySwap, CopyReplace and CopyShuffle copy the
 * grid and run the in-place method on the copy. Searches scan row by row, so among equal cells the
 * lowest y comes first, then the lowest x.
 */
#include "game/grid/Matrix.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/grid/RoundHalfToEven.h"

namespace Tessaro {
namespace {

// Two's complement wrap-around, as 32-bit integer arithmetic does it.
int WrapAdd(int a, int b) {
    // Signed overflow is undefined in C++, while unsigned arithmetic works modulo 2^32, so the sum
    // is formed unsigned and converted back. INT_MAX + 1 becomes INT_MIN.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
int WrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A valid shape, or 0 x 0 with a log line.
IntArray2D MakeStorage(int width, int height, int value) {
    // The product is taken in 64 bits, because 65536 x 65536 would overflow an int before the
    // comparison could reject it.
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > INT_MAX) {
        engine::Log::Error(
            fmt::format("Matrix: cannot make a {} x {} grid; made an empty one", width, height));
        return IntArray2D();
    }
    return IntArray2D(width, height, value);
}

// The result of a binary cell-wise operation: the larger shape, overlap from `op`, rest 0.
template <class Op>
Matrix Combine(const Matrix& a, const Matrix& b, Op op) {
    // A 3 x 2 grid and a 2 x 4 grid give a 3 x 4 result in which only the 2 x 2 overlap is
    // computed. Cells that just one operand has become 0; they do not keep that operand's value.
    Matrix out(std::max(a.Width(), b.Width()), std::max(a.Height(), b.Height()), 0);
    const int w = std::min(a.Width(), b.Width());
    const int h = std::min(a.Height(), b.Height());
    auto& dst = out.Data();
    const auto& da = a.Data();
    const auto& db = b.Data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dst.At(x, y) = op(da.At(x, y), db.At(x, y));
    return out;
}

// The first cell in row-major order that no other cell beats; the grid has cells.
template <class Better>
Matrix::Cell FirstExtreme(const IntArray2D& d, Better better) {
    // Starts from a real cell, so no sentinel value is needed, but the grid must not be empty.
    // `better` has to be a strict comparison: with it an equal later cell does not replace the
    // first one.
    Matrix::Cell best(0, 0, d.At(0, 0));
    for (int y = 0; y < d.GetLength(1); ++y)
        for (int x = 0; x < d.GetLength(0); ++x)
            if (better(d.At(x, y), best.value))
                best = Matrix::Cell(x, y, d.At(x, y));
    return best;
}

// n times the best cell of a working copy, which then takes the worst value of the grid.
template <class Better>
std::vector<Matrix::Cell> TopCells(const IntArray2D& d, int n, Better better) {
    std::vector<Matrix::Cell> out;
    if (n <= 0 || d.Length() == 0)
        return out;
    // Swapping the arguments of `better` finds the worst value. A picked cell is overwritten with
    // it so that it cannot beat the better cells still left: for 5, 9, 2 with n = 2 and the
    // maximum wanted, 9 is taken and becomes 2, then 5 is taken. The list has n entries even when
    // n exceeds the number of cells.
    const int filler = FirstExtreme(d, [&](int a, int b) { return better(b, a); }).value;
    IntArray2D work(d);
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Matrix::Cell c = FirstExtreme(work, better);
        out.push_back(c);
        work.At(c.x, c.y) = filler;
    }
    return out;
}

// Three passes; in each, element j is exchanged with a drawn element r in [0, size).
template <class T>
void ShuffleInThreePasses(std::vector<T>& v) {
    // Makes exactly 3 * length draws whatever the element type, so the same random sequence gives
    // the same order for bytes and for ints. An element may be exchanged with itself.
    const int length = static_cast<int>(v.size());
    for (int pass = 0; pass < 3; ++pass)
        for (int j = 0; j < length; ++j) {
            const int r = engine::Random::Range(0, length);
            std::swap(v[static_cast<std::size_t>(j)], v[static_cast<std::size_t>(r)]);
        }
}

}  // namespace

Matrix::Matrix(int width, int height, int value) : _data(MakeStorage(width, height, value)) {}

Matrix::Matrix(int width, int height, const std::vector<int>& array)
    : _data(MakeStorage(width, height, 0)) {
    // If the array is too short, FromArray refuses it and the grid stays all zeros.
    FromArray(array);
}

// Takes only the shape of `m`, not its contents. That shape was already checked when `m` was made,
// so MakeStorage is not needed.
Matrix::Matrix(const Matrix& m, int value) : _data(m.Width(), m.Height(), value) {}

void Matrix::ReportOutside(std::string_view op, int x, int y) const {
    engine::Log::Error(fmt::format("Matrix.{}: ({}, {}) is outside the {} x {} grid", op, x, y,
                                   Width(), Height()));
}

// Every value is followed by a comma, the last of a row too, and every row by a line break: a row
// of 1 and 2 prints as "1,2,".
std::string Matrix::ToString() const {
    std::string out;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            out += std::to_string(_data.At(x, y));
            out += ',';
        }
        out += '\n';
    }
    return out;
}

// ---- element access ----

int Matrix::GetValue(int x, int y) const {
    if (!Contains(x, y)) {
        ReportOutside("GetValue", x, y);
        // The caller cannot tell this 0 from a stored 0, except by the log line.
        return 0;
    }
    return _data.At(x, y);
}

void Matrix::SetValue(int x, int y, int value) {
    if (!Contains(x, y)) {
        ReportOutside("SetValue", x, y);
        return;
    }
    _data.At(x, y) = value;
}

std::vector<int> Matrix::GetValueByRow(int y) const {
    // Sized before the check, so a bad row still yields Width() zeros and the caller can index the
    // result as usual. GetValueByColumn does the same with Height().
    std::vector<int> out(static_cast<std::size_t>(Width()), 0);
    if (y < 0 || y >= Height()) {
        ReportOutside("GetValueByRow", 0, y);
        return out;
    }
    for (int x = 0; x < Width(); ++x)
        out[x] = _data.At(x, y);
    return out;
}

std::vector<int> Matrix::GetValueByColumn(int x) const {
    std::vector<int> out(static_cast<std::size_t>(Height()), 0);
    if (x < 0 || x >= Width()) {
        ReportOutside("GetValueByColumn", x, 0);
        return out;
    }
    for (int y = 0; y < Height(); ++y)
        out[y] = _data.At(x, y);
    return out;
}

void Matrix::SetValueByRow(int y, const std::vector<int>& values) {
    if (y < 0 || y >= Height()) {
        ReportOutside("SetValueByRow", 0, y);
        return;
    }
    // Too few values leave the whole row untouched rather than partly written; surplus values are
    // ignored.
    if (values.size() < static_cast<std::size_t>(Width())) {
        engine::Log::Error(
            fmt::format("Matrix.SetValueByRow: {} values for a row of {}", values.size(), Width()));
        return;
    }
    for (int x = 0; x < Width(); ++x)
        _data.At(x, y) = values[x];
}

void Matrix::SetValueByColumn(int x, const std::vector<int>& values) {
    if (x < 0 || x >= Width()) {
        ReportOutside("SetValueByColumn", x, 0);
        return;
    }
    if (values.size() < static_cast<std::size_t>(Height())) {
        engine::Log::Error(fmt::format("Matrix.SetValueByColumn: {} values for a column of {}",
                                       values.size(), Height()));
        return;
    }
    for (int y = 0; y < Height(); ++y)
        _data.At(x, y) = values[y];
}

void Matrix::SwapRow(int y1, int y2) {
    if (y1 < 0 || y1 >= Height() || y2 < 0 || y2 >= Height()) {
        // Reports y1 if it is the bad one, otherwise y2. Both are checked before the first swap,
        // so a refused call changes nothing.
        ReportOutside("SwapRow", 0, (y1 < 0 || y1 >= Height()) ? y1 : y2);
        return;
    }
    for (int x = 0; x < Width(); ++x)
        std::swap(_data.At(x, y1), _data.At(x, y2));
}

void Matrix::SwapColumn(int x1, int x2) {
    if (x1 < 0 || x1 >= Width() || x2 < 0 || x2 >= Width()) {
        ReportOutside("SwapColumn", (x1 < 0 || x1 >= Width()) ? x1 : x2, 0);
        return;
    }
    for (int y = 0; y < Height(); ++y)
        std::swap(_data.At(x1, y), _data.At(x2, y));
}

// Expects row-major order, with cell (x, y) at index y * Width + x, the same order ToArray
// returns. A short array changes nothing; extra elements are ignored.
void Matrix::FromArray(const std::vector<int>& array) {
    if (array.size() < static_cast<std::size_t>(Area())) {
        engine::Log::Error(fmt::format("Matrix.FromArray: {} values for a {} x {} grid",
                                       array.size(), Width(), Height()));
        return;
    }
    std::copy_n(array.begin(), Area(), _data.RowMajor().begin());
}

std::vector<int> Matrix::ToArray() const {
    return _data.RowMajor();
}

// ---- filling and replacing ----

void Matrix::Fill(int value) {
    std::fill(_data.RowMajor().begin(), _data.RowMajor().end(), value);
}

void Matrix::PartialFill(float percent, int value) {
    // Clamp would let NaN through, since every comparison with NaN is false, so it is turned into
    // 0 first.
    if (std::isnan(percent))
        percent = 0.0f;
    percent = std::clamp(percent, 0.0f, 1.0f);
    const float product = percent * static_cast<float>(Area());
    // A float cannot hold every area above 2^24 exactly: 16777219 becomes 16777220. The clamp
    // keeps the rounded count from exceeding the real number of cells.
    const int n = std::clamp(RoundHalfToEven(product), 0, Area());
    // Rows 0 .. n div Width - 1 whole, then the first n mod Width cells of the next row.
    const int w = Width();
    // The divisions by w below need a non-zero width.
    if (w == 0)
        return;
    for (int y = 0; y < n / w; ++y)
        for (int x = 0; x < w; ++x)
            _data.At(x, y) = value;
    // In a 4 x 4 grid with percent 0.4375, n is 7: row 0 is filled whole, then three cells of row
    // 1. When n equals the area, n / w is one past the last row, but n % w is 0 and the loop does
    // not run.
    for (int x = 0; x < n % w; ++x)
        _data.At(x, n / w) = value;
}

void Matrix::FillWithSeq() {
    auto& v = _data.RowMajor();
    // Numbering starts at 1 and runs along the rows: in a grid of width 3, row 0 holds 1, 2, 3 and
    // row 1 begins with 4.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<int>(i) + 1;
}

void Matrix::FillWithPosition() {
    // Packs y into the high 16 bits and x into the low 16, so cell (3, 2) gets 2 * 65536 + 3 =
    // 131075. Values are distinct and can be unpacked only while both coordinates stay below
    // 65536.
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            _data.At(x, y) = static_cast<int>((static_cast<std::uint32_t>(y) << 16) |
                                              static_cast<std::uint32_t>(x));
}

Matrix Matrix::CopyPosition() const {
    Matrix m(*this);
    m.FillWithPosition();
    return m;
}

void Matrix::SwapValue(int a, int b) {
    for (int& c : _data.RowMajor()) {
        if (c == a)
            c = b;
        else if (c == b)
            c = a;
    }
}

Matrix Matrix::CopySwap(int a, int b) const {
    Matrix m(*this);
    m.SwapValue(a, b);
    return m;
}

void Matrix::ReplaceValue(int a, int b) {
    for (int& c : _data.RowMajor())
        if (c == a)
            c = b;
}

Matrix Matrix::CopyReplace(int a, int b) const {
    Matrix m(*this);
    m.ReplaceValue(a, b);
    return m;
}

// Only positive filter cells select; zero and negative ones leave the target as it is. A shape
// mismatch is logged, yet the overlap is still written.
void Matrix::SetValueByFilter(const Matrix& filter, int value) {
    if (filter.Width() != Width() || filter.Height() != Height())
        engine::Log::Error(fmt::format(
            "Matrix.SetValueByFilter: filter {} x {} on a {} x {} grid; using the overlap",
            filter.Width(), filter.Height(), Width(), Height()));
    const int w = std::min(Width(), filter.Width());
    const int h = std::min(Height(), filter.Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (filter._data.At(x, y) > 0)
                _data.At(x, y) = value;
}

// Sets the cells within distance `range` of (x0, y0). Range 0 sets the centre alone, range 1 the
// centre and its four direct neighbours, range 2 thirteen cells. The centre may lie outside the
// grid; the part of the disc that reaches inside is still set.
void Matrix::SetValueByRange(int x0, int y0, int range, int value) {
    if (range < 0)
        return;
    // Offsets and squares are 64-bit, so a large range or a far-off centre does not overflow.
    const long long r2 = static_cast<long long>(range) * range;
    // Only the part of the square inside the grid can change anything.
    const long long yLo =
        std::max<long long>(-static_cast<long long>(range), -static_cast<long long>(y0));
    const long long yHi = std::min<long long>(range, static_cast<long long>(Height()) - 1 - y0);
    const long long xLo =
        std::max<long long>(-static_cast<long long>(range), -static_cast<long long>(x0));
    const long long xHi = std::min<long long>(range, static_cast<long long>(Width()) - 1 - x0);
    for (long long dy = yLo; dy <= yHi; ++dy)
        for (long long dx = xLo; dx <= xHi; ++dx)
            if (dx * dx + dy * dy <= r2)
                _data.At(static_cast<int>(x0 + dx), static_cast<int>(y0 + dy)) = value;
}

// The far edges are included: x = 1 with width = 2 sets columns 1, 2 and 3. The sums are made in
// 64 bits and then clipped to the grid, and a rectangle wholly outside gives empty loops.
void Matrix::SetValueByRect(const RectInt& rect, int value) {
    const long long xMin = std::max<long long>(rect.x, 0);
    const long long yMin = std::max<long long>(rect.y, 0);
    const long long xMax =
        std::min<long long>(static_cast<long long>(rect.x) + rect.width, Width() - 1LL);
    const long long yMax =
        std::min<long long>(static_cast<long long>(rect.y) + rect.height, Height() - 1LL);
    for (long long y = yMin; y <= yMax; ++y)
        for (long long x = xMin; x <= xMax; ++x)
            _data.At(static_cast<int>(x), static_cast<int>(y)) = value;
}

// Keeps this grid's shape, and cells beyond the overlap keep their old values. Unlike the filter
// methods, it does not log a difference in shape.
void Matrix::CopyFrom(const Matrix& other) {
    const int w = std::min(Width(), other.Width());
    const int h = std::min(Height(), other.Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            _data.At(x, y) = other._data.At(x, y);
}

// ---- counting and finding ----

int Matrix::Count(int value) const {
    return static_cast<int>(std::count(_data.RowMajor().begin(), _data.RowMajor().end(), value));
}

// The result is a 0/1 mask of the same shape, which can serve directly as the filter of
// SetValueByFilter or CopyWithFilter.
Matrix Matrix::FindAll(int value) const {
    Matrix m(*this);
    for (int& c : m._data.RowMajor())
        c = c == value ? 1 : 0;
    return m;
}

std::vector<Matrix::Cell> Matrix::FindAllToList(int value) const {
    std::vector<Cell> out;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (_data.At(x, y) == value)
                out.emplace_back(x, y, value);
    return out;
}

Matrix Matrix::CopyWithFilter(const Matrix& filter) const {
    if (filter.Width() != Width() || filter.Height() != Height())
        engine::Log::Error(fmt::format(
            "Matrix.CopyWithFilter: filter {} x {} on a {} x {} grid; using the overlap",
            filter.Width(), filter.Height(), Width(), Height()));
    // Starts as zeros, so cells the filter rejects or does not cover end up 0.
    Matrix m(*this, 0);
    const int w = std::min(Width(), filter.Width());
    const int h = std::min(Height(), filter.Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (filter._data.At(x, y) > 0)
                m._data.At(x, y) = _data.At(x, y);
    return m;
}

Matrix::Cell Matrix::MaxCell() const {
    if (Area() == 0) {
        engine::Log::Error("Matrix.MaxCell: the grid has no cells");
        // A placeholder for an empty grid: (0, 0) is not a cell there, so callers should check
        // Area() first.
        return Cell(0, 0, 0);
    }
    return FirstExtreme(_data, std::greater<int>());
}

Matrix::Cell Matrix::MinCell() const {
    if (Area() == 0) {
        engine::Log::Error("Matrix.MinCell: the grid has no cells");
        return Cell(0, 0, 0);
    }
    return FirstExtreme(_data, std::less<int>());
}

std::vector<Matrix::Cell> Matrix::TopMaxCells(int n) const {
    // Asking for no cells is not an error, so n <= 0 is silent. TopCells returns an empty list in
    // either case.
    if (n > 0 && Area() == 0)
        engine::Log::Error("Matrix.TopMaxCells: the grid has no cells");
    return TopCells(_data, n, std::greater<int>());
}

std::vector<Matrix::Cell> Matrix::TopMinCells(int n) const {
    if (n > 0 && Area() == 0)
        engine::Log::Error("Matrix.TopMinCells: the grid has no cells");
    return TopCells(_data, n, std::less<int>());
}

std::vector<Matrix::Cell> Matrix::SortCellToList(bool asending) const {
    std::vector<Cell> out;
    out.reserve(static_cast<std::size_t>(Area()));
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            out.emplace_back(x, y, _data.At(x, y));
    // The cells enter in row-major order and the sort is stable, so equal values keep that order.
    // The descending case has its own comparison because reversing an ascending result would also
    // reverse the ties.
    if (asending)
        std::stable_sort(out.begin(), out.end(),
                         [](const Cell& a, const Cell& b) { return a.value < b.value; });
    else
        std::stable_sort(out.begin(), out.end(),
                         [](const Cell& a, const Cell& b) { return a.value > b.value; });
    return out;
}

// ---- arithmetic ----

void Matrix::Add(const Matrix& b) {
    // Works in place and keeps this grid's shape and the cells outside the overlap, whereas
    // operator+ returns the larger shape with zeros there.
    const int w = std::min(Width(), b.Width());
    const int h = std::min(Height(), b.Height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            _data.At(x, y) = WrapAdd(_data.At(x, y), b._data.At(x, y));
}

Matrix operator+(const Matrix& a, const Matrix& b) {
    return Combine(a, b, WrapAdd);
}

Matrix operator-(const Matrix& a, const Matrix& b) {
    return Combine(a, b, WrapSub);
}

Matrix operator|(const Matrix& a, const Matrix& b) {
    // Logical, not bitwise: any non-zero value counts as true and the result is 0 or 1, so 4 | 2
    // gives 1. The & operator follows the same rule, so 4 & 2 is also 1.
    return Combine(a, b, [](int p, int q) { return (p != 0 || q != 0) ? 1 : 0; });
}

Matrix operator&(const Matrix& a, const Matrix& b) {
    return Combine(a, b, [](int p, int q) { return (p != 0 && q != 0) ? 1 : 0; });
}

Matrix operator*(const Matrix& a, int n) {
    Matrix m(a);
    for (int& c : m.Data().RowMajor())
        c = WrapMul(c, n);
    return m;
}

// Division by zero gives an all-zero grid instead of trapping. Other quotients are cut toward
// zero, so -7 / 2 is -3.
Matrix operator/(const Matrix& a, int n) {
    Matrix m(a);
    for (int& c : m.Data().RowMajor()) {
        if (n == 0)
            c = 0;
        else if (n == -1)
            c = WrapSub(0, c);  // INT_MIN / -1 wraps to INT_MIN instead of trapping
        else
            c /= n;
    }
    return m;
}

// ---- geometric copies ----

Matrix Matrix::CopyShift(int x, int y) const {
    // Cell (i, j) moves to (i + x, j + y). What leaves the grid is dropped, not wrapped round, and
    // vacated cells are 0: a row 1, 2, 3 shifted by x = 1 becomes 0, 1, 2.
    Matrix m(*this, 0);
    const int w = Width();
    const int h = Height();
    for (int j = 0; j < h; ++j) {
        // Added in 64 bits, since a huge offset could overflow an int and land inside the grid by
        // mistake.
        const long long ty = static_cast<long long>(j) + y;
        if (ty < 0 || ty >= h)
            continue;
        for (int i = 0; i < w; ++i) {
            const long long tx = static_cast<long long>(i) + x;
            if (tx < 0 || tx >= w)
                continue;
            m._data.At(static_cast<int>(tx), static_cast<int>(ty)) = _data.At(i, j);
        }
    }
    return m;
}

// Transposes: (i, j) goes to (j, i), so a 3 x 2 grid becomes 2 x 3.
Matrix Matrix::CopyFlip() const {
    Matrix m(Height(), Width(), 0);
    for (int j = 0; j < Height(); ++j)
        for (int i = 0; i < Width(); ++i)
            m._data.At(j, i) = _data.At(i, j);
    return m;
}

Matrix Matrix::CopyFlipLeftRight() const {
    Matrix m(*this, 0);
    for (int j = 0; j < Height(); ++j)
        for (int i = 0; i < Width(); ++i)
            m._data.At(Width() - 1 - i, j) = _data.At(i, j);
    return m;
}

Matrix Matrix::CopyFlipUpDown() const {
    Matrix m(*this, 0);
    for (int j = 0; j < Height(); ++j)
        for (int i = 0; i < Width(); ++i)
            m._data.At(i, Height() - 1 - j) = _data.At(i, j);
    return m;
}

// Turns clockwise as ToString prints it, row 0 on top: rows 1 2 3 and 4 5 6 become 4 1, 5 2 and 6
// 3. Each target cell is written exactly once, so nullValue never remains in the result.
Matrix Matrix::CopyRotate90(int nullValue) const {
    Matrix m(Height(), Width(), nullValue);
    for (int j = 0; j < Height(); ++j)
        for (int i = 0; i < Width(); ++i)
            m._data.At(Height() - 1 - j, i) = _data.At(i, j);
    return m;
}

// The inverse of CopyRotate90: rows 1 2 3 and 4 5 6 become 3 6, 2 5 and 1 4.
Matrix Matrix::CopyRotateAnti90(int nullValue) const {
    Matrix m(Height(), Width(), nullValue);
    for (int j = 0; j < Height(); ++j)
        for (int i = 0; i < Width(); ++i)
            m._data.At(j, Width() - 1 - i) = _data.At(i, j);
    return m;
}

// Each diagonal with constant i - j becomes a row, and the source row j becomes the column. Rows 1
// 2 and 3 4 give three rows: 2 and null, 1 and 4, null and 3. Cells with no source keep nullValue.
Matrix Matrix::CopyLeanLeft45(int nullValue) const {
    const int w = Width();
    const int h = Height();
    // With an empty side, w + h - 1 would be -1 or a count of rows that hold no source cell, so
    // the height is set to 0 here.
    if (w == 0 || h == 0)
        return Matrix(std::max(w, h), 0, nullValue);
    Matrix m(std::max(w, h), w + h - 1, nullValue);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            m._data.At(j, w - 1 - i + j) = _data.At(i, j);
    return m;
}

// The counterpart for diagonals with constant i + j. Source row j goes to column side - 1 - j, so
// rows 1 2 and 3 4 give null and 1, 3 and 2, 4 and null.
Matrix Matrix::CopyLeanRight45(int nullValue) const {
    const int w = Width();
    const int h = Height();
    if (w == 0 || h == 0)
        return Matrix(std::max(w, h), 0, nullValue);
    const int side = std::max(w, h);
    Matrix m(side, w + h - 1, nullValue);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            m._data.At(side - 1 - j, i + j) = _data.At(i, j);
    return m;
}

// ---- arrays ----

std::vector<int> Matrix::ShuffleArray(const std::vector<int>& array) {
    std::vector<int> out(array);
    ShuffleInThreePasses(out);
    return out;
}

// Element i moves to index (offset + i) mod length: 1, 2, 3, 4 becomes 4, 1, 2, 3 with offset 1
// and 2, 3, 4, 1 with offset -1. Offsets beyond the length wrap round.
std::vector<int> Matrix::RotateArray(const std::vector<int>& array, int offset) {
    const long long length = static_cast<long long>(array.size());
    std::vector<int> out(array.size());
    if (length == 0)
        return out;
    for (long long i = 0; i < length; ++i) {
        long long k = (static_cast<long long>(offset) + i) % length;
        // A negative offset leaves a negative remainder in C++; adding the length once brings it
        // into range.
        if (k < 0)
            k += length;
        out[static_cast<std::size_t>(k)] = array[static_cast<std::size_t>(i)];
    }
    return out;
}

// ---- shuffling ----

void Matrix::Shuffle() {
    // Cell (x, y) is element y * Width + x of the row-major storage and the cell
    // (r mod Width, r div Width) is element r, so the passes run over the storage in order.
    // Grids of small values (masks, mine layouts) are shuffled as bytes, which keeps more of a
    // large grid in the cache; the draws and swaps are the same.
    std::vector<int>& cells = _data.RowMajor();
    // On an empty range minmax_element returns end iterators, which must not be dereferenced.
    if (cells.empty())
        return;
    const auto [lo, hi] = std::minmax_element(cells.begin(), cells.end());
    // Both extremes must fit a signed byte, -128 to 127, so that narrowing and widening again
    // return the same values.
    if (*lo >= INT8_MIN && *hi <= INT8_MAX) {
        std::vector<std::int8_t> small(cells.begin(), cells.end());
        ShuffleInThreePasses(small);
        std::copy(small.begin(), small.end(), cells.begin());
    } else {
        ShuffleInThreePasses(cells);
    }
}

Matrix Matrix::CopyShuffle() const {
    Matrix m(*this);
    m.Shuffle();
    return m;
}

}  // namespace Tessaro

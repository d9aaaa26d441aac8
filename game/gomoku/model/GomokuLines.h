#pragma once
// The four families of lines of a Gomoku board, in the order every search walks them:
//   1. the rows, y = 0 ... H - 1, x ascending;
//   2. the rows of the board turned a quarter (CopyRotate90): the columns, x = 0 ... W - 1,
//      each from y = H - 1 down to 0;
//   3. the rows of CopyLeanLeft45: the diagonals of constant x - y, from x - y = W - 1 down to
//      -(H - 1), each with x and y ascending;
//   4. the rows of CopyLeanRight45: the anti-diagonals of constant x + y, from 0 up to
//      W + H - 2, each with x ascending and y descending.
// A row of the two diagonal families is max(W, H) points long; the points of it that lie off
// the board are filler. The geometry depends on the board size only, so one object serves
// every board of that size; ForSize shares them.
//
// Line texts hold one character per point: the digit of the point's value for 0 ... 9, "#" for
// any other value (no digit text matches it), and the filler's digit off the board.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/grid/IntArray2D.h"

namespace Tessaro {

class GomokuLines {
public:
    // Off-board point of a row.
    static constexpr int kFiller = -1;
    // Width of the frame of off-board points around the padded board (see Runs).
    static constexpr int kMargin = 5;

    // Both sizes >= 0.
    GomokuLines(int width, int height);
    // The shared geometry for a board of that size.
    static std::shared_ptr<const GomokuLines> ForSize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int RowCount() const { return static_cast<int>(rowStart_.size()) - 1; }
    // The points of row r in reading order: board index y * Width + x, or kFiller.
    std::span<const int> Row(int r) const {
        return {points_.data() + rowStart_[r], points_.data() + rowStart_[r + 1]};
    }

    // The board inside a frame of kMargin off-board points on every side, row-major: point
    // (x, y) is PaddedIndex(x, y). A window of up to kMargin + 1 points that starts on the
    // board therefore never leaves the padded board.
    int PaddedWidth() const { return width_ + 2 * kMargin; }
    int PaddedArea() const { return PaddedWidth() * (height_ + 2 * kMargin); }
    int PaddedIndex(int x, int y) const { return (y + kMargin) * PaddedWidth() + x + kMargin; }

    // One run of on-board points of a row, in reading order: padded indices start + a * stride
    // for a = 0 ... length - 1.
    struct Run {
        int start;
        int stride;
        int length;
    };
    const std::vector<Run>& Runs() const { return runs_; }
    // Where a board point lies on the runs: for each of the four families, the run and the
    // point's place a in it.
    struct Place {
        int run;
        int a;
    };
    // The four places of board point y * Width + x, in family order.
    const Place* PlacesOf(int point) const { return places_.data() + 4 * point; }

    // Whether some row, written as text with filler 0, contains `text`. Rows are tried in
    // family order and the search stops at the first hit.
    bool PatternExists(const IntArray2D& board, std::string_view text) const;
    // Whether `count` points in a row on one line (in any of the four directions) all hold
    // `value`. For a value 1 ... 9 this is PatternExists of its digit written `count` times.
    bool HasRun(const IntArray2D& board, std::int32_t value, int count) const;
    // Every occurrence of `text` in the rows written with filler 0, in family and row order and
    // left to right within a row, each search resuming one point after the previous hit. Each
    // occurrence gives the packed positions (x + 65536 * y; 0 for a filler point) of the five
    // points of the row starting at the hit; fewer when the row ends before the fifth.
    std::vector<std::vector<int>> FindPattern(const IntArray2D& board, std::string_view text) const;

    // The character written for a point value.
    static char Digit(std::int32_t value) {
        return value >= 0 && value <= 9 ? static_cast<char>('0' + value) : '#';
    }
    // Writes row r with `filler` for off-board points into `out` (Row(r).size() characters).
    void WriteRow(const IntArray2D& board, int r, char filler, char* out) const;
    // The longest row.
    int MaxRowLength() const { return maxRowLength_; }

private:
    void AddRow(const std::vector<int>& points);

    int width_ = 0;
    int height_ = 0;
    int maxRowLength_ = 0;
    std::vector<int> points_;
    std::vector<int> rowStart_{0};
    std::vector<Run> runs_;
    std::vector<Place> places_;
};

}  // namespace Tessaro

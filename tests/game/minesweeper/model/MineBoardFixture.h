#pragma once
// Small hand-drawn Minesweeper boards for tests. A board is drawn as rows of characters, top
// row first: '*' is a mine, anything else a safe cell. Statuses are drawn the same way:
// '.' covered, 'o' opened, 'F' flagged, 'X' exploded.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/minesweeper/model/MineMatrix.h"

namespace Tessaro::testing_boards {

// Opens the board's protected steps to the tests and records the order of the corner checks,
// one per blank cell that a flood opened.
class TestBoard : public MineMatrix {
public:
    using MineMatrix::ClueOfMines;
    using MineMatrix::InitMine;
    using MineMatrix::MineMatrix;

    std::vector<std::pair<int, int>> cornerChecks;
    bool recordCornerChecks = true;

protected:
    void CheckBlankCorner(int x, int y) override {
        if (recordCornerChecks)
            cornerChecks.emplace_back(x, y);
        MineMatrix::CheckBlankCorner(x, y);
    }
};

inline Matrix MinesFromRows(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
    Matrix mines(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mines.SetValue(x, y, rows[y][x] == '*' ? 1 : 0);
    return mines;
}

inline int StatusOf(char c) {
    switch (c) {
        case 'o':
            return static_cast<int>(CellState::DIG);
        case 'F':
            return static_cast<int>(CellState::MARK);
        case 'X':
            return static_cast<int>(CellState::TRIGGER);
        default:
            return static_cast<int>(CellState::COVER);
    }
}

// A board with its mines laid as drawn (as if the first touch had happened), every cell
// covered unless `status` is given.
inline TestBoard LaidBoard(const Matrix& mines, const std::vector<std::string>& status = {}) {
    TestBoard b;
    static_cast<Matrix&>(b) = TestBoard::ClueOfMines(mines);
    b.Status = Matrix(b.Width(), b.Height(), 0);
    b.Tips = Matrix(b.Width(), b.Height(), 0);
    b.LastChanges = Matrix(b.Width(), b.Height(), 0);
    for (int y = 0; y < static_cast<int>(status.size()); ++y)
        for (int x = 0; x < static_cast<int>(status[y].size()); ++x)
            b.Status.SetValue(x, y, StatusOf(status[y][x]));
    b.CountOfMines = b.Count(MineMatrix::kMine);
    b.CountToDig = b.Area() - b.CountOfMines;
    b.m_MinePercent = b.Area() == 0 ? 0.0f : static_cast<float>(b.CountOfMines) / b.Area();
    b.GameStarted = true;
    return b;
}

inline TestBoard LaidBoard(const std::vector<std::string>& mines,
                           const std::vector<std::string>& status = {}) {
    return LaidBoard(MinesFromRows(mines), status);
}

// The statuses drawn back as rows.
inline std::vector<std::string> StatusRows(const MineMatrix& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.Status.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Status.Width(); ++x)
            row += ".oFX"[b.Status.GetValue(x, y) & 3];
        rows.push_back(row);
    }
    return rows;
}

// The changed cells drawn as rows ('#' changed).
inline std::vector<std::string> ChangeRows(const MineMatrix& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.LastChanges.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.LastChanges.Width(); ++x)
            row += b.LastChanges.GetValue(x, y) > 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// One mine in a board of `side` x `side`: the first dig floods all of it.
inline void DigAlmostBlankBoard(int side) {
    Matrix mines(side, side, 0);
    mines.SetValue(side / 3, side / 2, 1);
    TestBoard b = LaidBoard(mines);
    b.recordCornerChecks = side <= 1000;
    b.Dig(0, 0);
    EXPECT_EQ(b.LastResult, ActionResult::CLEAR);
    EXPECT_EQ(b.FloodBlankCells, side * side - 9);
    EXPECT_EQ(b.Status.Count(static_cast<int>(CellState::DIG)), side * side - 1);
    EXPECT_EQ(b.Status.GetValue(side / 3, side / 2), static_cast<int>(CellState::MARK));
    if (b.recordCornerChecks) {
        EXPECT_EQ(b.cornerChecks.size(), static_cast<std::size_t>(side * side - 9));
    }
}

}  // namespace Tessaro::testing_boards

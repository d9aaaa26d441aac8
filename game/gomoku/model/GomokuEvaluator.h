#pragma once
// The priority map of a Gomoku position: every occurrence of every pattern in every line of
// the board adds its scores to the empty points it rewards, ten times for the side to move
// (attack) and nine times for the other side (defence).
//
// A pattern can only match inside one run of on-board points, so a line is scanned as windows
// of six points coded two bits a point (0 empty, 1 black, 2 white, 3 anything else or off the
// line). A table, made once from the patterns, gives for each of the 4096 window codes what
// all patterns that start at the window's first point add to each of its six points, both
// sides and both factors already summed in. Every pattern holds a stone, so on each line only
// the windows from five points before its first stone to its last stone are looked up. The
// result equals counting pattern by pattern through the line texts, integer for integer (sums
// wrap as 32-bit integers do).
//
// Patterns the table cannot hold (longer than six, characters other than "0" and "1", no "1",
// or scored indices outside the pattern) are counted through the line texts instead.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/gomoku/model/GoColor.h"
#include "game/gomoku/model/GomokuLines.h"
#include "game/gomoku/model/GomokuPattern.h"
#include "game/grid/Matrix.h"

namespace Tessaro {

class GomokuEvaluator {
public:
    // Weights of the side to move and of the other side.
    static constexpr std::uint32_t kAttack = 10;
    static constexpr std::uint32_t kDefence = 9;
    // Points in a window of the table.
    static constexpr int kWindow = 6;

    explicit GomokuEvaluator(std::vector<GomokuPattern> patterns);

    const std::vector<GomokuPattern>& Patterns() const { return patterns_; }
    // Whether the window table serves these patterns.
    bool Windowed() const { return windowed_; }

    // The priority map of `board` (the same size as `lines`) for the side `nextColor`:
    // BLACK scores black ten parts and white nine, any other colour the reverse.
    Matrix Evaluate(const Matrix& board, const GomokuLines& lines, GoColor nextColor) const;

private:
    struct Entry {
        // add[side][k]: what the window adds to its point k; side 0 is black to move.
        std::uint32_t add[2][kWindow];
    };

    static bool FitsWindow(const GomokuPattern& p);
    void BuildTable();
    void EvaluateWindows(const Matrix& board, const GomokuLines& lines, int side,
                         std::uint32_t* acc) const;
    void EvaluateTexts(const Matrix& board, const GomokuLines& lines, int ownColor,
                       std::uint32_t factor, std::uint32_t* acc) const;

    std::vector<GomokuPattern> patterns_;
    bool windowed_ = false;
    // Length of the shortest pattern; shorter runs hold no occurrence.
    int minLength_ = kWindow;
    // Entry of each window code; 0 means the window adds nothing.
    std::array<std::uint16_t, 1u << (2 * kWindow)> index_{};
    std::vector<Entry> entries_;
};

}  // namespace Tessaro

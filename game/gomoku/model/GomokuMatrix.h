#pragma once
// The Gomoku board with its pattern table: the priority of every point for the side to move,
// the test for five in a row and the search for the stones of a five.
//
// A line of points is read as a text of one digit a point: 0 empty, 1 a stone of the side
// being scored, 2 a stone of the other side, 3 off the board. The table's patterns hold only
// "0" and "1", so no pattern matches across an opponent's stone or the board's edge. The lines
// are the four families of GomokuLines.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/gomoku/model/GoColor.h"
#include "game/gomoku/model/GoMatrix.h"
#include "game/gomoku/model/GomokuEvaluator.h"
#include "game/gomoku/model/GomokuLines.h"
#include "game/gomoku/model/GomokuPattern.h"
#include "game/gomoku/model/GomokuRule.h"

namespace Tessaro {

class GomokuMatrix : public GoMatrix {
public:
    static constexpr std::string_view kRecordName = "GomokuMatrix";

    // An empty 0 x 0 board with the pattern table; records are read into it.
    GomokuMatrix();
    // A size x size board (see GoMatrix) with the pattern table.
    explicit GomokuMatrix(int size);

    // The priority of every point for the side `nextColor` about to move: the patterns of the
    // side to move count ten times, the other side's nine times. Occupied points are 0.
    Matrix FindPriority(GoColor nextColor) const;
    // Five in a row: PatternExists("11111") for BLACK, "22222" for any other colour. Six or
    // more in a row contain five.
    bool CheckWin(GoColor color) const;
    // Whether `color` has won under `rule`: with ExactlyFive only a row of exactly five stones
    // wins, a row of six or more does not.
    bool CheckWin(GoColor color, GomokuRule rule) const;
    // Whether some line of the board, off-board points written as 0, contains `text`.
    // An empty text is logged and answers false.
    bool PatternExists(std::string_view text) const;
    // Every occurrence of `text` in the lines (off-board points as 0), in line order and
    // left to right, each as the packed positions (x + 65536 * y) of the five points from
    // the hit on. The first is the first in the order rows, columns, diagonals,
    // anti-diagonals. An empty text is logged and gives no occurrence.
    std::vector<std::vector<int>> FindPattern(std::string_view text) const;

    // The pattern table, in table order.
    const std::vector<GomokuPattern>& Patterns() const { return m_patterns; }

    // The 34 patterns: the five-point texts from 11110 down to 00001, then the four six-point
    // patterns that make an open three an open four.
    static std::vector<GomokuPattern> initPattern();
    // Appends to `list`, in order and without repeats, every five-character text over "1" and
    // "0" that extends `prefix`, trying "1" before "0" at each point.
    static void genPattern(std::vector<std::string>& list, const std::string& prefix);

    template <class V>
    void VisitFields(V& v) {
        v.Base("GoMatrix", static_cast<GoMatrix&>(*this));
        v.Field("m_patterns", m_patterns);
        // A reader may have replaced the table.
        if (!evaluator_ || evaluator_->Patterns() != m_patterns)
            evaluator_ = std::make_shared<const GomokuEvaluator>(m_patterns);
    }

private:
    // The geometry for this board's size (the shared one unless the size changed).
    std::shared_ptr<const GomokuLines> LinesForBoard() const;

    std::vector<GomokuPattern> m_patterns;
    // Window table of m_patterns; shared between boards with the same table.
    std::shared_ptr<const GomokuEvaluator> evaluator_;
    std::shared_ptr<const GomokuLines> lines_;
};

}  // namespace Tessaro

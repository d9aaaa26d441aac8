/*
 * Scores the empty points of a Gomoku board by plain text search. FindPriority makes two views of
 * the board, one per side, in which the scored side's stones read as 1, and turns each view and a
 * matrix of packed coordinates into the same four families. A cell of a stone family and the cell
 * at the same place in the matching position family therefore stand for one board point, and
 * findPriority uses this to carry a text hit back to the board. PatternExists and FindPattern
 * search the same families without scoring.
 */
#include "tests/game/gomoku/model/ReferenceEvaluator.h"

#include <algorithm>

namespace gomoku_reference {

using Tessaro::GoColor;
using Tessaro::GomokuPattern;
using Tessaro::Matrix;

std::vector<Matrix> Families(const Matrix& m, int filler) {
    // Callers pair stone and position families by index, so this order must be the same for both.
    return {m.Copy(), m.CopyRotate90(filler), m.CopyLeanLeft45(filler), m.CopyLeanRight45(filler)};
}

std::string RowText(const std::vector<int>& row) {
    std::string text;
    // Offsets in the text equal column numbers only while each value is one digit; a -1 would take
    // two characters and shift all that follow.
    for (int v : row)
        text += std::to_string(v);
    return text;
}

Matrix findPriority(const Matrix& board, const Matrix& go, const Matrix& xyMtx,
                    const std::vector<GomokuPattern>& patterns, int factor) {
    Matrix result(board.Width(), board.Height(), 0);
    for (int y = 0; y < go.Height(); ++y) {
        const std::vector<int> row = go.GetValueByRow(y);
        // A row without a 1 is skipped before any search, so a pattern can score only where the
        // scored side has a stone.
        if (std::find(row.begin(), row.end(), 1) == row.end())
            continue;
        const std::string text = RowText(row);
        const std::vector<int> xy = xyMtx.GetValueByRow(y);
        for (const GomokuPattern& p : patterns) {
            // The search restarts one character after the last hit, so overlapping hits count:
            // "11" is found in "0111" at 1 and at 2.
            for (std::size_t a = text.find(p.pattern); a != std::string::npos;
                 a = text.find(p.pattern, a + 1)) {
                // pos is a flat list of pairs, an offset from the hit followed by the score for
                // that point.
                for (std::size_t j = 0; j + 1 < p.pos.size(); j += 2) {
                    const std::size_t at = a + static_cast<std::size_t>(p.pos[j]);
                    const int packed = xy[at];
                    if (packed == -1)
                        continue;
                    // The low 16 bits hold x and the rest y: 131075 is 2 * 65536 + 3, the point
                    // (3, 2).
                    const int bx = packed & 0xFFFF;
                    const int by = packed >> 16;
                    // Occupied points stay 0, while an empty point adds up the scores of all hits
                    // that reach it.
                    if (board.GetValue(bx, by) == 0)
                        result.SetValue(bx, by, result.GetValue(bx, by) + p.pos[j + 1]);
                }
            }
        }
    }
    if (factor != 1)
        result = result * factor;
    return result;
}

Matrix FindPriority(const Matrix& board, GoColor nextColor,
                    const std::vector<GomokuPattern>& patterns) {
    // Exchanging 1 and 2 lets one set of patterns, written for 1, serve both sides.
    const Matrix swapped = board.CopySwap(1, 2);
    const Matrix& go = nextColor == GoColor::BLACK ? board : swapped;
    const Matrix& go2 = nextColor == GoColor::BLACK ? swapped : board;
    const Matrix xy = board.CopyPosition();
    const std::vector<Matrix> xyFamilies = Families(xy, -1);
    Matrix sum(board.Width(), board.Height(), 0);
    // Filler 3 differs from the digits 0, 1 and 2, so an off-board cell never reads as an empty
    // point.
    const std::vector<Matrix> attack = Families(go, 3);
    for (std::size_t f = 0; f < 4; ++f)
        sum.Add(findPriority(board, attack[f], xyFamilies[f], patterns, 10));
    const std::vector<Matrix> defence = Families(go2, 3);
    for (std::size_t f = 0; f < 4; ++f)
        sum.Add(findPriority(board, defence[f], xyFamilies[f], patterns, 9));
    return sum;
}

bool PatternExists(const Matrix& board, const std::string& text) {
    for (const Matrix& family : Families(board, 0))
        for (int y = 0; y < family.Height(); ++y)
            if (RowText(family.GetValueByRow(y)).find(text) != std::string::npos)
                return true;
    return false;
}

std::vector<std::vector<int>> FindPattern(const Matrix& board, const std::string& text) {
    std::vector<std::vector<int>> found;
    const std::vector<Matrix> stones = Families(board, 0);
    const std::vector<Matrix> positions = Families(board.CopyPosition(), 0);
    for (std::size_t f = 0; f < 4; ++f) {
        for (int y = 0; y < stones[f].Height(); ++y) {
            const std::string row = RowText(stones[f].GetValueByRow(y));
            const std::vector<int> xy = positions[f].GetValueByRow(y);
            for (std::size_t a = row.find(text); a != std::string::npos;
                 a = row.find(text, a + 1)) {
                std::vector<int> five;
                // The second bound cuts the list short when the hit starts fewer than five cells
                // before the row's end.
                for (std::size_t k = a; k < a + 5 && k < xy.size(); ++k)
                    five.push_back(xy[k]);
                found.push_back(five);
            }
        }
    }
    return found;
}

}  // namespace gomoku_reference

#pragma once
// A square Gomoku board of stones (GoColor values, 0 for empty) with the history of its moves.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/gomoku/model/GoColor.h"
#include "game/grid/Matrix.h"

namespace Tessaro {

class GoMatrix : public Matrix {
public:
    static constexpr std::string_view kRecordName = "GoMatrix";

    // Move records are 32 bits: colour in bits 0-7, y in bits 8-15, x in bits 16-23, so a
    // board is at most this many points wide.
    static constexpr int kMaxSize = 256;

    // An empty 0 x 0 board; records are read into it.
    GoMatrix() = default;
    // A size x size board of empty points with an empty history. A size outside
    // 0 ... kMaxSize is logged and clamped into it.
    explicit GoMatrix(int size);

    // Every point empty, history cleared, GameStarted false. FirstHand is kept.
    void Reset();
    // Sets FirstHand and answers true, unless a stone has been placed since the last Reset.
    bool SetFirstHand(GoColor color);
    // Places `color` at (x, y) and records the move. False, with nothing changed, when the
    // point already holds a stone (a value above 0) or lies off the board.
    bool Go(int x, int y, GoColor color);
    // Takes back the newest move (that point becomes 0). False when there is no move.
    // GameStarted is left as it is.
    bool Undo();
    // The newest move as (x, y, colour), or none when there is no move.
    std::optional<Cell> LastMove() const;

    // Packs and unpacks a move record.
    static std::int32_t PackMove(int x, int y, GoColor color);
    static Cell UnpackMove(std::int32_t record);

    // The move records, oldest first; the newest is back().
    const std::vector<std::int32_t>& History() const { return _history; }

    template <class V>
    void VisitFields(V& v) {
        v.Base("Matrix", static_cast<Matrix&>(*this));
        v.Field("_history", _history);
        v.Field("GameStarted", GameStarted);
        v.Field("FirstHand", FirstHand);
    }

    // A stone has been placed since the last Reset.
    bool GameStarted = false;
    // The colour that moves first. Not used by the game controller, where black always
    // moves first.
    GoColor FirstHand = GoColor::BLACK;

private:
    // The move stack, oldest first (the newest record is the top of the stack).
    std::vector<std::int32_t> _history;
};

}  // namespace Tessaro

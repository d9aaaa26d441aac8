/*
 * Keeps a Gomoku board and its move stack in step: Go writes a stone and pushes a packed record,
 * and Undo pops the record and clears the point it names. Reset empties both and reopens
 * SetFirstHand, which the first successful Go closes. Undoing all moves does not reopen it,
 * because GameStarted stays set.
 */
#include "game/gomoku/model/GoMatrix.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Tessaro {

namespace {

// Runs before the base class is constructed, so Matrix never receives a negative or oversized
// dimension.
int CheckedSize(int size) {
    if (size >= 0 && size <= GoMatrix::kMaxSize)
        return size;
    const int clamped = std::clamp(size, 0, GoMatrix::kMaxSize);
    engine::Log::Error(fmt::format("GoMatrix: size {} is outside 0...{}; using {}", size,
                                   GoMatrix::kMaxSize, clamped));
    return clamped;
}

}  // namespace

GoMatrix::GoMatrix(int size) : Matrix(CheckedSize(size), CheckedSize(size), 0) {
    Reset();
}

void GoMatrix::Reset() {
    Fill(0);
    _history.clear();
    GameStarted = false;
}

bool GoMatrix::SetFirstHand(GoColor color) {
    if (GameStarted)
        return false;
    FirstHand = color;
    return true;
}

bool GoMatrix::Go(int x, int y, GoColor color) {
    // The kMaxSize test matters for a board that did not come from the sized constructor: a
    // coordinate above 255 would lose its high bits in the 8-bit record field, and Undo would
    // clear another point.
    if (!Contains(x, y) || x >= kMaxSize || y >= kMaxSize) {
        engine::Log::Error(fmt::format("GoMatrix: move ({}, {}) lies off the {}x{} board", x, y,
                                       Width(), Height()));
        return false;
    }
    if (At(x, y) > 0)
        return false;
    At(x, y) = static_cast<int>(color);
    _history.push_back(PackMove(x, y, color));
    GameStarted = true;
    return true;
}

bool GoMatrix::Undo() {
    if (_history.empty())
        return false;
    const Cell move = UnpackMove(_history.back());
    _history.pop_back();
    // A record read from damaged data may point off the board; SetValue refuses it.
    SetValue(move.x, move.y, 0);
    return true;
}

std::optional<Matrix::Cell> GoMatrix::LastMove() const {
    if (_history.empty())
        return std::nullopt;
    return UnpackMove(_history.back());
}

// Black at (7, 8) packs to 1 + 8 * 256 + 7 * 65536 = 460801. The masks keep an out-of-range value
// from spilling into the neighbouring field.
std::int32_t GoMatrix::PackMove(int x, int y, GoColor color) {
    const auto c = static_cast<std::uint32_t>(color) & 0xFFu;
    const auto yy = static_cast<std::uint32_t>(y) & 0xFFu;
    const auto xx = static_cast<std::uint32_t>(x) & 0xFFu;
    return static_cast<std::int32_t>(c | (yy << 8) | (xx << 16));
}

Matrix::Cell GoMatrix::UnpackMove(std::int32_t record) {
    const auto r = static_cast<std::uint32_t>(record);
    return Cell(static_cast<int>((r >> 16) & 0xFFu), static_cast<int>((r >> 8) & 0xFFu),
                static_cast<int>(r & 0xFFu));
}

}  // namespace Tessaro

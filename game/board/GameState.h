#pragma once
// State of a game on screen, as the board controllers report it (EventBus::GameState).

namespace Tessaro {

enum class GameState : int {
    NONE = 0,
    PLAYING = 1,
    WIN = 2,
    LOSE = 3,
    DRAW = 4,  // Gomoku only
};

}  // namespace Tessaro

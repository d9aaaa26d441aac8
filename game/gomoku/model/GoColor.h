#pragma once
// The colour of a Gomoku stone; a board point holds the colour of its stone, 0 when empty.

#include <cstdint>

namespace Tessaro {

enum class GoColor : std::int32_t { NONE = 0, BLACK = 1, WHITE = 2 };

}  // namespace Tessaro

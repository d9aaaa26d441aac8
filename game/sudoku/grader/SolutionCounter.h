#pragma once
// Counts the completions of a board up to a limit, by backtracking on pencil marks.

#include <array>

namespace Tessaro {

class SolutionCounter {
public:
    // 0, 1, ... up to `limit` (the count stops there); 0 for a malformed board.
    static int Count(const std::array<int, 81>& board, int limit = 2);
};

}  // namespace Tessaro

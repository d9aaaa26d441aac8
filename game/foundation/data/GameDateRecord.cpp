/*
 * Bounds-checked access to one day's scores, and the sums over them.
 */
#include "game/foundation/data/GameDateRecord.h"

namespace Tessaro {

int GameDateRecord::GetGameScore(int game) const {
    return game >= 0 && game < MAX ? scores[static_cast<std::size_t>(game)] : 0;
}

void GameDateRecord::SetGameScore(int game, int score) {
    if (game >= 0 && game < MAX)
        scores[static_cast<std::size_t>(game)] = score;
}

// Scores of 120, 0, 35, 0, 0 give 2 stars and a total of 155.
int GameDateRecord::Stars() const {
    int n = 0;
    for (auto s : scores)
        n += s > 0 ? 1 : 0;
    return n;
}

int GameDateRecord::TotalScore() const {
    int total = 0;
    for (auto s : scores)
        total += s;
    return total;
}

}  // namespace Tessaro

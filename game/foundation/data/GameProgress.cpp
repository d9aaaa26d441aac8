/*
 * Replaces or appends one level's stars; a lower value also overwrites a higher one.
 */
#include "game/foundation/data/GameProgress.h"

namespace Tessaro {

void GameProgress::UpdateLevelStar(int level, int star) {
    if (level >= 0 && static_cast<std::size_t>(level) < stars.size())
        stars[static_cast<std::size_t>(level)] = star;
    else
        stars.push_back(star);
}

}  // namespace Tessaro

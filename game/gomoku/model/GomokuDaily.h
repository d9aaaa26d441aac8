#pragma once
// The Gomoku challenge of the day: a game against the day's opponent, the same for every
// player. The opponent grows stronger through the week (the weakest on Monday, the strongest
// at the weekend), drawn within the weekday's band of the opponent list.

#include "game/grid/DayKey.h"

namespace Tessaro {

class GomokuDaily {
public:
    // The day's opponent as an index 0 .. opponents-1 into the opponent list (weakest first).
    static int OpponentOf(const DayKey& day, int opponents);
};

}  // namespace Tessaro

#include "game/gomoku/model/GomokuDaily.h"

#include <algorithm>

namespace Tessaro {

int GomokuDaily::OpponentOf(const DayKey& day, int opponents) {
    if (opponents <= 1)
        return 0;
    // Weekday w picks within [w * n / 7, (w + 1) * n / 7), at least one opponent wide.
    const int w = day.Weekday();
    const int lo = w * opponents / 7;
    const int hi = std::max(lo + 1, (w + 1) * opponents / 7);
    DayRandom rng{day.Seed("gomoku")};
    return lo + static_cast<int>(rng.Below(static_cast<std::uint64_t>(hi - lo)));
}

}  // namespace Tessaro

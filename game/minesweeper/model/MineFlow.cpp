/*
 * Converts between whole percentages and mine shares: difficulty 25 becomes a base share of 0.25,
 * share 0.125 shows as 12.
 */
#include "game/minesweeper/model/MineFlow.h"

#include "game/grid/RoundHalfToEven.h"

namespace Tessaro {

void MineFlow::SetDifficulty(FlowCurve& flow, int level, int difficulty) {
    flow.SetBase({static_cast<float>(level), static_cast<float>(difficulty) * 0.01f});
}

int MineFlow::GetDifficulty(float minePercent) {
    return RoundHalfToEven(minePercent * 100.0f);
}

}  // namespace Tessaro

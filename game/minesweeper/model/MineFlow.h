#pragma once
// The difficulty curve of Minesweeper and the conversions between the difficulty the player
// chooses (a whole percentage) and the share of mines. The game controller makes one curve for
// the whole process (Make), sets its base when it starts and whenever the player changes the
// difficulty (SetDifficulty), and reads Value(level) for every new board.

#include "game/minesweeper/model/FlowCurve.h"

namespace Tessaro {

struct MineFlow {
    // Base at level 0 with share 0.1; the share rises by 0.1 over 100 levels.
    static constexpr RectF kRange{0.0f, 0.1f, 100.0f, 0.1f};
    // Levels 0 to 9999, shares 0.06 to 0.46.
    static constexpr RectF kLimit{0.0f, 0.06f, 9999.0f, 0.4f};
    // Ripple height as a share of one cycle's rise, and its period in levels.
    static constexpr float kAmpPercent = 0.1f;
    static constexpr float kCycle = 10.0f;
    // Difficulty chosen when none is stored.
    static constexpr int kDefaultDifficulty = 10;

    static FlowCurve Make() { return FlowCurve(kRange, kLimit, kAmpPercent, kCycle); }

    // Bases the curve at (level, difficulty / 100), so that `level` plays at that share (plus
    // the ripple) and later levels rise from there. The base is clamped; the caller's stored
    // difficulty is not touched.
    static void SetDifficulty(FlowCurve& flow, int level, int difficulty);
    // The difficulty a board with mine share `minePercent` shows: share x 100 in single
    // precision, halves rounded to even.
    static int GetDifficulty(float minePercent);
};

}  // namespace Tessaro

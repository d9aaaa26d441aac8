#include "game/minesweeper/model/MineLogicHint.h"

namespace Tessaro {

std::optional<MineLogicHint> FindLogicHint(const MineMatrix& board, int focusX, int focusY) {
    if (!board.GameStarted || !board.LayersFit() || board.IsExploded() || board.IsCleared())
        return std::nullopt;
    const int w = board.Width();
    const int h = board.Height();
    MineLogic logic(w, h, board.CountOfMines);
    auto status = [&](int i) {
        return static_cast<CellState>(board.Status.GetValue(i % w, i / w));
    };
    for (int i = 0; i < w * h; ++i)
        if (status(i) == CellState::DIG)
            logic.Open(i, board.GetValue(i % w, i / w));
    const int focus = board.Contains(focusX, focusY) ? logic.Index(focusX, focusY) : -1;
    // New to the player: a covered cell, or a flag that is wrong.
    const MineLogic::Wanted wanted = [&](int i, bool mine) {
        return status(i) == CellState::COVER || (!mine && status(i) == CellState::MARK);
    };
    for (;;) {
        auto d = logic.Next(focus, wanted);
        // A simpler proof of mines the player has already flagged comes first: take them as
        // known, so that the reason given is the simplest one that uses them.
        auto known = logic.Next(focus);
        if (known && !known->mines.empty() && (!d || known->rule < d->rule)) {
            for (int m : known->mines)
                logic.SetMine(m);
            continue;
        }
        if (!d)
            return std::nullopt;
        MineLogicHint hint;
        int best = -1;
        auto pick = [&](const std::vector<int>& cells, bool mine) {
            for (int c : cells) {
                if (!wanted(c, mine))
                    continue;
                MineDeduction one;
                (mine ? one.mines : one.safe).push_back(c);
                const int dist = logic.Distance(one, focus, {});
                if (best < 0 || dist < best) {
                    best = dist;
                    hint.x = c % w;
                    hint.y = c / w;
                    hint.mine = mine;
                }
            }
        };
        pick(d->safe, false);
        pick(d->mines, true);
        hint.rule = d->rule;
        for (int p : d->proof)
            hint.proof.emplace_back(p % w, p / w, board.GetValue(p % w, p / w));
        return hint;
    }
}

}  // namespace Tessaro

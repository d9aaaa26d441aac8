#include "game/minesweeper/model/NoGuessLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/grid/RectInt.h"
#include "game/minesweeper/model/MineLogic.h"

namespace Tessaro {
namespace {

// Plays from the first opening before the layout is drawn again.
constexpr int kRoundsBeforeRedraw = 64;
// Fresh draws of the same number of mines before one is taken off.
constexpr int kRedrawsBeforeDropping = 4;
// Numbers cleared of mines each time the play gets stuck.
constexpr int kNumbersPerRepair = 3;

struct Layout {
    int w = 0, h = 0;
    std::vector<char> mine;

    int Index(int x, int y) const { return y * w + x; }
    template <class F>
    void ForNeighbours(int i, F&& f) const {
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h)
                    f(ny * w + nx);
            }
    }
    int Number(int i) const {
        int n = 0;
        ForNeighbours(i, [&](int j) { n += mine[static_cast<std::size_t>(j)]; });
        return n;
    }
    int Count() const { return static_cast<int>(std::count(mine.begin(), mine.end(), 1)); }
    bool InBlock(int i, int fx, int fy) const {
        return std::abs(i % w - fx) <= 1 && std::abs(i / w - fy) <= 1;
    }
};

Layout FromMatrix(const Matrix& m) {
    Layout l;
    l.w = m.Width();
    l.h = m.Height();
    l.mine.assign(static_cast<std::size_t>(l.w) * static_cast<std::size_t>(l.h), 0);
    for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x)
            l.mine[static_cast<std::size_t>(l.Index(x, y))] = m.GetValue(x, y) > 0 ? 1 : 0;
    return l;
}

void ToMatrix(const Layout& l, Matrix& m) {
    for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x)
            m.SetValue(x, y, l.mine[static_cast<std::size_t>(l.Index(x, y))]);
}

// The play from the first opening.
MineLogic PlayFromStart(const Layout& l, int first) {
    MineLogic logic(l.w, l.h, l.Count());
    logic.Open(first, l.Number(first));
    logic.Play([&](int i) { return l.Number(i); });
    return logic;
}

bool Cleared(const MineLogic& logic) {
    return logic.CoveredCount() == logic.MinesLeft();
}

// Brings the knowledge up to date after the cells `changed` took or lost a mine: a cell that
// is no longer what was known of it is covered again, and the numbers around it are read
// anew. Returns the numbers to look at again.
std::vector<int> Renumber(MineLogic& logic, const Layout& l, const std::vector<int>& changed) {
    std::vector<int> seeds;
    for (int c : changed) {
        const int v = logic.At(c);
        const bool mine = l.mine[static_cast<std::size_t>(c)] != 0;
        if ((v == MineLogic::kMine && !mine) || (v >= 0 && mine))
            logic.Cover(c);
        l.ForNeighbours(c, [&](int j) {
            if (logic.At(j) >= 0) {
                logic.Open(j, l.Number(j));
                seeds.push_back(j);
            }
        });
    }
    logic.SetTotalMines(l.Count());
    return seeds;
}

// Clears one number on the edge of what is open of the mines among its covered neighbours.
// False when no mine could be moved (nothing stuck, or no cell to take it).
bool ClearOneNumber(Layout& l, const MineLogic& logic, int fx, int fy, NoGuessLayout::Rng& rng,
                    NoGuessLayout::Stats* stats, std::vector<int>& changed) {
    const int area = l.w * l.h;
    std::vector<int> edge;
    std::vector<char> touchesOpen(static_cast<std::size_t>(area), 0);
    for (int i = 0; i < area; ++i) {
        if (logic.At(i) < 0)
            continue;
        bool covered = false;
        l.ForNeighbours(i, [&](int j) {
            if (logic.At(j) == MineLogic::kCovered) {
                covered = true;
                touchesOpen[static_cast<std::size_t>(j)] = 1;
            }
        });
        if (covered)
            edge.push_back(i);
    }
    if (edge.empty()) {
        // What is open is walled in by known mines: move one of the wall that has covered
        // cells behind it.
        std::vector<int> wall;
        for (int i = 0; i < area; ++i) {
            if (logic.At(i) != MineLogic::kMine)
                continue;
            bool open = false, covered = false;
            l.ForNeighbours(i, [&](int j) {
                open |= logic.At(j) >= 0;
                covered |= logic.At(j) == MineLogic::kCovered;
            });
            if (open && covered)
                wall.push_back(i);
        }
        if (wall.empty())
            return false;
        edge.push_back(wall[static_cast<std::size_t>(rng.Range(0, static_cast<int>(wall.size())))]);
    }
    // A few numbers at once: fewer plays, for a few more mines moved.
    std::vector<char> around(static_cast<std::size_t>(area), 0);
    std::vector<int> movers;
    std::vector<int> cleared;
    for (int pick = 0; pick < kNumbersPerRepair && !edge.empty(); ++pick) {
        const int k = rng.Range(0, static_cast<int>(edge.size()));
        const int a = edge[static_cast<std::size_t>(k)];
        edge[static_cast<std::size_t>(k)] = edge.back();
        edge.pop_back();
        cleared.push_back(a);
        if (logic.At(a) == MineLogic::kMine) {
            around[static_cast<std::size_t>(a)] = 1;
            movers.push_back(a);
            break;
        }
        l.ForNeighbours(a, [&](int j) {
            if (logic.At(j) == MineLogic::kCovered && !around[static_cast<std::size_t>(j)]) {
                around[static_cast<std::size_t>(j)] = 1;
                if (l.mine[static_cast<std::size_t>(j)])
                    movers.push_back(j);
            }
        });
    }
    auto isCleared = [&](int i) {
        return std::find(cleared.begin(), cleared.end(), i) != cleared.end();
    };
    // Where the mines go: covered cells that touch no open number first, then any other
    // covered free cell away from the number, and when the covered cells are all taken (the
    // last cells of a board), an opened cell, which is covered again.
    std::vector<int> far, near, opened;
    for (int i = 0; i < area; ++i) {
        if (l.mine[static_cast<std::size_t>(i)] || around[static_cast<std::size_t>(i)] ||
            l.InBlock(i, fx, fy) || isCleared(i))
            continue;
        if (logic.At(i) == MineLogic::kCovered)
            (touchesOpen[static_cast<std::size_t>(i)] ? near : far).push_back(i);
        else if (logic.At(i) >= 0)
            opened.push_back(i);
    }
    for (int m : movers) {
        std::vector<int>& pool = !far.empty() ? far : !near.empty() ? near : opened;
        l.mine[static_cast<std::size_t>(m)] = 0;
        changed.push_back(m);
        if (pool.empty()) {
            if (stats)
                ++stats->dropped;
            continue;
        }
        const int k = rng.Range(0, static_cast<int>(pool.size()));
        l.mine[static_cast<std::size_t>(pool[static_cast<std::size_t>(k)])] = 1;
        changed.push_back(pool[static_cast<std::size_t>(k)]);
        pool[static_cast<std::size_t>(k)] = pool.back();
        pool.pop_back();
    }
    if (stats)
        ++stats->repairs;
    return true;
}

// A new random layout of `count` mines outside the first block.
void Redraw(Layout& l, int count, int fx, int fy, NoGuessLayout::Rng& rng) {
    std::vector<int> free;
    for (int i = 0; i < l.w * l.h; ++i)
        if (!l.InBlock(i, fx, fy))
            free.push_back(i);
    std::fill(l.mine.begin(), l.mine.end(), 0);
    count = std::min(count, static_cast<int>(free.size()));
    for (int k = 0; k < count; ++k) {
        const int r = rng.Range(k, static_cast<int>(free.size()));
        std::swap(free[static_cast<std::size_t>(k)], free[static_cast<std::size_t>(r)]);
        l.mine[static_cast<std::size_t>(free[static_cast<std::size_t>(k)])] = 1;
    }
}

}  // namespace

int NoGuessLayout::NumberAt(const Matrix& mines, int x, int y) {
    if (mines.GetValue(x, y) > 0)
        return -1;
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && mines.Contains(x + dx, y + dy))
                n += mines.GetValue(x + dx, y + dy) > 0 ? 1 : 0;
    return n;
}

bool NoGuessLayout::Clears(const Matrix& mines, int firstX, int firstY, int* stuckCovered) {
    const Layout l = FromMatrix(mines);
    if (!mines.Contains(firstX, firstY) ||
        l.mine[static_cast<std::size_t>(l.Index(firstX, firstY))]) {
        if (stuckCovered)
            *stuckCovered = l.w * l.h - l.Count();
        return false;
    }
    const MineLogic logic = PlayFromStart(l, l.Index(firstX, firstY));
    if (stuckCovered)
        *stuckCovered = logic.CoveredCount() - logic.MinesLeft();
    return Cleared(logic);
}

int NoGuessLayout::Rng::Range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // splitmix64, then the high half of a 64 x 32-bit product for the range.
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return lo + static_cast<int>(((z >> 32) * span) >> 32);
}

void NoGuessLayout::Repair(Matrix& mines, int firstX, int firstY, Stats* stats) {
    Rng rng{(static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 30)) << 20) ^
            static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 20))};
    Repair(mines, firstX, firstY, rng, stats);
}

void NoGuessLayout::Repair(Matrix& mines, int firstX, int firstY, Rng& rng, Stats* stats) {
    if (!mines.Contains(firstX, firstY))
        return;
    mines.SetValueByRect(RectInt::MinMax(firstX - 1, firstY - 1, firstX + 1, firstY + 1), 0);
    Layout l = FromMatrix(mines);
    const int first = l.Index(firstX, firstY);
    int count = l.Count();
    int rounds = 0;
    int redraws = 0;
    for (;;) {
        MineLogic logic = PlayFromStart(l, first);
        if (stats)
            ++stats->rounds;
        if (Cleared(logic))
            break;
        // Go on from where the play stuck; each clearing opens at least one more cell.
        std::vector<int> changed;
        for (int step = 0; step < 4 * l.w * l.h && !Cleared(logic); ++step) {
            changed.clear();
            if (!ClearOneNumber(l, logic, firstX, firstY, rng, stats, changed))
                break;
            const std::vector<int> seeds = Renumber(logic, l, changed);
            logic.Play([&](int i) { return l.Number(i); }, &seeds);
        }
        if (++rounds >= kRoundsBeforeRedraw) {
            // Boards so small that no layout of this many mines is cleared by logic (two
            // rows, say, where every layout has a mirror image) would loop for ever: after a
            // few fresh draws, one mine fewer.
            if (++redraws > kRedrawsBeforeDropping && count > 0) {
                --count;
                redraws = 0;
                if (stats)
                    ++stats->dropped;
            }
            Redraw(l, count, firstX, firstY, rng);
            rounds = 0;
            if (stats)
                ++stats->redraws;
        }
    }
    ToMatrix(l, mines);
}

Matrix NoGuessLayout::Draw(int width, int height, float percent) {
    Matrix mines(width, height, 0);
    mines.PartialFill(percent, 1);
    mines.Shuffle();
    return mines;
}

Matrix NoGuessLayout::Make(int width, int height, float percent, int firstX, int firstY,
                           Stats* stats) {
    Matrix mines = Draw(width, height, percent);
    Repair(mines, firstX, firstY, stats);
    return mines;
}

void NoGuessLayout::PrepareFirstDig(MineMatrix& board, int x, int y, bool noGuess) {
    if (!noGuess || board.GameStarted || !board.Contains(x, y))
        return;
    board.LayMines(Make(board.Width(), board.Height(), board.m_MinePercent, x, y));
}

}  // namespace Tessaro

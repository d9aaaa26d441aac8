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
// Failed series of kRoundsBeforeRedraw plays (each series ends with a fresh draw) before
// every layout of that many mines is tried, where there are few enough, and before one mine
// is taken off where there are too many to try.
constexpr int kRedrawsBeforeSearch = 1;
constexpr int kRedrawsBeforeDropping = 64;
// Numbers cleared of mines each time the play gets stuck.
constexpr int kNumbersPerRepair = 3;
// Clearing numbers alone empties the cells the play reaches first, those around the first
// opening, and heaps their mines where it has not been yet, mostly the outer cells. So the
// mines cleared fill another number of the edge of what is open where one fits, and this
// share (in percent) of the repairs only fills a number, with mines from cells the play has
// not reached (from the outer cells while they hold more than their share): the board keeps
// the density of a natural one near the first opening and on its edges. More filling keeps
// it closer, at the cost of more repairs.
constexpr int kFillPercent = 15;
// The same for the numbers of the first opening, whose covered neighbours are the cells the
// clearing empties first.
constexpr int kFillFirstPercent = 60;
// The outer cells may hold this much more than their natural share of mines (as a part of
// it) before mines cleared from inside go to opened inside cells rather than to outer ones.
constexpr double kEdgeSlack = 0.125;
// Layouts the complete search plays at most before it gives up on a board.
constexpr long kSearchTries = 20000;


struct Layout {
    int w = 0, h = 0;
    std::vector<char> mine;

    // The neighbours of cell i are around[from[i] .. from[i + 1]).
    std::vector<int> from, around;

    int Index(int x, int y) const { return y * w + x; }
    void Link() {
        from.assign(static_cast<std::size_t>(w * h + 1), 0);
        around.clear();
        for (int i = 0; i < w * h; ++i) {
            const int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx || dy) && nx >= 0 && ny >= 0 && nx < w && ny < h)
                        around.push_back(ny * w + nx);
                }
            from[static_cast<std::size_t>(i + 1)] = static_cast<int>(around.size());
        }
    }
    template <class F>
    void ForNeighbours(int i, F&& f) const {
        const auto k = static_cast<std::size_t>(i);
        for (int n = from[k]; n < from[k + 1]; ++n)
            f(around[static_cast<std::size_t>(n)]);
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
    // On the board's outer row or column.
    bool OnEdge(int i) const {
        const int x = i % w, y = i / w;
        return x == 0 || y == 0 || x == w - 1 || y == h - 1;
    }
};

// The mines on the outer cells against what a natural board holds there: mines laid
// uniformly outside the first block put this share of them on the outer cells.
struct EdgeShare {
    int mines = 0;      // on the outer cells now
    double natural = 0;  // on the outer cells of a natural board of as many mines

    EdgeShare(const Layout& l, int fx, int fy) {
        int free = 0, outer = 0, count = 0;
        for (int i = 0; i < l.w * l.h; ++i) {
            if (l.InBlock(i, fx, fy))
                continue;
            ++free;
            count += l.mine[static_cast<std::size_t>(i)];
            if (l.OnEdge(i)) {
                ++outer;
                mines += l.mine[static_cast<std::size_t>(i)];
            }
        }
        natural = free > 0 ? static_cast<double>(count) * outer / free : 0.0;
    }
    bool Over(double slack = 0.0) const { return mines > natural * (1.0 + slack); }
    void Moved(const Layout& l, int from, int to) {
        mines += (l.OnEdge(to) ? 1 : 0) - (l.OnEdge(from) ? 1 : 0);
    }
};

// Cells to move a mine to, by kind: a mine leaving an outer cell goes to another outer
// cell and one from inside to another inside cell, where there is one, so that moving mines
// does not heap them on the edges (the cells the play reaches last).
struct Places {
    std::vector<int> edge, inner;
    void Add(const Layout& l, int i) { (l.OnEdge(i) ? edge : inner).push_back(i); }
    bool Empty() const { return edge.empty() && inner.empty(); }
    std::vector<int>& For(const Layout& l, int from) {
        const bool e = l.OnEdge(from);
        std::vector<int>& same = e ? edge : inner;
        return same.empty() ? (e ? inner : edge) : same;
    }
    std::size_t Size() const { return edge.size() + inner.size(); }
    // Takes a random cell of the kind of `from` (or of the other kind when none is left).
    int Take(const Layout& l, int from, NoGuessLayout::Rng& rng) {
        return TakeFrom(For(l, from), rng);
    }
    // A random outer cell when `outer`, else an inner one (the other kind when none is left).
    int TakeKind(bool outer, NoGuessLayout::Rng& rng) {
        std::vector<int>& same = outer ? edge : inner;
        return TakeFrom(same.empty() ? (outer ? inner : edge) : same, rng);
    }
    static int TakeFrom(std::vector<int>& pool, NoGuessLayout::Rng& rng) {
        const int k = rng.Range(0, static_cast<int>(pool.size()));
        const int cell = pool[static_cast<std::size_t>(k)];
        pool[static_cast<std::size_t>(k)] = pool.back();
        pool.pop_back();
        return cell;
    }
};

Layout FromMatrix(const Matrix& m) {
    Layout l;
    l.w = m.Width();
    l.h = m.Height();
    l.mine.assign(static_cast<std::size_t>(l.w) * static_cast<std::size_t>(l.h), 0);
    l.Link();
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

// Moves a mine from `from` to `to` and notes both as changed.
void Move(Layout& l, int from, int to, EdgeShare& share, std::vector<int>& changed) {
    l.mine[static_cast<std::size_t>(from)] = 0;
    l.mine[static_cast<std::size_t>(to)] = 1;
    share.Moved(l, from, to);
    changed.push_back(from);
    changed.push_back(to);
}

// The covered cells around the open number `a` that hold no mine (they make it full); none
// when one of its covered cells is marked in `taboo`.
std::vector<int> ToFill(const Layout& l, const MineLogic& logic, int a,
                        const std::vector<char>* taboo) {
    std::vector<int> targets;
    if (logic.At(a) < 0)
        return targets;
    bool clash = false;
    l.ForNeighbours(a, [&](int j) {
        if (logic.At(j) != MineLogic::kCovered)
            return;
        clash |= taboo && (*taboo)[static_cast<std::size_t>(j)];
        if (!l.mine[static_cast<std::size_t>(j)])
            targets.push_back(j);
    });
    if (clash)
        targets.clear();
    return targets;
}

// Repairs the edge of what is open where the play is stuck: either one number is filled (its
// covered neighbours all become mines), or a few are cleared of the mines among their covered
// neighbours, which fill another number where one fits and otherwise go to covered cells
// that touch no open number. False when no mine could be moved (nothing stuck, or no cell to
// take it).
bool RepairOneNumber(Layout& l, const MineLogic& logic, int fx, int fy, NoGuessLayout::Rng& rng,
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
    EdgeShare share(l, fx, fy);
    // Mines the play has not reached: covered, touching no open number, not in `taboo`.
    auto unreached = [&](const std::vector<char>* taboo) {
        Places p;
        for (int i = 0; i < area; ++i)
            if (l.mine[static_cast<std::size_t>(i)] && logic.At(i) == MineLogic::kCovered &&
                !touchesOpen[static_cast<std::size_t>(i)] &&
                !(taboo && (*taboo)[static_cast<std::size_t>(i)]))
                p.Add(l, i);
        return p;
    };
    // Taken from the outer cells while they hold more than their share, else from cells of
    // the kind of the one filled.
    auto takeFor = [&](Places& from, int target) {
        return from.TakeKind(share.Over() || l.OnEdge(target), rng);
    };

    const int a = edge[static_cast<std::size_t>(rng.Range(0, static_cast<int>(edge.size())))];
    if (rng.Range(0, 100) < (l.InBlock(a, fx, fy) ? kFillFirstPercent : kFillPercent)) {
        const std::vector<int> targets = ToFill(l, logic, a, nullptr);
        if (!targets.empty()) {
            Places sources = unreached(nullptr);
            if (sources.Size() >= targets.size()) {
                for (int t : targets)
                    Move(l, takeFor(sources, t), t, share, changed);
                if (stats)
                    ++stats->repairs;
                return true;
            }
        }
    }

    // Clear a few numbers at once (fewer plays, for a few more mines moved).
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
    bool moved = false;
    // The mines cleared fill another number of the edge, one whose covered cells are not
    // being cleared, topped up from cells the play has not reached.
    for (int tries = 0; tries < 3 && !edge.empty() && !movers.empty(); ++tries) {
        const int b = edge[static_cast<std::size_t>(rng.Range(0, static_cast<int>(edge.size())))];
        const std::vector<int> targets = ToFill(l, logic, b, &around);
        if (targets.empty())
            continue;
        Places extra;
        if (targets.size() > movers.size()) {
            extra = unreached(&around);
            if (extra.Size() + movers.size() < targets.size())
                break;
        }
        for (int t : targets) {
            int from;
            if (!movers.empty()) {
                from = movers.back();
                movers.pop_back();
            } else {
                from = takeFor(extra, t);
            }
            Move(l, from, t, share, changed);
        }
        moved = true;
        break;
    }
    // Where the other mines go: covered cells that touch no open number first, then any other
    // covered free cell away from the numbers, and when the covered cells are all taken (the
    // last cells of a board), an opened cell, which is covered again.
    auto isCleared = [&](int i) {
        return std::find(cleared.begin(), cleared.end(), i) != cleared.end();
    };
    Places far, near, opened;
    for (int i = 0; i < area; ++i) {
        if (l.mine[static_cast<std::size_t>(i)] || around[static_cast<std::size_t>(i)] ||
            l.InBlock(i, fx, fy) || isCleared(i))
            continue;
        if (logic.At(i) == MineLogic::kCovered)
            (touchesOpen[static_cast<std::size_t>(i)] ? near : far).Add(l, i);
        else if (logic.At(i) >= 0)
            opened.Add(l, i);
    }
    for (int m : movers) {
        const bool outer = l.OnEdge(m);
        // A covered cell of the same kind first; for a mine from inside, when the covered
        // inside cells are all taken and the outer cells already hold well over their share,
        // an opened inside cell; then a covered cell of the other kind, an opened one last
        // (covering an opened cell undoes more of the play).
        Places* pool = nullptr;
        if (!(outer ? far.edge : far.inner).empty())
            pool = &far;
        else if (!(outer ? near.edge : near.inner).empty())
            pool = &near;
        else if (!outer && !opened.inner.empty() && share.Over(kEdgeSlack))
            pool = &opened;
        else if (!far.Empty())
            pool = &far;
        else if (!near.Empty())
            pool = &near;
        else if (!opened.Empty())
            pool = &opened;
        else
            continue;  // nowhere to go: the mine stays (a mine is never taken off here)
        Move(l, m, pool->Take(l, m, rng), share, changed);
        moved = true;
    }
    if (moved && stats)
        ++stats->repairs;
    return moved;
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

enum class Found { Yes, None, Unknown };

// C(n, k), or more than `cap` when it exceeds it.
long Choose(int n, int k, long cap) {
    if (k < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    long long c = 1;
    for (int i = 1; i <= k; ++i) {
        c = c * (n - k + i) / i;
        if (c > cap)
            return cap + 1;
    }
    return static_cast<long>(c);
}

// Every layout of exactly `count` mines outside the first block, or as many of them as can
// hold a cleared board, played until one is cleared by logic. Yes leaves that layout in `l`;
// None says no layout of that many mines is cleared by logic here; Unknown that there are
// too many to try. `l` is left as it was unless the answer is Yes.
class CompleteSearch {
public:
    CompleteSearch(Layout& l, int count, int fx, int fy, NoGuessLayout::Rng& rng)
        : m_l(l), m_count(count), m_fx(fx), m_fy(fy), m_rng(rng), m_first(l.Index(fx, fy)) {
        for (int i = 0; i < l.w * l.h; ++i)
            if (!l.InBlock(i, fx, fy))
                m_free.push_back(i);
    }

    Found Run() {
        const int n = static_cast<int>(m_free.size());
        const int safe = n - m_count;  // safe cells outside the block
        if (m_count < 0 || safe < 0)
            return Found::None;
        const std::vector<char> before = m_l.mine;
        Found found = Found::Unknown;
        const int area = m_l.w * m_l.h;
        // Every cell logic opens touches an open one, but for the cells that touch no number,
        // all opened at once when every mine left lies beside the open cells. Those mines then
        // touch at most 4 * open + 4 cells, fewer than every safe cell, so with more mines
        // than 4 times the safe cells the safe cells of a cleared board are one connected
        // piece with the first block, and only such pieces need trying.
        if (m_count > 4 * (area - m_count) && safe <= 32)
            found = Connected(safe);
        if (found == Found::Unknown && Choose(n, std::min(m_count, safe), kSearchTries) <= kSearchTries)
            found = Subsets(std::min(m_count, safe), m_count <= safe);
        if (found != Found::Yes)
            m_l.mine = before;
        return found;
    }

private:
    bool Try() {
        ++m_tries;
        return Cleared(PlayFromStart(m_l, m_first));
    }

    // Every choice of k of the free cells (in a shuffled order) as the mines (`mines`) or as
    // the safe cells.
    Found Subsets(int k, bool mines) {
        std::vector<int> cells = m_free;
        for (std::size_t i = cells.size(); i > 1; --i)
            std::swap(cells[i - 1], cells[static_cast<std::size_t>(m_rng.Range(0, static_cast<int>(i)))]);
        const int n = static_cast<int>(cells.size());
        std::vector<int> pick(static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i)
            pick[static_cast<std::size_t>(i)] = i;
        for (;;) {
            std::fill(m_l.mine.begin(), m_l.mine.end(), 0);
            if (!mines)
                for (int c : cells)
                    m_l.mine[static_cast<std::size_t>(c)] = 1;
            for (int i : pick)
                m_l.mine[static_cast<std::size_t>(cells[static_cast<std::size_t>(i)])] = mines ? 1 : 0;
            if (Try())
                return Found::Yes;
            // The next choice in lexicographic order.
            int i = k - 1;
            while (i >= 0 && pick[static_cast<std::size_t>(i)] == n - k + i)
                --i;
            if (i < 0)
                return Found::None;
            ++pick[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < k; ++j)
                pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
        }
    }

    // Every connected piece of `safe` free cells grown from the first block (each piece once:
    // a cell passed over at one depth is never offered again below it).
    Found Connected(int safe) {
        std::fill(m_l.mine.begin(), m_l.mine.end(), 0);
        for (int c : m_free)
            m_l.mine[static_cast<std::size_t>(c)] = 1;
        if (safe == 0)
            return Try() ? Found::Yes : Found::None;
        m_offered.assign(m_l.mine.size(), 0);
        std::vector<int> untried;
        for (int i = 0; i < m_l.w * m_l.h; ++i)
            if (m_l.InBlock(i, m_fx, m_fy)) {
                m_offered[static_cast<std::size_t>(i)] = 1;
                m_l.ForNeighbours(i, [&](int j) {
                    if (!m_l.InBlock(j, m_fx, m_fy) && !m_offered[static_cast<std::size_t>(j)]) {
                        m_offered[static_cast<std::size_t>(j)] = 1;
                        untried.push_back(j);
                    }
                });
            }
        const bool yes = Grow(untried, safe);
        if (yes)
            return Found::Yes;
        return m_tries > kSearchTries ? Found::Unknown : Found::None;
    }

    bool Grow(std::vector<int> untried, int need) {
        while (!untried.empty()) {
            if (m_tries > kSearchTries)
                return false;
            const int k = m_rng.Range(0, static_cast<int>(untried.size()));
            const int c = untried[static_cast<std::size_t>(k)];
            untried[static_cast<std::size_t>(k)] = untried.back();
            untried.pop_back();
            m_l.mine[static_cast<std::size_t>(c)] = 0;
            if (need == 1) {
                if (Try())
                    return true;
            } else {
                std::vector<int> next = untried;
                const std::size_t offered = next.size();
                m_l.ForNeighbours(c, [&](int j) {
                    if (!m_offered[static_cast<std::size_t>(j)]) {
                        m_offered[static_cast<std::size_t>(j)] = 1;
                        next.push_back(j);
                    }
                });
                if (Grow(next, need - 1))
                    return true;
                for (std::size_t i = offered; i < next.size(); ++i)
                    m_offered[static_cast<std::size_t>(next[i])] = 0;
            }
            m_l.mine[static_cast<std::size_t>(c)] = 1;
        }
        return false;
    }

    Layout& m_l;
    int m_count, m_fx, m_fy;
    NoGuessLayout::Rng& m_rng;
    int m_first;
    std::vector<int> m_free;
    std::vector<char> m_offered;
    long m_tries = 0;
};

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
    bool searched = false;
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
            if (!RepairOneNumber(l, logic, firstX, firstY, rng, stats, changed))
                break;
            const std::vector<int> seeds = Renumber(logic, l, changed);
            logic.Play([&](int i) { return l.Number(i); }, &seeds);
        }
        if (++rounds < kRoundsBeforeRedraw)
            continue;
        rounds = 0;
        ++redraws;
        if (!searched && redraws >= kRedrawsBeforeSearch) {
            // Small boards, or so full that few layouts remain: try them all before a mine
            // is taken off. A mine goes only when none of them is cleared by logic (two rows
            // and an odd number of mines, say, where every layout has a mirror image).
            searched = true;
            if (stats)
                ++stats->searches;
            const Found found = CompleteSearch(l, count, firstX, firstY, rng).Run();
            if (found == Found::Yes)
                break;
            if (found == Found::None && count > 0) {
                --count;
                redraws = 0;
                searched = false;
                if (stats) {
                    ++stats->dropped;
                    ++stats->proven;
                }
            }
        }
        // Too many layouts to try them all: after many fresh draws, one mine fewer, so that
        // the loop ends (never seen on the boards of the game).
        if (redraws > kRedrawsBeforeDropping && count > 0) {
            --count;
            redraws = 0;
            searched = false;
            if (stats)
                ++stats->dropped;
        }
        Redraw(l, count, firstX, firstY, rng);
        if (stats)
            ++stats->redraws;
    }
    ToMatrix(l, mines);
}

Matrix NoGuessLayout::Draw(int width, int height, float percent) {
    Matrix mines(width, height, 0);
    mines.PartialFill(percent, 1);
    mines.Shuffle();
    return mines;
}

Matrix NoGuessLayout::DrawOutsideFirst(int width, int height, int count, int firstX, int firstY) {
    std::vector<int> free;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::abs(x - firstX) > 1 || std::abs(y - firstY) > 1)
                free.push_back(y * width + x);
    Matrix m(width, height, 0);
    count = std::min(count, static_cast<int>(free.size()));
    for (int k = 0; k < count; ++k) {
        const int r = engine::Random::Range(k, static_cast<int>(free.size()));
        std::swap(free[static_cast<std::size_t>(k)], free[static_cast<std::size_t>(r)]);
        m.SetValue(free[static_cast<std::size_t>(k)] % width, free[static_cast<std::size_t>(k)] / width,
                   1);
    }
    return m;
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

/*
 * Proves which covered cells must be mines or safe from the opened numbers, and plays a board as
 * far as such proofs reach. Each opened number becomes a constraint, the mines still missing among
 * its covered neighbours, and rules of rising cost are tried on these: one number, two overlapping
 * numbers, connected regions, then the total mine count. Next looks for one deduction near a focus
 * and changes nothing, while Play applies deductions until no more follow. Open, Cover and SetMine
 * keep the cell array and its counters in step, and both searches rely on that.
 */
#include "game/minesweeper/model/MineLogic.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace Tessaro {
namespace {

// Nodes one enumeration may visit before its region counts as too large to enumerate.
constexpr long kEnumerationBudget = 150000;

// A set of small non-negative integers (sums of mine counts), as bits.
class SumSet {
public:
    // One bit per value from 0 to max, 64 to a word, so max must not be negative. A maximum of 64
    // needs 64 / 64 + 1 = 2 words.
    explicit SumSet(int max) : m_max(max), m_bits(static_cast<std::size_t>(max / 64 + 1), 0) {}
    void Add(int v) {
        if (v >= 0 && v <= m_max)
            m_bits[static_cast<std::size_t>(v / 64)] |= std::uint64_t{1} << (v % 64);
    }
    bool Has(int v) const {
        return v >= 0 && v <= m_max &&
               ((m_bits[static_cast<std::size_t>(v / 64)] >> (v % 64)) & 1U) != 0;
    }
    // { s + m : s in this, m in `counts` }, cut at the maximum.
    SumSet Plus(const std::vector<int>& counts) const {
        // An empty `counts` gives an empty set, so a region without any placement leaves no
        // possible sum.
        SumSet out(m_max);
        for (int m : counts)
            out.OrShifted(*this, m);
        return out;
    }
    // { s + t : s in this, t in `other` }, cut at the maximum.
    SumSet Plus(const SumSet& other) const {
        SumSet out(m_max);
        for (int t = 0; t <= m_max; ++t)
            if (other.Has(t))
                out.OrShifted(*this, t);
        return out;
    }
    // this |= { s + shift : s in `from` }.
    void OrShifted(const SumSet& from, int shift) {
        const std::size_t words = m_bits.size();
        const std::size_t whole = static_cast<std::size_t>(shift / 64);
        const int part = shift % 64;
        // A shift of 70 is whole = 1 word and part = 6 bits: word w takes word w - 1 moved up by
        // 6, plus the top 6 bits of word w - 2. A shift past the last word skips the loop.
        for (std::size_t w = words; w-- > whole;) {
            const std::size_t src = w - whole;
            std::uint64_t v = from.m_bits[src] << part;
            // A part of 0 must skip this step, because shifting a 64-bit value by 64 is undefined.
            if (part && src > 0)
                v |= from.m_bits[src - 1] >> (64 - part);
            m_bits[w] |= v;
        }
        // Clears the bits above the maximum in the last word; a tail of 0 means that word is used
        // in full.
        const int tail = (m_max + 1) % 64;
        if (tail)
            m_bits.back() &= (std::uint64_t{1} << tail) - 1;
    }
    // Whether some member lies in [lo, hi].
    bool AnyIn(int lo, int hi) const {
        // The range is clamped, so callers may pass a negative lower end.
        for (int v = std::max(lo, 0); v <= std::min(hi, m_max); ++v)
            if (Has(v))
                return true;
        return false;
    }

private:
    int m_max;
    std::vector<std::uint64_t> m_bits;
};

// Every placement of mines on up to 64 cells that meets bounds on the mines among given
// subsets of them: for each total number of mines, whether it occurs and which cells can be a
// mine or safe in it.
class Enumerator {
public:
    // At least lo and at most hi mines lie among the cells whose bits are set in the mask.
    struct Bound {
        std::uint64_t mask;
        int lo, hi;
    };

    // Bit c stands for cell c, so `cells` may be at most 64. The result lists have cells + 1
    // entries, for totals from no mine to all mines. m_bounds must stay declared before m_count
    // and m_open, which take their size from it.
    Enumerator(int cells, std::vector<Bound> bounds)
        : feasible(static_cast<std::size_t>(cells) + 1, 0),
          mineSeen(static_cast<std::size_t>(cells) + 1, 0),
          safeSeen(static_cast<std::size_t>(cells) + 1, 0),
          m_n(cells),
          m_bounds(std::move(bounds)),
          m_count(m_bounds.size(), 0),
          m_open(m_bounds.size(), 0),
          m_of(static_cast<std::size_t>(cells)) {
        for (std::size_t b = 0; b < m_bounds.size(); ++b)
            for (int c = 0; c < m_n; ++c)
                if ((m_bounds[b].mask >> c) & 1U) {
                    m_of[static_cast<std::size_t>(c)].push_back(static_cast<int>(b));
                    ++m_open[b];
                }
    }

    // False when the budget ran out (the results are then incomplete).
    bool Run() {
        // A bound that wants more mines than it has cells, or fewer than zero, rules out every
        // placement. The run still counts as complete, with no total feasible.
        for (std::size_t b = 0; b < m_bounds.size(); ++b)
            if (m_open[b] < m_bounds[b].lo || m_bounds[b].hi < 0)
                return true;  // nothing fits
        Step(0, 0, 0);
        return m_nodes <= kEnumerationBudget;
    }

    // All three are indexed by the total number of mines m. Bit c of mineSeen[m] or safeSeen[m] is
    // set once some placement with m mines has cell c as a mine or as safe.
    std::vector<char> feasible;
    std::vector<std::uint64_t> mineSeen;
    std::vector<std::uint64_t> safeSeen;

private:
    // Sets cell c to v (1 for a mine) and tells whether its bounds can still be met: hi not
    // exceeded, and lo reachable if all undecided cells were mines. With lo = 2, one mine placed
    // and nothing undecided, 1 + 0 < 2 fails. The loop goes on after a failure so that Take can
    // reverse every bound alike.
    bool Put(int c, int v) {
        bool ok = true;
        for (int b : m_of[static_cast<std::size_t>(c)]) {
            const auto k = static_cast<std::size_t>(b);
            m_count[k] += v;
            --m_open[k];
            if (m_count[k] > m_bounds[k].hi || m_count[k] + m_open[k] < m_bounds[k].lo)
                ok = false;
        }
        return ok;
    }
    // Reverses Put for the same c and v, and must therefore follow a failed Put as well.
    void Take(int c, int v) {
        for (int b : m_of[static_cast<std::size_t>(c)]) {
            const auto k = static_cast<std::size_t>(b);
            m_count[k] -= v;
            ++m_open[k];
        }
    }
    // Depth-first search: the cells below c are fixed, `mask` holds their mines and `mines` counts
    // them. A branch is dropped as soon as Put finds a bound that cannot be met, and each
    // completed placement is merged into the results for its total.
    void Step(int c, int mines, std::uint64_t mask) {
        if (++m_nodes > kEnumerationBudget)
            return;
        if (c == m_n) {
            const auto m = static_cast<std::size_t>(mines);
            feasible[m] = 1;
            mineSeen[m] |= mask;
            // The complement also sets bits beyond the last cell; deduce reads only bits that
            // belong to a cell.
            safeSeen[m] |= ~mask;
            return;
        }
        for (int v = 0; v <= 1; ++v) {
            if (Put(c, v))
                Step(c + 1, mines + v, v ? mask | (std::uint64_t{1} << c) : mask);
            Take(c, v);
            if (m_nodes > kEnumerationBudget)
                return;
        }
    }

    int m_n;
    std::vector<Bound> m_bounds;
    // Per bound: the mines placed so far, and below that the cells not yet decided.
    std::vector<int> m_count;
    std::vector<int> m_open;
    // For each cell, the bounds whose mask contains it.
    std::vector<std::vector<int>> m_of;
    long m_nodes = 0;
};

void SortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

// Negative sizes become 0, and all cells start covered, so the covered count begins at the full
// area.
MineLogic::MineLogic(int width, int height, int totalMines)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_totalMines(totalMines),
      m_covered(m_width * m_height),
      m_cells(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), kCovered) {}

// The counters change by what the cell was before; opening an already opened cell only replaces
// its number. The index is not checked here or in Cover and SetMine.
void MineLogic::Open(int i, int number) {
    auto& c = m_cells[static_cast<std::size_t>(i)];
    if (c == kCovered)
        --m_covered;
    else if (c == kMine)
        --m_knownMines;
    c = static_cast<std::int8_t>(number);
}

// Takes an opened number or a known mine back to covered; only the mine lowers the known-mine
// count.
void MineLogic::Cover(int i) {
    auto& c = m_cells[static_cast<std::size_t>(i)];
    if (c == kCovered)
        return;
    if (c == kMine)
        --m_knownMines;
    ++m_covered;
    c = kCovered;
}

// Repeating the call for a known mine changes nothing, so no mine is counted twice.
void MineLogic::SetMine(int i) {
    auto& c = m_cells[static_cast<std::size_t>(i)];
    if (c == kMine)
        return;
    if (c == kCovered)
        --m_covered;
    c = kMine;
    ++m_knownMines;
}

// Calls f with the index of each neighbour inside the grid, in rising order. That order matters:
// ConstraintOf collects cells in it, and the set operations in PairRule need sorted lists.
template <class F>
void MineLogic::ForNeighbours(int i, F&& f) const {
    const int x = i % m_width;
    const int y = i / m_width;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < m_width && ny < m_height)
                f(ny * m_width + nx);
        }
}

// Turns the number at i into "need mines among these covered cells". A 3 with one known mine and
// four covered neighbours gives need 2 over 4 cells. It returns false for a cell that is not an
// opened number or has no covered neighbour left. The need turns negative when more mines are
// known than the number says.
bool MineLogic::ConstraintOf(int i, Constraint& out) const {
    const int n = At(i);
    if (n < 0)
        return false;
    out.open = i;
    out.cells.clear();
    int known = 0;
    ForNeighbours(i, [&](int j) {
        const int v = At(j);
        if (v == kCovered)
            out.cells.push_back(j);
        else if (v == kMine)
            ++known;
    });
    out.need = n - known;
    return !out.cells.empty();
}

// The result is a snapshot in rising cell order; later calls to Open or SetMine do not update it.
std::vector<MineLogic::Constraint> MineLogic::Frontier() const {
    std::vector<Constraint> out;
    Constraint c;
    for (int i = 0; i < Area(); ++i)
        if (ConstraintOf(i, c))
            out.push_back(c);
    return out;
}

// With need 0 all the covered cells are safe, and with need equal to their count all are mines. It
// expects a non-empty cell list, as ConstraintOf guarantees when it returns true. A need that is
// negative or too large proves nothing.
bool MineLogic::SingleRule(const Constraint& c, MineDeduction& out) const {
    const int size = static_cast<int>(c.cells.size());
    if (c.need != 0 && c.need != size)
        return false;
    out = MineDeduction{};
    out.rule = MineRule::Single;
    (c.need == 0 ? out.safe : out.mines) = c.cells;
    out.proof = {c.open};
    return true;
}

// Bounds the mines in the cells two numbers share, then checks what that leaves for the rest. If a
// needs 1 in {p, q} and b needs 2 in {p, q, r}, then minC = max(0, 1 - 0, 2 - 1) = 1 and maxC =
// min(2, 1, 2) = 1, so r must hold b's other mine.
bool MineLogic::PairRule(const Constraint& a, const Constraint& b, MineDeduction& out) {
    // The cells only a has, only b has, and both have (the lists are in rising order).
    std::vector<int> onlyA, onlyB, both;
    std::set_difference(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(),
                        std::back_inserter(onlyA));
    std::set_difference(b.cells.begin(), b.cells.end(), a.cells.begin(), a.cells.end(),
                        std::back_inserter(onlyB));
    std::set_intersection(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(),
                          std::back_inserter(both));
    // Without a shared cell the two numbers say nothing about each other.
    if (both.empty())
        return false;
    const int nA = static_cast<int>(onlyA.size());
    const int nB = static_cast<int>(onlyB.size());
    const int nC = static_cast<int>(both.size());
    // Bounds on the mines the shared cells hold.
    const int minC = std::max({0, a.need - nA, b.need - nB});
    const int maxC = std::min({nC, a.need, b.need});
    if (minC > maxC)
        return false;  // the view contradicts itself
    out = MineDeduction{};
    out.rule = MineRule::Pair;
    // The cells of one number alone hold at most need - minC and at least need - maxC mines. An
    // upper limit of 0 makes them all safe, and a lower limit equal to their count makes them all
    // mines.
    auto side = [&](const std::vector<int>& only, int need) {
        const int n = static_cast<int>(only.size());
        if (n == 0)
            return;
        if (need - minC == 0)
            out.safe.insert(out.safe.end(), only.begin(), only.end());
        else if (need - maxC == n)
            out.mines.insert(out.mines.end(), only.begin(), only.end());
    };
    side(onlyA, a.need);
    side(onlyB, b.need);
    if (maxC == 0)
        out.safe.insert(out.safe.end(), both.begin(), both.end());
    else if (minC == nC)
        out.mines.insert(out.mines.end(), both.begin(), both.end());
    if (out.safe.empty() && out.mines.empty())
        return false;
    out.proof = {a.open, b.open};
    return true;
}

// Works from the joint placements of mines rather than from one or two numbers. Connected regions
// are enumerated first, and only when they prove nothing is the number of mines left brought in.
// Deductions are appended to `out`, which has to be empty on entry for that early return to be
// meaningful.
void MineLogic::RegionRules(const std::vector<Constraint>& cons,
                            std::vector<MineDeduction>& out) const {
    // The covered cells that touch a number, and the numbers each touches.
    std::vector<int> local(static_cast<std::size_t>(Area()), -1);
    // Cells get dense ids in order of discovery: `local` maps a grid index to its id, `cells` maps
    // the id back, and `consOf` lists its constraints by index.
    std::vector<int> cells;
    std::vector<std::vector<int>> consOf;
    for (std::size_t k = 0; k < cons.size(); ++k)
        for (int c : cons[k].cells) {
            auto& id = local[static_cast<std::size_t>(c)];
            if (id < 0) {
                id = static_cast<int>(cells.size());
                cells.push_back(c);
                consOf.emplace_back();
            }
            consOf[static_cast<std::size_t>(id)].push_back(static_cast<int>(k));
        }

    // Breadth first over cells that share a number: `limit` cells from `seed`, among those
    // not excluded.
    auto gather = [&](int seed, std::size_t limit, std::vector<char>& taken) {
        // `order` is both the queue and the result. Cells that share numbers end up near each
        // other in it, which helps the enumeration complete bounds and drop branches early.
        std::vector<int> order{seed};
        taken[static_cast<std::size_t>(seed)] = 1;
        for (std::size_t q = 0; q < order.size() && order.size() < limit; ++q)
            for (int k : consOf[static_cast<std::size_t>(order[q])])
                for (int c : cons[static_cast<std::size_t>(k)].cells) {
                    const int id = local[static_cast<std::size_t>(c)];
                    if (!taken[static_cast<std::size_t>(id)] && order.size() < limit) {
                        taken[static_cast<std::size_t>(id)] = 1;
                        order.push_back(id);
                    }
                }
        return order;
    };

    // Enumerates the placements over `part` (local ids); constraints reaching outside it are
    // relaxed to the bounds they allow inside it.
    struct Result {
        // Position p in `part` is bit p of the seen masks, so the order of `part` must not change
        // afterwards.
        std::vector<int> part;
        std::vector<int> proof;
        std::vector<char> feasible;
        std::vector<std::uint64_t> mineSeen, safeSeen;
        bool complete = false;
    };
    // The bit position of each local id within the part being enumerated, or -1 when it lies
    // outside.
    std::vector<int> where(cells.size(), -1);
    auto enumerate = [&](const std::vector<int>& part) {
        Result r;
        r.part = part;
        for (std::size_t p = 0; p < part.size(); ++p)
            where[static_cast<std::size_t>(part[p])] = static_cast<int>(p);
        std::vector<int> touched;
        for (int id : part)
            for (int k : consOf[static_cast<std::size_t>(id)])
                touched.push_back(k);
        // A number touching several cells of the part was collected once for each of them.
        SortUnique(touched);
        std::vector<Enumerator::Bound> bounds;
        for (int k : touched) {
            const Constraint& c = cons[static_cast<std::size_t>(k)];
            std::uint64_t mask = 0;
            int inside = 0;
            for (int cell : c.cells) {
                const int p =
                    where[static_cast<std::size_t>(local[static_cast<std::size_t>(cell)])];
                if (p >= 0) {
                    mask |= std::uint64_t{1} << p;
                    ++inside;
                }
            }
            const int outside = static_cast<int>(c.cells.size()) - inside;
            // The outside cells may hold anywhere from none to all of their share. A need of 2
            // with two cells inside and one outside gives lo = max(0, 2 - 1) = 1 and hi = min(2,
            // 2) = 2. No real placement is lost by this, so whatever is proved inside still holds.
            const int lo = std::max(0, c.need - outside);
            const int hi = std::min(c.need, inside);
            if (lo == 0 && hi == inside)
                continue;  // says nothing about these cells
            bounds.push_back({mask, lo, hi});
            r.proof.push_back(c.open);
        }
        // `where` is shared by all calls, so it must be back at -1 before the next part is
        // enumerated.
        for (int id : part)
            where[static_cast<std::size_t>(id)] = -1;
        Enumerator e(static_cast<int>(part.size()), std::move(bounds));
        r.complete = e.Run();
        r.feasible = std::move(e.feasible);
        r.mineSeen = std::move(e.mineSeen);
        r.safeSeen = std::move(e.safeSeen);
        return r;
    };

    // Merges the placements over the totals marked in `allowed`, which needs one entry per entry
    // of r.feasible. A cell that is a mine in none of them is safe, and one that is safe in none
    // is a mine.
    auto deduce = [&](const Result& r, const std::vector<char>& allowed, MineRule rule) {
        std::uint64_t canMine = 0, canSafe = 0;
        bool any = false;
        for (std::size_t m = 0; m < r.feasible.size(); ++m)
            if (r.feasible[m] && allowed[m]) {
                canMine |= r.mineSeen[m];
                canSafe |= r.safeSeen[m];
                any = true;
            }
        // Without this exit both masks would be 0 and every cell would be reported safe.
        if (!any)
            return;  // the view contradicts itself; prove nothing
        MineDeduction d;
        d.rule = rule;
        for (std::size_t p = 0; p < r.part.size(); ++p) {
            const int cell = cells[static_cast<std::size_t>(r.part[p])];
            if (!((canMine >> p) & 1U))
                d.safe.push_back(cell);
            else if (!((canSafe >> p) & 1U))
                d.mines.push_back(cell);
        }
        if (d.safe.empty() && d.mines.empty())
            return;
        d.proof = r.proof;
        out.push_back(std::move(d));
    };

    // Whole regions: cells linked through shared numbers.
    std::vector<char> taken(cells.size(), 0);
    // `exact` holds the regions enumerated completely; `large` holds those above the size limit or
    // out of budget.
    std::vector<Result> exact;
    std::vector<std::vector<int>> large;
    for (std::size_t id = 0; id < cells.size(); ++id) {
        if (taken[id])
            continue;
        // The limit is the count of all cells, so the whole connected region is collected and
        // marked as taken.
        std::vector<int> region = gather(static_cast<int>(id), cells.size(), taken);
        if (region.size() <= static_cast<std::size_t>(kMaxRegion)) {
            Result r = enumerate(region);
            if (r.complete) {
                exact.push_back(std::move(r));
                continue;
            }
        }
        large.push_back(std::move(region));
    }

    {
        // Allowing every total leaves the mine count out of these proofs.
        for (const Result& r : exact)
            deduce(r, std::vector<char>(r.feasible.size(), 1), MineRule::Region);
        // Regions too large to enumerate whole: windows of them, each seeded at a cell no
        // earlier window held.
        for (const auto& region : large) {
            std::vector<char> held(cells.size(), 0);
            for (int seed : region) {
                if (held[static_cast<std::size_t>(seed)])
                    continue;
                // Each window starts with fresh marks, so it may overlap earlier ones and see the
                // numbers around its seed from both sides.
                std::vector<char> mark(cells.size(), 0);
                const std::vector<int> window = gather(seed, kWindow, mark);
                for (int id : window)
                    held[static_cast<std::size_t>(id)] = 1;
                // A window that runs out of budget is dropped, since a placement not reached would
                // look like a proof.
                const Result r = enumerate(window);
                if (r.complete)
                    deduce(r, std::vector<char>(r.feasible.size(), 1), MineRule::Region);
            }
        }
        if (!out.empty())
            return;
    }

    // With the mines left: the regions enumerated whole share them with the pool, the covered
    // cells outside those regions, which may hold any number of them (a relaxation for the
    // cells of large regions, exact for the cells that touch no number).
    const int left = MinesLeft();
    // More mines are known than the board holds; a SumSet also cannot take a negative maximum.
    if (left < 0)
        return;
    int pool = m_covered;
    for (const Result& r : exact)
        pool -= static_cast<int>(r.part.size());
    auto countsOf = [](const Result& r) {
        std::vector<int> v;
        for (std::size_t m = 0; m < r.feasible.size(); ++m)
            if (r.feasible[m])
                v.push_back(static_cast<int>(m));
        return v;
    };
    std::vector<std::vector<int>> counts;
    for (const Result& r : exact)
        counts.push_back(countsOf(r));
    std::vector<int> frontierProof;
    for (const Result& r : exact)
        frontierProof.insert(frontierProof.end(), r.proof.begin(), r.proof.end());
    SortUnique(frontierProof);

    // Sums over the regions before i and after i.
    std::vector<SumSet> before(exact.size() + 1, SumSet(left)),
        after(exact.size() + 1, SumSet(left));
    // The empty sum is 0, which seeds both chains. before[i] covers regions 0 to i - 1, while
    // after[i] covers region i and all later ones.
    before[0].Add(0);
    after[exact.size()].Add(0);
    for (std::size_t i = 0; i < exact.size(); ++i)
        before[i + 1] = before[i].Plus(counts[i]);
    for (std::size_t i = exact.size(); i-- > 0;)
        after[i] = after[i + 1].Plus(counts[i]);
    for (std::size_t i = 0; i < exact.size(); ++i) {
        // Joining before[i] with after[i + 1] gives the sums of all regions except i itself.
        const SumSet others = before[i].Plus(after[i + 1]);
        std::vector<char> allowed(exact[i].feasible.size(), 0);
        for (std::size_t m = 0; m < allowed.size(); ++m) {
            // With m mines here, the other regions and the pool must hold exactly `rest`, and the
            // pool can take 0 to `pool` of them. For left = 5, m = 2 and pool = 1, the other
            // regions must total 2 or 3.
            const int rest = left - static_cast<int>(m);
            allowed[m] = rest >= 0 && others.AnyIn(rest - pool, rest) ? 1 : 0;
        }
        const std::size_t had = out.size();
        deduce(exact[i], allowed, MineRule::MineCount);
        // The restriction depends on every enumerated region, so the proof names all their
        // numbers. deduce adds at most one entry, which makes back() the right one.
        if (out.size() > had)
            out.back().proof = frontierProof;
    }

    if (pool > 0) {
        const SumSet& all = before[exact.size()];
        int lo = -1, hi = -1;
        // Finds the smallest and largest number of mines the pool can hold, given that the regions
        // must supply the rest. Totals below zero are never in the set, so p may run past `left`.
        for (int p = 0; p <= pool; ++p)
            if (all.Has(left - p)) {
                if (lo < 0)
                    lo = p;
                hi = p;
            }
        // If the regions can only account for all mines left, hi is 0 and the pool is safe; if
        // even the smallest share fills the pool, it is all mines. With no enumerated region the
        // only regional sum is 0, so the pool holds exactly `left`.
        if (lo >= 0 && (hi == 0 || lo == pool)) {
            MineDeduction d;
            d.rule = MineRule::MineCount;
            std::vector<char> inExact(static_cast<std::size_t>(Area()), 0);
            for (const Result& r : exact)
                for (int id : r.part)
                    inExact[static_cast<std::size_t>(cells[static_cast<std::size_t>(id)])] = 1;
            for (int c = 0; c < Area(); ++c)
                if (At(c) == kCovered && !inExact[static_cast<std::size_t>(c)])
                    (hi == 0 ? d.safe : d.mines).push_back(c);
            d.proof = frontierProof;
            out.push_back(std::move(d));
        }
    }
}

// The squared distance from the focus to the nearest cell of the deduction that `wanted` accepts,
// or -1 if there is none. From (2, 3) to (4, 4) it is 4 + 1 = 5. An empty `wanted` accepts all
// cells, and a negative focus makes each distance 0.
int MineLogic::Distance(const MineDeduction& d, int focus, const Wanted& wanted) const {
    int best = -1;
    auto consider = [&](const std::vector<int>& list, bool mine) {
        for (int c : list) {
            if (wanted && !wanted(c, mine))
                continue;
            int dist = 0;
            if (focus >= 0) {
                const int dx = c % m_width - focus % m_width;
                const int dy = c / m_width - focus / m_width;
                dist = dx * dx + dy * dy;
            }
            if (best < 0 || dist < best)
                best = dist;
        }
    };
    consider(d.safe, false);
    consider(d.mines, true);
    return best;
}

// Goes through the rules from simple to costly and stops at the first stage with an accepted
// deduction, even if a later stage could prove something nearer.
std::optional<MineDeduction> MineLogic::Next(int focus, const Wanted& wanted) const {
    std::optional<MineDeduction> best;
    int bestDistance = std::numeric_limits<int>::max();
    auto offer = [&](MineDeduction&& d) {
        const int dist = Distance(d, focus, wanted);
        // The strict comparison keeps the earliest deduction among equals; with a negative focus
        // that is simply the first one accepted.
        if (dist >= 0 && dist < bestDistance) {
            bestDistance = dist;
            best = std::move(d);
        }
    };

    const std::vector<Constraint> cons = Frontier();
    // offer may move from d, which is fine because both rules assign a fresh deduction before they
    // fill it.
    MineDeduction d;
    for (const Constraint& c : cons)
        if (SingleRule(c, d))
            offer(std::move(d));
    if (best)
        return best;

    // Maps a grid index to its constraint, so that partners can be looked up by position.
    std::vector<int> at(static_cast<std::size_t>(Area()), -1);
    for (std::size_t k = 0; k < cons.size(); ++k)
        at[static_cast<std::size_t>(cons[k].open)] = static_cast<int>(k);
    for (std::size_t k = 0; k < cons.size(); ++k) {
        const int x = cons[k].open % m_width, y = cons[k].open / m_width;
        // Two numbers can share a covered neighbour only when they are at most 2 columns and 2
        // rows apart.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                    continue;
                const int j = at[static_cast<std::size_t>(ny * m_width + nx)];
                // Requiring j > k tries each pair once and also skips the number itself and cells
                // without a constraint, whose entry is -1.
                if (j > static_cast<int>(k) &&
                    PairRule(cons[k], cons[static_cast<std::size_t>(j)], d))
                    offer(std::move(d));
            }
    }
    if (best)
        return best;

    std::vector<MineDeduction> found;
    RegionRules(cons, found);
    for (auto& f : found)
        offer(std::move(f));
    return best;
}

// Changes this view as it goes: each cell proved safe is opened with the number that numberOf
// returns for its index. The result says whether the board was solved without guessing and how
// many deductions changed something.
MineLogic::Outcome MineLogic::Play(const std::function<int(int)>& numberOf,
                                   const std::vector<int>* seeds) {
    Outcome outcome;
    std::vector<int> dirty;
    std::vector<char> queued(static_cast<std::size_t>(Area()), 0);
    // Queues opened numbers only, and none that is already waiting.
    auto push = [&](int i) {
        if (At(i) >= 0 && !queued[static_cast<std::size_t>(i)]) {
            queued[static_cast<std::size_t>(i)] = 1;
            dirty.push_back(i);
        }
    };
    // The cells are checked again because deductions from one snapshot may overlap, and an earlier
    // one may have settled them. Only a deduction that changes a cell counts as a step.
    auto apply = [&](const MineDeduction& d) {
        bool changed = false;
        for (int s : d.safe)
            if (At(s) == kCovered) {
                Open(s, numberOf(s));
                push(s);
                // The new number and the numbers around it now have a different constraint and
                // must be looked at again.
                ForNeighbours(s, push);
                changed = true;
            }
        for (int m : d.mines)
            if (At(m) == kCovered) {
                SetMine(m);
                ForNeighbours(m, push);
                changed = true;
            }
        if (changed)
            ++outcome.steps;
        return changed;
    };
    // When as many cells are covered as mines are left, every covered cell is a mine and nothing
    // remains to be opened.
    auto done = [&] { return m_covered == MinesLeft(); };

    // Seeds only limit which numbers start in the queue; the pair and region passes below still
    // look at the whole board.
    if (seeds)
        for (int i : *seeds)
            push(i);
    else
        for (int i = 0; i < Area(); ++i)
            push(i);
    Constraint c;
    MineDeduction d;
    while (!done()) {
        // The cheap single-number rule runs until the queue is empty before anything costlier is
        // tried. The constraint is rebuilt for each number, since its surroundings may have
        // changed while it waited.
        while (!dirty.empty() && !done()) {
            const int i = dirty.back();
            dirty.pop_back();
            queued[static_cast<std::size_t>(i)] = 0;
            if (ConstraintOf(i, c) && SingleRule(c, d))
                apply(d);
        }
        if (done())
            break;

        bool progress = false;
        // Earlier steps of the sweep make this snapshot stale, but its constraints remain true
        // statements about the board, so what they prove still holds.
        const std::vector<Constraint> cons = Frontier();
        std::vector<int> at(static_cast<std::size_t>(Area()), -1);
        for (std::size_t k = 0; k < cons.size(); ++k)
            at[static_cast<std::size_t>(cons[k].open)] = static_cast<int>(k);
        for (std::size_t k = 0; k < cons.size(); ++k) {
            const int x = cons[k].open % m_width, y = cons[k].open / m_width;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                        continue;
                    const int j = at[static_cast<std::size_t>(ny * m_width + nx)];
                    if (j > static_cast<int>(k) &&
                        PairRule(cons[k], cons[static_cast<std::size_t>(j)], d))
                        progress |= apply(d);
                }
        }
        // Pair results have queued numbers again, so the loop returns to the single rule first.
        if (progress)
            continue;
        // Reached only when the pair sweep changed nothing, so `cons` still matches the board.
        std::vector<MineDeduction> found;
        RegionRules(cons, found);
        for (const auto& f : found)
            progress |= apply(f);
        // No rule finds anything more, and going on would need a guess. Each pass that does make
        // progress settles at least one covered cell, so the outer loop ends.
        if (!progress)
            break;
    }
    outcome.cleared = done();
    return outcome;
}

}  // namespace Tessaro

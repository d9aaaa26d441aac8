#include "game/sudoku/grader/SudokuSteps.h"

#include <algorithm>

namespace Tessaro {
namespace {

using Grid = CandidateGrid;

int Digit(std::uint16_t bit) {
    return std::countr_zero(static_cast<unsigned>(bit));
}

std::uint16_t Bit(int d) {
    return static_cast<std::uint16_t>(1u << d);
}

// The cells of unit u (as positions 0..8 in the unit) where d is still possible.
std::uint16_t PlacesIn(const Grid& g, int u, int d) {
    std::uint16_t places = 0;
    const auto& unit = Grid::Units()[u];
    for (int k = 0; k < 9; ++k)
        if (g.Candidates(unit[k]) & Bit(d))
            places = static_cast<std::uint16_t>(places | (1u << k));
    return places;
}

// The cells of unit u at the positions set in `places`.
std::vector<int> CellsAt(int u, std::uint16_t places) {
    std::vector<int> cells;
    for (int k = 0; k < 9; ++k)
        if (places & (1u << k))
            cells.push_back(Grid::Units()[u][k]);
    return cells;
}

bool InUnit(int u, int i) {
    const auto& unit = Grid::Units()[u];
    return std::find(unit.begin(), unit.end(), i) != unit.end();
}

void Sort(std::vector<SudokuElimination>& e) {
    std::sort(e.begin(), e.end(), [](const SudokuElimination& a, const SudokuElimination& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.digit < b.digit;
    });
}

// Adds an elimination for every number of `digits` still possible in cell i.
void StrikeAll(const Grid& g, int i, std::uint16_t digits, std::vector<SudokuElimination>& out) {
    for (std::uint16_t c = static_cast<std::uint16_t>(g.Candidates(i) & digits); c; c &= c - 1)
        out.push_back({i, Digit(c)});
}

// Calls f(mask) for every k-element subset of the bits of `pool`; stops when f returns true.
template <class F>
bool ForSubsets(std::uint16_t pool, int k, F&& f) {
    std::array<int, 9> items{};
    int n = 0;
    for (std::uint16_t p = pool; p; p &= p - 1)
        items[n++] = Digit(p & static_cast<std::uint16_t>(-p));
    if (n < k)
        return false;
    std::array<int, 4> idx{};
    for (int j = 0; j < k; ++j)
        idx[j] = j;
    while (true) {
        std::uint16_t mask = 0;
        for (int j = 0; j < k; ++j)
            mask = static_cast<std::uint16_t>(mask | (1u << items[idx[j]]));
        if (f(mask))
            return true;
        int j = k - 1;
        while (j >= 0 && idx[j] == n - k + j)
            --j;
        if (j < 0)
            return false;
        ++idx[j];
        for (int m = j + 1; m < k; ++m)
            idx[m] = idx[m - 1] + 1;
    }
}

using Sink = SudokuSteps::Sink;

// A number with one place left in a unit.
void HiddenSingles(const Grid& g, const Sink& sink) {
    for (int u = 0; u < 27; ++u) {
        std::uint16_t placed = g.Placed(u);
        for (int d = 1; d <= 9; ++d) {
            if (placed & Bit(d))
                continue;
            std::uint16_t places = PlacesIn(g, u, d);
            if (Grid::Count(places) != 1)
                continue;
            SudokuStepInfo s;
            s.technique = SudokuTechnique::HiddenSingle;
            s.cell = Grid::Units()[u][Digit(places)];
            s.digit = d;
            s.unit = u;
            s.digits = Bit(d);
            if (sink(s))
                return;
        }
    }
}

// A cell with one number left.
void NakedSingles(const Grid& g, const Sink& sink) {
    for (int i = 0; i < 81; ++i) {
        std::uint16_t c = g.Candidates(i);
        if (g.Value(i) != 0 || Grid::Count(c) != 1)
            continue;
        SudokuStepInfo s;
        s.technique = SudokuTechnique::NakedSingle;
        s.cell = i;
        s.digit = Digit(c);
        s.digits = c;
        if (sink(s))
            return;
    }
}

// The places of d in unit `from` all lie in unit `to`: d leaves the rest of `to`.
bool Intersection(const Grid& g, SudokuTechnique t, int from, int to, int d, std::uint16_t places,
                  const Sink& sink) {
    SudokuStepInfo s;
    s.technique = t;
    for (std::uint8_t i : Grid::Units()[to])
        if (!InUnit(from, i))
            StrikeAll(g, i, Bit(d), s.eliminations);
    if (s.eliminations.empty())
        return false;
    s.unit = from;
    s.digits = Bit(d);
    s.because = CellsAt(from, places);
    return sink(s);
}

// Box b's places for d lie in one row or column.
void Pointing(const Grid& g, const Sink& sink) {
    for (int b = 0; b < 9; ++b) {
        int box = 18 + b;
        for (int d = 1; d <= 9; ++d) {
            std::uint16_t places = PlacesIn(g, box, d);
            if (Grid::Count(places) < 2)
                continue;
            unsigned rows = 0, cols = 0;
            for (int i : CellsAt(box, places)) {
                rows |= 1u << Grid::RowOf(i);
                cols |= 1u << Grid::ColOf(i);
            }
            if (std::popcount(rows) == 1 && Intersection(g, SudokuTechnique::Pointing, box,
                                                         std::countr_zero(rows), d, places, sink))
                return;
            if (std::popcount(cols) == 1 &&
                Intersection(g, SudokuTechnique::Pointing, box, 9 + std::countr_zero(cols), d,
                             places, sink))
                return;
        }
    }
}

// A row's or column's places for d lie in one box.
void Claiming(const Grid& g, const Sink& sink) {
    for (int u = 0; u < 18; ++u) {
        for (int d = 1; d <= 9; ++d) {
            std::uint16_t places = PlacesIn(g, u, d);
            if (Grid::Count(places) < 2)
                continue;
            unsigned boxes = 0;
            for (int i : CellsAt(u, places))
                boxes |= 1u << Grid::BoxOf(i);
            if (std::popcount(boxes) == 1 &&
                Intersection(g, SudokuTechnique::Claiming, u, 18 + std::countr_zero(boxes), d,
                             places, sink))
                return;
        }
    }
}

SudokuTechnique SubsetTechnique(bool naked, int k) {
    static constexpr SudokuTechnique kNaked[] = {
        SudokuTechnique::NakedPair, SudokuTechnique::NakedTriple, SudokuTechnique::NakedQuad};
    static constexpr SudokuTechnique kHidden[] = {
        SudokuTechnique::HiddenPair, SudokuTechnique::HiddenTriple, SudokuTechnique::HiddenQuad};
    return naked ? kNaked[k - 2] : kHidden[k - 2];
}

// k cells of a unit hold only k numbers between them: those numbers leave the unit's other
// cells.
void NakedSubsets(const Grid& g, int k, const Sink& sink) {
    for (int u = 0; u < 27; ++u) {
        const auto& unit = Grid::Units()[u];
        std::uint16_t pool = 0;
        for (int p = 0; p < 9; ++p) {
            int n = Grid::Count(g.Candidates(unit[p]));
            if (g.Value(unit[p]) == 0 && n >= 2 && n <= k)
                pool = static_cast<std::uint16_t>(pool | (1u << p));
        }
        bool stop = ForSubsets(pool, k, [&](std::uint16_t cells) {
            std::uint16_t digits = 0;
            for (int p = 0; p < 9; ++p)
                if (cells & (1u << p))
                    digits = static_cast<std::uint16_t>(digits | g.Candidates(unit[p]));
            if (Grid::Count(digits) != k)
                return false;
            SudokuStepInfo s;
            for (int p = 0; p < 9; ++p)
                if (!(cells & (1u << p)))
                    StrikeAll(g, unit[p], digits, s.eliminations);
            if (s.eliminations.empty())
                return false;
            s.technique = SubsetTechnique(true, k);
            s.unit = u;
            s.digits = digits;
            s.because = CellsAt(u, cells);
            return sink(s);
        });
        if (stop)
            return;
    }
}

// k numbers of a unit have only k places between them: those places lose every other number.
void HiddenSubsets(const Grid& g, int k, const Sink& sink) {
    for (int u = 0; u < 27; ++u) {
        std::uint16_t placed = g.Placed(u), pool = 0;
        std::array<std::uint16_t, 10> places{};
        for (int d = 1; d <= 9; ++d) {
            if (placed & Bit(d))
                continue;
            places[d] = PlacesIn(g, u, d);
            int n = Grid::Count(places[d]);
            if (n >= 2 && n <= k)
                pool = static_cast<std::uint16_t>(pool | Bit(d));
        }
        bool stop = ForSubsets(pool, k, [&](std::uint16_t digits) {
            std::uint16_t cells = 0;
            for (int d = 1; d <= 9; ++d)
                if (digits & Bit(d))
                    cells = static_cast<std::uint16_t>(cells | places[d]);
            if (Grid::Count(cells) != k)
                return false;
            SudokuStepInfo s;
            s.because = CellsAt(u, cells);
            for (int i : s.because)
                StrikeAll(g, i, static_cast<std::uint16_t>(Grid::kAll & ~digits), s.eliminations);
            if (s.eliminations.empty())
                return false;
            s.technique = SubsetTechnique(false, k);
            s.unit = u;
            s.digits = digits;
            return sink(s);
        });
        if (stop)
            return;
    }
}

// k rows (or columns) whose places for d lie in the same k columns (rows): d leaves those
// columns (rows) elsewhere. k = 2 is the X-wing, k = 3 the swordfish.
void Fish(const Grid& g, int k, const Sink& sink) {
    for (int d = 1; d <= 9; ++d) {
        for (int base = 0; base < 2; ++base) {
            int first = base == 0 ? 0 : 9, cover = base == 0 ? 9 : 0;
            std::array<std::uint16_t, 9> places{};
            std::uint16_t pool = 0;
            for (int line = 0; line < 9; ++line) {
                places[line] = PlacesIn(g, first + line, d);
                int n = Grid::Count(places[line]);
                if (n >= 2 && n <= k)
                    pool = static_cast<std::uint16_t>(pool | (1u << line));
            }
            bool stop = ForSubsets(pool, k, [&](std::uint16_t lines) {
                std::uint16_t across = 0;
                for (int line = 0; line < 9; ++line)
                    if (lines & (1u << line))
                        across = static_cast<std::uint16_t>(across | places[line]);
                if (Grid::Count(across) != k)
                    return false;
                SudokuStepInfo s;
                for (int c = 0; c < 9; ++c) {
                    if (!(across & (1u << c)))
                        continue;
                    const auto& unit = Grid::Units()[cover + c];
                    for (int p = 0; p < 9; ++p)
                        if (!(lines & (1u << p)))
                            StrikeAll(g, unit[p], Bit(d), s.eliminations);
                }
                if (s.eliminations.empty())
                    return false;
                s.technique = k == 2 ? SudokuTechnique::XWing : SudokuTechnique::Swordfish;
                s.digits = Bit(d);
                for (int line = 0; line < 9; ++line)
                    if (lines & (1u << line))
                        for (int i : CellsAt(first + line, places[line]))
                            s.because.push_back(i);
                std::sort(s.because.begin(), s.because.end());
                Sort(s.eliminations);
                return sink(s);
            });
            if (stop)
                return;
        }
    }
}

// The blanks other than the wing's own cells (`wing`, the pivot first) that see all of
// `cells`; they lose z.
bool WingStep(const Grid& g, SudokuTechnique t, std::vector<int> wing, std::vector<int> cells,
              std::uint16_t z, std::uint16_t digits, const Sink& sink) {
    SudokuStepInfo s;
    for (int i = 0; i < 81; ++i) {
        if (g.Value(i) != 0 || std::find(wing.begin(), wing.end(), i) != wing.end())
            continue;
        bool seesAll = true;
        for (int c : cells)
            seesAll &= Grid::Sees(i, c);
        if (seesAll)
            StrikeAll(g, i, z, s.eliminations);
    }
    if (s.eliminations.empty())
        return false;
    s.technique = t;
    s.digits = digits;
    s.pivot = wing.front();
    std::sort(wing.begin(), wing.end());
    s.because = std::move(wing);
    return sink(s);
}

// A pivot {x, y} sees pincers {x, z} and {y, z}: z leaves every cell that sees both pincers.
void XYWing(const Grid& g, const Sink& sink) {
    for (int pivot = 0; pivot < 81; ++pivot) {
        std::uint16_t pc = g.Candidates(pivot);
        if (Grid::Count(pc) != 2)
            continue;
        for (std::uint8_t a : Grid::Peers()[pivot]) {
            std::uint16_t ac = g.Candidates(a);
            if (Grid::Count(ac) != 2 || Grid::Count(ac & pc) != 1)
                continue;
            std::uint16_t z = static_cast<std::uint16_t>(ac & ~pc);
            std::uint16_t need = static_cast<std::uint16_t>((pc & ~ac) | z);
            for (std::uint8_t b : Grid::Peers()[pivot]) {
                if (b == a || g.Candidates(b) != need)
                    continue;
                // The pivot holds no z, so the cells seeing both pincers are the ones to strike.
                if (WingStep(g, SudokuTechnique::XYWing, {pivot, a, b}, {a, b}, z,
                             static_cast<std::uint16_t>(pc | z), sink))
                    return;
            }
        }
    }
}

// A pivot {x, y, z} sees pincers {x, z} and {y, z}: z leaves every cell that sees all three.
void XYZWing(const Grid& g, const Sink& sink) {
    for (int pivot = 0; pivot < 81; ++pivot) {
        std::uint16_t pc = g.Candidates(pivot);
        if (Grid::Count(pc) != 3)
            continue;
        for (std::uint8_t a : Grid::Peers()[pivot]) {
            std::uint16_t ac = g.Candidates(a);
            if (Grid::Count(ac) != 2 || (ac & pc) != ac)
                continue;
            for (std::uint8_t b : Grid::Peers()[pivot]) {
                std::uint16_t bc = g.Candidates(b);
                if (b <= a || Grid::Count(bc) != 2 || (bc & pc) != bc || bc == ac)
                    continue;
                std::uint16_t z = static_cast<std::uint16_t>(ac & bc);
                if (WingStep(g, SudokuTechnique::XYZWing, {pivot, a, b}, {pivot, a, b}, z, pc,
                             sink))
                    return;
            }
        }
    }
}

// Follows singles; false when they run into a contradiction.
bool FollowSingles(Grid& g) {
    // Singles only ever place a number that is still possible, so going on past a
    // contradiction is harmless and it is enough to look for one at the end.
    SudokuStepInfo next;
    auto take = [&](SudokuStepInfo& s) {
        next = s;
        return true;
    };
    while (g.Blanks() > 0) {
        next.cell = -1;
        NakedSingles(g, take);
        if (next.cell < 0)
            HiddenSingles(g, take);
        if (next.cell < 0)
            break;
        g.Place(next.cell, next.digit);
    }
    return g.Consistent();
}

// Assumes each number of a cell with few numbers in turn; one that leads to a contradiction
// by singles is struck. When no assumption fails, the cell gets its number from the solution
// (a guess a person would have to check by going on).
void Trial(const Grid& g, const std::array<int, 81>& solution, const Sink& sink) {
    for (int want = 2; want <= 9; ++want) {
        for (int i = 0; i < 81; ++i) {
            if (g.Value(i) != 0 || Grid::Count(g.Candidates(i)) != want)
                continue;
            for (std::uint16_t c = g.Candidates(i); c; c &= c - 1) {
                int d = Digit(c);
                Grid probe = g;
                probe.Place(i, d);
                if (!FollowSingles(probe)) {
                    SudokuStepInfo s;
                    s.technique = SudokuTechnique::Trial;
                    s.eliminations.push_back({i, d});
                    s.digits = Bit(d);
                    s.because = {i};
                    if (sink(s))
                        return;
                }
            }
        }
    }
    int best = -1;
    for (int i = 0; i < 81; ++i)
        if (g.Value(i) == 0 &&
            (best < 0 || Grid::Count(g.Candidates(i)) < Grid::Count(g.Candidates(best))))
            best = i;
    if (best < 0 || !(g.Candidates(best) & Bit(solution[best])))
        return;
    SudokuStepInfo s;
    s.technique = SudokuTechnique::Trial;
    s.cell = best;
    s.digit = solution[best];
    s.digits = g.Candidates(best);
    s.because = {best};
    sink(s);
}

// The cells holding d that leave d no place among `blanks`, chosen greedily, most first.
std::vector<int> HoldersCovering(const Grid& g, int d, std::vector<int> blanks) {
    std::vector<int> holders;
    while (!blanks.empty()) {
        int best = -1, bestCount = 0;
        for (int h = 0; h < 81; ++h) {
            if (g.Value(h) != d)
                continue;
            int n = static_cast<int>(std::count_if(blanks.begin(), blanks.end(),
                                                   [&](int b) { return Grid::Sees(h, b); }));
            if (n > bestCount) {
                best = h;
                bestCount = n;
            }
        }
        if (best < 0)
            break;  // the rest lost d to earlier steps, not to a number on the board
        holders.push_back(best);
        std::erase_if(blanks, [&](int b) { return Grid::Sees(best, b); });
    }
    std::sort(holders.begin(), holders.end());
    return holders;
}

}  // namespace

std::vector<int> SudokuStepInfo::Targets() const {
    if (IsPlacement())
        return {cell};
    std::vector<int> cells;
    for (const SudokuElimination& e : eliminations)
        if (cells.empty() || cells.back() != e.cell)
            cells.push_back(e.cell);
    return cells;
}

void SudokuSteps::Find(const CandidateGrid& g, SudokuTechnique t,
                       const std::array<int, 81>& solution, const Sink& sink) {
    // Every finder but the fish and the wings lists its strikes in cell order already.
    Sink sorted = [&](SudokuStepInfo& s) {
        Sort(s.eliminations);
        return sink(s);
    };
    switch (t) {
        case SudokuTechnique::HiddenSingle:
            return HiddenSingles(g, sink);
        case SudokuTechnique::NakedSingle:
            return NakedSingles(g, sink);
        case SudokuTechnique::Pointing:
            return Pointing(g, sorted);
        case SudokuTechnique::Claiming:
            return Claiming(g, sorted);
        case SudokuTechnique::NakedPair:
            return NakedSubsets(g, 2, sorted);
        case SudokuTechnique::HiddenPair:
            return HiddenSubsets(g, 2, sorted);
        case SudokuTechnique::NakedTriple:
            return NakedSubsets(g, 3, sorted);
        case SudokuTechnique::HiddenTriple:
            return HiddenSubsets(g, 3, sorted);
        case SudokuTechnique::NakedQuad:
            return NakedSubsets(g, 4, sorted);
        case SudokuTechnique::HiddenQuad:
            return HiddenSubsets(g, 4, sorted);
        case SudokuTechnique::XWing:
            return Fish(g, 2, sink);
        case SudokuTechnique::Swordfish:
            return Fish(g, 3, sink);
        case SudokuTechnique::XYWing:
            return XYWing(g, sorted);
        case SudokuTechnique::XYZWing:
            return XYZWing(g, sorted);
        case SudokuTechnique::Trial:
            return Trial(g, solution, sink);
    }
}

bool SudokuSteps::First(const CandidateGrid& g, const std::array<int, 81>& solution,
                        SudokuStepInfo& out) {
    for (int t = 0; t < kTechniqueCount; ++t) {
        bool found = false;
        Find(g, static_cast<SudokuTechnique>(t), solution, [&](SudokuStepInfo& s) {
            out = std::move(s);
            found = true;
            return true;
        });
        if (found)
            return true;
    }
    return false;
}

void SudokuSteps::Explain(const CandidateGrid& g, SudokuStepInfo& step) {
    if (step.technique == SudokuTechnique::HiddenSingle) {
        std::vector<int> blanks;
        for (std::uint8_t i : Grid::Units()[step.unit])
            if (i != step.cell && g.Value(i) == 0)
                blanks.push_back(i);
        step.lastBlank = blanks.empty();
        step.because = HoldersCovering(g, step.digit, blanks);
    } else if (step.technique == SudokuTechnique::NakedSingle) {
        // One peer holding each other number, taken from the row, then the column, then
        // the box.
        step.because.clear();
        const int units[] = {Grid::RowOf(step.cell), 9 + Grid::ColOf(step.cell),
                             18 + Grid::BoxOf(step.cell)};
        std::uint16_t shown = Bit(step.digit);
        for (int u : units)
            for (std::uint8_t i : Grid::Units()[u]) {
                int v = g.Value(i);
                if (v && !(shown & Bit(v))) {
                    shown = static_cast<std::uint16_t>(shown | Bit(v));
                    step.because.push_back(i);
                }
            }
        std::sort(step.because.begin(), step.because.end());
    }
}

void SudokuSteps::Apply(CandidateGrid& g, const SudokuStepInfo& step) {
    if (step.IsPlacement()) {
        g.Place(step.cell, step.digit);
        return;
    }
    for (const SudokuElimination& e : step.eliminations)
        g.Strike(e.cell, Bit(e.digit));
}

}  // namespace Tessaro

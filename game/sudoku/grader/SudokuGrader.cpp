#include "game/sudoku/grader/SudokuGrader.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/sudoku/grader/CandidateGrid.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"

namespace Tessaro {
namespace {

using Grid = CandidateGrid;

int Digit(std::uint16_t bit) {
    return std::countr_zero(static_cast<unsigned>(bit));
}

// The cells of unit u (as positions 0..8 in the unit) where d is still possible.
std::uint16_t PlacesIn(const Grid& g, int u, int d) {
    std::uint16_t places = 0;
    const auto& unit = Grid::Units()[u];
    for (int k = 0; k < 9; ++k)
        if (g.Candidates(unit[k]) & (1u << d))
            places = static_cast<std::uint16_t>(places | (1u << k));
    return places;
}

bool HiddenSingle(Grid& g) {
    for (int u = 0; u < 27; ++u) {
        std::uint16_t placed = g.Placed(u);
        for (int d = 1; d <= 9; ++d) {
            if (placed & (1u << d))
                continue;
            std::uint16_t places = PlacesIn(g, u, d);
            if (Grid::Count(places) == 1) {
                g.Place(Grid::Units()[u][Digit(places)], d);
                return true;
            }
        }
    }
    return false;
}

bool NakedSingle(Grid& g) {
    for (int i = 0; i < 81; ++i) {
        std::uint16_t c = g.Candidates(i);
        if (g.Value(i) == 0 && Grid::Count(c) == 1) {
            g.Place(i, Digit(c));
            return true;
        }
    }
    return false;
}

// Strikes d from every cell of unit `target` that is not in unit `keep`.
bool StrikeOutside(Grid& g, int target, int keep, int d) {
    bool changed = false;
    for (std::uint8_t i : Grid::Units()[target]) {
        bool inKeep = false;
        for (std::uint8_t k : Grid::Units()[keep])
            inKeep |= k == i;
        if (!inKeep)
            changed |= g.Strike(i, static_cast<std::uint16_t>(1u << d));
    }
    return changed;
}

// Box b's places for d lie in one row or column: d leaves the rest of that line.
bool Pointing(Grid& g) {
    for (int b = 0; b < 9; ++b) {
        int box = 18 + b;
        for (int d = 1; d <= 9; ++d) {
            std::uint16_t places = PlacesIn(g, box, d);
            if (Grid::Count(places) < 2)
                continue;
            unsigned rows = 0, cols = 0;
            for (int k = 0; k < 9; ++k) {
                if (!(places & (1u << k)))
                    continue;
                int i = Grid::Units()[box][k];
                rows |= 1u << Grid::RowOf(i);
                cols |= 1u << Grid::ColOf(i);
            }
            if (std::popcount(rows) == 1 && StrikeOutside(g, std::countr_zero(rows), box, d))
                return true;
            if (std::popcount(cols) == 1 && StrikeOutside(g, 9 + std::countr_zero(cols), box, d))
                return true;
        }
    }
    return false;
}

// A row's or column's places for d lie in one box: d leaves the rest of that box.
bool Claiming(Grid& g) {
    for (int u = 0; u < 18; ++u) {
        for (int d = 1; d <= 9; ++d) {
            std::uint16_t places = PlacesIn(g, u, d);
            if (Grid::Count(places) < 2)
                continue;
            int box = -1;
            bool oneBox = true;
            for (int k = 0; k < 9; ++k) {
                if (!(places & (1u << k)))
                    continue;
                int b = Grid::BoxOf(Grid::Units()[u][k]);
                if (box == -1)
                    box = b;
                oneBox &= b == box;
            }
            if (oneBox && StrikeOutside(g, 18 + box, u, d))
                return true;
        }
    }
    return false;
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

// k cells of a unit hold only k numbers between them: those numbers leave the unit's other
// cells.
bool NakedSubset(Grid& g, int k) {
    for (int u = 0; u < 27; ++u) {
        const auto& unit = Grid::Units()[u];
        std::uint16_t pool = 0;
        for (int p = 0; p < 9; ++p) {
            int n = Grid::Count(g.Candidates(unit[p]));
            if (g.Value(unit[p]) == 0 && n >= 2 && n <= k)
                pool = static_cast<std::uint16_t>(pool | (1u << p));
        }
        bool found = ForSubsets(pool, k, [&](std::uint16_t cells) {
            std::uint16_t digits = 0;
            for (int p = 0; p < 9; ++p)
                if (cells & (1u << p))
                    digits = static_cast<std::uint16_t>(digits | g.Candidates(unit[p]));
            if (Grid::Count(digits) != k)
                return false;
            bool changed = false;
            for (int p = 0; p < 9; ++p)
                if (!(cells & (1u << p)) && g.Value(unit[p]) == 0)
                    changed |= g.Strike(unit[p], digits);
            return changed;
        });
        if (found)
            return true;
    }
    return false;
}

// k numbers of a unit have only k places between them: those places lose every other number.
bool HiddenSubset(Grid& g, int k) {
    for (int u = 0; u < 27; ++u) {
        const auto& unit = Grid::Units()[u];
        std::uint16_t placed = g.Placed(u), pool = 0;
        std::array<std::uint16_t, 10> places{};
        for (int d = 1; d <= 9; ++d) {
            if (placed & (1u << d))
                continue;
            places[d] = PlacesIn(g, u, d);
            int n = Grid::Count(places[d]);
            if (n >= 2 && n <= k)
                pool = static_cast<std::uint16_t>(pool | (1u << d));
        }
        bool found = ForSubsets(pool, k, [&](std::uint16_t digits) {
            std::uint16_t cells = 0;
            for (int d = 1; d <= 9; ++d)
                if (digits & (1u << d))
                    cells = static_cast<std::uint16_t>(cells | places[d]);
            if (Grid::Count(cells) != k)
                return false;
            bool changed = false;
            for (int p = 0; p < 9; ++p)
                if (cells & (1u << p))
                    changed |= g.Strike(unit[p], static_cast<std::uint16_t>(Grid::kAll & ~digits));
            return changed;
        });
        if (found)
            return true;
    }
    return false;
}

// k rows (or columns) whose places for d lie in the same k columns (rows): d leaves those
// columns (rows) elsewhere. k = 2 is the X-wing, k = 3 the swordfish.
bool Fish(Grid& g, int k) {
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
            bool found = ForSubsets(pool, k, [&](std::uint16_t lines) {
                std::uint16_t across = 0;
                for (int line = 0; line < 9; ++line)
                    if (lines & (1u << line))
                        across = static_cast<std::uint16_t>(across | places[line]);
                if (Grid::Count(across) != k)
                    return false;
                bool changed = false;
                for (int c = 0; c < 9; ++c) {
                    if (!(across & (1u << c)))
                        continue;
                    const auto& unit = Grid::Units()[cover + c];
                    for (int p = 0; p < 9; ++p)
                        if (!(lines & (1u << p)))
                            changed |= g.Strike(unit[p], static_cast<std::uint16_t>(1u << d));
                }
                return changed;
            });
            if (found)
                return true;
        }
    }
    return false;
}

// A pivot {x, y} sees pincers {x, z} and {y, z}: z leaves every cell that sees both pincers.
bool XYWing(Grid& g) {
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
                bool changed = false;
                for (int i = 0; i < 81; ++i)
                    if (i != a && i != b && g.Value(i) == 0 && Grid::Sees(i, a) && Grid::Sees(i, b))
                        changed |= g.Strike(i, z);
                if (changed)
                    return true;
            }
        }
    }
    return false;
}

// A pivot {x, y, z} sees pincers {x, z} and {y, z}: z leaves every cell that sees all three.
bool XYZWing(Grid& g) {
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
                bool changed = false;
                for (int i = 0; i < 81; ++i)
                    if (i != pivot && i != a && i != b && g.Value(i) == 0 && Grid::Sees(i, pivot) &&
                        Grid::Sees(i, a) && Grid::Sees(i, b))
                        changed |= g.Strike(i, z);
                if (changed)
                    return true;
            }
        }
    }
    return false;
}

// Follows singles; false when they run into a contradiction.
bool FollowSingles(Grid& g) {
    // Singles only ever place a number that is still possible, so going on past a
    // contradiction is harmless and it is enough to look for one at the end.
    while (g.Blanks() > 0 && (NakedSingle(g) || HiddenSingle(g))) {
    }
    return g.Consistent();
}

// Assumes each number of a cell with few numbers in turn; one that leads to a contradiction
// by singles is struck. When no assumption fails, the cell gets its number from the solution
// (a guess a person would have to check by going on).
bool Trial(Grid& g, const std::array<int, 81>& solution) {
    for (int want = 2; want <= 9; ++want) {
        for (int i = 0; i < 81; ++i) {
            if (g.Value(i) != 0 || Grid::Count(g.Candidates(i)) != want)
                continue;
            for (std::uint16_t c = g.Candidates(i); c; c &= c - 1) {
                int d = Digit(c);
                Grid probe = g;
                probe.Place(i, d);
                if (!FollowSingles(probe)) {
                    g.Strike(i, static_cast<std::uint16_t>(1u << d));
                    return true;
                }
            }
        }
    }
    int best = -1;
    for (int i = 0; i < 81; ++i)
        if (g.Value(i) == 0 &&
            (best < 0 || Grid::Count(g.Candidates(i)) < Grid::Count(g.Candidates(best))))
            best = i;
    if (best < 0 || !(g.Candidates(best) & (1u << solution[best])))
        return false;
    g.Place(best, solution[best]);
    return true;
}

}  // namespace

int SudokuGrader::GradeOf(SudokuTechnique hardest, int givens) {
    int level = TechniqueLevel(hardest);
    if (level == 0)
        return givens >= kBeginnerGivens ? 0 : 1;
    return level;
}

SudokuGrade SudokuGrader::Grade(const std::array<int, 81>& puzzle) {
    SudokuGrade result;
    Grid g;
    if (!g.Load(puzzle))
        return result;
    result.givens = 81 - g.Blanks();

    std::array<int, 81> solution = puzzle;
    DancingLinkOptimizedSolver solver;
    if (!solver.Solve(solution))
        return result;

    std::vector<SudokuTechnique> used;
    while (g.Blanks() > 0) {
        SudokuTechnique t;
        if (HiddenSingle(g))
            t = SudokuTechnique::HiddenSingle;
        else if (NakedSingle(g))
            t = SudokuTechnique::NakedSingle;
        else if (Pointing(g))
            t = SudokuTechnique::Pointing;
        else if (Claiming(g))
            t = SudokuTechnique::Claiming;
        else if (NakedSubset(g, 2))
            t = SudokuTechnique::NakedPair;
        else if (HiddenSubset(g, 2))
            t = SudokuTechnique::HiddenPair;
        else if (NakedSubset(g, 3))
            t = SudokuTechnique::NakedTriple;
        else if (HiddenSubset(g, 3))
            t = SudokuTechnique::HiddenTriple;
        else if (NakedSubset(g, 4))
            t = SudokuTechnique::NakedQuad;
        else if (HiddenSubset(g, 4))
            t = SudokuTechnique::HiddenQuad;
        else if (Fish(g, 2))
            t = SudokuTechnique::XWing;
        else if (Fish(g, 3))
            t = SudokuTechnique::Swordfish;
        else if (XYWing(g))
            t = SudokuTechnique::XYWing;
        else if (XYZWing(g))
            t = SudokuTechnique::XYZWing;
        else if (Trial(g, solution))
            t = SudokuTechnique::Trial;
        else
            break;
        used.push_back(t);
        // Every technique is sound: the solution must survive each step. Checking it keeps
        // a faulty step from ever passing for a grade.
        for (int i = 0; i < 81; ++i) {
            bool kept = g.Value(i) ? g.Value(i) == solution[i]
                                   : (g.Candidates(i) & (1u << solution[i])) != 0;
            if (!kept) {
                engine::Log::Error(fmt::format("sudoku grader: {} struck the solution at {}",
                                               TechniqueName(t), i));
                return result;
            }
        }
    }
    if (g.Blanks() != 0 || g.Values() != solution) {
        // Only a puzzle with several solutions can end elsewhere than the solver's grid.
        engine::Log::Warning("sudoku grader: steps did not reach the solution");
        return result;
    }
    for (SudokuTechnique t : used)
        if (static_cast<int>(t) > static_cast<int>(result.hardest))
            result.hardest = t;
    for (SudokuTechnique t : used) {
        if (TechniqueLevel(t) == TechniqueLevel(result.hardest))
            ++result.hardSteps;
        ++result.uses[static_cast<int>(t)];
    }
    result.steps = static_cast<int>(used.size());
    result.solution = solution;
    result.grade = GradeOf(result.hardest, result.givens);
    return result;
}

}  // namespace Tessaro

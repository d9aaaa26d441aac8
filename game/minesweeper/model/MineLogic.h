#pragma once
// What logic alone proves about a Minesweeper board from what a player can see: the opened
// numbers, the cells known to hold mines and the number of mines on the board.
//
// Cells are indexed row-major (y * width + x). Each cell is covered (unknown), a known mine,
// or open with the number it shows. The rules, from the simplest:
//   - Single: one number whose covered neighbours are all mines, or whose mines are all known.
//   - Pair: two numbers that share covered cells; the difference of what they need proves
//     the cells one has and the other has not (subsets and the 1-2 shapes alike).
//   - Region: every placement of mines that satisfies the numbers around a frontier region
//     (enumerated when the region is small enough, else over windows of it) agrees on a cell.
//   - MineCount: the same, together with the number of mines left on the board, which also
//     decides the cells that touch no number.
// Every deduction names the opened numbers that prove it. Nothing here guesses: a cell is
// reported only when every placement consistent with the view agrees on it.
//
// A plain value type with no engine dependency; a game, the no-guess layout and the tools each
// make their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Tessaro {

enum class MineRule : int { Single = 0, Pair = 1, Region = 2, MineCount = 3 };

struct MineDeduction {
    MineRule rule = MineRule::Single;
    std::vector<int> safe;   // cells proven safe
    std::vector<int> mines;  // cells proven to hold a mine
    std::vector<int> proof;  // the opened numbers the proof reads
};

class MineLogic {
public:
    static constexpr int kCovered = -1;
    static constexpr int kMine = -2;
    // Regions up to this many cells are enumerated whole; larger ones by windows.
    static constexpr int kMaxRegion = 64;
    static constexpr int kWindow = 22;

    // A board of covered cells holding `totalMines` mines in all.
    MineLogic(int width, int height, int totalMines);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Area() const { return m_width * m_height; }
    int Index(int x, int y) const { return y * m_width + x; }
    // kCovered, kMine or the number shown.
    int At(int i) const { return m_cells[static_cast<std::size_t>(i)]; }
    int CoveredCount() const { return m_covered; }
    // Mines on the board not yet known.
    int MinesLeft() const { return m_totalMines - m_knownMines; }

    void Open(int i, int number);
    void SetMine(int i);
    void SetTotalMines(int total) { m_totalMines = total; }
    // Forgets what is known of cell i.
    void Cover(int i);

    // The simplest deduction the view allows (Single, then Pair, Region, MineCount); among
    // deductions of the same rule, the one with a cell nearest to `focus` (any cell index; -1
    // for none). None when logic proves nothing more. `wanted(cell, mine)`, when given, says
    // which findings a caller wants to hear about; deductions that prove nothing wanted are
    // passed over.
    using Wanted = std::function<bool(int cell, bool mine)>;
    std::optional<MineDeduction> Next(int focus = -1, const Wanted& wanted = {}) const;
    // The squared distance from `focus` to the nearest wanted cell of `d` (0 without a focus);
    // -1 when `d` proves nothing wanted.
    int Distance(const MineDeduction& d, int focus, const Wanted& wanted) const;

    // How a play from the current view went.
    struct Outcome {
        bool cleared = false;  // every safe cell was opened
        int steps = 0;         // deductions applied
    };
    // Plays on by logic alone: applies deductions until the board is resolved or nothing more
    // follows. `numberOf(i)` tells the number under a cell proven safe (the board's answer);
    // every safe cell proven is opened and every mine proven is known.
    // `seeds`, when given, are the only numbers to look at first (the ones that changed); the
    // others are taken to have been looked at already.
    Outcome Play(const std::function<int(int)>& numberOf, const std::vector<int>* seeds = nullptr);

private:
    struct Constraint {
        int open;                // the number's cell
        int need;                // mines among `cells` still unknown
        std::vector<int> cells;  // its covered neighbours
    };

    template <class F>
    void ForNeighbours(int i, F&& f) const;
    // The covered neighbours and the mines still needed of the open cell i.
    bool ConstraintOf(int i, Constraint& out) const;
    bool SingleRule(const Constraint& c, MineDeduction& out) const;
    static bool PairRule(const Constraint& a, const Constraint& b, MineDeduction& out);
    // Region deductions over the numbers `cons`; when there are none, those that also need the
    // mines left.
    void RegionRules(const std::vector<Constraint>& cons, std::vector<MineDeduction>& out) const;
    std::vector<Constraint> Frontier() const;

    int m_width;
    int m_height;
    int m_totalMines;
    int m_knownMines = 0;
    int m_covered;
    std::vector<std::int8_t> m_cells;
};

}  // namespace Tessaro

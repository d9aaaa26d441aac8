#pragma once
// The single steps of the solving techniques on a board with pencil marks: each finder lists
// the steps its technique allows, as a person would take them, with the cells that prove each
// one. The grader takes the first step of the easiest technique again and again; the hint
// shows one step to the player.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/sudoku/grader/CandidateGrid.h"
#include "game/sudoku/grader/SudokuTechnique.h"

namespace Tessaro {

struct SudokuElimination {
    int cell = 0;
    int digit = 0;
    bool operator==(const SudokuElimination&) const = default;
};

struct SudokuStepInfo {
    SudokuTechnique technique = SudokuTechnique::HiddenSingle;
    // A placement when `cell` >= 0 (number `digit` goes there); otherwise the step strikes
    // the numbers of `eliminations`.
    int cell = -1;
    int digit = 0;
    std::vector<SudokuElimination> eliminations;  // ascending by cell, then number
    // The unit the step works in (0..8 rows, 9..17 columns, 18..26 boxes), -1 when it spans
    // several (fish, wings).
    int unit = -1;
    // The cells the step rests on (the pair, the fish's corners, the wing's pivot and
    // pincers); for the singles it is filled in by Explain.
    std::vector<int> because;
    std::uint16_t digits = 0;  // the numbers the proof is about, bit d for number d
    int pivot = -1;            // the wings' pivot cell
    bool lastBlank = false;    // a hidden single in the only blank of its unit (by Explain)

    bool IsPlacement() const { return cell >= 0; }
    // The cells the step changes.
    std::vector<int> Targets() const;
};

class SudokuSteps {
public:
    // Called with each step found; returns true to stop the search.
    using Sink = std::function<bool(SudokuStepInfo&)>;

    // The steps of technique `t` on `g`, in a fixed order; only steps that change the grid
    // are listed. Trial needs the grid's solution (it guesses from it when no assumption
    // fails); the other techniques ignore it.
    static void Find(const CandidateGrid& g, SudokuTechnique t, const std::array<int, 81>& solution,
                     const Sink& sink);
    // The first step of the easiest technique that makes progress; false when there is none.
    static bool First(const CandidateGrid& g, const std::array<int, 81>& solution,
                      SudokuStepInfo& out);
    // Fills `because` of a single: the cells holding the numbers that leave the placement.
    static void Explain(const CandidateGrid& g, SudokuStepInfo& step);
    static void Apply(CandidateGrid& g, const SudokuStepInfo& step);
};

}  // namespace Tessaro

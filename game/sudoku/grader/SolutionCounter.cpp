/*
 * Counts by depth-first search: Search copies the grid, lets Propagate fill forced cells, then
 * branches on a blank with the fewest candidates. The tally is passed by reference, so reaching
 * the limit stops every level of the recursion.
 */
#include "game/sudoku/grader/SolutionCounter.h"

#include "game/sudoku/grader/CandidateGrid.h"

namespace Tessaro {
namespace {

// Fills forced cells; false on a contradiction.
bool Propagate(CandidateGrid& g) {
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < 81; ++i) {
            if (g.Value(i))
                continue;
            std::uint16_t c = g.Candidates(i);
            if (c == 0)
                return false;
            // Clearing the lowest bit leaves zero only when one number remains.
            if ((c & (c - 1)) == 0) {
                g.Place(i, std::countr_zero(static_cast<unsigned>(c)));
                // Placing may have emptied or settled a cell already passed, so another sweep is
                // needed.
                again = true;
            }
        }
    }
    return true;
}

void Search(const CandidateGrid& g, int limit, int& found) {
    CandidateGrid work = g;
    if (!Propagate(work))
        return;
    if (work.Blanks() == 0) {
        ++found;
        return;
    }
    int best = -1, bestCount = 10;
    // After Propagate each blank has at least two candidates, so a count of 2 cannot be beaten.
    for (int i = 0; i < 81 && bestCount > 2; ++i) {
        if (work.Value(i))
            continue;
        int n = CandidateGrid::Count(work.Candidates(i));
        if (n < bestCount) {
            bestCount = n;
            best = i;
        }
    }
    for (std::uint16_t c = work.Candidates(best); c && found < limit; c &= c - 1) {
        CandidateGrid next = work;
        next.Place(best, std::countr_zero(static_cast<unsigned>(c)));
        Search(next, limit, found);
    }
}

}  // namespace

int SolutionCounter::Count(const std::array<int, 81>& board, int limit) {
    CandidateGrid g;
    if (!g.Load(board) || limit <= 0)
        return 0;
    int found = 0;
    Search(g, limit, found);
    return found;
}

}  // namespace Tessaro

/*
 * Finds a player's next step in stages that build on each other: check the givens and the board,
 * solve from the givens, look for an entry that differs from the solution, and only then search
 * for a technique. The techniques are tried in number order and the first with a hit wins; the
 * selected cell only chooses among steps of that one technique. Describe puts the result into one
 * line.
 */
#include "game/sudoku/grader/SudokuHint.h"

#include <cstdlib>

#include <fmt/format.h>

#include "game/sudoku/model/DancingLinkOptimizedSolver.h"

namespace Tessaro {
namespace {

// How far apart two cells are for choosing among steps: rows and columns alike.
int Distance(int a, int b) {
    int dr = std::abs(CandidateGrid::RowOf(a) - CandidateGrid::RowOf(b));
    int dc = std::abs(CandidateGrid::ColOf(a) - CandidateGrid::ColOf(b));
    // Left squared, since only the order matters and 0 still means the same cell: r1c1 to r3c4
    // gives 4 + 9 = 13.
    return dr * dr + dc * dc;
}

int DistanceTo(const SudokuStepInfo& s, int near) {
    // Larger than any distance on the board, which is at most 64 + 64 = 128.
    int best = 1 << 20;
    for (int c : s.Targets())
        best = std::min(best, Distance(c, near));
    return best;
}

SudokuHintResult Invalid(std::string reason) {
    SudokuHintResult r;
    r.reason = std::move(reason);
    return r;
}

}  // namespace

std::string SudokuHint::CellName(int i) {
    return fmt::format("r{}c{}", CandidateGrid::RowOf(i) + 1, CandidateGrid::ColOf(i) + 1);
}

SudokuHintResult SudokuHint::Next(const SudokuHintInput& in) {
    CandidateGrid givens;
    if (!givens.Load(in.givens))
        return Invalid("the givens repeat a number in a row, column or box");
    for (int i = 0; i < 81; ++i) {
        if (in.board[i] < 0 || in.board[i] > 9)
            return Invalid(fmt::format("{} holds no number 0..9", CellName(i)));
        if (in.givens[i] && in.board[i] != in.givens[i])
            return Invalid(fmt::format("the board differs from the givens at {}", CellName(i)));
    }
    // Solved from the givens and not from the board, so a player's wrong entry can't spoil the
    // solution it is measured against.
    std::array<int, 81> solution = in.givens;
    DancingLinkOptimizedSolver solver;
    if (!solver.Solve(solution))
        return Invalid("the givens have no solution");

    SudokuHintResult result;
    result.solution = solution;
    int wrong = -1, blanks = 0;
    for (int i = 0; i < 81; ++i) {
        blanks += in.board[i] == 0;
        // With no cell selected the first wrong entry stays; otherwise a later one replaces it
        // only when strictly nearer.
        if (in.board[i] && in.board[i] != solution[i] &&
            (wrong < 0 || (in.near >= 0 && Distance(i, in.near) < Distance(wrong, in.near))))
            wrong = i;
    }
    if (wrong >= 0) {
        result.kind = SudokuHintResult::Kind::Wrong;
        result.wrongCell = wrong;
        return result;
    }
    // Checked after the wrong entries, so a full board counts as solved only when it matches the
    // solution.
    if (blanks == 0) {
        result.kind = SudokuHintResult::Kind::Solved;
        return result;
    }

    CandidateGrid g;
    g.Load(in.board);  // every entry agrees with the solution, so nothing repeats
    if (in.candidates) {
        for (int i = 0; i < 81; ++i) {
            if (in.board[i])
                continue;
            std::uint16_t kept = (*in.candidates)[i];
            if (!(kept & (1u << solution[i])))
                return Invalid(
                    fmt::format("the candidates of {} leave out its number", CellName(i)));
            // The player's marks can only narrow the grid's own: a number that a peer holds stays
            // struck even if it is still marked.
            g.Strike(i, static_cast<std::uint16_t>(CandidateGrid::kAll & ~kept));
        }
    }

    for (int t = 0; t < kTechniqueCount; ++t) {
        bool found = false;
        int bestDistance = 0;
        SudokuSteps::Find(g, static_cast<SudokuTechnique>(t), solution, [&](SudokuStepInfo& s) {
            int d = in.near >= 0 ? DistanceTo(s, in.near) : 0;
            if (!found || d < bestDistance) {
                result.step = s;
                bestDistance = d;
                found = true;
            }
            // Returning true ends the search. Without a selected cell the first step will do; with
            // one, only distance 0 ends it early, as nothing can be nearer.
            return in.near < 0 || d == 0;
        });
        if (found) {
            SudokuSteps::Explain(g, result.step);
            result.kind = SudokuHintResult::Kind::Step;
            return result;
        }
    }
    return Invalid("no step leads on from this board");
}

std::string SudokuHint::Describe(const SudokuHintResult& r) {
    switch (r.kind) {
        case SudokuHintResult::Kind::Invalid:
            return r.reason;
        case SudokuHintResult::Kind::Solved:
            return "solved";
        case SudokuHintResult::Kind::Wrong:
            return "wrong " + CellName(r.wrongCell);
        case SudokuHintResult::Kind::Step:
            break;
    }
    const SudokuStepInfo& s = r.step;
    std::string line(TechniqueName(s.technique));
    if (s.IsPlacement()) {
        line += fmt::format(" place {}={}", CellName(s.cell), s.digit);
    } else {
        line += " eliminate";
        // A cell that loses two numbers is named twice, as in "r1c2-4 r1c2-7".
        for (const SudokuElimination& e : s.eliminations)
            line += fmt::format(" {}-{}", CellName(e.cell), e.digit);
    }
    line += " because";
    for (int c : s.because)
        line += " " + CellName(c);
    return line;
}

}  // namespace Tessaro

#pragma once
// Mine layouts that logic alone clears from the first opening.
//
// The layout starts as the board's own draw (the share of cells filled, shuffled, and the
// 3 x 3 block around the first cell emptied), so it holds as many mines as the board would.
// Then it is played by MineLogic from the first opening; wherever the play gets stuck, the
// edge of what is open is repaired: either one number is filled (its covered neighbours all
// become mines, taken from covered cells the play has not reached), or a few are cleared of
// mines, which fill another stuck number where one fits and otherwise go to cells the play
// has not reached. Mines move between cells of one kind (outer row or column, or inside),
// and the numbers of the first opening are filled more often than cleared, so the board
// keeps a natural board's density around the first opening and on its edges. A play from the
// first opening on the finished layout checks the result; when it gets stuck (the moves
// changed numbers an earlier step relied on) the repair goes on from that point. After many
// rounds without success, where the layouts of that many mines are few enough (small boards,
// or boards with few safe cells), every one is tried; otherwise the layout is drawn again.
// One mine is taken off only when none of them is cleared by logic, or, where there are too
// many to try, after many fresh draws: never seen on the boards of the game (the benchmark
// counts it).
//
// The board's draw uses the process-wide random source, as the board does; the repair draws
// from a generator of its own, seeded from that source by default, so that a repair given its
// generator touches nothing shared and may run on another thread.

#include <cstdint>

#include "game/grid/Matrix.h"
#include "game/minesweeper/model/MineMatrix.h"

namespace Tessaro {

class NoGuessLayout {
public:
    struct Stats {
        int rounds = 0;   // plays from the first opening
        int repairs = 0;  // numbers cleared of mines
        int redraws = 0;  // whole new draws
        int searches = 0;  // complete searches through the layouts of one mine count
        int dropped = 0;  // mines taken off the board
        int proven = 0;   // of those, taken off after a complete search found no layout
    };

    // The repair's own random numbers (splitmix64).
    struct Rng {
        std::uint64_t state = 0;
        // Uniform in [lo, hi); lo when hi <= lo.
        int Range(int lo, int hi);
    };

    // The board's own draw of mines (1) for a width x height board with the share `percent`,
    // before the first cell is protected.
    static Matrix Draw(int width, int height, float percent);
    // Exactly `count` mines (at most the cells there are), uniform over the cells outside the
    // 3 x 3 block around (firstX, firstY): a natural board of that many mines. Draws from
    // the process-wide random source.
    static Matrix DrawOutsideFirst(int width, int height, int count, int firstX, int firstY);
    // Mines (1) of a width x height board with the share `percent`, first opened at
    // (firstX, firstY), that logic clears without a guess.
    static Matrix Make(int width, int height, float percent, int firstX, int firstY,
                       Stats* stats = nullptr);
    // Moves the mines of `mines` until logic clears it from (firstX, firstY). The 3 x 3 block
    // around that cell is emptied first.
    static void Repair(Matrix& mines, int firstX, int firstY, Stats* stats = nullptr);
    // The same with the given generator; uses no shared state.
    static void Repair(Matrix& mines, int firstX, int firstY, Rng& rng, Stats* stats = nullptr);
    // Whether logic alone clears the board of `mines` from the opening at (firstX, firstY);
    // `stuckCovered` receives the cells left covered that are not proven mines.
    static bool Clears(const Matrix& mines, int firstX, int firstY, int* stuckCovered = nullptr);
    // Before the first dig at (x, y) of an unlaid board: with `noGuess`, lays a no-guess
    // layout drawn from the board's size and share; without it, does nothing, and the board
    // lays its own mines in Dig exactly as it always has.
    static void PrepareFirstDig(MineMatrix& board, int x, int y, bool noGuess);
    // The board's number under every cell of `mines` (mines count as -1).
    static int NumberAt(const Matrix& mines, int x, int y);
};

}  // namespace Tessaro

// Input: the first byte chooses the mode. Mode even: the rest is a board's text (any length).
// Mode odd: the rest gives 81 values (4 bytes each, or one small value a byte when short).
// Every query of the board runs; whatever a solver returns must be a solution of the board,
// and a failed solve must leave the values unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/sudoku/grader/SolutionCounter.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/model/DancingLinkSolver.h"
#include "game/sudoku/model/SudokuMatrix.h"

namespace {

void Check(bool ok) {
    if (!ok)
        __builtin_trap();
}

void Exercise(const Tessaro::SudokuMatrix& board) {
    board.Validate();
    board.FindError();
    board.ValidateAll9Full();
    for (int n = 0; n <= 10; ++n) {
        board.FindConflict(n);
        board.FindUniqueAllowedCell(n);
    }
    for (int i = 0; i < 81; i += 7) {
        int x = i % 9, y = i / 9;
        board.FindAllowNumbers(x, y);
        board.IsAllowed(x, y, 5);
        board.CheckConflict(x, y, board.GetValue(x, y));
        board.IsOnlyOneBlank(x, y);
        board.GetRelated9FullMask(x, y);
    }
    Tessaro::SudokuMatrix::XY xy;
    Tessaro::Matrix related(9, 9, 0);
    board.FindOnlyOneBlank(xy, related);

    std::vector<int> values = board.ToArray();
    std::array<int, 81> a{}, b{};
    std::copy(values.begin(), values.end(), a.begin());
    b = a;
    static Tessaro::DancingLinkOptimizedSolver pooled;
    static Tessaro::DancingLinkSolver plain;
    bool sa = pooled.Solve(a), sb = plain.Solve(b);
    Check(sa == sb && a == b);
    if (!sa) {
        Check(std::equal(a.begin(), a.end(), values.begin()));
        return;
    }
    Tessaro::SudokuMatrix solved;
    solved.FromArray(std::vector<int>(a.begin(), a.end()));
    Check(solved.ValidateAll9Full());
    for (int i = 0; i < 81; ++i)
        Check(values[i] == 0 || values[i] == a[i]);
    Check(Tessaro::SolutionCounter::Count(a, 2) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    Tessaro::SudokuMatrix board;
    if ((data[0] & 1) == 0) {
        board.FromText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
        std::vector<int> values(81, 0);
        const std::uint8_t* p = data + 1;
        std::size_t left = size - 1;
        bool wide = left >= 81 * 4;
        for (int i = 0; i < 81 && left > 0; ++i) {
            if (wide) {
                std::int32_t v;
                std::memcpy(&v, p, 4);
                values[i] = v;
                p += 4;
                left -= 4;
            } else {
                values[i] = *p % 11;  // mostly 0..9, some 10
                ++p;
                --left;
            }
        }
        board.FromArray(values);
    }
    Exercise(board);
    return 0;
}

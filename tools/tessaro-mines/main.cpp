// Minesweeper command-line tool: makes boards and says whether logic alone clears them.
//
//   tessaro-mines generate --width W --height H --mines M --first X,Y --seed S [--no-guess]
//       prints the board, one row a line, '*' a mine and '.' a safe cell. The mines are drawn
//       as the game draws them, and the ones that fell in the 3 x 3 block around the first
//       cell are laid again elsewhere, so the board holds exactly M. With --no-guess the
//       layout is then repaired until logic clears it from the first opening. Exit status 0
//       when the board holds M mines; 3 when no-guess had to take mines off (it says why on
//       standard error and still prints the board), 2 on bad input.
//   tessaro-mines solve FILE --first X,Y
//       plays the board in FILE (the same text form; '#' lines are skipped) by logic from the
//       opening at X,Y and says whether it is cleared; when not, prints what logic reached:
//       the numbers opened, 'F' for mines proven, '?' for cells that need a guess, '#' for
//       mines not proven. Exit status 0 when cleared, 1 when stuck, 2 on bad input.
//
// Coordinates count from 0, x to the right and y down.

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "game/grid/RectInt.h"
#include "game/minesweeper/model/MineLogic.h"
#include "game/minesweeper/model/MineMatrix.h"
#include "game/minesweeper/model/NoGuessLayout.h"

namespace {

using Tessaro::Matrix;
using Tessaro::MineLogic;
using Tessaro::NoGuessLayout;

int Usage() {
    std::fputs(
        "usage: tessaro-mines generate --width W --height H --mines M --first X,Y --seed S "
        "[--no-guess]\n"
        "       tessaro-mines solve FILE --first X,Y\n",
        stderr);
    return 2;
}

std::optional<long long> Number(std::string_view s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> Pair(std::string_view s) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto x = Number(s.substr(0, comma));
    const auto y = Number(s.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(*x), static_cast<int>(*y)};
}

void Print(const Matrix& mines) {
    for (int y = 0; y < mines.Height(); ++y) {
        std::string row;
        for (int x = 0; x < mines.Width(); ++x)
            row += mines.GetValue(x, y) > 0 ? '*' : '.';
        std::puts(row.c_str());
    }
}

int Generate(const std::vector<std::string_view>& args) {
    std::optional<long long> width, height, mines, seed;
    std::optional<std::pair<int, int>> first;
    bool noGuess = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--no-guess") {
            noGuess = true;
            continue;
        }
        if (i + 1 >= args.size())
            return Usage();
        const std::string_view v = args[++i];
        if (a == "--width")
            width = Number(v);
        else if (a == "--height")
            height = Number(v);
        else if (a == "--mines")
            mines = Number(v);
        else if (a == "--seed")
            seed = Number(v);
        else if (a == "--first")
            first = Pair(v);
        else
            return Usage();
    }
    if (!width || !height || !mines || !seed || !first)
        return Usage();
    if (*width < 1 || *height < 1 || *width > 1000 || *height > 1000) {
        std::fputs("tessaro-mines: width and height must be between 1 and 1000\n", stderr);
        return 2;
    }
    const int w = static_cast<int>(*width), h = static_cast<int>(*height);
    const auto [fx, fy] = *first;
    if (fx < 0 || fy < 0 || fx >= w || fy >= h) {
        std::fputs("tessaro-mines: the first cell is outside the board\n", stderr);
        return 2;
    }
    const Tessaro::RectInt block = Tessaro::RectInt::MinMax(fx - 1, fy - 1, fx + 1, fy + 1);
    const int blockCells = (std::min(fx + 1, w - 1) - std::max(fx - 1, 0) + 1) *
                           (std::min(fy + 1, h - 1) - std::max(fy - 1, 0) + 1);
    if (*mines < 0 || *mines > w * h - blockCells) {
        std::fprintf(stderr, "tessaro-mines: between 0 and %d mines fit beside the first cell\n",
                     w * h - blockCells);
        return 2;
    }
    engine::Random::Seed(static_cast<std::uint64_t>(*seed));
    Matrix layout(w, h, 0);
    layout.PartialFill(static_cast<float>(*mines) / static_cast<float>(w * h), 1);
    layout.Shuffle();
    layout.SetValueByRect(block, 0);
    // The share rounds to whole cells and the first block takes some: lay the difference on
    // free cells outside the block.
    std::vector<int> free;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (layout.GetValue(x, y) == 0 && (std::abs(x - fx) > 1 || std::abs(y - fy) > 1))
                free.push_back(y * w + x);
    int count = layout.Count(1);
    while (count > *mines) {
        for (int y = 0; y < h && count > *mines; ++y)
            for (int x = 0; x < w && count > *mines; ++x)
                if (layout.GetValue(x, y) > 0 && engine::Random::Range(0, 2) == 0) {
                    layout.SetValue(x, y, 0);
                    --count;
                }
    }
    while (count < *mines) {
        const int k = engine::Random::Range(0, static_cast<int>(free.size()));
        const int cell = free[static_cast<std::size_t>(k)];
        free[static_cast<std::size_t>(k)] = free.back();
        free.pop_back();
        layout.SetValue(cell % w, cell / w, 1);
        ++count;
    }
    int status = 0;
    if (noGuess) {
        NoGuessLayout::Stats stats;
        NoGuessLayout::Repair(layout, fx, fy, &stats);
        if (stats.dropped > 0) {
            const int kept = layout.Count(1);
            if (stats.dropped == stats.proven)
                std::fprintf(stderr,
                             "tessaro-mines: no layout of %lld mine%s on this board is cleared by "
                             "logic from %d,%d (every one was tried); the board holds %d\n",
                             *mines, *mines == 1 ? "" : "s", fx, fy, kept);
            else
                std::fprintf(stderr,
                             "tessaro-mines: no layout of %lld mine%s cleared by logic from %d,%d "
                             "was found (too many to try them all); the board holds %d\n",
                             *mines, *mines == 1 ? "" : "s", fx, fy, kept);
            status = 3;
        }
    }
    Print(layout);
    return status;
}

int Solve(const std::vector<std::string_view>& args) {
    if (args.size() != 3 || args[1] != "--first")
        return Usage();
    const auto first = Pair(args[2]);
    if (!first)
        return Usage();
    std::ifstream in{std::string(args[0])};
    if (!in) {
        std::fprintf(stderr, "tessaro-mines: cannot read %s\n", std::string(args[0]).c_str());
        return 2;
    }
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.find_first_not_of("*.") != std::string::npos ||
            (!rows.empty() && line.size() != rows[0].size())) {
            std::fprintf(stderr,
                         "tessaro-mines: line %zu is not a row of '*' and '.' as wide as the "
                         "first\n",
                         rows.size() + 1);
            return 2;
        }
        rows.push_back(line);
    }
    if (rows.empty()) {
        std::fputs("tessaro-mines: the file holds no board\n", stderr);
        return 2;
    }
    const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    Matrix mines(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mines.SetValue(x, y,
                           rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '*');
    const auto [fx, fy] = *first;
    if (!mines.Contains(fx, fy) || mines.GetValue(fx, fy) > 0) {
        std::fputs("tessaro-mines: the first cell is outside the board or a mine\n", stderr);
        return 2;
    }
    MineLogic logic(w, h, mines.Count(1));
    auto number = [&](int i) { return NoGuessLayout::NumberAt(mines, i % w, i / w); };
    logic.Open(logic.Index(fx, fy), number(logic.Index(fx, fy)));
    const auto outcome = logic.Play(number);
    if (outcome.cleared) {
        std::printf("cleared by logic in %d steps\n", outcome.steps);
        return 0;
    }
    const int stuck = logic.CoveredCount() - logic.MinesLeft();
    std::printf("stuck after %d steps: %d safe cells not reached without a guess\n", outcome.steps,
                stuck);
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const int v = logic.At(logic.Index(x, y));
            if (v >= 0)
                row += static_cast<char>('0' + v);
            else if (v == MineLogic::kMine)
                row += 'F';
            else
                row += mines.GetValue(x, y) > 0 ? '#' : '?';
        }
        std::puts(row.c_str());
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string_view command = argv[1];
    std::vector<std::string_view> args(argv + 2, argv + argc);
    if (command == "generate")
        return Generate(args);
    if (command == "solve")
        return Solve(args);
    return Usage();
}

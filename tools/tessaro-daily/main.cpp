// tessaro-daily: prints the boards of the day for a date, as every player's game makes them.
//
//   tessaro-daily YYYY-MM-DD [--no-guess] [--assets DIR]
//
// Minesweeper: a header line, then one row a line (`*` a mine, `.` a safe cell, `o` the cell
// the game opens first). Sudoku: the catalogue and level, then the puzzle's 81 characters.
// Gomoku: the day's opponent (index into the opponent list, weakest first).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/gomoku/model/GomokuDaily.h"
#include "game/grid/DayKey.h"
#include "game/minesweeper/model/MineDaily.h"
#include "game/sudoku/model/SudokuDaily.h"

namespace {

using namespace Tessaro;
namespace fs = std::filesystem;

constexpr int kOpponents = 9;

int Usage() {
    std::fputs("usage: tessaro-daily YYYY-MM-DD [--no-guess] [--assets DIR]\n", stderr);
    return 2;
}

// The length and dash tests come first, so the fixed offsets read below stay inside the string.
std::optional<DayKey> ParseDate(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    // Reads n digits from position at, or gives -1 at the first character that is not a digit.
    // "07" goes 0, then 0 * 10 + 7 = 7.
    auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const DayKey d{num(0, 4), num(5, 2), num(8, 2)};
    // The -1 marks are caught before Valid() is asked, so it only judges parts that were really
    // read as digits.
    if (d.year < 0 || d.month < 0 || d.day < 0 || !d.Valid())
        return std::nullopt;
    return d;
}

// The catalogues "TextFile/sudoku_<i>_<grade>.txt", in index order.
std::vector<fs::path> Catalogues(const fs::path& assets) {
    std::vector<fs::path> out;
    // With an error code, a directory that cannot be opened gives an empty range instead of an
    // exception; main then reports the empty list.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(assets / "TextFile", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("sudoku_", 0) == 0 && e.path().extension() == ".txt")
            out.push_back(e.path());
    }
    // Directory iteration has no specified order, and main uses positions in this list to choose a
    // catalogue, so the order has to be fixed here.
    std::sort(out.begin(), out.end());
    return out;
}

// Lines of any other length than 81 are dropped, so an index into the result counts puzzles, not
// lines of the file. A file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Trimming comes before the length test: a puzzle with a carriage return would count 82
        // characters and be lost.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.size() == 81)
            out.push_back(line);
    }
    return out;
}

void PrintMines(const MineDailyBoard& b) {
    fmt::print("minesweeper{} {}x{} mines {} first {},{}\n", b.noGuess ? " no-guess" : "",
               b.width, b.height, b.mines, b.firstX, b.firstY);
    for (int y = 0; y < b.height; ++y) {
        std::string row;
        // The first cell is tested before the layout, so it shows as 'o' whatever the layout holds
        // there.
        for (int x = 0; x < b.width; ++x)
            row += x == b.firstX && y == b.firstY ? 'o' : b.layout.GetValue(x, y) > 0 ? '*' : '.';
        fmt::print("{}\n", row);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::optional<DayKey> day;
    bool noGuess = false;
    fs::path assets = fs::path(TESSARO_SOURCE_DIR) / "assets";
    // A second date, or --assets as the last argument, matches no branch and ends in the usage
    // text.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-guess")
            noGuess = true;
        else if (args[i] == "--assets" && i + 1 < args.size())
            assets = fs::path(std::string(args[++i]));
        else if (!day && (day = ParseDate(args[i])))
            continue;
        else
            return Usage();
    }
    if (!day)
        return Usage();
    // Indexed by Weekday(), so the order of the names must follow its numbering, with Monday at 0.
    static constexpr const char* kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};
    fmt::print("date {:04}-{:02}-{:02} {}\n", day->year, day->month, day->day,
               kDays[day->Weekday()]);
    PrintMines(MineDaily::Make(*day, noGuess));

    const std::vector<fs::path> catalogues = Catalogues(assets);
    if (catalogues.empty()) {
        std::fprintf(stderr, "tessaro-daily: no Sudoku catalogue under %s\n",
                     (assets / "TextFile").string().c_str());
        return 1;
    }
    // The level is picked against the length of the first catalogue, whichever catalogue is
    // chosen.
    const std::vector<std::string> first = Lines(catalogues.front());
    const auto pick = SudokuDaily::Of(*day, static_cast<int>(catalogues.size()),
                                      static_cast<int>(first.size()));
    const std::vector<std::string> puzzles = Lines(catalogues[static_cast<std::size_t>(pick.catalogue)]);
    // The chosen catalogue may be shorter than the first. With 80 puzzles, a pick of 90 stops here
    // and is reported as level 91, since levels are printed from 1.
    if (pick.level >= static_cast<int>(puzzles.size())) {
        std::fprintf(stderr, "tessaro-daily: catalogue %s has no level %d\n",
                     catalogues[static_cast<std::size_t>(pick.catalogue)].filename().string().c_str(),
                     pick.level + 1);
        return 1;
    }
    fmt::print("sudoku {} level {}\n{}\n",
               catalogues[static_cast<std::size_t>(pick.catalogue)].stem().string(),
               pick.level + 1, puzzles[static_cast<std::size_t>(pick.level)]);
    fmt::print("gomoku opponent {}\n", GomokuDaily::OpponentOf(*day, kOpponents) + 1);
    return 0;
}

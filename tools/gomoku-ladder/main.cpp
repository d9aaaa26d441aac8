// tessaro-gomoku-ladder: plays the computer player of every strength in the opponent table
// against every other, with the pick the game uses (GomokuMovePicker, each side as the
// computer against a person at its own strength), colours alternating from game to game,
// and prints the table of results and whether the stronger side always wins more than it
// loses. Also prints the CPU time of one computer move (priority map and pick).
//
//   tessaro-gomoku-ladder [--games N] [--seed S] [--table PATH]
//
// N games a pair (default 200); the strengths are the mSkill column of PATH (default the
// shipped assets/CsvBin/GomokuNpc.csv). A measurement, not a test: it may run for minutes.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuMovePicker.h"

namespace {

using Tessaro::GoColor;
using Tessaro::GomokuMatrix;
using Tessaro::GomokuMovePicker;

constexpr int kBoard = 19;
constexpr int kDrawEmptyPoints = 180;  // the game's draw rule

struct Opponent {
    std::string name;
    int skill = 0;
};

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted) {
            out.push_back(cell);
            cell.clear();
        } else
            cell += ch;
    }
    out.push_back(cell);
    return out;
}

std::vector<Opponent> ReadTable(const std::string& path) {
    std::ifstream in(path);
    std::vector<Opponent> out;
    std::string line;
    if (!std::getline(in, line))
        return out;
    const std::vector<std::string> head = SplitCsv(line);
    int nameCol = -1, skillCol = -1;
    for (int i = 0; i < static_cast<int>(head.size()); ++i) {
        if (head[static_cast<std::size_t>(i)] == "mName")
            nameCol = i;
        if (head[static_cast<std::size_t>(i)] == "mSkill")
            skillCol = i;
    }
    if (nameCol < 0 || skillCol < 0)
        return out;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = SplitCsv(line);
        if (static_cast<int>(row.size()) <= std::max(nameCol, skillCol))
            continue;
        out.push_back({row[static_cast<std::size_t>(nameCol)],
                       std::atoi(row[static_cast<std::size_t>(skillCol)].c_str())});
    }
    return out;
}

struct Tally {
    int wins = 0, losses = 0, draws = 0;
};

// 1: the black side made five; 2: white; 0: a draw. Counts moves and their CPU time.
int PlayGame(int blackSkill, int whiteSkill, long& moves, double& cpuSeconds) {
    GomokuMatrix board(kBoard);
    GoColor next = GoColor::BLACK;
    for (;;) {
        const int skill = next == GoColor::BLACK ? blackSkill : whiteSkill;
        const std::clock_t start = std::clock();
        const auto move = GomokuMovePicker::Pick(board, board.FindPriority(next),
                                                 Tessaro::GomokuOpponent::Person, skill);
        cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        ++moves;
        if (!move || !board.Go(move->x, move->y, next))
            return 0;
        if (board.CheckWin(next))
            return next == GoColor::BLACK ? 1 : 2;
        if (board.Count(0) < kDrawEmptyPoints)
            return 0;
        next = next == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int games = 200;
    unsigned seed = 20261224;
    std::string table = std::string(TESSARO_SOURCE_DIR) + "/assets/CsvBin/GomokuNpc.csv";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--games" && i + 1 < argc)
            games = std::max(2, std::atoi(argv[++i]));
        else if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--table" && i + 1 < argc)
            table = argv[++i];
        else {
            std::fprintf(stderr, "usage: tessaro-gomoku-ladder [--games N] [--seed S] [--table PATH]\n");
            return 2;
        }
    }
    const std::vector<Opponent> ops = ReadTable(table);
    if (ops.size() < 2) {
        std::fprintf(stderr, "tessaro-gomoku-ladder: no opponents with mName and mSkill in %s\n",
                     table.c_str());
        return 2;
    }
    engine::Random::Seed(static_cast<int>(seed));
    const std::size_t n = ops.size();
    std::vector<std::vector<Tally>> t(n, std::vector<Tally>(n));
    long moves = 0;
    double cpu = 0;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            for (int g = 0; g < games; ++g) {
                // Even games: a plays black; odd games: b does.
                const bool aBlack = g % 2 == 0;
                const int r = PlayGame(aBlack ? ops[a].skill : ops[b].skill,
                                       aBlack ? ops[b].skill : ops[a].skill, moves, cpu);
                if (r == 0) {
                    ++t[a][b].draws;
                    ++t[b][a].draws;
                } else if ((r == 1) == aBlack) {
                    ++t[a][b].wins;
                    ++t[b][a].losses;
                } else {
                    ++t[b][a].wins;
                    ++t[a][b].losses;
                }
            }

    std::printf("%d games a pair, colours alternating, seed %u\n", games, seed);
    std::printf("share of games the row wins against the column (draws count as no win)\n\n");
    std::printf("%-14s", "");
    for (const Opponent& o : ops)
        std::printf("%9s", fmt::format("{}({})", o.name.substr(0, 4), o.skill).c_str());
    std::printf("\n");
    for (std::size_t a = 0; a < n; ++a) {
        std::printf("%-14s", fmt::format("{} ({})", ops[a].name, ops[a].skill).c_str());
        for (std::size_t b = 0; b < n; ++b)
            if (a == b)
                std::printf("%9s", "-");
            else
                std::printf("%8.1f%%", 100.0 * t[a][b].wins / games);
        std::printf("\n");
    }
    std::printf("\n");
    int broken = 0;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) {
            if (ops[a].skill <= ops[b].skill)
                continue;
            // a is the stronger: it must win more than it loses.
            if (t[a][b].wins <= t[a][b].losses) {
                ++broken;
                std::printf("not a ladder: %s (%d) against %s (%d): %d wins, %d losses, %d draws\n",
                            ops[a].name.c_str(), ops[a].skill, ops[b].name.c_str(), ops[b].skill,
                            t[a][b].wins, t[a][b].losses, t[a][b].draws);
            }
        }
    if (broken == 0)
        std::printf("a ladder: every stronger opponent wins more than it loses against every weaker one\n");
    std::printf("CPU time of one computer move (map and pick): %.1f us over %ld moves\n",
                cpu * 1e6 / static_cast<double>(moves), moves);
    return 0;
}

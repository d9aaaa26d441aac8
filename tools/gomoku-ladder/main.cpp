// tessaro-gomoku-ladder: plays the computer player of every strength in the opponent table
// against every other (GomokuPlayer, each side at its table strength), colours alternating
// from game to game, and prints the table of results with two checks: every opponent wins at
// least 60 % of the decisive games against the one below it in the table, and the last (the
// strongest) at least 95 % against the first. Exit status 1 when a check fails.
//
//   tessaro-gomoku-ladder [--games N] [--seed S] [--table PATH] [--jobs J]
//                         [--rule five-or-more|exactly-five] [--neighbours]
//
// N games a pair (default 400); J threads (default the number of processors); --neighbours
// plays only the pairs the checks need. A measurement, not a test: it may run for minutes.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuPlayer.h"
#include "game/gomoku/model/GomokuStrengthTable.h"

namespace {

using Tessaro::GoColor;
using Tessaro::GomokuMatrix;
using Tessaro::GomokuPlayer;
using Tessaro::GomokuRule;
using Tessaro::GomokuTableEntry;

constexpr int kBoard = 19;
constexpr int kDrawEmptyPoints = 180;  // the game's draw rule

struct Tally {
    int wins = 0, losses = 0, draws = 0;
    int Decisive() const { return wins + losses; }
    double Share() const { return Decisive() == 0 ? 0.0 : 100.0 * wins / Decisive(); }
};

// 1: black made five; 2: white; 0: a draw.
int PlayGame(const GomokuTableEntry& black, const GomokuTableEntry& white, GomokuRule rule,
             std::uint64_t seed) {
    GomokuMatrix board(kBoard);
    GomokuPlayer players[2] = {GomokuPlayer(black.strength, rule), GomokuPlayer(white.strength, rule)};
    GoColor next = GoColor::BLACK;
    for (;;) {
        GomokuPlayer& p = players[next == GoColor::BLACK ? 0 : 1];
        const auto move = p.Choose(board, next, seed);
        if (!move || !board.Go(move->x, move->y, next))
            return 0;
        if (board.CheckWin(next, rule))
            return next == GoColor::BLACK ? 1 : 2;
        if (board.Count(0) < kDrawEmptyPoints)
            return 0;
        next = next == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int games = 400;
    unsigned long seed = 20270102;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool neighbours = false;
    GomokuRule rule = GomokuRule::FiveOrMore;
    std::string table = std::string(TESSARO_SOURCE_DIR) + "/assets/CsvBin/GomokuNpc.csv";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--games" && i + 1 < argc)
            games = std::max(2, std::atoi(argv[++i]));
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--table" && i + 1 < argc)
            table = argv[++i];
        else if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--neighbours")
            neighbours = true;
        else if (a == "--rule" && i + 1 < argc && Tessaro::ParseGomokuRule(argv[i + 1]))
            rule = *Tessaro::ParseGomokuRule(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: tessaro-gomoku-ladder [--games N] [--seed S] [--table PATH] "
                         "[--jobs J] [--rule five-or-more|exactly-five] [--neighbours]\n");
            return 2;
        }
    }
    std::ifstream in(table);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<GomokuTableEntry> ops = Tessaro::ParseGomokuStrengthTable(text.str());
    if (ops.size() < 2) {
        std::fprintf(stderr, "tessaro-gomoku-ladder: fewer than two opponents in %s\n", table.c_str());
        return 2;
    }
    const std::size_t n = ops.size();
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (!neighbours || b == a + 1 || (a == 0 && b == n - 1))
                pairs.push_back({a, b});

    std::vector<std::vector<Tally>> t(n, std::vector<Tally>(n));
    std::mutex lock;
    std::atomic<long> nextGame{0};
    const long total = static_cast<long>(pairs.size()) * games;
    const std::clock_t started = std::clock();
    auto work = [&] {
        for (long g = nextGame++; g < total; g = nextGame++) {
            const auto [a, b] = pairs[static_cast<std::size_t>(g / games)];
            const int i = static_cast<int>(g % games);
            // Even games: a plays black; odd games: b does.
            const bool aBlack = i % 2 == 0;
            const std::uint64_t s = seed * 1000003ull + static_cast<std::uint64_t>(g);
            const int r = PlayGame(aBlack ? ops[a] : ops[b], aBlack ? ops[b] : ops[a], rule, s);
            std::lock_guard<std::mutex> hold(lock);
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
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(work);
    for (std::thread& th : threads)
        th.join();

    std::printf("%d games a pair, colours alternating, rule %s, seed %lu\n", games,
                std::string(Tessaro::GomokuRuleName(rule)).c_str(), seed);
    std::printf("share of the decisive games the row wins against the column (draws in brackets)\n\n");
    std::printf("%-10s", "");
    for (const GomokuTableEntry& o : ops)
        std::printf("%12s", o.name.substr(0, 8).c_str());
    std::printf("\n");
    for (std::size_t a = 0; a < n; ++a) {
        std::printf("%-10s", ops[a].name.c_str());
        for (std::size_t b = 0; b < n; ++b) {
            const Tally& x = t[a][b];
            if (a == b || x.Decisive() + x.draws == 0)
                std::printf("%12s", "-");
            else
                std::printf("%12s", fmt::format("{:.1f}% ({})", x.Share(), x.draws).c_str());
        }
        std::printf("\n");
    }
    std::printf("\n");
    bool ok = true;
    for (std::size_t a = 1; a < n; ++a) {
        const Tally& x = t[a][a - 1];
        const bool pass = x.Share() >= 60.0;
        ok = ok && pass;
        std::printf("%-10s over %-10s %5.1f%% of %3d decisive (%d-%d, %d draws)  %s\n",
                    ops[a].name.c_str(), ops[a - 1].name.c_str(), x.Share(), x.Decisive(), x.wins,
                    x.losses, x.draws, pass ? "ok" : "BELOW 60%");
    }
    const Tally& top = t[n - 1][0];
    const bool topPass = top.Share() >= 95.0;
    ok = ok && topPass;
    std::printf("%-10s over %-10s %5.1f%% of %3d decisive (%d-%d, %d draws)  %s\n",
                ops[n - 1].name.c_str(), ops[0].name.c_str(), top.Share(), top.Decisive(),
                top.wins, top.losses, top.draws, topPass ? "ok" : "BELOW 95%");
    std::printf("%s\nCPU time: %.1f s over %ld games\n", ok ? "a ladder" : "NOT a ladder",
                static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC, total);
    return ok ? 0 : 1;
}

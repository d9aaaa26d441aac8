// CPU time of one move of the computer player at each strength of the shipped opponent table
// (GomokuPlayer::Choose), over positions from games between the table's players, from the
// opening to 120 stones. Each benchmark is one level and reports the median and the 99th
// percentile of the CPU time of a single move (counters median_ms, p99_ms, over 300 positions).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuPlayer.h"
#include "game/gomoku/model/GomokuStrengthTable.h"

namespace {

using Tessaro::GoColor;
using Tessaro::GomokuMatrix;
using Tessaro::GomokuPlayer;
using Tessaro::GomokuRule;
using Tessaro::GomokuTableEntry;

constexpr std::size_t kPositions = 300;

const std::vector<GomokuTableEntry>& Table() {
    static const std::vector<GomokuTableEntry> table = [] {
        std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/assets/CsvBin/GomokuNpc.csv");
        std::stringstream text;
        text << in.rdbuf();
        return Tessaro::ParseGomokuStrengthTable(text.str());
    }();
    return table;
}

struct Position {
    GomokuMatrix board;
    GoColor next;
};

// Every position of games between neighbouring levels of the table, until kPositions.
const std::vector<Position>& Positions() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> out;
        const std::vector<GomokuTableEntry>& t = Table();
        for (std::uint64_t game = 0; out.size() < kPositions && !t.empty(); ++game) {
            const std::size_t a = game % t.size();
            const std::size_t b = std::min(t.size() - 1, a + 1);
            GomokuPlayer players[2] = {GomokuPlayer(t[a].strength, GomokuRule::FiveOrMore),
                                       GomokuPlayer(t[b].strength, GomokuRule::FiveOrMore)};
            GomokuMatrix board(19);
            GoColor next = GoColor::BLACK;
            while (out.size() < kPositions && board.History().size() < 120) {
                out.push_back({board, next});
                const auto move = players[next == GoColor::BLACK ? 0 : 1].Choose(board, next, game);
                if (!move || !board.Go(move->x, move->y, next) || board.CheckWin(next))
                    break;
                next = next == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
            }
        }
        return out;
    }();
    return positions;
}

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BM_PlayerMove(benchmark::State& state) {
    const std::size_t level = static_cast<std::size_t>(state.range(0));
    if (level >= Table().size()) {
        state.SkipWithError("no such level in the table");
        return;
    }
    const std::vector<Position>& positions = Positions();
    GomokuPlayer player(Table()[level].strength, GomokuRule::FiveOrMore);
    std::vector<double> ms;
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i % positions.size()];
        const double start = ThreadCpuMs();
        benchmark::DoNotOptimize(player.Choose(p.board, p.next, i));
        ms.push_back(ThreadCpuMs() - start);
        ++i;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["max_ms"] = ms.back();
    }
    state.SetLabel(Table()[level].name);
}
BENCHMARK(BM_PlayerMove)
    ->DenseRange(0, 8)
    ->Iterations(static_cast<benchmark::IterationCount>(kPositions))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

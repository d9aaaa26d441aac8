// Time of one priority map, one whole computer move (and one five-in-a-row test) on mid-game positions of 40 to 120
// stones, for the model's evaluation and for the plain reference evaluation of the tests.
// Besides the mean per call, each benchmark reports the median and the 90th percentile over
// single calls (counters median_us, p90_us).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuMovePicker.h"
#include "tests/game/gomoku/model/ReferenceEvaluator.h"

namespace {

using Tessaro::GoColor;
using Tessaro::GomokuMatrix;
using Tessaro::Matrix;

struct Position {
    GomokuMatrix board;
    GoColor next;
};

// Games played from the priority map, mostly its best point and now and then one of the next
// two, stopped at a random stone count in [40, 120]; games that end earlier are dropped.
const std::vector<Position>& MidGamePositions() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> out;
        std::mt19937 rng(2026);
        while (out.size() < 200) {
            const int target = std::uniform_int_distribution<int>(40, 120)(rng);
            GomokuMatrix m(19);
            GoColor next = GoColor::BLACK;
            m.Go(9, 9, next);
            bool over = false;
            while (static_cast<int>(m.History().size()) < target && !over) {
                next = next == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
                const std::vector<Matrix::Cell> best = m.FindPriority(next).TopMaxCells(3);
                const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
                const Matrix::Cell c = best[pick < 6 ? 0 : (pick < 8 ? 1 : 2)];
                over = c.value <= 0 || !m.Go(c.x, c.y, next) || m.CheckWin(next);
            }
            if (over)
                continue;
            out.push_back({m, next == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK});
        }
        return out;
    }();
    return positions;
}

// Runs `call` once an iteration over the positions in turn and adds the percentile counters.
template <class Call>
void TimePositions(benchmark::State& state, Call call) {
    const std::vector<Position>& positions = MidGamePositions();
    std::vector<double> micros;
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        const auto start = std::chrono::steady_clock::now();
        call(p);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    }
}

void BM_FindPriority(benchmark::State& state) {
    TimePositions(
        state, [](const Position& p) { benchmark::DoNotOptimize(p.board.FindPriority(p.next)); });
}
BENCHMARK(BM_FindPriority)->Unit(benchmark::kMicrosecond);

void BM_FindPriorityReference(benchmark::State& state) {
    TimePositions(state, [](const Position& p) {
        benchmark::DoNotOptimize(
            gomoku_reference::FindPriority(p.board, p.next, p.board.Patterns()));
    });
}
BENCHMARK(BM_FindPriorityReference)->Unit(benchmark::kMicrosecond);

void BM_CheckWin(benchmark::State& state) {
    TimePositions(state,
                  [](const Position& p) { benchmark::DoNotOptimize(p.board.CheckWin(p.next)); });
}
BENCHMARK(BM_CheckWin)->Unit(benchmark::kMicrosecond);

void BM_CheckWinReference(benchmark::State& state) {
    TimePositions(state, [](const Position& p) {
        benchmark::DoNotOptimize(
            gomoku_reference::PatternExists(p.board, p.next == GoColor::BLACK ? "11111" : "22222"));
    });
}
BENCHMARK(BM_CheckWinReference)->Unit(benchmark::kMicrosecond);

// One whole computer move as the game makes it: the priority map and the pick from it, for
// the weakest (ten choices) and the strongest (one) opponent.
void BM_ComputerMove(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    TimePositions(state, [level](const Position& p) {
        benchmark::DoNotOptimize(Tessaro::GomokuMovePicker::Pick(
            p.board, p.board.FindPriority(p.next), Tessaro::GomokuOpponent::Person, level));
    });
}
BENCHMARK(BM_ComputerMove)->Arg(0)->Arg(99)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

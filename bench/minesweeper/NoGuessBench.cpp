// Boards that logic clears without a guess, on 30 x 50 cells at the shares of the difficulty
// curve: its floor (0.06), the default start (level 0 at difficulty 10), 0.2 and 0.3 on the way
// up, and its ceiling (0.46).
//
// BM_NoGuessBoards/<share in thousandths>: one pass over 1000 boards, each with its own seed
//   and a first tap drawn at random. Counters:
//     natural_rate  share of the board's own layouts (the option off) that logic clears
//     noguess_rate  share of no-guess layouts that logic clears (must be 1)
//     median_ms, p99_ms, max_ms  time to make one no-guess layout (wall clock)
//     cpu_median_ms, cpu_p99_ms  the same in the thread's processor time, which other work
//                                on a shared machine does not stretch
//     repairs, rounds  mean numbers cleared of mines and plays from the first opening
//     redraws, dropped  totals over the pass (expected 0)
// BM_NoGuessCharacter/<mines>: whether no-guess boards look like natural ones, on 30 x 16
//   cells (the expert board's size) from 99 mines up to its share at the curve's ceiling.
//   500 boards, each of exactly that many mines drawn uniformly outside the first 3 x 3 block
//   (as tessaro-mines draws them), first tapped at a random cell, then repaired. Counters:
//     near_tap       share of mines on the cells two steps from the tap (the ring around the
//                    first block), over all boards
//     near_random    the same for mines laid uniformly outside the block (what a board that
//                    was not repaired holds on average)
//     near_ratio     near_tap / near_random (1 is natural; the goal is 0.9 to 1.1)
//     edge_share     share of the mines on the board's outer cells
//     edge_random    the same laid uniformly
//     edge_ratio     edge_share / edge_random
//     median_ms, p99_ms   time to repair one board (wall clock)
//     dropped        mines taken off over the pass (expected 0)
//     repairs, rounds   mean numbers repaired and plays from the first opening
// BM_NextDeduction: the next deduction (MineLogic::Next, with the focus at the middle) on a
//   30 x 50 board at the default share, half cleared by logic.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <vector>

#include "engine/core/Random.h"
#include "game/minesweeper/model/MineFlow.h"
#include "game/minesweeper/model/MineLogic.h"
#include "game/minesweeper/model/MineMatrix.h"
#include "game/minesweeper/model/NoGuessLayout.h"

namespace Tessaro {
namespace {

using Clock = std::chrono::steady_clock;

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
constexpr int kW = 30;
constexpr int kH = 50;
constexpr int kBoards = 1000;

// The board's own layout after a first dig at (x, y).
Matrix NaturalLayout(float share, int x, int y) {
    MineMatrix b(kW, kH, share);
    b.Dig(x, y);
    return b.FindAll(MineMatrix::kMine);
}

void BM_NoGuessBoards(benchmark::State& state) {
    const float share = static_cast<float>(state.range(0)) / 1000.0f;
    for (auto _ : state) {
        int natural = 0, solved = 0;
        NoGuessLayout::Stats stats;
        std::vector<double> ms, cpu;
        ms.reserve(kBoards);
        cpu.reserve(kBoards);
        for (int i = 0; i < kBoards; ++i) {
            engine::Random::Seed(static_cast<std::uint64_t>(i) + 1);
            const int x = engine::Random::Range(0, kW);
            const int y = engine::Random::Range(0, kH);
            if (NoGuessLayout::Clears(NaturalLayout(share, x, y), x, y))
                ++natural;
            engine::Random::Seed(static_cast<std::uint64_t>(i) + 1);
            const auto t0 = Clock::now();
            const double c0 = ThreadMs();
            const Matrix mines = NoGuessLayout::Make(kW, kH, share, x, y, &stats);
            cpu.push_back(ThreadMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (NoGuessLayout::Clears(mines, x, y))
                ++solved;
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
        state.counters["cpu_p99_ms"] = cpu[cpu.size() * 99 / 100];
        state.counters["natural_rate"] = static_cast<double>(natural) / kBoards;
        state.counters["noguess_rate"] = static_cast<double>(solved) / kBoards;
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["max_ms"] = ms.back();
        state.counters["repairs"] = static_cast<double>(stats.repairs) / kBoards;
        state.counters["rounds"] = static_cast<double>(stats.rounds) / kBoards;
        state.counters["redraws"] = stats.redraws;
        state.counters["dropped"] = stats.dropped;
    }
}
BENCHMARK(BM_NoGuessBoards)
    ->Arg(60)
    ->Arg(static_cast<int>(MineFlow::Make().Value(0.0f) * 1000.0f + 0.5f))
    ->Arg(200)
    ->Arg(300)
    ->Arg(460)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_NoGuessCharacter(benchmark::State& state) {
    constexpr int w = 30, h = 16, boards = 500;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double nearMines = 0, nearCells = 0, nearExpected = 0;
        double edgeMines = 0, edgeExpected = 0, mines = 0;
        std::vector<double> ms;
        NoGuessLayout::Stats stats;
        for (int i = 0; i < boards; ++i) {
            engine::Random::Seed(static_cast<std::uint64_t>(i) + 1);
            const int fx = engine::Random::Range(0, w);
            const int fy = engine::Random::Range(0, h);
            Matrix layout = NoGuessLayout::DrawOutsideFirst(w, h, count, fx, fy);
            const auto t0 = Clock::now();
            NoGuessLayout::Repair(layout, fx, fy, &stats);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            int free = 0, ring = 0, edgeFree = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int d = std::max(std::abs(x - fx), std::abs(y - fy));
                    if (d <= 1)
                        continue;
                    const bool mine = layout.GetValue(x, y) > 0;
                    const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                    ++free;
                    mines += mine;
                    if (d == 2) {
                        ++ring;
                        nearMines += mine;
                    }
                    if (edge) {
                        ++edgeFree;
                        edgeMines += mine;
                    }
                }
            nearCells += ring;
            nearExpected += static_cast<double>(ring) * count / free;
            edgeExpected += static_cast<double>(edgeFree) * count / free;
        }
        std::sort(ms.begin(), ms.end());
        state.counters["near_tap"] = nearMines / nearCells;
        state.counters["near_random"] = nearExpected / nearCells;
        state.counters["near_ratio"] = nearMines / nearExpected;
        state.counters["edge_share"] = edgeMines / mines;
        state.counters["edge_random"] = edgeExpected / (static_cast<double>(count) * boards);
        state.counters["edge_ratio"] =
            (edgeMines / mines) / (edgeExpected / (static_cast<double>(count) * boards));
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["dropped"] = stats.dropped;
        state.counters["repairs"] = static_cast<double>(stats.repairs) / boards;
        state.counters["rounds"] = static_cast<double>(stats.rounds) / boards;
    }
}
BENCHMARK(BM_NoGuessCharacter)
    ->Arg(60)
    ->Arg(99)
    ->Arg(120)
    ->Arg(145)
    ->Arg(170)
    ->Arg(200)
    ->Arg(221)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_NextDeduction(benchmark::State& state) {
    engine::Random::Seed(7);
    const int fx = kW / 2, fy = kH / 2;
    const Matrix mines = NoGuessLayout::Make(kW, kH, MineFlow::Make().Value(0.0f), fx, fy);
    MineLogic logic(kW, kH, mines.Count(1));
    auto number = [&](int i) { return NoGuessLayout::NumberAt(mines, i % kW, i / kW); };
    logic.Open(logic.Index(fx, fy), number(logic.Index(fx, fy)));
    const int safe = kW * kH - mines.Count(1);
    while (logic.CoveredCount() - logic.MinesLeft() > safe / 2) {
        const auto d = logic.Next(logic.Index(fx, fy));
        if (!d)
            break;
        for (int s : d->safe)
            if (logic.At(s) == MineLogic::kCovered)
                logic.Open(s, number(s));
        for (int m : d->mines)
            logic.SetMine(m);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(logic.Next(logic.Index(fx, fy)));
    state.counters["covered"] = logic.CoveredCount();
}
BENCHMARK(BM_NextDeduction)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tessaro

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
// BM_NextDeduction: the next deduction (MineLogic::Next, with the focus at the middle) on a
//   30 x 50 board at the default share, half cleared by logic.

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Cost of digging on Minesweeper boards, per opened cell.
//
// BM_FirstDig: the first Dig in the middle of a new board at the share of level 0 (laying the
//   mines, protecting the touched block, opening and flooding). Laying walks the whole board,
//   so this is linear in the area; the counters give both ns per board cell and ns per
//   opened cell.
// BM_FloodDig: a Dig into the largest blank region of a board already laid at that share:
//   the flood alone, linear in the cells it opens.
// BM_BlankDig: a Dig on a board with a single mine, which opens the whole board.

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/minesweeper/model/MineFlow.h"
#include "game/minesweeper/model/MineMatrix.h"

namespace Tessaro {
namespace {

using Clock = std::chrono::steady_clock;

float DefaultShare() {
    return MineFlow::Make().Value(0.0f);
}

int Opened(const MineMatrix& b) {
    return b.Status.Count(static_cast<int>(CellState::DIG));
}

void Report(benchmark::State& state, double ns, double opened, double cells) {
    const double n = static_cast<double>(state.iterations());
    state.counters["cells"] = cells;
    state.counters["opened"] = opened / n;
    state.counters["ns_per_opened"] = opened > 0 ? ns / opened : 0.0;
    state.counters["ns_per_cell"] = ns / (cells * n);
}

void BM_FirstDig(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const float share = DefaultShare();
    double ns = 0, opened = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random::Seed(seed++);
        MineMatrix b(w, h, share);
        const auto t0 = Clock::now();
        b.Dig(w / 2, h / 2);
        const double dt = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        state.SetIterationTime(dt * 1e-9);
        ns += dt;
        opened += Opened(b);
    }
    Report(state, ns, opened, static_cast<double>(w) * h);
}

// A cell of the largest 8-connected region of blank cells (the region a dig there floods).
std::pair<int, int> LargestBlankRegion(const MineMatrix& b) {
    const int w = b.Width(), h = b.Height();
    std::vector<int> label(static_cast<std::size_t>(w) * h, -1);
    std::vector<std::pair<int, int>> todo;
    std::pair<int, int> best{0, 0};
    std::size_t bestSize = 0;
    int next = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (b.GetValue(x, y) != 0 || label[static_cast<std::size_t>(y) * w + x] >= 0)
                continue;
            std::size_t size = 0;
            todo.assign(1, {x, y});
            label[static_cast<std::size_t>(y) * w + x] = next;
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                ++size;
                for (int i = cx - 1; i <= cx + 1; ++i)
                    for (int j = cy - 1; j <= cy + 1; ++j) {
                        if (i < 0 || j < 0 || i >= w || j >= h || b.GetValue(i, j) != 0)
                            continue;
                        int& l = label[static_cast<std::size_t>(j) * w + i];
                        if (l >= 0)
                            continue;
                        l = next;
                        todo.emplace_back(i, j);
                    }
            }
            ++next;
            if (size > bestSize) {
                bestSize = size;
                best = {x, y};
            }
        }
    return best;
}

// A board laid at the share, with a nearly blank status: only the first touch is undone.
MineMatrix LaidBoard(int w, int h, float share, std::uint64_t seed) {
    engine::Random::Seed(seed);
    MineMatrix b(w, h, share);
    b.Dig(w / 2, h / 2);
    b.Status.Fill(static_cast<int>(CellState::COVER));
    return b;
}

void DigOnCopies(benchmark::State& state, const MineMatrix& laid, int x, int y) {
    double ns = 0, opened = 0;
    for (auto _ : state) {
        MineMatrix b(laid);
        const auto t0 = Clock::now();
        b.Dig(x, y);
        const double dt = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        state.SetIterationTime(dt * 1e-9);
        ns += dt;
        opened += Opened(b);
    }
    Report(state, ns, opened, static_cast<double>(laid.Area()));
}

void BM_FloodDig(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const MineMatrix laid = LaidBoard(w, h, DefaultShare(), 7);
    const auto [x, y] = LargestBlankRegion(laid);
    DigOnCopies(state, laid, x, y);
}

void BM_BlankDig(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    // The share of a single mine; the first touch far from it keeps it.
    MineMatrix b(w, h, 1.0f / (static_cast<float>(w) * h));
    engine::Random::Seed(3);
    b.Dig(0, 0);
    b.Status.Fill(static_cast<int>(CellState::COVER));
    DigOnCopies(state, b, 0, 0);
}

#define BOARD_SIZES ->Args({30, 50})->Args({300, 500})->Args({3000, 5000})

BENCHMARK(BM_FirstDig) BOARD_SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodDig) BOARD_SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankDig) BOARD_SIZES->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tessaro

BENCHMARK_MAIN();

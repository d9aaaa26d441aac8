// Times the pooled exact-cover solver against straightforward dancing links on the public
// puzzle sets in bench/data, checks that all give the same grids, and prints microseconds per
// puzzle with the ratios. "allocating" is DancingLinkSolver (a heap node per header and
// entry); "pointers" is the same search on a pool of pointer-linked nodes made once, the plain
// way to write the pooled solver; "pooled" is DancingLinkOptimizedSolver.
//
//   bench_sudoku [google-benchmark flags]

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/sudoku/PointerPoolSolver.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/model/DancingLinkSolver.h"

namespace {

using Board = std::array<int, 81>;

struct PuzzleSet {
    const char* name;
    const char* file;
    std::vector<Board> boards;
};

std::vector<PuzzleSet>& Sets() {
    static std::vector<PuzzleSet> sets = {
        {"17clue", "puzzles2_17_clue.txt", {}},
        {"top1465", "puzzles3_magictour_top1465.txt", {}},
    };
    return sets;
}

bool Load(PuzzleSet& set) {
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/bench/data/" + set.file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 81 || line[0] == '#')
            continue;
        Board b{};
        for (int i = 0; i < 81; ++i)
            b[i] = (line[i] >= '1' && line[i] <= '9') ? line[i] - '0' : 0;
        set.boards.push_back(b);
    }
    return !set.boards.empty();
}

template <class Solver>
void BM_Solve(benchmark::State& state, const PuzzleSet* set) {
    Solver solver;
    std::int64_t puzzles = 0;
    for (auto _ : state) {
        for (const Board& b : set->boards) {
            Board work = b;
            benchmark::DoNotOptimize(solver.Solve(work));
            benchmark::DoNotOptimize(work);
        }
        puzzles += static_cast<std::int64_t>(set->boards.size());
    }
    state.counters["us_per_puzzle"] =
        benchmark::Counter(static_cast<double>(puzzles) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(puzzles);
}

// Remembers the measured figure of every run so the summary can put them side by side.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("us_per_puzzle");
            if (it == run.counters.end() || run.run_type != Run::RT_Iteration)
                continue;
            // With repetitions the fastest run stands for the solver: the others were slowed
            // by whatever else the machine was doing.
            std::string name = run.run_name.function_name;
            auto old = figures.find(name);
            if (old == figures.end() || it->second.value < old->second)
                figures[name] = it->second.value;
        }
    }
    std::map<std::string, double> figures;
};

int CountMismatches(const PuzzleSet& set) {
    Tessaro::DancingLinkSolver plain;
    bench::PointerPoolSolver pointers;
    Tessaro::DancingLinkOptimizedSolver pooled;
    int mismatches = 0;
    for (const Board& b : set.boards) {
        Board a = b, p = b, c = b;
        bool sa = plain.Solve(a), sp = pointers.Solve(p), sc = pooled.Solve(c);
        if (sa != sc || sp != sc || a != c || p != c)
            ++mismatches;
    }
    return mismatches;
}

}  // namespace

int main(int argc, char** argv) {
    for (PuzzleSet& set : Sets()) {
        if (!Load(set)) {
            std::fprintf(stderr, "cannot read bench/data/%s\n", set.file);
            return 1;
        }
        int mismatches = CountMismatches(set);
        std::printf("%s: %zu puzzles, %d with different grids\n", set.name, set.boards.size(),
                    mismatches);
        if (mismatches != 0)
            return 1;
        benchmark::RegisterBenchmark(fmt::format("allocating/{}", set.name).c_str(),
                                     BM_Solve<Tessaro::DancingLinkSolver>, &set)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(fmt::format("pointers/{}", set.name).c_str(),
                                     BM_Solve<bench::PointerPoolSolver>, &set)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(fmt::format("pooled/{}", set.name).c_str(),
                                     BM_Solve<Tessaro::DancingLinkOptimizedSolver>, &set)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nmicroseconds per puzzle\n%-10s %11s %10s %8s %16s %15s\n", "set", "allocating",
                "pointers", "pooled", "pooled/pointers", "pooled/allocating");
    for (const PuzzleSet& set : Sets()) {
        auto figure = [&](const char* solver) {
            auto it = reporter.figures.find(fmt::format("{}/{}", solver, set.name));
            return it == reporter.figures.end() ? 0.0 : it->second;
        };
        double allocating = figure("allocating"), pointers = figure("pointers"),
               pooled = figure("pooled");
        if (pooled == 0.0)
            continue;
        std::printf("%-10s %11.2f %10.2f %8.2f %16.2f %15.2f\n", set.name, allocating, pointers,
                    pooled, pointers > 0 ? pooled / pointers : 0.0,
                    allocating > 0 ? pooled / allocating : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}

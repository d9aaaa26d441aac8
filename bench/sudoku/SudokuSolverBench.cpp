// Times the pooled exact-cover solver against the straightforward one on the public puzzle
// sets in bench/data, checks that both give the same grids, and prints microseconds per
// puzzle with the ratio.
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
        if (line.size() < 81 || line[0] == '#') continue;
        Board b{};
        for (int i = 0; i < 81; ++i) b[i] = (line[i] >= '1' && line[i] <= '9') ? line[i] - '0' : 0;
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
    state.counters["us_per_puzzle"] = benchmark::Counter(
        static_cast<double>(puzzles) * 1e-6,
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
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration)
                figures[run.benchmark_name()] = it->second.value;
        }
    }
    std::map<std::string, double> figures;
};

int CountMismatches(const PuzzleSet& set) {
    Tessaro::DancingLinkSolver plain;
    Tessaro::DancingLinkOptimizedSolver pooled;
    int mismatches = 0;
    for (const Board& b : set.boards) {
        Board a = b, c = b;
        bool sa = plain.Solve(a), sc = pooled.Solve(c);
        if (sa != sc || a != c) ++mismatches;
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
        if (mismatches != 0) return 1;
        benchmark::RegisterBenchmark(fmt::format("straightforward/{}", set.name).c_str(),
                                     BM_Solve<Tessaro::DancingLinkSolver>, &set)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(fmt::format("pooled/{}", set.name).c_str(),
                                     BM_Solve<Tessaro::DancingLinkOptimizedSolver>, &set)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %18s %12s %8s\n", "set", "straightforward us", "pooled us", "ratio");
    for (const PuzzleSet& set : Sets()) {
        auto plain = reporter.figures.find(fmt::format("straightforward/{}", set.name));
        auto pooled = reporter.figures.find(fmt::format("pooled/{}", set.name));
        if (plain == reporter.figures.end() || pooled == reporter.figures.end()) continue;
        std::printf("%-10s %18.2f %12.2f %8.2f\n", set.name, plain->second, pooled->second,
                    pooled->second / plain->second);
    }
    benchmark::Shutdown();
    return 0;
}

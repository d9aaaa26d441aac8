#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/model/DancingLinkSolver.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replaced operators pair malloc with free; tell gcc that this is intended.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (counting.load())
        allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A hard puzzle with a long search, and the empty board.
constexpr const char* kHard =
    "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";

std::array<int, 81> Board(const char* text) {
    std::array<int, 81> b{};
    for (int i = 0; i < 81; ++i)
        b[i] = text[i] == '.' ? 0 : text[i] - '0';
    return b;
}

template <class Solver>
long AllocationsDuringSolves(Solver& solver) {
    std::array<int, 81> hard = Board(kHard), empty{};
    allocations = 0;
    counting = true;
    bool a = solver.Solve(hard);
    bool b = solver.Solve(empty);
    counting = false;
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    return allocations.load();
}

TEST(SolverAllocationTest, PooledSolverAllocatesNothingWhileSolving) {
    auto* solver = new Tessaro::DancingLinkOptimizedSolver();  // made before counting
    EXPECT_EQ(AllocationsDuringSolves(*solver), 0);
    delete solver;
}

// Shows that the counter sees the allocations of a solve at all.
TEST(SolverAllocationTest, AllocatingSolverIsCounted) {
    Tessaro::DancingLinkSolver solver;
    EXPECT_GT(AllocationsDuringSolves(solver), 1000);
}

}  // namespace

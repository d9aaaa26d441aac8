#pragma once
// The same exact-cover search as DancingLinkSolver, on storage made once in the constructor:
// nodes are indices into small arrays instead of heap objects, so a solve allocates nothing.
//
// Layout: slot 0 stands for the root, slots 1..n are the column headers in the order they are
// appended (the order of the header list), and the entries of candidate row k are the four
// nodes kEntryBase + 4k .. + 3 in row order (cell, row, column, box), so left and right within
// a row are implied by the index. The header list itself is not kept as links: a covered
// header keeps its size with kCovered added, the column choice scans the size table in list
// order, and an empty list (the root alone) is active_columns_ == 0.

#include <cstdint>
#include <span>

#include "game/sudoku/model/SudokuSolver.h"

namespace Tessaro {

class DancingLinkOptimizedSolver : public SudokuSolver {
public:
    static constexpr int ROW = 9;
    static constexpr int COL = 9;
    static constexpr int N = 81;
    static constexpr int NEIGHBOR = 20;
    static constexpr int NUM = 9;
    static constexpr int kMaxNodes = 3241;  // 1 root + 324 headers + 729 rows x 4 entries
    static constexpr int kMaxColumns = 400;
    static constexpr int kRow = 100;
    static constexpr int kCol = 200;
    static constexpr int kBox = 300;

    DancingLinkOptimizedSolver();
    ~DancingLinkOptimizedSolver() override = default;

    bool Solve(std::span<int> data81) override;
    void Destroy() override;

    // Limits the rows a solve may try (0: no limit). A solve that reaches the limit gives up:
    // it returns false, leaves the board unchanged and BudgetExhausted() tells why.
    void SetNodeBudget(std::uint64_t rows) { budget_ = rows; }
    bool BudgetExhausted() const { return exhausted_; }
    // Rows tried by the last solve.
    std::uint64_t LastNodeCount() const { return nodes_; }

    static int GetRowCol(int row, int val) { return kRow + row * 10 + val; }
    static int GetColCol(int col, int val) { return kCol + col * 10 + val; }
    static int GetBoxCol(int box, int val) { return kBox + box * 10 + val; }

private:
    static constexpr int kHeaderSlots = 328;  // root + 324 headers, padded to whole vectors
    static constexpr int kEntryBase = kHeaderSlots;
    static constexpr int kCandidateRows = 729;
    static constexpr int kNodeSlots = kEntryBase + 4 * kCandidateRows;
    static constexpr int kStack = 100;
    static constexpr std::int16_t kCovered = 0x4000;
    static constexpr std::int16_t kNoColumn = 0x7fff;

    void InitData(int* inout);
    bool Solve();
    int GetMinColumn() const;
    void Cover(int c);
    void Uncover(int c);
    // Covers the other three columns of the row of entry r, left to right; UncoverRow undoes
    // it right to left.
    void CoverRow(int r);
    void UncoverRow(int r);
    int NewNode();
    int AppendColumn(int n, bool present = true);
    void NewRow(int node, int header);
    // Counts the row just tried; true (and the search is to stop) past the budget.
    bool OverBudget() {
        ++nodes_;
        exhausted_ = budget_ != 0 && nodes_ > budget_;
        return exhausted_;
    }
    void Push(int node) { stack_[stack_counter_++] = static_cast<std::int16_t>(node); }
    void Pop() { --stack_counter_; }
    void Reset();

    int* inout_ = nullptr;  // the board being solved, during Solve only
    std::uint64_t budget_ = 0;  // rows a solve may try; 0 without limit
    std::uint64_t nodes_ = 0;   // rows tried by the current or last solve
    bool exhausted_ = false;    // the last solve gave up at the budget
    bool destroyed_ = false;
    int header_count_ = 0;    // headers appended since the last reset
    int active_columns_ = 0;  // headers not covered; 0 means every constraint is met
    int node_counter_ = 0;    // entries handed out since the last reset
    int stack_counter_ = 0;
    alignas(16) std::int16_t size_[kHeaderSlots];  // header sizes (+kCovered when covered)
    std::int16_t columns_[kMaxColumns];            // header index by column number
    // The vertical links and the header of a node, kept together so that one cache line
    // holds everything a cover step reads of it.
    struct alignas(8) Links {
        std::int16_t up = 0;
        std::int16_t down = 0;
        std::int16_t col = 0;  // header index (a header points to itself)
    };
    Links links_[kNodeSlots];
    std::uint8_t row_cell_[kCandidateRows];   // cell index of candidate row k
    std::uint8_t row_value_[kCandidateRows];  // value of candidate row k
    std::int16_t stack_[kStack];              // entries of the rows chosen so far
    std::int16_t chosen_[kStack];             // column chosen at each level of the search
};

}  // namespace Tessaro

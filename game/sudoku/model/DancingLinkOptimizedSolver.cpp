#include "game/sudoku/model/DancingLinkOptimizedSolver.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"

namespace Tessaro {

DancingLinkOptimizedSolver::DancingLinkOptimizedSolver() {
    std::fill(std::begin(size_), std::end(size_), kNoColumn);
    std::fill(std::begin(columns_), std::end(columns_), std::int16_t{0});
    std::fill(std::begin(links_), std::end(links_), Links{});
    std::fill(std::begin(row_cell_), std::end(row_cell_), std::uint8_t{0});
    std::fill(std::begin(row_value_), std::end(row_value_), std::uint8_t{0});
    std::fill(std::begin(stack_), std::end(stack_), std::int16_t{0});
    std::fill(std::begin(chosen_), std::end(chosen_), std::int16_t{0});
}

bool DancingLinkOptimizedSolver::Solve(std::span<int> data81) {
    if (destroyed_) {
        engine::Log::Error("sudoku solver used after Destroy");
        return false;
    }
    nodes_ = 0;
    exhausted_ = false;
    if (!CanHaveCompletion(data81))
        return false;
    InitData(data81.data());
    bool solved = Solve();
    Reset();
    return solved;
}

void DancingLinkOptimizedSolver::Destroy() {
    Reset();
    destroyed_ = true;
}

int DancingLinkOptimizedSolver::NewNode() {
    return kEntryBase + node_counter_++;
}

// Writes header n into the next slot and enters it in the column table; the slot is kept
// only when `present`, so the build needs no branch on the board's values (an absent
// column's slot is reused by the next header, and its table entry is never read).
int DancingLinkOptimizedSolver::AppendColumn(int n, bool present) {
    int h = header_count_ + 1;
    links_[h].up = links_[h].down = links_[h].col = static_cast<std::int16_t>(h);
    size_[h] = 0;
    columns_[n] = static_cast<std::int16_t>(h);
    header_count_ += present ? 1 : 0;
    return h;
}

// Puts entry `node` at the bottom of the column of `header`.
void DancingLinkOptimizedSolver::NewRow(int node, int header) {
    int last = links_[header].up;
    links_[node].up = static_cast<std::int16_t>(last);
    links_[node].down = static_cast<std::int16_t>(header);
    links_[last].down = static_cast<std::int16_t>(node);
    links_[header].up = static_cast<std::int16_t>(node);
    links_[node].col = static_cast<std::int16_t>(header);
    ++size_[header];
}

void DancingLinkOptimizedSolver::InitData(int* inout) {
    inout_ = inout;
    unsigned rows[9] = {}, cols[9] = {}, boxes[9] = {};
    for (int i = 0; i < N; ++i) {
        unsigned bit = (1u << inout[i]) & ~1u;  // a blank marks nothing
        rows[i / 9] |= bit;
        cols[i % 9] |= bit;
        boxes[3 * (i / 27) + (i % 9) / 3] |= bit;
    }
    for (int i = 0; i < N; ++i)
        AppendColumn(i, inout[i] == 0);
    for (int k = 0; k < 9; ++k) {
        for (int v = 1; v <= 9; ++v) {
            unsigned bit = 1u << v;
            AppendColumn(GetRowCol(k, v), !(rows[k] & bit));
            AppendColumn(GetColCol(k, v), !(cols[k] & bit));
            AppendColumn(GetBoxCol(k, v), !(boxes[k] & bit));
        }
    }
    // The slots past the last header take no part in the column choice.
    std::fill(size_ + header_count_ + 1, size_ + ((header_count_ + 8) & ~7), kNoColumn);
    active_columns_ = header_count_;

    for (int i = 0; i < N; ++i) {
        if (inout[i] != 0)
            continue;
        int r = i / 9, c = i % 9, b = 3 * (i / 27) + c / 3;
        unsigned free = ~(rows[r] | cols[c] | boxes[b]) & 0x3feu;
        int cellHeader = columns_[i];
        for (; free; free &= free - 1) {
            int v = std::countr_zero(free);
            int cell = NewNode();
            NewRow(cell, cellHeader);
            NewRow(NewNode(), columns_[GetRowCol(r, v)]);
            NewRow(NewNode(), columns_[GetColCol(c, v)]);
            NewRow(NewNode(), columns_[GetBoxCol(b, v)]);
            int row = (cell - kEntryBase) >> 2;
            row_cell_[row] = static_cast<std::uint8_t>(i);
            row_value_[row] = static_cast<std::uint8_t>(v);
        }
    }
}

// The first header in list order with the smallest size, where sizes 0 and 1 count as
// equal (the walk of the header list stops at the first header of size 0 or 1).
inline int DancingLinkOptimizedSolver::GetMinColumn() const {
    int slots = (header_count_ + 8) & ~7;
#if defined(__SSE2__)
    const __m128i two = _mm_set1_epi16(2);
    // Most choices are forced: a header of size 0 or 1 wins at once, so look for one first,
    // keeping the smallest size seen in case there is none.
    __m128i best = _mm_set1_epi16(kNoColumn);
    for (int s = 0; s < slots; s += 8) {
        __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(size_ + s));
        int mask = _mm_movemask_epi8(_mm_cmplt_epi16(v, two));
        if (mask)
            return s + (std::countr_zero(static_cast<unsigned>(mask)) >> 1);
        best = _mm_min_epi16(best, v);
    }
    best = _mm_min_epi16(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(1, 0, 3, 2)));
    best = _mm_min_epi16(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(2, 3, 0, 1)));
    best = _mm_min_epi16(best, _mm_shufflelo_epi16(best, _MM_SHUFFLE(2, 3, 0, 1)));
    best = _mm_shufflelo_epi16(best, 0);
    best = _mm_unpacklo_epi64(best, best);
    for (int s = 0; s < slots; s += 8) {
        __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(size_ + s));
        int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, best));
        if (mask)
            return s + (std::countr_zero(static_cast<unsigned>(mask)) >> 1);
    }
    return 0;
#else
    int bestIndex = 0, bestKey = kNoColumn;
    for (int s = 1; s < slots; ++s) {
        int key = std::max<int>(size_[s], 1);
        if (key < bestKey) {
            bestKey = key;
            bestIndex = s;
            if (key == 1)
                break;
        }
    }
    return bestIndex;
#endif
}

inline void DancingLinkOptimizedSolver::Cover(int c) {
    size_[c] = static_cast<std::int16_t>(size_[c] + kCovered);
    --active_columns_;
    for (int i = links_[c].down; i != c; i = links_[i].down) {
        int base = i & ~3;
        for (int k = 1; k < 4; ++k) {
            int j = base | ((i + k) & 3);
            int u = links_[j].up, d = links_[j].down;
            links_[u].down = static_cast<std::int16_t>(d);
            links_[d].up = static_cast<std::int16_t>(u);
            --size_[links_[j].col];
        }
    }
}

inline void DancingLinkOptimizedSolver::Uncover(int c) {
    for (int i = links_[c].up; i != c; i = links_[i].up) {
        int base = i & ~3;
        for (int k = 3; k > 0; --k) {
            int j = base | ((i + k) & 3);
            ++size_[links_[j].col];
            links_[links_[j].up].down = static_cast<std::int16_t>(j);
            links_[links_[j].down].up = static_cast<std::int16_t>(j);
        }
    }
    size_[c] = static_cast<std::int16_t>(size_[c] - kCovered);
    ++active_columns_;
}

inline void DancingLinkOptimizedSolver::CoverRow(int r) {
    int base = r & ~3;
    for (int k = 1; k < 4; ++k)
        Cover(links_[base | ((r + k) & 3)].col);
}

inline void DancingLinkOptimizedSolver::UncoverRow(int r) {
    int base = r & ~3;
    for (int k = 3; k > 0; --k)
        Uncover(links_[base | ((r + k) & 3)].col);
}

// The recursive search of DancingLinkSolver written as a loop: level k of the recursion is
// stack_[k] (the row being tried) and chosen_[k] (the column it covers).
bool DancingLinkOptimizedSolver::Solve() {
    while (true) {
        if (active_columns_ == 0) {
            for (int s = 0; s < stack_counter_; ++s) {
                int row = (stack_[s] - kEntryBase) >> 2;
                inout_[row_cell_[row]] = row_value_[row];
            }
            return true;
        }
        int c = GetMinColumn();
        // A column that nothing can cover ends this branch at once; covering and uncovering
        // it would change nothing.
        if (size_[c] != 0) {
            Cover(c);
            int r = links_[c].down;
            chosen_[stack_counter_] = static_cast<std::int16_t>(c);
            Push(r);
            CoverRow(r);
            if (OverBudget())
                return false;
            continue;
        }
        // Back up to the latest level that has another row to try.
        while (true) {
            if (stack_counter_ == 0)
                return false;
            int r = stack_[stack_counter_ - 1];
            int col = chosen_[stack_counter_ - 1];
            Pop();
            UncoverRow(r);
            r = links_[r].down;
            if (r != col) {
                Push(r);
                CoverRow(r);
                if (OverBudget())
                    return false;
                break;
            }
            Uncover(col);
        }
    }
}

void DancingLinkOptimizedSolver::Reset() {
    // Only the headers handed out are cleared; entries are rewritten by the next build.
    std::fill(size_, size_ + ((header_count_ + 8) & ~7), kNoColumn);
    std::memset(columns_, 0, sizeof(columns_));
    header_count_ = 0;
    active_columns_ = 0;
    node_counter_ = 0;
    stack_counter_ = 0;
    inout_ = nullptr;
}

}  // namespace Tessaro

/*
 * Keeps a board as placed values plus candidate bit sets, so solving steps become mask operations.
 * Load feeds the givens through Place, which strikes each number from the cell's peers, while
 * Placed and Consistent scan unit by unit. The Units and Peers tables are built once, on first
 * use.
 */
#include "game/sudoku/grader/CandidateGrid.h"

namespace Tessaro {

const std::array<std::array<std::uint8_t, 9>, 27>& CandidateGrid::Units() {
    static const auto units = [] {
        std::array<std::array<std::uint8_t, 9>, 27> u{};
        for (int k = 0; k < 9; ++k) {
            for (int j = 0; j < 9; ++j) {
                u[k][j] = static_cast<std::uint8_t>(9 * k + j);
                u[9 + k][j] = static_cast<std::uint8_t>(9 * j + k);
                // Box k, cell j: k = 4, j = 5 gives 27 + 3 + 9 + 2 = 41, which is row 4, column 5.
                u[18 + k][j] =
                    static_cast<std::uint8_t>(27 * (k / 3) + 3 * (k % 3) + 9 * (j / 3) + j % 3);
            }
        }
        return u;
    }();
    return units;
}

const std::array<std::array<std::uint8_t, 20>, 81>& CandidateGrid::Peers() {
    static const auto peers = [] {
        std::array<std::array<std::uint8_t, 20>, 81> p{};
        for (int i = 0; i < 81; ++i) {
            // Ends at 20: 8 in the row, 8 in the column, 4 more in the box.
            int n = 0;
            for (int j = 0; j < 81; ++j)
                if (Sees(i, j))
                    p[i][n++] = static_cast<std::uint8_t>(j);
        }
        return p;
    }();
    return peers;
}

bool CandidateGrid::Load(const std::array<int, 81>& values) {
    blanks_ = 81;
    // A separate pass, because resetting a cell after Place has run would undo its strikes.
    for (int i = 0; i < 81; ++i) {
        value_[i] = 0;
        cand_[i] = kAll;
    }
    for (int i = 0; i < 81; ++i) {
        int d = values[i];
        if (d < 0 || d > 9)
            return false;
        if (d == 0)
            continue;
        if (!(cand_[i] & (1u << d)))
            return false;  // a peer already holds d
        Place(i, d);
    }
    return true;
}

// The cell must be blank, or blanks_ is lowered twice for it. Whether d is still possible is left
// to the caller.
void CandidateGrid::Place(int i, int d) {
    value_[i] = static_cast<std::uint8_t>(d);
    cand_[i] = 0;
    --blanks_;
    std::uint16_t bit = static_cast<std::uint16_t>(1u << d);
    for (std::uint8_t p : Peers()[i])
        cand_[p] = static_cast<std::uint16_t>(cand_[p] & ~bit);
}

std::uint16_t CandidateGrid::Placed(int u) const {
    std::uint16_t placed = 0;
    for (std::uint8_t i : Units()[u])
        if (value_[i])
            placed = static_cast<std::uint16_t>(placed | (1u << value_[i]));
    return placed;
}

bool CandidateGrid::Consistent() const {
    for (int i = 0; i < 81; ++i)
        if (value_[i] == 0 && cand_[i] == 0)
            return false;
    for (int u = 0; u < 27; ++u) {
        std::uint16_t covered = 0;
        for (std::uint8_t i : Units()[u])
            covered =
                static_cast<std::uint16_t>(covered | cand_[i] | (value_[i] ? 1u << value_[i] : 0u));
        if (covered != kAll)
            return false;
    }
    return true;
}

}  // namespace Tessaro

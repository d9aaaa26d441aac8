#pragma once
// A board with pencil marks: the value of each cell and, for each blank, the bit set of the
// numbers still possible there (bit d for number d). Shared by the grader and the counter.

#include <array>
#include <bit>
#include <cstdint>

namespace Tessaro {

class CandidateGrid {
public:
    static constexpr std::uint16_t kAll = 0x3fe;  // numbers 1..9

    // Units 0..8 rows, 9..17 columns, 18..26 boxes (band by band); cells row by row.
    static const std::array<std::array<std::uint8_t, 9>, 27>& Units();
    // The 20 cells sharing a row, column or box with each cell.
    static const std::array<std::array<std::uint8_t, 20>, 81>& Peers();
    static int RowOf(int i) { return i / 9; }
    static int ColOf(int i) { return i % 9; }
    static int BoxOf(int i) { return 3 * (i / 27) + (i % 9) / 3; }
    static bool Sees(int a, int b) {
        return a != b && (RowOf(a) == RowOf(b) || ColOf(a) == ColOf(b) || BoxOf(a) == BoxOf(b));
    }

    // Loads 81 values (0 blank, 1..9 given). False when a value is outside 0..9 or two
    // givens repeat a number in a unit.
    bool Load(const std::array<int, 81>& values);
    // Writes d into blank cell i and strikes d from its peers.
    void Place(int i, int d);
    // Strikes the bits of `digits` from cell i; true when something was struck.
    bool Strike(int i, std::uint16_t digits) {
        std::uint16_t before = cand_[i];
        cand_[i] = static_cast<std::uint16_t>(before & ~digits);
        return cand_[i] != before;
    }
    // False when a blank has no number left, or a unit has no place left for a number it
    // still misses.
    bool Consistent() const;

    int Value(int i) const { return value_[i]; }
    std::uint16_t Candidates(int i) const { return cand_[i]; }
    int Blanks() const { return blanks_; }
    static int Count(std::uint16_t bits) { return std::popcount(static_cast<unsigned>(bits)); }
    // The numbers placed in unit u.
    std::uint16_t Placed(int u) const;
    std::array<int, 81> Values() const {
        std::array<int, 81> out{};
        for (int i = 0; i < 81; ++i)
            out[i] = value_[i];
        return out;
    }

private:
    std::array<std::uint8_t, 81> value_{};
    std::array<std::uint16_t, 81> cand_{};
    int blanks_ = 0;
};

}  // namespace Tessaro

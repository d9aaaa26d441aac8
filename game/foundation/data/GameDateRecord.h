#pragma once
// One day of the calendar: the score of each game on that day, indexed by game id
// (Minesweeper 0, Sudoku 1, Gomoku 2; entries 3 and 4 are spare).

#include <array>
#include <cstdint>
#include <string_view>

namespace Tessaro {

struct GameDateRecord {
    static constexpr std::string_view kRecordName = "GameDateRecord";
    static constexpr int MAX = 5;

    std::array<std::int32_t, MAX> scores{};

    // 0 for a game outside 0 ... 4.
    int GetGameScore(int game) const;
    // Ignored for a game outside 0 ... 4.
    void SetGameScore(int game, int score);
    // The number of games with a score above 0 (games played, won or lost, not wins).
    int Stars() const;
    int TotalScore() const;

    template <class V>
    void VisitFields(V& v) {
        v.Field("scores", scores);
    }

    bool operator==(const GameDateRecord&) const = default;
};

}  // namespace Tessaro

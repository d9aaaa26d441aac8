#pragma once
// The best time, in whole seconds, of each solved Sudoku level ("sudoku_times.dat"): one list
// per catalogue, level 0 first, 0 for a level without a time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

struct SudokuBestTimes {
    static constexpr std::string_view kRecordName = "SudokuBestTimes";
    static constexpr int kAreas = 5;

    std::array<std::vector<std::int32_t>, kAreas> seconds;

    // 0 when the level has no time yet (or is outside the catalogues).
    int Best(int area, int level) const;
    // Keeps `time` when it beats the level's best (or the level has none); true when kept.
    bool Offer(int area, int level, int time);

    // The record on disk; an empty one when there is none or it cannot be read.
    static SudokuBestTimes Load();
    void Save() const;
    // "4:07", or "1:02:03" from an hour on.
    static std::string Format(int seconds);

    template <class V>
    void VisitFields(V& v) {
        v.Field("grade0", seconds[0]);
        v.Field("grade1", seconds[1]);
        v.Field("grade2", seconds[2]);
        v.Field("grade3", seconds[3]);
        v.Field("grade4", seconds[4]);
    }
};

}  // namespace Tessaro

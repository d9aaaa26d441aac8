#pragma once
// The time played on the saved unfinished Minesweeper game, in "mine_time.dat" beside the
// snapshot (MineGameSnapshot, whose shape other readers share and which therefore stays as it
// is). It repeats the snapshot's area, level and board size; a time that does not match the
// restored board is ignored and that game's clock starts at zero.

#include <cstdint>
#include <string_view>

namespace Tessaro {

struct MineGameTime {
    static constexpr std::string_view kRecordName = "MineGameTime";
    static constexpr const char* kFile = "mine_time.dat";

    std::int32_t area = 0;
    std::int32_t level = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t opened = 0;   // cells open on the board when the time was written
    std::int32_t seconds = 0;  // time played, whole seconds

    template <class V>
    void VisitFields(V& v) {
        v.Field("area", area);
        v.Field("level", level);
        v.Field("width", width);
        v.Field("height", height);
        v.Field("opened", opened);
        v.Field("seconds", seconds);
    }
};

}  // namespace Tessaro

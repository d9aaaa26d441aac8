#pragma once
// The saved unfinished Minesweeper game, the record of "mine_snapshot.dat": the area and
// level it was played at and the whole board. Written after every action on the board and
// read once when the screen sets up its next game.

#include <cstdint>
#include <string_view>

#include "engine/serial/Record.h"
#include "game/minesweeper/model/MineMatrix.h"

namespace Tessaro {

struct MineGameSnapshot {
    static constexpr std::string_view kRecordName = "MineGameSnapshot";
    static constexpr std::int32_t kVersion = 1;

    std::int32_t version = kVersion;
    std::int32_t area = 0;
    std::int32_t level = 0;
    MineMatrix minefield;

    template <class V>
    void VisitFields(V& v) {
        v.Field("version", version);
        v.Field("area", area);
        v.Field("level", level);
        v.Field("minefield", minefield);
    }
};

}  // namespace Tessaro

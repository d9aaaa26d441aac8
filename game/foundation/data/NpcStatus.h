#pragma once
// The state of one Gomoku opponent, a value of the dictionary in "npcstatus.dat".

#include <cstdint>
#include <string_view>

namespace Tessaro {

struct NpcStatus {
    static constexpr std::string_view kRecordName = "NpcStatus";

    std::int32_t id = 0;  // the opponent's id in the opponent table
    bool unlocked = false;
    std::int32_t win = 0;
    std::int32_t lose = 0;

    NpcStatus() = default;
    explicit NpcStatus(std::int32_t opponent) : id(opponent) {}

    template <class V>
    void VisitFields(V& v) {
        v.Field("id", id);
        v.Field("unlocked", unlocked);
        v.Field("win", win);
        v.Field("lose", lose);
    }

    bool operator==(const NpcStatus&) const = default;
};

}  // namespace Tessaro

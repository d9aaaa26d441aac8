#pragma once
// The stars earned in each level of one catalogue ("game_{id}.dat"), level 0 first. Levels open
// in order, so a level's entry is either present or the next one to append.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tessaro {

struct GameProgress {
    static constexpr std::string_view kRecordName = "GameProgress";

    std::vector<std::int32_t> stars;

    // Sets the entry of `level` when it exists, appends `star` otherwise.
    void UpdateLevelStar(int level, int star);

    template <class V>
    void VisitFields(V& v) {
        v.Field("stars", stars);
    }

    bool operator==(const GameProgress&) const = default;
};

}  // namespace Tessaro

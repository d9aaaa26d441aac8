/*
 * Holds the player's assets together with the values a new player starts with. DataManager builds
 * a default object when the file is missing or unreadable, so the member initialisers below decide
 * what such a player owns. VisitFields passes the members by name to a visitor.
 */
#pragma once
// The player's assets, kept in "profile.dat". The string fields and exp/grade/reserved are
// carried for the file's layout and not used by the game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

struct PlayerProfile {
    static constexpr std::string_view kRecordName = "PlayerProfile";

    // An optional keeps an absent string distinct from an empty one.
    std::optional<std::string> playerId;
    std::optional<std::string> playerAccount;
    std::optional<std::string> playerAccount2;
    std::optional<std::string> playerName;
    std::optional<std::string> gender;
    // Changing a starting value affects only profiles created from defaults; a loaded profile
    // brings its own numbers.
    std::int32_t gems = 20;
    std::int32_t coins = 100;
    std::int32_t energy = 100;
    std::int32_t exp = 0;
    std::int32_t grade = 0;
    std::int32_t hints = 3;
    std::int32_t reserved03 = 0;
    std::int32_t reserved04 = 0;
    std::int32_t reserved05 = 0;
    std::int32_t reserved06 = 0;
    std::int32_t reserved07 = 0;
    std::int32_t reserved08 = 0;
    std::int32_t reserved09 = 0;
    std::int32_t reserved10 = 0;

    // A new member must be listed here too, or visitors will not see it. The quoted names are
    // separate from the member names, so renaming a member need not change them.
    template <class V>
    void VisitFields(V& v) {
        v.Field("playerId", playerId);
        v.Field("playerAccount", playerAccount);
        v.Field("playerAccount2", playerAccount2);
        v.Field("playerName", playerName);
        v.Field("gender", gender);
        v.Field("gems", gems);
        v.Field("coins", coins);
        v.Field("energy", energy);
        v.Field("exp", exp);
        v.Field("grade", grade);
        v.Field("hints", hints);
        v.Field("reserved03", reserved03);
        v.Field("reserved04", reserved04);
        v.Field("reserved05", reserved05);
        v.Field("reserved06", reserved06);
        v.Field("reserved07", reserved07);
        v.Field("reserved08", reserved08);
        v.Field("reserved09", reserved09);
        v.Field("reserved10", reserved10);
    }

    bool operator==(const PlayerProfile&) const = default;
};

}  // namespace Tessaro

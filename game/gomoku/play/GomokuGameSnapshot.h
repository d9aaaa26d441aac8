#pragma once
// The saved unfinished Gomoku game, the record of "gomoku_snapshot.dat": the stones in the
// order they were placed, who plays each side, the opponent, the rule, the seed of the
// computer's moves and what the game was paid and pays. Written after every stone and every
// undo while "Save unfinished games" is on; a finished game writes a record with `playing`
// false, which is never resumed.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tessaro {

struct GomokuGameSnapshot {
    static constexpr std::string_view kRecordName = "GomokuGameSnapshot";
    static constexpr std::int32_t kVersion = 1;

    std::int32_t version = kVersion;
    bool playing = false;
    bool player1IsAI = false;
    bool player2IsAI = true;
    std::int32_t player1Color = 1;
    std::int32_t npcId = 1;
    bool opponentChosen = false;
    std::int32_t playCost = 0;
    std::int32_t reward = 0;
    std::int32_t rule = 0;
    std::int32_t seedHigh = 0;
    std::int32_t seedLow = 0;
    std::int32_t steps = 0;
    // GoMatrix move records, oldest first.
    std::vector<std::int32_t> moves;

    template <class V>
    void VisitFields(V& v) {
        v.Field("version", version);
        v.Field("playing", playing);
        v.Field("player1IsAI", player1IsAI);
        v.Field("player2IsAI", player2IsAI);
        v.Field("player1Color", player1Color);
        v.Field("npcId", npcId);
        v.Field("opponentChosen", opponentChosen);
        v.Field("playCost", playCost);
        v.Field("reward", reward);
        v.Field("rule", rule);
        v.Field("seedHigh", seedHigh);
        v.Field("seedLow", seedLow);
        v.Field("steps", steps);
        v.Field("moves", moves);
    }
};

}  // namespace Tessaro

#pragma once
// The computer player of Gomoku: a look-ahead over the candidate points of both sides.
//
// A move is chosen in this order:
//   1. an own five;
//   2. a block of the opponent's five (a weak player may overlook it, see missFour);
//   3. a win by continuous fours (VCF), then by fours and threes (VCT), when the strength
//      searches them;
//   4. an alpha-beta look-ahead of `depth` plies over the `width` best-scored points of each
//      node (strengths of depth 0 play the best-scored point, with the mistakes of a beginner).
// Every search is bounded by a count of positions, never by time, so one board, colour, rule
// and seed give the same move on every machine. The first stones of a game are drawn among
// the sound points near the centre, so no two games need open alike.
//
// The candidates of the root are the best points of the priority map (GomokuMatrix) joined
// with the points the player's own line shapes rate; inside the search the same shapes are kept
// up to date move by move.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/gomoku/model/GoColor.h"
#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuMovePicker.h"
#include "game/gomoku/model/GomokuRule.h"

namespace Tessaro {

struct GomokuStrength {
    // Plies of the alpha-beta look-ahead; 0 plays the best-scored point.
    int depth = 0;
    // Moves tried at each node of the look-ahead (at least 1).
    int width = 8;
    // Positions the look-ahead may visit for one move.
    int nodes = 0;
    // Positions the search for a win by continuous fours may visit (0: no such search).
    int vcfNodes = 0;
    // Positions the search for a win by fours and threes may visit (0: no such search). It also
    // checks the candidates against the opponent's forced wins.
    int vctNodes = 0;
    // Per mille: how often the opponent's four is overlooked (not blocked).
    int missFour = 0;
    // Per mille: how often the opponent's open three is overlooked.
    int missThree = 0;
    // Percent: weight of the player's own chances against the opponent's when points are
    // scored (100 weighs both alike; above 100 prefers attack).
    int attack = 100;
    // Per mille: points scored within this share of the best are drawn among.
    int spread = 0;

    // The strongest table entry (the move hint plays with it).
    static GomokuStrength Master();
    // A strength of the old 0 ... 99 scale, for tables without the look-ahead columns.
    static GomokuStrength FromSkill(int skill);
    friend bool operator==(const GomokuStrength&, const GomokuStrength&) = default;
};

class GomokuPlayer {
public:
    GomokuPlayer(GomokuStrength strength, GomokuRule rule);

    // The move for `toMove` on `board`; none only when no point is empty. The same board
    // (stones and history length), colour and seed always give the same move.
    std::optional<GomokuMove> Choose(const GomokuMatrix& board, GoColor toMove,
                                     std::uint64_t seed);

    struct Stats {
        // Positions visited by all searches of the last move.
        long nodes = 0;
        // What decided the last move: "five", "block", "vcf", "vct", "opening", "search",
        // "greedy", "miss" (a four overlooked on purpose) or "fallback".
        std::string_view reason = "";
    };
    const Stats& LastStats() const { return stats_; }

    const GomokuStrength& Strength() const { return strength_; }
    GomokuRule Rule() const { return rule_; }

private:
    GomokuStrength strength_;
    GomokuRule rule_;
    Stats stats_;
};

}  // namespace Tessaro

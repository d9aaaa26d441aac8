#pragma once
// The player's statistics ("stats.dat"): games played and won with their times, per game, the
// days whose challenge was solved, and the best Minesweeper time per level and board size.
// The Gomoku wins and losses per opponent stay in the opponents' own records (NpcStatus).
// Written when a game ends; a damaged file gives empty statistics and leaves the other records
// alone, as every record of the data store does.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/grid/DayKey.h"

namespace Tessaro {

struct PlayerStats {
    static constexpr std::string_view kRecordName = "PlayerStats";
    // Games, in the order of every per-game list below.
    enum Game { kMinesweeper = 0, kSudoku = 1, kGomoku = 2, kGames = 3 };
    // The longest game time kept, in seconds (a day); longer times count as this.
    static constexpr std::int32_t kMaxSeconds = 86400;

    std::vector<std::int32_t> played;        // per game: games finished, won or lost
    std::vector<std::int32_t> won;           // per game: games won
    std::vector<std::int32_t> timedWins;     // per game: wins that carried a time
    std::vector<std::int32_t> totalSeconds;  // per game: their time added up
    std::vector<std::int32_t> bestSeconds;   // per game: the fastest win, 0 for none
    // Per game: the days (yyyymmdd, ascending, each once) whose challenge was solved.
    std::vector<std::int32_t> mineChallenges;
    std::vector<std::int32_t> sudokuChallenges;
    std::vector<std::int32_t> gomokuChallenges;
    // The fastest Minesweeper win per level and board size (see MineTimeKey), in seconds.
    std::map<std::string, std::int32_t> mineBestTimes;

    // A finished game: `seconds` < 0 when the game carried no time (Gomoku).
    void RecordGame(int game, bool win, std::int32_t seconds);
    // The day's challenge of `game` is solved; false when it already was.
    bool RecordChallenge(int game, const DayKey& day);
    bool ChallengeSolved(int game, const DayKey& day) const;
    // Whether any game's challenge of that day is solved.
    bool AnyChallengeSolved(const DayKey& day) const;
    int ChallengesSolved(int game) const;
    // Days in a row with a solved challenge (of `game`, or of any game when game < 0), ending
    // today, or yesterday while today's is still open. 0 when neither is solved.
    int CurrentStreak(int game, const DayKey& today) const;
    // The longest such run ever.
    int BestStreak(int game) const;
    // Keeps `seconds` as the best time of the key when it beats it; true for a new best.
    bool RecordMineTime(const std::string& key, std::int32_t seconds);
    std::int32_t MineBestTime(const std::string& key) const;  // 0 for none
    static std::string MineTimeKey(int level, int width, int height);

    std::int32_t Played(int game) const { return At(played, game); }
    std::int32_t Won(int game) const { return At(won, game); }
    std::int32_t BestSeconds(int game) const { return At(bestSeconds, game); }
    // The average time of the timed wins, 0 for none.
    std::int32_t AverageSeconds(int game) const;
    // Wins per 100 games, 0 for none played.
    int WinPercent(int game) const;

    // Brings a loaded record into range: lists of the right length, no negative counts, wins
    // within games, days valid, ascending and unique. Returns what it had to change, for a log
    // line ("" when nothing).
    std::string Normalize();

    template <class V>
    void VisitFields(V& v) {
        v.Array("played", played);
        v.Array("won", won);
        v.Array("timedWins", timedWins);
        v.Array("totalSeconds", totalSeconds);
        v.Array("bestSeconds", bestSeconds);
        v.List("mineChallenges", mineChallenges);
        v.List("sudokuChallenges", sudokuChallenges);
        v.List("gomokuChallenges", gomokuChallenges);
        v.Field("mineBestTimes", mineBestTimes);
    }

    bool operator==(const PlayerStats&) const = default;

private:
    static std::int32_t At(const std::vector<std::int32_t>& list, int game);
    std::vector<std::int32_t>* ChallengesOf(int game);
    const std::vector<std::int32_t>* ChallengesOf(int game) const;
    // The solved days of `game`, or of every game merged when game < 0.
    std::vector<std::int32_t> Days(int game) const;
};

}  // namespace Tessaro

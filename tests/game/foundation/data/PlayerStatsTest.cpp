// The statistics record: streaks over calendar days, times, and what a damaged file may hold.
#include <gtest/gtest.h>

#include "engine/serial/Record.h"
#include "game/foundation/data/PlayerStats.h"

using namespace Tessaro;

namespace {

// The date is a real Monday, so the offsets below read as weekdays: AddDays(2) is Wednesday and
// AddDays(4) is Friday.
constexpr DayKey kMonday{2027, 1, 4};

TEST(PlayerStatsTest, StreaksCountDaysInARowAndAMissedDayBreaksThem) {
    PlayerStats s;
    EXPECT_EQ(s.CurrentStreak(PlayerStats::kSudoku, kMonday), 0);
    EXPECT_TRUE(s.RecordChallenge(PlayerStats::kSudoku, kMonday));
    // The refused second call must leave the record as it was: ChallengesSolved below counts this
    // Monday once.
    EXPECT_FALSE(s.RecordChallenge(PlayerStats::kSudoku, kMonday));  // once a day
    EXPECT_TRUE(s.RecordChallenge(PlayerStats::kSudoku, kMonday.AddDays(1)));
    EXPECT_TRUE(s.RecordChallenge(PlayerStats::kMinesweeper, kMonday.AddDays(2)));
    // Wednesday: Sudoku's run is still alive while today's challenge is open.
    EXPECT_EQ(s.CurrentStreak(PlayerStats::kSudoku, kMonday.AddDays(2)), 2);
    // The argument -1 asks about all games together: Sudoku on Monday and Tuesday plus Minesweeper
    // on Wednesday make 3.
    EXPECT_EQ(s.CurrentStreak(-1, kMonday.AddDays(2)), 3);
    // Thursday, Wednesday's Sudoku missed: that run is over; any game's run goes on.
    EXPECT_EQ(s.CurrentStreak(PlayerStats::kSudoku, kMonday.AddDays(3)), 0);
    EXPECT_EQ(s.CurrentStreak(-1, kMonday.AddDays(3)), 3);
    // By Friday, Thursday has gone by with nothing solved in any game, so the joint run ends too.
    EXPECT_EQ(s.CurrentStreak(-1, kMonday.AddDays(4)), 0);
    s.RecordChallenge(PlayerStats::kSudoku, kMonday.AddDays(4));
    EXPECT_EQ(s.CurrentStreak(PlayerStats::kSudoku, kMonday.AddDays(4)), 1);
    // Best streaks outlive the break: 2 is Monday and Tuesday, 3 runs on to Wednesday, and
    // Friday's new run of 1 replaces neither.
    EXPECT_EQ(s.BestStreak(PlayerStats::kSudoku), 2);
    EXPECT_EQ(s.BestStreak(-1), 3);
    EXPECT_EQ(s.ChallengesSolved(PlayerStats::kSudoku), 3);
    EXPECT_TRUE(s.AnyChallengeSolved(kMonday.AddDays(2)));
    EXPECT_FALSE(s.AnyChallengeSolved(kMonday.AddDays(3)));
    // Runs cross months and years.
    PlayerStats y;
    // The five days are 29, 30 and 31 December, then 1 and 2 January.
    for (int i = 0; i < 5; ++i)
        y.RecordChallenge(PlayerStats::kGomoku, DayKey{2027, 12, 29}.AddDays(i));
    EXPECT_EQ(y.CurrentStreak(PlayerStats::kGomoku, DayKey{2028, 1, 2}), 5);
    EXPECT_EQ(y.BestStreak(PlayerStats::kGomoku), 5);
}

TEST(PlayerStatsTest, GamesTimesAndBestTimes) {
    PlayerStats s;
    s.RecordGame(PlayerStats::kMinesweeper, true, 90);
    s.RecordGame(PlayerStats::kMinesweeper, false, 30);
    s.RecordGame(PlayerStats::kMinesweeper, true, 60);
    // A time of -1 means the game was not timed: the win counts, but the average below stays 0.
    s.RecordGame(PlayerStats::kGomoku, true, -1);
    s.RecordGame(7, true, 5);  // no such game: ignored
    EXPECT_EQ(s.Played(PlayerStats::kMinesweeper), 3);
    EXPECT_EQ(s.Won(PlayerStats::kMinesweeper), 2);
    // Two wins in three games are 66.67 percent, cut down to 66 and not rounded up.
    EXPECT_EQ(s.WinPercent(PlayerStats::kMinesweeper), 66);
    EXPECT_EQ(s.BestSeconds(PlayerStats::kMinesweeper), 60);
    // Lost games give no time: (90 + 60) / 2 is 75, and the lost 30 seconds would otherwise have
    // been the best time.
    EXPECT_EQ(s.AverageSeconds(PlayerStats::kMinesweeper), 75);
    EXPECT_EQ(s.Won(PlayerStats::kGomoku), 1);
    EXPECT_EQ(s.AverageSeconds(PlayerStats::kGomoku), 0);
    // With no games played the answer is 0, so there is no division by zero.
    EXPECT_EQ(s.WinPercent(PlayerStats::kSudoku), 0);

    const std::string key = PlayerStats::MineTimeKey(12, 9, 16);
    EXPECT_TRUE(s.RecordMineTime(key, 80));
    // An equal time is no new best; it has to be lower.
    EXPECT_FALSE(s.RecordMineTime(key, 80));
    EXPECT_FALSE(s.RecordMineTime(key, 95));
    EXPECT_TRUE(s.RecordMineTime(key, 41));
    EXPECT_EQ(s.MineBestTime(key), 41);
    EXPECT_EQ(s.MineBestTime(PlayerStats::MineTimeKey(12, 10, 16)), 0);
}

TEST(PlayerStatsTest, ARecordSurvivesItsFileAndAHostileOneIsBroughtIntoRange) {
    PlayerStats s;
    s.RecordGame(PlayerStats::kSudoku, true, 300);
    s.RecordChallenge(PlayerStats::kSudoku, kMonday);
    s.RecordMineTime(PlayerStats::MineTimeKey(3, 9, 9), 20);
    auto back = engine::nrbf::Deserialize<PlayerStats>(engine::nrbf::Serialize(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(back->Normalize(), "");

    PlayerStats h;
    h.played = {-5, 2, 1, 9};
    h.won = {3, 7, 0};
    h.timedWins = {0, 9, 0};
    h.totalSeconds = {0, 100, 0};
    h.bestSeconds = {0, -3, 0};
    h.sudokuChallenges = {20270105, 20270104, 20270104, 20271345};
    h.mineBestTimes = {{"1:9x9", -2}, {"2:9x9", 33}};
    EXPECT_NE(h.Normalize(), "");
    // The negative count becomes 0 and the fourth entry is cut, as there are three games.
    EXPECT_EQ(h.played, (std::vector<std::int32_t>{0, 2, 1}));
    // Wins are capped by the corrected games played: 3 of 0 becomes 0, and 7 of 2 becomes 2.
    EXPECT_EQ(h.won, (std::vector<std::int32_t>{0, 2, 0}));
    // The cap is the corrected win count, so wins must be settled first; against the raw 7 this
    // would come out as 7.
    EXPECT_EQ(h.timedWins[1], 2);
    EXPECT_EQ(h.bestSeconds[1], 0);
    // Days come back sorted and without the duplicate; 20271345 is dropped because there is no
    // month 13.
    EXPECT_EQ(h.sudokuChallenges, (std::vector<std::int32_t>{20270104, 20270105}));
    EXPECT_EQ(h.mineBestTimes.size(), 1u);
    EXPECT_EQ(h.Normalize(), "");  // once in range it stays as it is
}

}  // namespace

// The player records against .NET's files, and their operations.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/serial/Record.h"
#include "game/foundation/data/CalendarData.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/GameProgress.h"
#include "game/foundation/data/NpcStatus.h"
#include "game/foundation/data/PlayerProfile.h"

using namespace Tessaro;
namespace nrbf = engine::nrbf;
using std::chrono::year_month_day;
using namespace std::chrono_literals;

namespace {

// Reads the whole file as raw bytes. A file that can't be opened gives an empty vector, not an
// exception, so a wrong name shows up as a byte mismatch in the caller.
std::vector<std::uint8_t> Golden(const char* name) {
    auto path = std::filesystem::path(TESSARO_SOURCE_DIR) / "tests/data/nrbf/golden" / name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PlayerProfile ChangedProfile() {
    PlayerProfile p;
    p.gems = 7;
    p.coins = 1234;
    p.hints = 0;
    p.playerName = "Ana";
    return p;
}

// The later day is added first, so the byte comparison also pins the order in which the days are
// written.
CalendarData TwoDays() {
    CalendarData c;
    c.m_dates.Set(20241205, GameDateRecord{{12, 0, 30, 0, 0}});
    c.m_dates.Set(20240131, GameDateRecord{{0, 7, 0, 0, 0}});
    return c;
}

// Key 2 is left out, so the map has a gap, and each entry repeats its own key inside the record.
NpcStatusMap TwoOpponents() {
    NpcStatusMap m;
    m[1] = NpcStatus{1};
    m[1].lose = 2;
    m[3] = NpcStatus{3};
    m[3].unlocked = true;
    m[3].win = 5;
    m[3].lose = 1;
    return m;
}

// The index passed is the current size, one past the last level, so each call appends. The result
// is {3, 0, 3}.
GameProgress ThreeLevels() {
    GameProgress g;
    for (int s : {3, 0, 3})
        g.UpdateLevelStar(static_cast<int>(g.stars.size()), s);
    return g;
}

// Checks both directions against one file: our bytes must equal .NET's, and .NET's bytes must read
// back as an equal record. The ASSERT leaves only this helper, so the caller's remaining files are
// still compared.
template <class T>
void ExpectSameAsDotNet(const T& record, const char* golden) {
    auto bytes = Golden(golden);
    EXPECT_EQ(nrbf::Serialize(record), bytes) << golden;
    std::string error;
    auto back = nrbf::Deserialize<T>(bytes, &error);
    ASSERT_TRUE(back) << golden << ": " << error;
    EXPECT_TRUE(*back == record) << golden;
}

}  // namespace

// Each record, built from the values .NET was given, writes .NET's bytes and reads them back.
TEST(PlayerRecordsTest, RecordsWriteAndReadDotNetFiles) {
    ExpectSameAsDotNet(PlayerProfile{}, "profile_new.dat");
    ExpectSameAsDotNet(ChangedProfile(), "profile_changed.dat");
    ExpectSameAsDotNet(CalendarData{}, "calendar_empty.dat");
    ExpectSameAsDotNet(TwoDays(), "calendar_two_days.dat");
    ExpectSameAsDotNet(NpcStatusMap{}, "npcstatus_empty.dat");
    ExpectSameAsDotNet(TwoOpponents(), "npcstatus_two.dat");
    ExpectSameAsDotNet(GameProgress{}, "game_0_empty.dat");
    ExpectSameAsDotNet(ThreeLevels(), "game_0_three.dat");
}

TEST(PlayerRecordsTest, ProfileWithSharedAndLongStringsReads) {
    auto p = nrbf::Deserialize<PlayerProfile>(Golden("profile_shared_string.dat"));
    ASSERT_TRUE(p);
    // 200 is above 127, the most a one-byte length prefix can hold in .NET's format, so the reader
    // must join two bytes: 0xC8 0x01.
    EXPECT_EQ(p->playerId->size(), 200u);
    EXPECT_EQ(p->playerAccount2, "ana@example.org");
    // The expected text is UTF-8: C3 AB is a single letter in two bytes.
    EXPECT_EQ(p->gender, "Zo\xc3\xab");
    EXPECT_EQ(p->gems, -1);
    EXPECT_EQ(p->reserved10, 0x12345678);
}

TEST(GameDateRecordTest, StarsCountGamesPlayedNotWins) {
    GameDateRecord r;
    r.SetGameScore(0, 12);
    r.SetGameScore(2, 30);
    EXPECT_EQ(r.Stars(), 2);
    EXPECT_EQ(r.TotalScore(), 42);
}

TEST(GameDateRecordTest, GamesOutsideTheRecordAreIgnored) {
    GameDateRecord r;
    for (int game : {-1, 5, 100}) {
        r.SetGameScore(game, 9);
        EXPECT_EQ(r.GetGameScore(game), 0);
    }
    // A zero total shows that the rejected scores did not land in another game's slot. Valid games
    // run from 0 to 4.
    EXPECT_EQ(r.TotalScore(), 0);
    r.SetGameScore(4, 1);
    EXPECT_EQ(r.GetGameScore(4), 1);
}

// The key is year * 10000 + month * 100 + day, so 2024-12-05 gives 20240000 + 1200 + 5 = 20241205.
TEST(CalendarDataTest, DayKeysComeFromTheDateFields) {
    struct Case {
        year_month_day date;
        int key;
    };
    for (const Case& c : {Case{2024y / 12 / 5, 20241205}, Case{2024y / 1 / 31, 20240131},
                          Case{1999y / 12 / 31, 19991231}, Case{2025y / 2 / 28, 20250228}})
        EXPECT_EQ(CalendarData::DateKey(c.date), c.key);
}

TEST(CalendarDataTest, AddScoreCreatesTheDayAndAddsToTheSameEntry) {
    CalendarData c;
    EXPECT_EQ(c.AddScore(2024y / 12 / 5, 0, 12), 12);
    // The return value is the game's new total, 12 + 5 = 17, not the points just added.
    EXPECT_EQ(c.AddScore(2024y / 12 / 5, 0, 5), 17);
    EXPECT_EQ(c.AddScore(2024y / 12 / 5, 2, 30), 30);
    ASSERT_EQ(c.m_dates.size(), 1u);
    const GameDateRecord* day = c.m_dates.Get(20241205);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->Stars(), 2);
    EXPECT_EQ(day->TotalScore(), 47);
}

TEST(CalendarDataTest, ADayNeverPlayedReadsZerosAndIsNotAdded) {
    CalendarData c = TwoDays();
    GameDateRecord r = c.GetDateRecord(2023y / 6 / 1);
    EXPECT_EQ(r, GameDateRecord{});
    // Still two days: reading an absent day must not insert an empty one, which would then be
    // saved with the rest.
    EXPECT_EQ(c.m_dates.size(), 2u);
    EXPECT_EQ(c.GetDateRecord(2024y / 1 / 31).GetGameScore(1), 7);
}

TEST(GameProgressTest, UpdateLevelStarSetsAnExistingLevelAndAppendsANewOne) {
    GameProgress g;
    g.UpdateLevelStar(0, 3);
    g.UpdateLevelStar(1, 0);
    g.UpdateLevelStar(0, 1);
    // The list goes {3}, {3, 0}, {1, 0}. Index 7 lies past its end, so the 3 lands at index 2 and
    // no gap is filled in.
    g.UpdateLevelStar(7, 3);  // not yet opened: appended as the next level
    EXPECT_EQ(g.stars, (std::vector<std::int32_t>{1, 0, 3}));
}

/*
 * Checks that the settings answer with defaults on an empty store, write each change straight to
 * PlayerPrefs and find it again after a restart. Most tests change a value through Settings() and
 * then read the store behind its back, so a value kept only in memory is noticed. Settings() is
 * asked for again after RestartProcess(), never kept in a reference across it. A test that writes
 * the store directly calls Load() before it reads the settings. The last test stands apart and
 * looks at static state that needs no store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/services/prefs/PlayerPrefs.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/settings/RandomIdentifier.h"
#include "tests/game/foundation/settings/SettingsFixture.h"

using engine::PlayerPrefs;
using Tessaro::LocalSettings;
using Key = Tessaro::LocalSettings::Key;

class LocalSettingsTest : public SettingsFixture {};

TEST_F(LocalSettingsTest, FreshInstallationReadsEveryDefault) {
    LocalSettings& s = Settings();
    struct Switch {
        const char* name;
        // The getters are const, and the pointer type has to say so to match them.
        bool (LocalSettings::*get)() const;
        bool expected;
    };
    const Switch switches[] = {
        {"Music", &LocalSettings::Music, true},
        {"SoundFx", &LocalSettings::SoundFx, true},
        {"KeepGameDraft", &LocalSettings::KeepGameDraft, true},
        {"SmartSwitchMark", &LocalSettings::SmartSwitchMark, true},
        {"AutoMarkEasyMine", &LocalSettings::AutoMarkEasyMine, true},
        {"MineAllowZoom", &LocalSettings::MineAllowZoom, false},
        {"MineNoGuess", &LocalSettings::MineNoGuess, false},
        {"SudokuHighlightRelated", &LocalSettings::SudokuHighlightRelated, true},
        {"SudokuDarkenConflict", &LocalSettings::SudokuDarkenConflict, false},
        {"SudokuRotate", &LocalSettings::SudokuRotate, true},
        {"SudokuShortcutInput", &LocalSettings::SudokuShortcutInput, true},
        {"SudokuToolbox", &LocalSettings::SudokuToolbox, false},
        {"SudokuAI", &LocalSettings::SudokuAI, false},
        {"GomokuRedLine", &LocalSettings::GomokuRedLine, true},
        {"HighlightNewPiece", &LocalSettings::HighlightNewPiece, true},
    };
    for (const auto& sw : switches)
        EXPECT_EQ((s.*sw.get)(), sw.expected) << sw.name;
    // The two mine and sudoku difficulties start at 10 but the gomoku one at 0, so there is no
    // common default to rely on.
    EXPECT_EQ(s.MineDifficulty(), 10);
    EXPECT_EQ(s.SudokuDifficulty(), 10);
    EXPECT_EQ(s.MineCellSize(), 32);
    EXPECT_EQ(s.GomokuDifficulty(), 0);
    EXPECT_EQ(s.MineStateBackup(), "");
    EXPECT_EQ(s.SudokuStateBackup(), "");
}

// A page tells a first run by the absence of its key. If Load() stored the defaults, a player who
// never chose would look the same as one who chose the default.
TEST_F(LocalSettingsTest, LoadWritesOnlyTheTicketSoFirstRunsStayVisible) {
    LocalSettings& s = Settings();
    s.Load();
    EXPECT_TRUE(PlayerPrefs::HasKey(Key::TicketId));
    for (std::string_view key :
         {Key::Music, Key::SoundFx, Key::MineDifficulty, Key::MineCellSize, Key::SudokuDifficulty,
          Key::MineStateBackup, Key::GomokuDifficulty, Key::SudokuDefaultArea, Key::DefaultGame,
          Key::LanguageType, Key::TD_UUID})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // The Minesweeper and Sudoku pages' first-run tests.
    EXPECT_EQ(s.MineDifficulty(), 10);
    // The setting reads 10 while the store still answers with the caller's fallback, -1. Both
    // views must hold at once.
    EXPECT_EQ(PlayerPrefs::GetInt(Key::MineDifficulty, -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt(Key::MineCellSize, 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Key::SudokuDifficulty, -1), -1);
    // Setting the default value once makes the key present.
    s.SetMineDifficulty(10);
    // The setter has to write even when the value equals the current one. Skipping an unchanged
    // value would leave the page in its first-run state for good.
    EXPECT_EQ(PlayerPrefs::GetInt(Key::MineDifficulty, -1), 10);
}

TEST_F(LocalSettingsTest, TicketIdIsMadeOnceWrittenAtOnceAndKeptAcrossStarts) {
    std::string first = Settings().TicketId();
    EXPECT_TRUE(Tessaro::RandomIdentifier::IsWellFormed(first)) << first;
    // Read from the store with no save call in between, so merely asking for the ticket is enough
    // to store it.
    EXPECT_EQ(PlayerPrefs::GetString(Key::TicketId, ""), first);
    // A second Load() finds the stored ticket and must keep it, or the identifier would change
    // within one run.
    Settings().Load();
    EXPECT_EQ(Settings().TicketId(), first);
    RestartProcess();
    EXPECT_EQ(Settings().TicketId(), first);
    // Another installation gets another identifier.
    PlayerPrefs::DeleteAll();
    // Restarting after the wipe makes the settings start from the empty store, not from an
    // identifier still held in memory.
    RestartProcess();
    EXPECT_NE(Settings().TicketId(), first);
    EXPECT_EQ(Settings().TicketId().size(), 36u);
}

TEST_F(LocalSettingsTest, PropertiesWriteTheStoreAtOnceAndSurviveARestart) {
    struct Change {
        // The key is spelled out here and not taken from Key. Renaming a constant there would lose
        // players' stored values, and this makes such a change fail.
        const char* key;
        // Each row carries its own setter and check as functions, because the values are of
        // different types: switches, numbers and text.
        std::function<void(LocalSettings&)> set;
        int storedInt;  // expected integer entry, or -99 for a string entry
        std::string storedText;
        std::function<bool(LocalSettings&)> readBack;
    };
    const Change changes[] = {
        {"Music", [](auto& s) { s.SetMusic(false); }, 0, "", [](auto& s) { return !s.Music(); }},
        {"SoundFx", [](auto& s) { s.SetSoundFx(false); }, 0, "",
         [](auto& s) { return !s.SoundFx(); }},
        {"KeepGameDraft", [](auto& s) { s.SetKeepGameDraft(false); }, 0, "",
         [](auto& s) { return !s.KeepGameDraft(); }},
        {"SmartSwitchMark", [](auto& s) { s.SetSmartSwitchMark(false); }, 0, "",
         [](auto& s) { return !s.SmartSwitchMark(); }},
        {"AutoMarkEasyMine", [](auto& s) { s.SetAutoMarkEasyMine(false); }, 0, "",
         [](auto& s) { return !s.AutoMarkEasyMine(); }},
        {"MineDifficulty", [](auto& s) { s.SetMineDifficulty(17); }, 17, "",
         [](auto& s) { return s.MineDifficulty() == 17; }},
        {"MineCellSize", [](auto& s) { s.SetMineCellSize(44); }, 44, "",
         [](auto& s) { return s.MineCellSize() == 44; }},
        {"MineAllowZoom", [](auto& s) { s.SetMineAllowZoom(true); }, 1, "",
         [](auto& s) { return s.MineAllowZoom(); }},
        {"MineNoGuess", [](auto& s) { s.SetMineNoGuess(true); }, 1, "",
         [](auto& s) { return s.MineNoGuess(); }},
        {"MineStateBackup", [](auto& s) { s.SetMineStateBackup("2,31"); }, -99, "2,31",
         [](auto& s) { return s.MineStateBackup() == "2,31"; }},
        {"SudokuDifficulty", [](auto& s) { s.SetSudokuDifficulty(3); }, 3, "",
         [](auto& s) { return s.SudokuDifficulty() == 3; }},
        {"SudokuHighlightRelated", [](auto& s) { s.SetSudokuHighlightRelated(false); }, 0, "",
         [](auto& s) { return !s.SudokuHighlightRelated(); }},
        {"SudokuDarkenConflict", [](auto& s) { s.SetSudokuDarkenConflict(true); }, 1, "",
         [](auto& s) { return s.SudokuDarkenConflict(); }},
        {"SudokuRotate", [](auto& s) { s.SetSudokuRotate(false); }, 0, "",
         [](auto& s) { return !s.SudokuRotate(); }},
        {"SudokuShortcutInput", [](auto& s) { s.SetSudokuShortcutInput(false); }, 0, "",
         [](auto& s) { return !s.SudokuShortcutInput(); }},
        {"SudokuToolbox", [](auto& s) { s.SetSudokuToolbox(true); }, 1, "",
         [](auto& s) { return s.SudokuToolbox(); }},
        {"SudokuAI", [](auto& s) { s.SetSudokuAI(true); }, 1, "",
         [](auto& s) { return s.SudokuAI(); }},
        {"SudokuStateBackup", [](auto& s) { s.SetSudokuStateBackup("1,5"); }, -99, "1,5",
         [](auto& s) { return s.SudokuStateBackup() == "1,5"; }},
        {"GomokuDifficulty", [](auto& s) { s.SetGomokuDifficulty(4); }, 4, "",
         [](auto& s) { return s.GomokuDifficulty() == 4; }},
        {"GomokuRedLine", [](auto& s) { s.SetGomokuRedLine(false); }, 0, "",
         [](auto& s) { return !s.GomokuRedLine(); }},
        {"HighlightNewPiece", [](auto& s) { s.SetHighlightNewPiece(false); }, 0, "",
         [](auto& s) { return !s.HighlightNewPiece(); }},
    };
    // Every value in the table differs from the default in the first test, so a setter that did
    // nothing would fail its read-back.
    for (const auto& c : changes) {
        c.set(Settings());
        EXPECT_TRUE(c.readBack(Settings())) << c.key;
        // The fallbacks "absent" and -1 match no expected value. A missing entry therefore fails,
        // where a fallback of 0 would pass for a switch turned off.
        if (c.storedInt == -99)
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "absent"), c.storedText) << c.key;
        else
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.storedInt) << c.key;
    }
    RestartProcess();
    // By now all the changes are in the store together, so this also shows that no setting
    // overwrote another one's key.
    for (const auto& c : changes)
        EXPECT_TRUE(c.readBack(Settings())) << c.key << " after restart";
}

// A switch is off only at 0. Comparing with 1 instead would read both 7 and -1 as off.
TEST_F(LocalSettingsTest, AnyNonZeroSwitchReadsAsOn) {
    PlayerPrefs::SetInt(Key::MineAllowZoom, 7);
    PlayerPrefs::SetInt(Key::Music, 0);
    PlayerPrefs::SetInt(Key::SudokuAI, -1);
    // The entries were put in the store directly, so they are loaded before the getters are asked.
    Settings().Load();
    EXPECT_TRUE(Settings().MineAllowZoom());
    EXPECT_FALSE(Settings().Music());
    EXPECT_TRUE(Settings().SudokuAI());
}

TEST_F(LocalSettingsTest, ClearingAGameMarkerStoresAnEmptyString) {
    Settings().SetMineStateBackup("0,12");
    Settings().SetMineStateBackup("");
    // Clearing stores "" and does not delete the key, so a cleared marker can still be told from
    // one that was never written.
    EXPECT_TRUE(PlayerPrefs::HasKey(Key::MineStateBackup));
    // The fallback would show through if the entry were gone, since the getter alone answers "" in
    // both cases.
    EXPECT_EQ(PlayerPrefs::GetString(Key::MineStateBackup, "absent"), "");
    RestartProcess();
    EXPECT_EQ(Settings().MineStateBackup(), "");
}

// These are static members, so the test relies on nothing earlier in the same process having
// changed them.
TEST(GlobalStatusTest, StartsWithTodayAndNothingShown) {
    EXPECT_FALSE(Tessaro::GlobalStatus::m_splashShowed);
    EXPECT_FALSE(Tessaro::GlobalStatus::m_inited);
    EXPECT_TRUE(Tessaro::GlobalStatus::m_playDate.ok());
    // The play date is the day the process started: today, unless the test ran over midnight.
    auto today = Tessaro::GlobalStatus::Today();
    // Calendar dates are converted to day counts before subtracting, so a month's end is no
    // special case: 31 January to 1 February is 1.
    auto days =
        std::chrono::sys_days(today) - std::chrono::sys_days(Tessaro::GlobalStatus::m_playDate);
    EXPECT_GE(days.count(), 0);
    EXPECT_LE(days.count(), 1);
}

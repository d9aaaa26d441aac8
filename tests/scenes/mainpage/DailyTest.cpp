// The challenge of the day as the main page and the calendar show it: the streak on today's
// card, the solved marks, playing a day's board from its dialog, and the statistics page.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/foundation/data/PlayerStats.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/grid/DayKey.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/mainpage/CalendarDay.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"
#include "game/shell/mainpage/MainPage.h"
#include "game/shell/mainpage/StatsPage.h"
#include "tests/scenes/mainpage/MainSceneFixture.h"

namespace mainpage_test {
namespace {

using Tessaro::DayKey;
using Tessaro::GlobalStatus;
using Tessaro::PlayerStats;

// The text is looked up by this path after each load, so the tests hold no pointer into a scene
// that has been replaced.
constexpr const char* kStreak = "Canvas/UIPages/MainPage/Safe/TodayCard/Streak";

// Fixture for the challenge of the day. Tests write solved challenges straight into the player's
// statistics, then load the main page and read what it shows. Days are given relative to today,
// and today moves when a test shifts the clock.
class DailyTest : public MainSceneTest {
protected:
    // Both values are static and would outlive the test: a day shift left behind would move today
    // for whichever test runs next. They are put back before the base fixture takes the app down.
    void TearDown() override {
        GlobalStatus::m_dayShift = 0;
        GlobalStatus::m_playChallenge = false;
        MainSceneTest::TearDown();
    }
    static PlayerStats& Stats() { return Tessaro::DataManager::Instance()->GetStats(); }
    // 0 is today, -2 the day before yesterday. After NextDay the same Key(0) means the new day, so
    // a run of days is recorded by repeating one call.
    static DayKey Key(int daysFromToday) { return DayKey::Of(DaysFromToday(daysFromToday)); }
    static std::string TextAt(const std::string& path) {
        engine::SceneObject* o = engine::Find(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // The clock moves on to the next day and the main page opens again.
    void NextDay() {
        // The shift comes before the load because the page must be built for the new day. A failed
        // ASSERT in this helper leaves only the helper; the calling test goes on.
        GlobalStatus::m_dayShift += 1;
        ASSERT_TRUE(app.LoadScene("Main"));
        app.Frame();
    }
};

TEST_F(DailyTest, TheStreakOnTodaysCardFollowsTheDaysAndAMissedDayEndsIt) {
    LoadMain();
    EXPECT_EQ(TextAt(kStreak), "Days in a row: 0");
    Stats().RecordChallenge(PlayerStats::kSudoku, Key(0));  // day 1
    NextDay();
    EXPECT_EQ(TextAt(kStreak), "Days in a row: 1");  // today's still open: the run lives on
    Stats().RecordChallenge(PlayerStats::kMinesweeper, Key(0));  // day 2, another game
    NextDay();
    Stats().RecordChallenge(PlayerStats::kGomoku, Key(0));  // day 3
    // Loads the page again without moving the clock, so the card takes in the challenge just
    // recorded for the same day.
    ASSERT_TRUE(app.LoadScene("Main"));
    app.Frame();
    EXPECT_EQ(TextAt(kStreak), "Days in a row: 3");
    // Day 3 was the last one solved. After this call the run could still be saved by playing;
    // after the next, day 4 lies in the past unsolved and the streak is 0.
    NextDay();  // day 4 missed
    NextDay();  // day 5
    // The best run appears only once it exceeds the current one: with both at 3 the card above
    // showed a single number, while at 0 and at 1 it adds "Best: 3".
    EXPECT_EQ(TextAt(kStreak), "Days in a row: 0  \u00b7  Best: 3");
    Stats().RecordChallenge(PlayerStats::kSudoku, Key(0));
    ASSERT_TRUE(app.LoadScene("Main"));
    app.Frame();
    EXPECT_EQ(TextAt(kStreak), "Days in a row: 1  \u00b7  Best: 3");
}

TEST_F(DailyTest, ADaysDialogMarksItsSolvedChallengesAndPlaysThatDaysBoard) {
    Stats().RecordChallenge(PlayerStats::kSudoku, Key(-2));
    LoadMain();
    auto* main = engine::FindObjectOfType<Tessaro::MainPage>();
    ASSERT_NE(main, nullptr);
    Click("Canvas/UIPages/MainPage/Safe/TodayCard");
    app.Advance(0.3f);
    auto* detail = Top<Tessaro::CalendarDetailDialog>();
    ASSERT_NE(detail, nullptr);
    // The dialog was opened for today and is moved two days back, so its marks must follow the new
    // date.
    detail->SetDate(DaysFromToday(-2));
    app.Frame();
    // The marks go by game, in the same order as the play buttons: 0 Minesweeper, 1 Sudoku, 2
    // Gomoku. Only Sudoku was solved that day.
    ASSERT_EQ(detail->m_solvedMarks.size(), 3u);
    EXPECT_FALSE(detail->m_solvedMarks[0]->activeSelf());
    EXPECT_TRUE(detail->m_solvedMarks[1]->activeSelf());
    EXPECT_FALSE(detail->m_solvedMarks[2]->activeSelf());
    Click(detail->m_playButtons[0]->path());
    app.Frame();
    EXPECT_EQ(Scene(), "Minesweeper");
    EXPECT_EQ(GlobalStatus::m_playDate, DaysFromToday(-2));
    // The date alone doesn't make a game a challenge: this flag tells the day's board from an
    // ordinary level, and the Start button must clear it as well as reset the date.
    EXPECT_TRUE(GlobalStatus::m_playChallenge);
    // A game chosen from the main page is an ordinary level again.
    ASSERT_TRUE(app.LoadScene("Main"));
    app.Frame();
    Click("Canvas/UIPages/MainPage/Safe/Start");
    EXPECT_FALSE(GlobalStatus::m_playChallenge);
    EXPECT_EQ(GlobalStatus::m_playDate, Today());
}

TEST_F(DailyTest, TheCalendarMarksEachDayWithASolvedChallenge) {
    Stats().RecordChallenge(PlayerStats::kGomoku, Key(0));
    LoadMain();
    Click("Canvas/UIPages/MainPage/Safe/Bottom/Calendar");
    app.Advance(0.5f);
    int marked = 0;
    for (auto* day : engine::FindObjectsOfType<Tessaro::CalendarDay>()) {
        engine::SceneObject* mark = day->m_challengeMark.get();
        // Each cell has a mark object whether or not its day is solved; the mark is switched on
        // and off, so a null here is an error and not an unsolved day.
        ASSERT_NE(mark, nullptr);
        if (mark->activeSelf()) {
            ++marked;
            EXPECT_EQ(day->m_date, Today());
        }
    }
    // Without this count the test would also pass if no cell were marked, since the date is
    // compared only for marked ones.
    EXPECT_EQ(marked, 1);
}

TEST_F(DailyTest, TheStatisticsPageListsEachGameAndItsResetAsksFirst) {
    PlayerStats& s = Stats();
    // One win in 83 s and one loss give two games played, a 50% win rate and a best time of 1:23.
    // The loss is recorded with -1 as its time, which must not become the best one.
    s.RecordGame(PlayerStats::kMinesweeper, true, 83);
    s.RecordGame(PlayerStats::kMinesweeper, false, -1);
    // 3725 s is 1 h, 2 min and 5 s, so the time gains an hour part and its minutes are padded:
    // 1:02:05.
    s.RecordGame(PlayerStats::kSudoku, true, 3725);
    s.RecordChallenge(PlayerStats::kSudoku, Key(0));
    Tessaro::NpcStatus npc{1};
    npc.win = 3;
    npc.lose = 1;
    // Saved before the page opens, because the rows are read from the stored data. This record
    // also shows at the end what the reset leaves alone.
    Tessaro::DataManager::Instance()->SaveNpcStatus(npc);
    LoadMain();
    Click("Canvas/UIPages/MainPage/Safe/Bottom/Stats");
    app.Advance(0.3f);
    auto* page = Top<Tessaro::StatsPage>();
    ASSERT_NE(page, nullptr);
    std::vector<std::pair<std::string, std::string>> rows;
    // Each row becomes a pair of label and value. A heading, such as the name of a game, has no
    // Value child and gets an empty string; a Label is required of every row.
    for (const auto& child : page->m_content->children()) {
        auto* label = child->FindChild("Label")->GetComponent<engine::Text>();
        auto* value = child->FindChild("Value");
        rows.emplace_back(label->text(), value ? value->GetComponent<engine::Text>()->text() : "");
    }
    // Finds a pair anywhere in the list and doesn't tell which game it stands under. The two best
    // times are told apart by their values alone.
    auto has = [&rows](const std::string& label, const std::string& value) {
        return std::find(rows.begin(), rows.end(), std::make_pair(label, value)) != rows.end();
    };
    EXPECT_TRUE(has("Minesweeper", ""));
    EXPECT_TRUE(has("Win rate", "50%"));
    EXPECT_TRUE(has("Best time", "1:23"));
    EXPECT_TRUE(has("Best time", "1:02:05"));  // Sudoku's
    EXPECT_TRUE(has("Challenges solved", "1"));
    EXPECT_TRUE(has("Pebble", "3 \u2013 1"));
    // Rows stand one under the other, none over another.
    float previous = 1.f;
    for (const auto& child : page->m_content->children()) {
        // y must fall strictly from row to row. The start value of 1 lets a first row at 0 pass,
        // and two rows at the same height fail.
        const float y = child->GetComponent<engine::RectTransform>()->anchoredPosition().y;
        EXPECT_LT(y, previous);
        previous = y;
    }

    Click(page->gameObject()->path() + "/Safe/Reset");
    app.Advance(0.3f);
    auto* box = Top<Tessaro::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 2);  // nothing yet: it asks first
    box->OnClickBtn(1);  // No
    app.Advance(0.3f);
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 2);
    Click(page->gameObject()->path() + "/Safe/Reset");
    app.Advance(0.3f);
    // The answer No closed the first box, so the second click on Reset opens another one and the
    // pointer has to be fetched again.
    box = Top<Tessaro::MessageBox>();
    ASSERT_NE(box, nullptr);
    box->OnClickBtn(0);  // Yes
    app.Advance(0.3f);
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 0);
    // The reset clears the solved challenges along with the game counts, while the results against
    // the computer players, stored apart, stay.
    EXPECT_FALSE(Stats().ChallengeSolved(PlayerStats::kSudoku, Key(0)));
    EXPECT_EQ(Tessaro::DataManager::Instance()->GetAllNpcStatus().Get(1)->win, 3);  // kept
}

}  // namespace
}  // namespace mainpage_test

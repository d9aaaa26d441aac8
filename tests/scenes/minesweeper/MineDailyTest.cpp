// The board of the day, the clock and the statistics of Minesweeper, driven through real taps:
// the challenge from the main page's today card and from a past day in the calendar, what a
// challenge leaves alone (the level, its saved game), best times, and the clock's pauses.

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/services/device/Device.h"
#include "game/foundation/data/PlayerStats.h"
#include "game/grid/DayKey.h"
#include "game/minesweeper/model/MineDaily.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/mainpage/CalendarDay.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"
#include "tests/scenes/minesweeper/MineSceneFixture.h"

using namespace Tessaro;

namespace {

using Date = std::chrono::year_month_day;

class MineDailyTest : public mine_scene::MineSceneFixture {
protected:
    void SetUp() override {
        MineSceneFixture::SetUp();
        // The shipped main screen, not the plain host screen of tests/data.
        const std::filesystem::path src(TESSARO_SOURCE_DIR);
        engine::Resources::SetRoots({src / "assets",
                                     std::filesystem::path(TESSARO_BINARY_DIR) / "assets",
                                     src / "tests/data"});
        engine::Device::SetLanguageOverride("en_US");
        engine::PlayerPrefs::SetInt(UIGDPRScp::kAskedKey, 1);  // past the consent pages
        GlobalStatus::m_splashShowed = true;
        GlobalStatus::m_playChallenge = false;
        GlobalStatus::m_playDate = GlobalStatus::Today();
    }
    void TearDown() override {
        GlobalStatus::m_playChallenge = false;
        GlobalStatus::m_dayShift = 0;
        GlobalStatus::m_playDate = GlobalStatus::Today();
        engine::Device::SetLanguageOverride(std::nullopt);
        MineSceneFixture::TearDown();
    }
    static PlayerStats& Stats() { return DataManager::Instance()->GetStats(); }
    static Date DaysFromToday(int n) {
        return Date{std::chrono::sys_days{GlobalStatus::Today()} + std::chrono::days{n}};
    }
    WinDialog* Win() { return P().m_winDialog.get(); }
    // Taps the element at the absolute path (a control of the main page or a dialog).
    void TapPath(const std::string& path, float after = 0.4f) {
        engine::SceneObject* o = engine::Find(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        Tap(Ui(o));
        app.Advance(after);
    }
    void OpenMain() {
        ASSERT_TRUE(app.LoadScene("Main"));
        app.Advance(0.5f);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    }
    // In the day dialog that is open, the Minesweeper play button; then the screen is set up.
    void PlayMinesweeperOfTheDialog() {
        auto* detail = engine::FindObjectOfType<CalendarDetailDialog>();
        ASSERT_TRUE(detail);
        ASSERT_FALSE(detail->m_playButtons.empty());
        Tap(Ui(detail->m_playButtons[0].get()));
        app.Advance(0.2f);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Minesweeper");
        app.Advance(0.5f);
        page_ = engine::FindObjectOfType<MinePlayPage>();
        grid_ = engine::FindObjectOfType<MineGrid>();
        ASSERT_TRUE(page_);
        ASSERT_TRUE(grid_);
    }
    // The day dialog of `date` from the calendar page.
    void OpenDayInCalendar(const Date& date) {
        TapPath("Canvas/UIPages/MainPage/Safe/Bottom/Calendar", 0.6f);
        for (int month = 0; month < 2; ++month) {
            for (CalendarDay* day : engine::FindObjectsOfType<CalendarDay>())
                if (day->m_date == date && day->gameObject()->activeInHierarchy()) {
                    Tap(Ui(day->gameObject()));
                    app.Advance(0.4f);
                    return;
                }
            // Not in this month's page: the month before.
            engine::SceneObject* prev = nullptr;
            for (CalendarDay* day : engine::FindObjectsOfType<CalendarDay>())
                for (engine::SceneObject* o = day->gameObject(); o && !prev; o = o->parent())
                    prev = o->FindChild("Panel/Prev");
            ASSERT_TRUE(prev) << "no earlier month to turn to";
            Tap(Ui(prev));
            app.Advance(0.4f);
        }
        FAIL() << "the calendar shows no cell for the day";
    }
    // The board on screen is the board of the day of `date` with its first cell open.
    void ExpectBoardOfTheDay(const Date& date) {
        const MineDailyBoard board =
            MineDaily::Make(DayKey::Of(date), LocalSettings::Instance()->MineNoGuess());
        ASSERT_TRUE(G().m_dayBoard);
        EXPECT_EQ(G().m_day, DayKey::Of(date));
        ASSERT_EQ(G().m_width, board.width);
        ASSERT_EQ(G().m_height, board.height);
        for (int y = 0; y < board.height; ++y)
            for (int x = 0; x < board.width; ++x)
                ASSERT_EQ(Answer(x, y) == MineMatrix::kMine, board.layout.GetValue(x, y) == 1)
                    << x << "," << y;
        EXPECT_EQ(Status(board.firstX, board.firstY), static_cast<int>(CellState::DIG));
        // The whole board lies between the status row and the tools, inside the screen.
        const float top = ScreenBoxOf("Safe/Status/NewGame").cy;
        const float bottom = ScreenBoxOf("Safe/PlayUI/Hint").cy;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{board.width - 1, board.height - 1}}) {
            const engine::Vector2 p = CellPoint(G(), x, y);
            EXPECT_GT(p.x, 0.f);
            EXPECT_LT(p.x, static_cast<float>(engine::Screen::width()));
            EXPECT_GT(p.y, std::min(top, bottom)) << "cell " << x << "," << y;
            EXPECT_LT(p.y, std::max(top, bottom)) << "cell " << x << "," << y;
        }
    }
    engine::Graphic::ScreenBox ScreenBoxOf(const char* path) {
        engine::SceneObject* o = P().gameObject()->FindChild(path);
        return o ? o->GetComponent<engine::Graphic>()->ScreenRect() : engine::Graphic::ScreenBox{};
    }
    std::string TitleText() {
        return P().m_titleRect ? P().m_titleRect->gameObject()->GetComponent<engine::Text>()->text()
                               : "";
    }
    std::string WinText() { return Win() && Win()->m_text ? Win()->m_text->text() : ""; }
    static std::string T(int key) { return LocManager::T(key); }
};

TEST_F(MineDailyTest, TheTodayCardPlaysTheDaysBoardAndTheLevelAndItsSavedGameWaitForIt) {
    Returning();
    // A level game in play when the process ends: its saved game stays through the challenge.
    Load();
    TapCell(G().m_width / 2, G().m_height / 2);
    const MineMatrix level = G().m_minefield;
    RestartProcess();

    OpenMain();
    TapPath("Canvas/UIPages/MainPage/Safe/TodayCard");
    PlayMinesweeperOfTheDialog();
    ExpectBoardOfTheDay(GlobalStatus::Today());
    // The title names the day ("Challenge: Jan 2").
    const Date today = GlobalStatus::Today();
    std::string title = T(KEY_DAILY_TITLE);
    title.replace(title.find("{0}"), 3,
                  engine::Device::FormatDateSkeleton(
                      "MMMd", static_cast<int>(today.year()),
                      static_cast<int>(static_cast<unsigned>(today.month())),
                      static_cast<int>(static_cast<unsigned>(today.day())), "en"));
    EXPECT_EQ(TitleText(), title);
    const int coins = Profile().coins;
    WinByDigging();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    app.Advance(1.0f);
    EXPECT_TRUE(
        Stats().ChallengeSolved(PlayerStats::kMinesweeper, DayKey::Of(GlobalStatus::Today())));
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 1);
    EXPECT_EQ(Stats().Won(PlayerStats::kMinesweeper), 1);
    EXPECT_EQ(MinePlayPage::LevelReached(), 0) << "the day's board is no level won";
    EXPECT_GT(Profile().coins, coins) << "a first solve pays";
    EXPECT_NE(WinText().find(T(KEY_DAILY_WON)), std::string::npos) << WinText();
    EXPECT_FALSE(Win()->m_askDifficulty);

    // Next: the level again, with its saved game.
    TapIn(Win()->gameObject(), "Panel/Buttons/Okay");
    TapIn(Win()->gameObject(), "Panel/Buttons/Next", 0.7f);
    EXPECT_FALSE(GlobalStatus::m_playChallenge);
    EXPECT_FALSE(G().m_dayBoard);
    EXPECT_TRUE(G().m_minefield.GameStarted);
    EXPECT_TRUE(G().m_minefield.Status.Data() == level.Status.Data());
    EXPECT_EQ(TitleText(), T(KEY_MINESWEEPER));
}

TEST_F(MineDailyTest, APastDayOfTheCalendarPlaysThatDaysBoardAndPaysOnlyTheFirstSolve) {
    Returning();
    // A no-guess player gets the day's no-guess board (the same for every such player).
    LocalSettings::Instance()->SetMineNoGuess(true);
    const Date past = DaysFromToday(-3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OpenMain();
        OpenDayInCalendar(past);
        PlayMinesweeperOfTheDialog();
        ExpectBoardOfTheDay(past);
        EXPECT_EQ(GlobalStatus::m_playDate, past);
        const int coins = Profile().coins;
        WinByDigging();
        ASSERT_EQ(G().m_gamestate, GameState::WIN);
        app.Advance(1.0f);
        EXPECT_TRUE(Stats().ChallengeSolved(PlayerStats::kMinesweeper, DayKey::Of(past)));
        EXPECT_FALSE(
            Stats().ChallengeSolved(PlayerStats::kMinesweeper, DayKey::Of(GlobalStatus::Today())));
        if (round == 0) {
            EXPECT_GT(Profile().coins, coins);
            EXPECT_NE(WinText().find(T(KEY_DAILY_WON)), std::string::npos) << WinText();
        } else {
            EXPECT_EQ(Profile().coins, coins) << "a day's board pays once";
            EXPECT_NE(WinText().find(T(KEY_DAILY_WON_AGAIN)), std::string::npos) << WinText();
        }
        // The back key closes the dialog, then leaves the page without a question.
        engine::Input::InjectBack();
        app.Advance(0.7f);
        engine::Input::InjectBack();
        app.Advance(0.7f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
        EXPECT_FALSE(GlobalStatus::m_playChallenge);
    }
    EXPECT_EQ(Stats().ChallengesSolved(PlayerStats::kMinesweeper), 1);
    EXPECT_EQ(Stats().Won(PlayerStats::kMinesweeper), 2);
}

TEST_F(MineDailyTest, ALostDaysBoardIsPlayedAgainAndAKillStartsItAfresh) {
    Returning();
    OpenMain();
    TapPath("Canvas/UIPages/MainPage/Safe/TodayCard");
    PlayMinesweeperOfTheDialog();
    auto [sx, sy] = FindCell(false);
    DigCell(sx, sy);
    // Killed in the middle: nothing of the challenge was saved over the level's game.
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "");
    RestartProcess();
    GlobalStatus::m_playChallenge = false;  // a new process starts on the main page
    OpenMain();
    TapPath("Canvas/UIPages/MainPage/Safe/TodayCard");
    PlayMinesweeperOfTheDialog();
    ExpectBoardOfTheDay(GlobalStatus::Today());
    EXPECT_EQ(Status(sx, sy), static_cast<int>(CellState::COVER))
        << "afresh from its first opening";
    auto [mx, my] = FindCell(true);
    DigCell(mx, my);
    ASSERT_EQ(G().m_gamestate, GameState::LOSE);
    app.Advance(1.0f);
    ASSERT_TRUE(P().m_loseDialog);
    EXPECT_FALSE(P().m_loseDialog->m_askDifficulty);
    // Retry (the dialog's next game) plays the same day's board again.
    EventBus::NextGame.Invoke(P().m_area, P().m_level);
    app.Advance(0.5f);
    ExpectBoardOfTheDay(GlobalStatus::Today());
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 1);
    EXPECT_EQ(Stats().Won(PlayerStats::kMinesweeper), 0);
}

TEST_F(MineDailyTest, TheBackKeyLeavesAnUntouchedDaysBoardAndAsksOnceItIsPlayedOn) {
    Returning();
    Load();
    TapCell(G().m_width / 2, G().m_height / 2);  // a level game, kept
    const std::string kept = LocalSettings::Instance()->MineStateBackup();
    ASSERT_FALSE(kept.empty());
    RestartProcess();
    OpenMain();
    TapPath("Canvas/UIPages/MainPage/Safe/TodayCard");
    PlayMinesweeperOfTheDialog();
    // Its first opening is the board's: nothing to lose yet.
    engine::Input::InjectBack();
    app.Advance(0.7f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    TapPath("Canvas/UIPages/MainPage/Safe/TodayCard");
    PlayMinesweeperOfTheDialog();
    auto [sx, sy] = FindCell(false);
    DigCell(sx, sy);
    engine::Input::InjectBack();
    app.Advance(0.3f);
    MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_text->text(), T(KEY_CONFIRM_LEAVE)) << "the day's board is never kept";
    PressBox(1);  // no
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Minesweeper");
    EXPECT_TRUE(G().m_dayBoard);
    engine::Input::InjectBack();
    app.Advance(0.3f);
    PressBox(0);  // yes
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_FALSE(GlobalStatus::m_playChallenge);
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), kept);
}

TEST_F(MineDailyTest, TheClockRunsOnlyWhileTheBoardIsInPlayOnTopAndInFront) {
    Returning();
    Load();
    app.Advance(3.0f);
    EXPECT_EQ(P().SecondsPlayed(), 0) << "no board laid yet";
    TapCell(G().m_width / 2, G().m_height / 2);
    app.Advance(5.05f);
    EXPECT_EQ(P().SecondsPlayed(), 5);
    EXPECT_EQ(P().m_timerText->text(), "0:05");
    // A dialog over the page stops it.
    Press("Safe/Header/Settings");
    app.Advance(10.0f);
    EXPECT_EQ(P().SecondsPlayed(), 5);
    engine::Input::InjectBack();
    app.Advance(2.0f);
    EXPECT_EQ(P().SecondsPlayed(), 7);
    // So does the app in the background; the time is saved then.
    engine::Engine::NotifyApplicationPause(true);
    app.Advance(30.0f);
    EXPECT_EQ(P().SecondsPlayed(), 7);
    // A kill and a new process: the saved game goes on with its time.
    RestartProcess();
    Load();
    ASSERT_TRUE(G().m_minefield.GameStarted);
    EXPECT_EQ(P().SecondsPlayed(), 7);
    // A damaged time file costs the time only: the board is restored and its clock starts at 0.
    const MineMatrix board = G().m_minefield;
    engine::DataFolder::Save("mine_time.dat", std::vector<std::uint8_t>(40, 0xEE));
    RestartProcess();
    Load();
    EXPECT_TRUE(G().m_minefield.Status.Data() == board.Status.Data());
    EXPECT_EQ(P().SecondsPlayed(), 0);
    // Hidden by the player's timer option (the one option of every game's clock).
    LocalSettings::Instance()->SetSudokuShowTimer(false);
    RestartProcess();
    Load();
    EXPECT_FALSE(P().m_timerText->gameObject()->activeSelf());
}

TEST_F(MineDailyTest, AWinFilesItsTimeAndABetterTimeOnALikeBoardSaysNewBest) {
    Returning();
    struct Case {
        float seconds;
        bool newBest;
    };
    // Each round plays level 0 afresh: the same difficulty and board size.
    for (const Case& c : {Case{30.2f, false}, Case{40.2f, false}, Case{10.2f, true}}) {
        SCOPED_TRACE(c.seconds);
        RestartProcess();
        GameProgress& progress = DataManager::Instance()->GetProgress(5);
        progress.stars.clear();
        DataManager::Instance()->SaveProgress(5, progress);
        Load();
        TapCell(G().m_width / 2, G().m_height / 2);
        app.Advance(c.seconds);
        WinByDigging();
        ASSERT_EQ(G().m_gamestate, GameState::WIN);
        app.Advance(1.0f);
        const std::string key = PlayerStats::MineTimeKey(
            G().GetDifficulty(), G().m_minefield.Width(), G().m_minefield.Height());
        EXPECT_EQ(P().m_newBest, c.newBest);
        EXPECT_EQ(WinText().find(T(KEY_NEW_BEST)) != std::string::npos, c.newBest) << WinText();
        std::string time = T(KEY_WIN_TIME);
        time.replace(time.find("{0}"), 3, MinePlayPage::FormatTime(static_cast<int>(c.seconds)));
        EXPECT_NE(WinText().find(time), std::string::npos) << WinText();
        EXPECT_EQ(Stats().MineBestTime(key), c.newBest ? 10 : 30);
    }
    EXPECT_EQ(Stats().Won(PlayerStats::kMinesweeper), 3);
    EXPECT_EQ(Stats().BestSeconds(PlayerStats::kMinesweeper), 10);
    EXPECT_EQ(Stats().AverageSeconds(PlayerStats::kMinesweeper), 26);
    // The statistics are in the data folder: a new process reads them.
    RestartProcess();
    EXPECT_EQ(DataManager::Instance()->GetStats().Won(PlayerStats::kMinesweeper), 3);
}

TEST_F(MineDailyTest, ALossIsOneGamePlayedAndARevivedWinIsOneGameWon) {
    Returning();
    Load();
    LoseByDigging();
    ASSERT_EQ(G().m_gamestate, GameState::LOSE);
    app.Advance(1.0f);
    EventBus::Revive.Invoke();
    app.Advance(0.5f);
    WinByDigging();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 1);
    EXPECT_EQ(Stats().Won(PlayerStats::kMinesweeper), 1);
    // A loss the player goes on from (the next game) counts once.
    app.Advance(1.0f);
    TapIn(Win()->gameObject(), "Panel/Buttons/Okay");
    TapIn(Win()->gameObject(), "Panel/Buttons/Next", 0.7f);
    LoseByDigging();
    app.Advance(1.0f);
    EventBus::NextGame.Invoke(P().m_area, P().m_level);
    app.Advance(0.5f);
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 2);
    EXPECT_EQ(Stats().Won(PlayerStats::kMinesweeper), 1);
    // So does one the player leaves (the back key closes the dialog, then leaves the page).
    LoseByDigging();
    app.Advance(1.0f);
    engine::Input::InjectBack();
    app.Advance(0.7f);
    engine::Input::InjectBack();
    app.Advance(0.7f);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(Stats().Played(PlayerStats::kMinesweeper), 3);
    EXPECT_EQ(Stats().Won(PlayerStats::kMinesweeper), 1);
}

}  // namespace

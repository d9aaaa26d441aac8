/*
 * Runs the start screen: the welcome picture, the day's score and streak, and the ways into games,
 * dialogs and pages. OnEnable shows the welcome under the guard of GlobalStatus::m_splashShowed
 * and schedules HideWelcome, which goes straight on to a game that has a saved state. The start
 * buttons write the play date and the challenge flag to GlobalStatus before LoadGameScene.
 * s_reminderAway carries the privacy reminder from OnDisable to the next OnEnable.
 */
#include "game/shell/mainpage/MainPage.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/app/Application.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/foundation/ui/UIDialog.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/TipsDialog.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/UINeedGDPRTipScp.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"

namespace Tessaro {

namespace {

// RunProgress is paced to fit this time: its 19 waits of 0.1 seconds end after about 1.9 seconds,
// shortly before HideWelcome. A change here needs a change of the steps there.
constexpr float kWelcomeSeconds = 2.f;

bool HasSavedGame(std::string_view key) {
    return !engine::PlayerPrefs::GetString(key, "").empty();
}

}  // namespace

void MainPage::OnEnable() {
    ResetPageStack();
    UIPage::OnEnable();
    if (engine::SceneObject* welcome = m_welcome.get()) {
        if (!GlobalStatus::m_splashShowed) {
            welcome->SetActive(true);
            // The slider is optional. The timer below ends the welcome, not the progress, so a
            // page without a slider goes on just the same.
            if (m_slider)
                StartRoutine(RunProgress());
            Invoke(&MainPage::HideWelcome, kWelcomeSeconds);
            // Set when the welcome starts, not when it ends, so a page enabled again within the
            // two seconds does not start it a second time.
            GlobalStatus::m_splashShowed = true;
        } else {
            welcome->SetActive(false);
        }
    }
    ShowTodayScore();
    ShowStartGame();
    // the first start asks for consent before anything else
    UIGDPRScp::OpenAtFirstStart();
    // The reminder comes back through Open, which checks the clauses again, so it stays away if
    // all of them were accepted in the meantime.
    if (s_reminderAway) {
        s_reminderAway = false;
        UINeedGDPRTipScp::Open();
    }
}

void MainPage::OnDisable() {
    // the privacy reminder belongs to the main page: it would cover a game's buttons
    if (UINeedGDPRTipScp::IsShowing()) {
        // Hide and not Close, because Close would open the consent pages on the way into a game.
        // The flag is set only when the reminder was showing, so OnEnable does not bring back one
        // that was not there.
        UINeedGDPRTipScp::Hide();
        s_reminderAway = true;
    }
    UIPage::OnDisable();
}

// The stored id is checked against m_gameIcons before it is used as an index, and an id without an
// icon hides the picture. The default of 0 is the same one On_ClickStart uses, so the icon and the
// button agree before any game was chosen.
void MainPage::ShowStartGame() {
    engine::Image* icon = m_startGameIcon.get();
    if (!icon)
        return;
    const int game = engine::PlayerPrefs::GetInt(kDefaultGame, 0);
    const bool known = game >= 0 && game < static_cast<int>(m_gameIcons.size());
    icon->gameObject()->SetActive(known);
    if (known)
        if (SpriteManager* sprites = SpriteManager::Instance())
            icon->sprite = sprites->GetSprite(m_gameIcons[game]);
}

// Moves the slider from 10/30 to 29/30 in twenty steps. The slider is fetched again at each step,
// as it may have gone during a wait, and the last step has no wait after it.
engine::Routine MainPage::RunProgress() {
    for (int step = 10; step <= 29; ++step) {
        if (engine::Slider* slider = m_slider.get())
            slider->SetValue(step / 30.f);
        if (step < 29)
            co_await engine::WaitSeconds(0.1);
    }
}

// Sudoku is asked first, so it wins when both games have a saved state; with neither, the main
// page stays. The saved games are looked up only when the welcome ends, so a later return to the
// main page does not throw the player back into a game by the timer.
void MainPage::HideWelcome() {
    if (engine::SceneObject* welcome = m_welcome.get())
        welcome->SetActive(false);
    if (HasSavedGame(LocalSettings::Key::SudokuStateBackup))
        engine::SceneManager::LoadScene("Sudoku");
    else if (HasSavedGame(LocalSettings::Key::MineStateBackup))
        engine::SceneManager::LoadScene("Minesweeper");
}

// The argument is ignored, so the score is read again on gaining and on losing focus. Today's date
// may have changed while the application was away.
void MainPage::OnApplicationFocus(bool) {
    ShowTodayScore();
}

void MainPage::ShowTodayScore() {
    DataManager* data = DataManager::Instance();  // none while the application quits
    if (engine::Text* t = m_todayScore.get(); t && data) {
        const auto record = data->GetCalendar().GetDateRecord(GlobalStatus::Today());
        t->SetText(std::to_string(record.TotalScore()));
    }
    if (engine::Text* t = m_streak.get(); t && data) {
        const PlayerStats& stats = data->GetStats();
        // Both streak calls get the same -1, so the current and the best value compared below are
        // counted alike.
        const int current = stats.CurrentStreak(-1, DayKey::Of(GlobalStatus::Today()));
        std::string text = LocManager::T(KEY_DAILY_STREAK);
        // Swaps the three characters "{0}" for the number; a translation without them is shown as
        // it is.
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(current));
        // The best streak is added only while it beats the current one: 4 now and 9 at best shows
        // both, 9 and 9 shows just the current one.
        if (const int best = stats.BestStreak(-1); best > current) {
            std::string b = LocManager::T(KEY_DAILY_BEST_STREAK);
            if (auto at = b.find("{0}"); at != std::string::npos)
                b.replace(at, 3, std::to_string(best));
            text += "  \u00b7  " + b;
        }
        t->SetText(text);
    }
}

// The order of kScenes defines the game ids, which the calendar's detail dialog and the stored
// default use too. The upper bound is written out as 2, so it must change together with the list.
void MainPage::LoadGameScene(int game) {
    static constexpr const char* kScenes[] = {"Minesweeper", "Sudoku", "Gomoku"};
    if (game < 0 || game > 2) {
        engine::Log::Warning(fmt::format("MainPage: no game {}", game));
        return;
    }
    engine::SceneManager::LoadScene(kScenes[game]);
}

void MainPage::On_ClickStart() {
    UISound::Click();
    // Today and false replace what a start from the calendar may have left behind, so an ordinary
    // game is not filed under an earlier day.
    GlobalStatus::m_playDate = GlobalStatus::Today();
    GlobalStatus::m_playChallenge = false;
    LoadGameScene(engine::PlayerPrefs::GetInt(kDefaultGame, 0));
}

// The choice is stored before the scene loads, so the next ShowStartGame shows its icon and
// On_ClickStart starts it. CalendarDetailDialog::PlayForDay skips this step, so playing a calendar
// day leaves the default game alone.
void MainPage::ChooseGame(int game) {
    UISound::Click();
    engine::PlayerPrefs::SetInt(kDefaultGame, game);
    GlobalStatus::m_playDate = GlobalStatus::Today();
    GlobalStatus::m_playChallenge = false;
    LoadGameScene(game);
}

void MainPage::On_ClickSettings() {
    UISound::Click();
    if (UIDialog* dlg = UIPage::CreateFromPrefab<UIDialog>("UI/SettingsMiniDialog", true))
        dlg->Popup(this);
}

void MainPage::On_ClickCalendar() {
    UISound::Click();
    if (UIDialog* dlg = UIPage::CreateFromPrefab<UIDialog>("UI/CalendarDialog", true))
        dlg->Popup(this);
}

void MainPage::On_ClickToday() {
    UISound::Click();
    auto* dlg = UIPage::CreateFromPrefab<CalendarDetailDialog>("UI/CalendarDetailDialog", true);
    if (!dlg)
        return;
    // Set before Popup, since the dialog draws its date when it is enabled. This dialog is
    // separate from the one CalendarDialog keeps for its own taps.
    dlg->SetDate(GlobalStatus::Today());
    dlg->Popup(this);
}

void MainPage::On_ClickShop() {
    UISound::Click();
    if (UIPage* page = UIPage::CreateFromPrefab("UI/ShopPage", true))
        page->Show(this);
}

void MainPage::On_ClickStats() {
    UISound::Click();
    if (UIPage* page = UIPage::CreateFromPrefab("UI/StatsPage", true))
        page->Show(this);
}

void MainPage::On_ClickNpc() {
    UISound::Click();
    if (!m_tipsDlg)
        m_tipsDlg = UIPage::CreateFromPrefab<TipsDialog>("UI/TipsDialog", false);  // kept: the
                                                                                 // tips go on
    TipsDialog* dlg = m_tipsDlg.get();
    if (!dlg)
        return;
    // The range of tips is given again at each tap, before the kept dialog appears.
    dlg->SetChatStr(KEY_MAIN_TIPS_MIN, KEY_MAIN_TIPS_MAX);
    dlg->Popup(this);
}

void MainPage::Close() {
    engine::Application::Quit();
}

void MainPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<MainPage>("MainPage");
    RegisterPageFields(reg);
    reg.Field("m_welcome", &MainPage::m_welcome)
        .Field("m_slider", &MainPage::m_slider)
        .Field("m_todayScore", &MainPage::m_todayScore)
        .Field("m_streak", &MainPage::m_streak)
        .Field("m_startGameIcon", &MainPage::m_startGameIcon)
        .Field("m_gameIcons", &MainPage::m_gameIcons)
        .Handler("On_ClickStart", &MainPage::On_ClickStart)
        .Handler("On_ClickMinesweeper", &MainPage::On_ClickMinesweeper)
        .Handler("On_ClickSudoku", &MainPage::On_ClickSudoku)
        .Handler("On_ClickGomoku", &MainPage::On_ClickGomoku)
        .Handler("On_ClickSettings", &MainPage::On_ClickSettings)
        .Handler("On_ClickCalendar", &MainPage::On_ClickCalendar)
        .Handler("On_ClickToday", &MainPage::On_ClickToday)
        .Handler("On_ClickShop", &MainPage::On_ClickShop)
        .Handler("On_ClickStats", &MainPage::On_ClickStats)
        .Handler("On_ClickNpc", &MainPage::On_ClickNpc)
        .Handler("HideWelcome", &MainPage::HideWelcome);
}

}  // namespace Tessaro

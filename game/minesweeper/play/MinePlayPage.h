#pragma once
// The page of the Minesweeper screen: the board area in which the board controller draws, the
// mine and flag counters, the hint button with the player's hints, the dig/flag switch, new
// game, settings, tips and back, and the cell-size panel. It starts games (NewGame), opens
// the win and lose dialogs, pays for hints, asks first-time players how experienced they are
// and files the steps of each finished game in the calendar. It reaches the controller only
// through the event bus (and reads its difficulty for the dialogs).

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GamePage.h"
#include "game/board/GameState.h"
#include "game/board/TapMode.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIOnOff.h"

namespace Tessaro {

class MineGrid;

class MinePlayPage : public GamePage {
public:
    static constexpr float kDialogDelay = 0.5f;
    // A win at this difficulty or above pays a gem, and one more every further step.
    static constexpr int kGemDifficulty = 20;
    static constexpr int kGemDifficultyStep = 10;

    engine::Ref<engine::SceneObject> m_MineGrid;  // the board controller's object
    engine::Ref<engine::Text> m_mines, m_flags;
    int m_mineCount = 0, m_markCount = 0;
    TapMode m_tapmode = TapMode::DIG;
    engine::Ref<UIOnOff> m_DigMark, m_DigMarkTop;
    engine::Ref<engine::SceneObject> m_PlayUI, m_AdjustUI;
    engine::Ref<engine::Text> m_cellSizeNumber;
    bool m_smartSwitchMark = true;
    engine::Ref<engine::Text> m_tipsNumber;
    int m_winGems = 0;  // gems the last win paid
    // The clock of the game in the status row: it runs while a started board is in play with
    // the page on top and the app in front; hidden when the player turned the timer off.
    engine::Ref<engine::Text> m_timerText;
    // The title, which stands higher while the clock is shown under it.
    engine::Ref<engine::RectTransform> m_titleRect;
    bool m_newBest = false;  // the last win beat the best time of its level and size
    std::string m_winText;  // the win dialog's text for the last win

    MinePlayPage();

    // ---- buttons ----
    void On_ClickToggleDigMark();
    void On_ClickHint();
    void On_ClickSmall();
    void On_ClickLarge();
    void On_ClickAdjustOkay();

    // ---- events ----
    void On_NewGame(int area, int level);
    void On_NextGame(int area, int level);
    void On_UpdateGameState(int state, int param, int steps);
    void On_ChangeMineMarkCount(int mines, int marks);
    void On_FloodCells(int count, bool withCorner);
    void On_AdjustCellSize();
    void On_RewardItem(std::string item, int count);
    void On_OptionSmartSwitchMark(bool onoff);

    void NewGame();
    void ChangeTapMode(TapMode newmode);
    static void ClearMineStateBackup();
    static void UpdateCalendarGameRecord(int steps);
    void NewPlayer_Step1();
    void NewPlayer_Step2();
    void PopupWinDialog();
    void PopupLoseDialog();
    // Clears the saved game and goes back to the main screen.
    void Leave() override;
    bool HasProgress() const override;
    bool KeepsGameOnLeave() const override;
    // The first level the player has not won yet (one progress entry per level won).
    static int LevelReached();
    static void RecordLevelWon(int level);
    // Gems a win at `difficulty` pays.
    static int GemsForWin(int difficulty);
    // A game time as the clock shows it: 0:07, 12:34, 1:02:05.
    static std::string FormatTime(int seconds);
    // Whether the board in play is the board of the day.
    bool OnDayBoard() const;
    // Whole seconds played on the board in play.
    int SecondsPlayed() const;

    void Update() override;
    void OnApplicationPause(bool paused) override;

    void Awake() override;
    void Start() override;

    static void RegisterComponent();

protected:
    void Subscribe(Subscriptions& events) override;
    engine::SceneObject* BoardObject() const override { return m_MineGrid.get(); }
    void Settle() override {
        PayPendingWin();
        RecordPendingLoss();
    }
    void StartOver() override;
    int SettingsDifficulty() override;
    // Leaving the day's board loses it whatever the settings say.
    int LeaveQuestion() const override;

private:
    MineGrid* Grid() const;
    void ShowHints();
    void ShowCellSize();
    static void GrantWinGems(int gems);
    void PayPendingWin();
    // ---- statistics, the board of the day and the clock ----
    // Files a finished game in the statistics; a win also its time, the best time of its
    // level and size or the day's challenge. Returns the lines the win dialog adds.
    std::string RecordWin();
    void RecordPendingLoss();
    void ShowTimer();
    // The title names the day while its board is played ("Challenge: Jan 2"), else the game.
    void ShowTitle();
    void On_LanguageChange(int, const EventArgs*) { ShowTitle(); }
    static bool TimerOption();
    bool m_appPaused = false;
    bool m_timerShown = true;  // the player's option, read when the page comes on top
    bool m_wasOnTop = false;
    bool m_titleWraps = true;     // the title's own wrapping, while the day's name is shown
    float m_titleRaise = -1.0f;   // the title's lower edge in the template (with the clock)
    bool m_lossPending = false;   // a lost game not yet filed (a revive takes it back)
    bool m_challengePaid = true;  // the last win's rewards were paid (a day's board pays once)
    engine::Ref<MessageBox> m_firstRunBox;  // the first-run question while it is open
};

}  // namespace Tessaro

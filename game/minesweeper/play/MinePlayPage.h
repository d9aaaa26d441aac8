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

    void Awake() override;
    void Start() override;

    static void RegisterComponent();

protected:
    void Subscribe(Subscriptions& events) override;
    engine::SceneObject* BoardObject() const override { return m_MineGrid.get(); }
    void Settle() override { PayPendingWin(); }
    void StartOver() override;
    int SettingsDifficulty() override;

private:
    MineGrid* Grid() const;
    void ShowHints();
    void ShowCellSize();
    static void GrantWinGems(int gems);
    void PayPendingWin();
    engine::Ref<MessageBox> m_firstRunBox;  // the first-run question while it is open
};

}  // namespace Tessaro

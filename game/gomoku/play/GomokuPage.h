#pragma once
// The page of the Gomoku screen: the board area, the two player panels (stone colour, whose
// turn it is, computer or person, the opponent's portrait), new game, two people on one
// device, the computer against itself, the opponents, settings, tips and back. It charges
// the play price of a game against an opponent, opens the win, lose and draw dialogs and
// files the steps of a game against an opponent in the calendar. It reaches the board only
// through the event bus (and reads its strength for the dialogs).

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameState.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIOnOff.h"
#include "game/foundation/ui/UIPage.h"
#include "game/gomoku/model/GoColor.h"

namespace Tessaro {

class WinDialog;
class LoseDialog;
class TipsDialog;
class GomokuGrid;
class NpcListDialog;

class GomokuPage : public UIPage {
public:
    static constexpr float kDialogDelay = 0.5f;
    static constexpr float kChallengeDelay = 0.1f;

    engine::Ref<engine::SceneObject> m_GomokuGrid;  // the board controller's object
    engine::Ref<engine::RectTransform> m_gridArea;
    engine::Ref<engine::Image> m_player1Stone, m_player2Stone;
    engine::Ref<engine::SceneObject> m_player1Clock, m_player2Clock;  // "to move" marks
    engine::Ref<UIOnOff> m_player1AI, m_player2AI;  // on: the computer plays that side
    engine::Ref<engine::Image> m_player2Portrait;
    engine::Ref<engine::Text> m_player2Name;

    engine::Ref<WinDialog> m_winDialog;
    engine::Ref<LoseDialog> m_loseDialog;
    engine::Ref<MessageBox> m_helloDialog;
    engine::Ref<UIPage> m_settingsDialog;
    engine::Ref<NpcListDialog> m_npcListDialog;
    engine::Ref<TipsDialog> m_tipsDlg;

    bool m_player1IsAI = false, m_player2IsAI = true;
    GoColor m_player1Color = GoColor::BLACK;
    int m_area = 0, m_level = 0;
    int m_difficulty = 99;
    GameState m_gamestate = GameState::NONE;
    int m_playCost = 0;
    int m_reward = 20;
    int m_npcId = 1;

    // The page last made, or null.
    static GomokuPage* Instance() { return s_instance.get(); }

    bool OpponentMode() const { return !m_player1IsAI && m_player2IsAI; }

    // ---- buttons ----
    void On_ClickBackButton();
    void On_ClickNewGame();
    void On_ClickHumanVsHuman();
    void On_ClickAIVsAI();
    void On_ClickSettings();
    void On_ClickNpc();
    void On_ClickTips();

    // ---- events ----
    void On_NewGame(int area, int level);
    void On_NextGame(int area, int level);
    void On_UpdateGameState(int state, int value, int steps);
    void On_Player1GoColor(int color);
    void On_NextGoColor(int color);
    void On_NpcList();
    void On_ChallengeNpc(int id);

    void NewGame();
    void ChangeMode(bool player1IsAI, bool player2IsAI);
    NpcListDialog* OpenNpcList();
    void Close() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterComponent();

private:
    void Subscribe();
    void Unsubscribe();
    void SetGridActive(bool on);
    void SendGridRect();
    void ArrangeLandscape();
    GomokuGrid* Grid() const;
    MessageBox* HelloDialog();
    void ShowBlackFirst();
    void PopupWinDialog();
    void PopupLoseDialog();
    void AddCalendarScore(int steps);
    // The title and text the next win or lose dialog shows.
    void SetWinText(const std::string& title, const std::string& text);
    void SetLoseText(const std::string& title, const std::string& text);
    std::string m_dialogTitle, m_dialogText;
    static inline engine::Ref<GomokuPage> s_instance;
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro

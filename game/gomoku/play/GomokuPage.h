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
#include "game/board/GamePage.h"
#include "game/board/GameState.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIOnOff.h"
#include "game/gomoku/model/GoColor.h"

namespace Tessaro {

class GomokuGrid;
class NpcListDialog;

class GomokuPage : public GamePage {
public:
    static constexpr float kDialogDelay = 0.5f;
    static constexpr float kChallengeDelay = 0.1f;

    engine::Ref<engine::SceneObject> m_GomokuGrid;  // the board controller's object
    engine::Ref<engine::Image> m_player1Stone, m_player2Stone;
    engine::Ref<engine::SceneObject> m_player1Clock, m_player2Clock;  // "to move" marks
    engine::Ref<UIOnOff> m_player1AI, m_player2AI;  // on: the computer plays that side
    engine::Ref<engine::Image> m_player2Portrait;
    engine::Ref<engine::Text> m_player2Name;

    engine::Ref<NpcListDialog> m_npcListDialog;

    bool m_player1IsAI = false, m_player2IsAI = true;
    GoColor m_player1Color = GoColor::BLACK;
    int m_playCost = 0;
    int m_reward = 20;
    int m_npcId = 1;

    GomokuPage();

    // The page last made, or null.
    static GomokuPage* Instance() { return s_instance.get(); }

    bool OpponentMode() const { return !m_player1IsAI && m_player2IsAI; }

    // ---- buttons ----
    void On_ClickHumanVsHuman();
    void On_ClickAIVsAI();
    void On_ClickNpc();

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

    void Awake() override;
    void Start() override;

    static void RegisterComponent();

protected:
    void Subscribe(Subscriptions& events) override;
    engine::SceneObject* BoardObject() const override { return m_GomokuGrid.get(); }
    void StartOver() override { NewGame(); }
    void Leave() override { BackToMain(); }
    int SettingsDifficulty() override;

private:
    void ArrangeLandscape();
    GomokuGrid* Grid() const;
    void ShowBlackFirst();
    void PopupWinDialog();
    void PopupLoseDialog();
    void AddCalendarScore(int steps);
    // The title and text the next win or lose dialog shows.
    void SetWinText(const std::string& title, const std::string& text);
    void SetLoseText(const std::string& title, const std::string& text);
    std::string m_dialogTitle, m_dialogText;
    static inline engine::Ref<GomokuPage> s_instance;
};

}  // namespace Tessaro

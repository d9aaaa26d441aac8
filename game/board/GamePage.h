#pragma once
// Base of the page on which a game is played. It holds the life every game page shares:
// taking the screen (the house advertisements of the other games, a fresh page stack), the
// board controller's object switched on and off with the page, the listeners the page adds
// while enabled, the board area announced to the controller, the confirmation before a game
// in play is restarted or left, the settings and tips dialogs, the win and lose dialogs made
// on first use and the day's score filed in the calendar. A game's page says what differs in
// its Rules and keeps only its own rules of play.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GameState.h"
#include "game/content/enLanguage.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

class WinDialog;
class LoseDialog;
class ResultDialog;
class SettingsDialog;
class TipsDialog;

class GamePage : public UIPage {
public:
    // What tells one game's page from another's.
    struct Rules {
        std::string_view name = {};  // the page's name in log lines
        // The game whose house advertisements are left out while the page is up; empty: the
        // page is shown over another and neither takes the screen nor resets the page stack.
        std::string_view houseAdGame = {};
        std::string_view settingsGame = {};  // SettingsDialog::m_GamePlay
        int tipsFirst = 0, tipsLast = 0;     // text ids of the tips dialog's lines
        int difficultyMin = 0, difficultyMax = 100;
        // The settings dialog is made once and kept (else made at each tap and destroyed).
        bool keepSettingsDialog = false;
        // Without a confirmation box, a restart asked for in play goes ahead (else nothing).
        bool restartWithoutBox = false;
        // The new-game sound plays also for a restart confirmed in play.
        bool soundOnConfirmedRestart = false;
        // The questions before a restart and before leaving a game that has progress.
        int restartQuestion = KEY_CONFIRM_RESTART;
        int leaveQuestion = KEY_CONFIRM_LEAVE;
    };

    engine::Ref<engine::RectTransform> m_gridArea;  // the board area (board games)
    engine::Ref<WinDialog> m_winDialog;             // made on the first game-state report, kept
    engine::Ref<LoseDialog> m_loseDialog;
    engine::Ref<MessageBox> m_helloDialog;  // confirmation box, made on first use, kept
    engine::Ref<UIPage> m_settingsDialog;   // kept when the rules say so
    engine::Ref<TipsDialog> m_tipsDlg;
    int m_area = 0, m_level = 0;
    int m_difficulty = 0;
    GameState m_gamestate = GameState::NONE;

    explicit GamePage(const Rules& rules) : m_rules(rules) {}

    // ---- buttons ----
    void On_ClickNewGame();
    void On_ClickSettings();
    void On_ClickTips();
    void On_ClickBackButton();

    // A game in play is left only once the player has said so.
    void Close() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class T>
    static void RegisterGamePageFields(engine::ComponentRegistry::Registration<T>& reg) {
        RegisterPageFields(reg);
        engine::InheritedField(reg, "m_gridArea", &GamePage::m_gridArea);
        engine::InheritedField(reg, "m_area", &GamePage::m_area);
        engine::InheritedField(reg, "m_level", &GamePage::m_level);
        reg.Handler("On_ClickNewGame", &GamePage::On_ClickNewGame)
            .Handler("On_ClickSettings", &GamePage::On_ClickSettings)
            .Handler("On_ClickTips", &GamePage::On_ClickTips)
            .Handler("On_ClickBackButton", &GamePage::On_ClickBackButton);
    }

protected:
    // ---- what each game fills in ----
    // The listeners the page adds while enabled (removed when it is disabled or destroyed).
    virtual void Subscribe(Subscriptions& events) = 0;
    // The board controller's object, switched on and off with the page; none by default.
    virtual engine::SceneObject* BoardObject() const { return nullptr; }
    // What is settled before the page goes off screen or away (on disable and destroy).
    virtual void Settle() {}
    // A new game, after the player's tap (and their yes while a game is in play).
    virtual void StartOver() = 0;
    // The way off the page once the player has chosen to leave.
    virtual void Leave() = 0;
    // The difficulty the settings dialog opens with.
    virtual int SettingsDifficulty() { return m_difficulty; }
    // Whether the game in play holds anything the player would lose by a restart or by
    // leaving (a board already played on); only then is the player asked first. A game in
    // play does unless the page knows better.
    virtual bool HasProgress() const { return true; }
    // Whether leaving keeps the game in play to go on with later (its saved game); leaving
    // then asks nothing.
    virtual bool KeepsGameOnLeave() const { return false; }

    // ---- shared operations ----
    void SetBoardActive(bool on);
    // Tells the board controller where its area is (EventBus::GridScreenRect).
    void SendGridRect();
    MessageBox* HelloDialog();
    // Asks the player to confirm the text `textKey`: yes runs `onYes`, no nothing. False when
    // no box could be shown (nothing is run then).
    bool Confirm(int textKey, std::function<void()> onYes);
    // The win dialog, and with `lose` the lose dialog too, made when missing.
    void MakeResultDialogs(bool lose);
    // Closes the win and lose dialogs that are shown (a new game is in play).
    void CloseResultDialogs();
    // Sets a result dialog to go on from the level played at the page's difficulty.
    void PrepareResultDialog(ResultDialog& dialog, bool askDifficulty) const;
    // Files the steps of a finished game as the day's score of game `gameId`.
    static void FileDayScore(int gameId, int steps);
    // Adds `count` hints to the player's profile when `item` is hints; true when it did.
    static bool GrantRewardHints(const std::string& item, int count);
    static std::string T(int key);

    const Rules& rules() const { return m_rules; }

private:
    SettingsDialog* SettingsToOpen();
    Rules m_rules;
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro

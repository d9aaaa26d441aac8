/*
 * Runs the part of a page's life that does not depend on which game is played, and calls virtual
 * hooks for the rest. OnEnable puts the page on the stack, wakes the board and adds the listeners;
 * OnDisable undoes this. Taps on new game and back look at m_gamestate and HasProgress, then
 * either act at once or wait for the answer given in the shared box. Dialogs are held in Refs that
 * are tested before use, so a failed creation leaves the page working.
 */
#include "game/board/GamePage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/board/BoardArea.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/AdManager.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/ui/UICanvasAutoFit.h"
#include "game/foundation/ui/UISafeArea.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/SettingsDialog.h"
#include "game/shell/TipsDialog.h"

namespace Tessaro {

std::string GamePage::T(int key) {
    return LocManager::T(key);
}

// ---------------------------------------------------------------- lifecycle

void GamePage::OnEnable() {
    if (!m_rules.houseAdGame.empty()) {
        // The house advertisements shown here are of the collection's other games.
        AdManager::SetScreenGame(std::string(m_rules.houseAdGame));
        ResetPageStack();
    }
    // Must follow the reset, so that the page goes onto the fresh stack.
    PushPage();
    SetBoardActive(true);
    // Subscribing only into an empty set keeps a second enable from adding the listeners twice.
    if (m_events.empty())
        Subscribe(m_events);
}

void GamePage::OnDisable() {
    if (!m_rules.houseAdGame.empty())
        AdManager::SetScreenGame("");
    // Settle runs first, while the listeners are in place and the board is not yet switched off
    // here, so an override can still use both.
    Settle();
    m_events.Clear();
    SetBoardActive(false);
    PopPage();
}

void GamePage::OnDestroy() {
    // Settle is called here as well as in OnDisable, so it may run twice for one page and an
    // override must bear that.
    Settle();
    m_events.Clear();
    SetBoardActive(false);
}

void GamePage::SetBoardActive(bool on) {
    if (engine::SceneObject* board = BoardObject())
        board->SetActive(on);
}

void GamePage::SendGridRect() {
    // The canvas takes the screen's shape (a landscape window keeps the page's column) and the
    // safe area insets the page's controls (a notch, rounded corners); the board area is
    // measured once both have settled, or the board would be sized for another screen or its
    // top row would lie under the counters.
    if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
        if (auto* fit = canvas->GetComponent<UICanvasAutoFit>())
            fit->Apply();
    engine::Canvas::ForceUpdateCanvases();
    for (UISafeArea* safe : gameObject()->GetComponentsInChildren<UISafeArea>())
        safe->Apply();
    AnnounceBoardArea(m_gridArea.get(), m_rules.name);
}

// ---------------------------------------------------------------- confirmation

MessageBox* GamePage::HelloDialog() {
    if (!m_helloDialog)
        m_helloDialog = CreateFromPrefab<MessageBox>("UI/HelloDialog", false);
    return m_helloDialog.get();
}

bool GamePage::Confirm(int textKey, std::function<void()> onYes) {
    MessageBox* box = HelloDialog();
    if (!box)
        return false;
    // One box serves both the restart and the leave question, so callbacks and texts are set anew
    // at each call; a kept callback would let a yes to leaving run an earlier restart.
    box->SetCallback(0, T(KEY_YES), std::move(onYes));
    box->SetCallback(1, T(KEY_NO), [] {});
    box->Popup(this);
    // After showing: the box's localised labels refresh when it is shown.
    box->SetText(T(KEY_CONFIRM), T(textKey));
    return true;
}

// ---------------------------------------------------------------- buttons

void GamePage::On_ClickNewGame() {
    // After a WIN, or while HasProgress is false, the tap falls through to an immediate restart.
    if (m_gamestate == GameState::PLAYING && HasProgress()) {
        UISound::Click();
        // The answer may come after the page is gone, so the lambda holds a Ref and tests it
        // instead of using a bare this.
        engine::Ref<GamePage> self(this);
        auto restart = [self] {
            if (!self)
                return;
            if (self->m_rules.soundOnConfirmedRestart) {
                if (AudioManager* a = AudioManager::Instance())
                    a->NewGame();
            }
            self->StartOver();
        };
        // Confirm receives a copy of restart, so it can still be called here when no box could be
        // made.
        if (!Confirm(m_rules.restartQuestion, restart) && m_rules.restartWithoutBox)
            restart();
        return;
    }
    if (AudioManager* a = AudioManager::Instance())
        a->NewGame();
    StartOver();
}

SettingsDialog* GamePage::SettingsToOpen() {
    if (!m_rules.keepSettingsDialog)
        return CreateFromPrefab<SettingsDialog>("UI/SettingsDialog", true);
    // The Ref is filled only on success, so a failed creation is tried again at the next tap.
    if (!m_settingsDialog) {
        if (auto* dlg = CreateFromPrefab<SettingsDialog>("UI/SettingsDialog", false))
            m_settingsDialog = dlg;
    }
    // The field is typed as UIPage, hence the cast; an empty Ref gives null and the caller gives
    // up.
    return dynamic_cast<SettingsDialog*>(m_settingsDialog.get());
}

void GamePage::On_ClickSettings() {
    UISound::Click();
    SettingsDialog* dlg = SettingsToOpen();
    if (!dlg)
        return;
    // Set before it shows: the dialog lays out the game's options when it appears.
    dlg->m_GamePlay = std::string(m_rules.settingsGame);
    dlg->SetDifficulty(SettingsDifficulty(), m_rules.difficultyMin, m_rules.difficultyMax);
    dlg->Popup(this);
}

void GamePage::On_ClickTips() {
    UISound::Click();
    if (!m_tipsDlg)
        m_tipsDlg = CreateFromPrefab<TipsDialog>("UI/TipsDialog", false);
    if (!m_tipsDlg)
        return;
    m_tipsDlg->SetChatStr(m_rules.tipsFirst, m_rules.tipsLast);
    m_tipsDlg->Popup(this);
}

void GamePage::On_ClickBackButton() {
    UISound::Click();
    Close();
}

void GamePage::Close() {
    if (m_gamestate != GameState::PLAYING || !HasProgress() || KeepsGameOnLeave()) {
        Leave();
        return;
    }
    engine::Ref<GamePage> self(this);
    const bool asked = Confirm(m_rules.leaveQuestion, [self] {
        if (self)
            self->Leave();
    });
    // Unlike a restart, leaving goes ahead without a box whatever the rules say, or the player
    // would be stuck on the page.
    if (!asked)
        Leave();
}

// ---------------------------------------------------------------- results

void GamePage::MakeResultDialogs(bool lose) {
    if (!m_winDialog)
        m_winDialog = CreateFromPrefab<WinDialog>(WinDialog::kTemplate, false);
    if (lose && !m_loseDialog)
        m_loseDialog = CreateFromPrefab<LoseDialog>(LoseDialog::kTemplate, false);
}

void GamePage::CloseResultDialogs() {
    // The dialogs are kept between games, so one may exist and yet be hidden; only a shown one is
    // closed.
    if (m_winDialog && m_winDialog->gameObject()->activeSelf())
        m_winDialog->Close();
    if (m_loseDialog && m_loseDialog->gameObject()->activeSelf())
        m_loseDialog->Close();
}

void GamePage::PrepareResultDialog(ResultDialog& dialog, bool askDifficulty) const {
    dialog.m_area = m_area;
    dialog.m_level = m_level;
    dialog.SetDifficulty(m_difficulty, m_rules.difficultyMin, m_rules.difficultyMax);
    dialog.m_askDifficulty = askDifficulty;
}

void GamePage::FileDayScore(int gameId, int steps) {
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    CalendarData& calendar = data->GetCalendar();
    // The score goes under the date held in GlobalStatus, not one read from the clock here. The
    // calendar is changed through a reference and then saved.
    calendar.AddScore(GlobalStatus::m_playDate, gameId, steps);
    data->SaveCalendar(calendar);
}

bool GamePage::GrantRewardHints(const std::string& item, int count) {
    // The name must match exactly: "hints" with a count of 3 turns 5 hints into 8, while another
    // item changes nothing and gives false.
    if (item != "hints")
        return false;
    DataManager* data = DataManager::Instance();
    if (!data)
        return false;
    PlayerProfile& profile = data->GetProfile();
    profile.hints += count;
    data->SaveProfile(profile);
    return true;
}

}  // namespace Tessaro

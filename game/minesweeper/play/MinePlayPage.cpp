#include "game/minesweeper/play/MinePlayPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/board/BoardArea.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/GetHintsDialog.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/UISound.h"
#include "game/minesweeper/model/MineFlow.h"
#include "game/minesweeper/play/MineGrid.h"

namespace Tessaro {

namespace {

constexpr int kGameIdMinesweeper = 0;  // GameId MINESWEEPER: the day record's score index
constexpr int kProgressMinesweeper = 5;  // GameProgressId MINESWEEPER: one entry a level won
constexpr int kWonLevelStars = 3;
constexpr int kNoviceDifficulty = 10;
constexpr int kExpertDifficulty = 20;
// Lies within the grid's accepted 16 to 128, so it is used as it is.
constexpr int kFirstCellSize = 32;
constexpr int kCellSizeStep = 2;

const GamePage::Rules kRules{
    .name = "MinePlayPage",
    .houseAdGame = "minesweeper",
    .settingsGame = "mine",
    .tipsFirst = KEY_MINE_TIPS_MIN,
    .tipsLast = KEY_MINE_TIPS_MAX,
    // a restart replaces the board whatever the settings; leaving is asked about only when
    // the unfinished board is not kept
    .restartQuestion = KEY_CONFIRM_NEW_BOARD,
    .leaveQuestion = KEY_CONFIRM_LEAVE_UNKEPT,
};

}  // namespace

MinePlayPage::MinePlayPage() : GamePage(kRules) {}

// ---------------------------------------------------------------- lifecycle

void MinePlayPage::Awake() {
    // A grid set in the page's template takes precedence; the search is the fallback. If neither
    // yields one, Grid() returns null and its callers go on without it.
    if (!m_MineGrid) {
        if (MineGrid* g = engine::FindObjectOfType<MineGrid>(true))
            m_MineGrid = g->gameObject();
    }
    // The player's own choice, not a fresh default at every visit.
    if (LocalSettings* s = LocalSettings::Instance())
        m_smartSwitchMark = s->SmartSwitchMark();
    // Every visit goes on from the first level not yet won. The controller starts at the same
    // level, so its difficulty curve is based there.
    m_level = std::max(m_level, LevelReached());
    // m_level is a registered field, so a template may preset it. The larger value wins: a preset
    // of 0 with 7 levels won starts at level 7.
    if (MineGrid* g = Grid())
        g->m_level = m_level;
}

void MinePlayPage::Start() {
    if (m_AdjustUI)
        m_AdjustUI->SetActive(false);
    if (m_PlayUI)
        m_PlayUI->SetActive(true);
    SendGridRect();
    NewGame();
}

// Looks the component up at each call and may return null; callers then fall back on the page's
// own m_level and m_difficulty.
MineGrid* MinePlayPage::Grid() const {
    return m_MineGrid ? m_MineGrid->GetComponent<MineGrid>() : nullptr;
}

void MinePlayPage::Subscribe(Subscriptions& events) {
    events.Add(EventBus::NewGame, this, &MinePlayPage::On_NewGame);
    events.Add(EventBus::NextGame, this, &MinePlayPage::On_NextGame);
    events.Add(EventBus::GameState, this, &MinePlayPage::On_UpdateGameState);
    events.Add(EventBus::MineMarkCount, this, &MinePlayPage::On_ChangeMineMarkCount);
    events.Add(EventBus::FloodCells, this, &MinePlayPage::On_FloodCells);
    events.Add(EventBus::AdjustCellSize, this, &MinePlayPage::On_AdjustCellSize);
    events.Add(EventBus::RewardItem, this, &MinePlayPage::On_RewardItem);
    events.Add(EventBus::OptionSmartSwitchMark, this, &MinePlayPage::On_OptionSmartSwitchMark);
}

// ---------------------------------------------------------------- operations

void MinePlayPage::NewGame() {
    // The page listens to this event as well, so On_NewGame runs with these same two values. The
    // saved board is left alone here; callers that want a fresh one clear it first.
    EventBus::NewGame.Invoke(m_area, m_level);
}

// Sets the mode in one place: the page's copy, both toggles and the grid, through the event, stay
// in step. Assigning m_tapmode directly would leave the other three behind.
void MinePlayPage::ChangeTapMode(TapMode newmode) {
    m_tapmode = newmode;
    const bool mark = newmode == TapMode::MARK;
    if (m_DigMark)
        m_DigMark->SetState(mark);
    if (m_DigMarkTop)
        m_DigMarkTop->SetState(mark);
    EventBus::TapMode.Invoke(static_cast<int>(newmode));
}

// Called before NewGame wherever the old board must not be restored, and when the player leaves or
// wins.
void MinePlayPage::ClearMineStateBackup() {
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetMineStateBackup("");
}

void MinePlayPage::UpdateCalendarGameRecord(int steps) {
    FileDayScore(kGameIdMinesweeper, steps);
}

// Levels count from 0 and the list has one entry for each level won, so its length is the first
// level not yet won: entries for 0, 1 and 2 give 3. Without a data manager play starts at 0.
int MinePlayPage::LevelReached() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return 0;
    return static_cast<int>(data->GetProgress(kProgressMinesweeper).stars.size());
}

// With three entries, level 3 is the furthest that can be filed, levels 0 to 2 are wins repeated,
// and level 5 is ignored because it would leave a gap. A gap would break LevelReached, which
// relies on the length of the list.
void MinePlayPage::RecordLevelWon(int level) {
    DataManager* data = DataManager::Instance();
    if (!data || level < 0)
        return;
    GameProgress& progress = data->GetProgress(kProgressMinesweeper);
    // Levels are won in order; a level beyond the next one cannot be filed.
    if (level > static_cast<int>(progress.stars.size()))
        return;
    progress.UpdateLevelStar(level, kWonLevelStars);
    data->SaveProgress(kProgressMinesweeper, progress);
}

// Below kGemDifficulty a win earns nothing. At exactly that value it earns 1 gem, and each full
// kGemDifficultyStep above it adds one more; the integer division drops a part step.
int MinePlayPage::GemsForWin(int difficulty) {
    return difficulty >= kGemDifficulty ? 1 + (difficulty - kGemDifficulty) / kGemDifficultyStep
                                        : 0;
}

// Gems are paid as soon as the win is reported, unlike the coins, which wait for the dialog. The
// event follows the save, so listeners find the new total in the profile.
void MinePlayPage::GrantWinGems(int gems) {
    DataManager* data = DataManager::Instance();
    if (!data || gems <= 0)
        return;
    PlayerProfile& profile = data->GetProfile();
    profile.gems += gems;
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
}

void MinePlayPage::PayPendingWin() {
    // The win dialog pays the coins when it shows; a win whose dialog never showed (the
    // player tapped on or left within its delay) is paid here, once.
    if (!IsInvoking(&MinePlayPage::PopupWinDialog))
        return;
    // Cancelling before paying is what makes the payment happen once: a later call finds nothing
    // scheduled and returns, and the dialog no longer appears to pay the same coins.
    CancelInvoke(&MinePlayPage::PopupWinDialog);
    DataManager* data = DataManager::Instance();
    if (!data || !m_winDialog || m_winDialog->m_rewardCoins <= 0)
        return;
    PlayerProfile& profile = data->GetProfile();
    profile.coins += m_winDialog->m_rewardCoins;
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
}

void MinePlayPage::ShowHints() {
    DataManager* data = DataManager::Instance();
    if (m_tipsNumber && data)
        m_tipsNumber->SetText(fmt::format("{}", data->GetProfile().hints));
}

void MinePlayPage::ShowCellSize() {
    LocalSettings* s = LocalSettings::Instance();
    if (m_cellSizeNumber && s)
        m_cellSizeNumber->SetText(fmt::format("{}", s->MineCellSize()));
}

// ---------------------------------------------------------------- first run

void MinePlayPage::NewPlayer_Step1() {
    if (engine::PlayerPrefs::HasKey(LocalSettings::Key::MineDifficulty))
        return;
    // Asked once at a time: a game started while the question is open does not stack another.
    if (m_firstRunBox && m_firstRunBox->gameObject()->activeInHierarchy())
        return;
    MessageBox* box = CreateFromPrefab<MessageBox>("UI/HelloDialog", true);
    if (!box)
        return;
    m_firstRunBox = box;
    engine::Ref<MinePlayPage> self(this);
    box->SetCallback(0, T(KEY_YES_NOVICE), [self] {
        if (!self)
            return;
        EventBus::ChangeDifficulty.Invoke(kNoviceDifficulty);
        if (LocalSettings* s = LocalSettings::Instance()) {
            s->SetSmartSwitchMark(false);
            s->SetAutoMarkEasyMine(false);
        }
        EventBus::OptionSmartSwitchMark.Invoke(false);
        EventBus::OptionAutoMarkEasyMine.Invoke(false);
        if (self)
            self->NewPlayer_Step2();
    });
    box->SetCallback(1, T(KEY_NO_EXPERT), [self] {
        if (!self)
            return;
        EventBus::ChangeDifficulty.Invoke(kExpertDifficulty);
        if (LocalSettings* s = LocalSettings::Instance()) {
            s->SetAutoMarkEasyMine(true);
            // Stored as the page uses it, so the settings show what the page does.
            s->SetSmartSwitchMark(true);
        }
        EventBus::OptionAutoMarkEasyMine.Invoke(true);
        EventBus::OptionSmartSwitchMark.Invoke(true);
        if (self)
            self->NewPlayer_Step2();
    });
    box->Popup(this);
    // After showing: the box's localised labels refresh when it is shown.
    box->SetText(T(KEY_HELLO), T(KEY_MINESWEEPER_NOVICE));
}

// Continues the first run with the cell size. A missing key reads as 0, so both "never stored" and
// 0 lead to the size view, while a player who already has a size skips it.
void MinePlayPage::NewPlayer_Step2() {
    if (engine::PlayerPrefs::GetInt(LocalSettings::Key::MineCellSize, 0) != 0)
        return;
    if (LocalSettings* s = LocalSettings::Instance())
        s->SetMineCellSize(kFirstCellSize);
    // On_AdjustCellSize answers this by opening the size view and starting a new board, so the
    // size has to be stored first.
    EventBus::AdjustCellSize.Invoke();
}

// ---------------------------------------------------------------- buttons

void MinePlayPage::StartOver() {
    ClearMineStateBackup();
    NewGame();
}

void MinePlayPage::On_ClickToggleDigMark() {
    UISound::Click();
    ChangeTapMode(m_tapmode == TapMode::MARK ? TapMode::DIG : TapMode::MARK);
}

void MinePlayPage::On_ClickHint() {
    UISound::Click();
    // A finished board has nothing to hint at; the hint would be paid for nothing.
    if (m_gamestate != GameState::PLAYING)
        return;
    if (m_mineCount <= 0) {
        FloatText::Show(T(KEY_CLICK_GRID), engine::Color{0, 1, 0, 1}, 3.0f, 200.0f);
        return;
    }
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    PlayerProfile& profile = data->GetProfile();
    if (profile.hints <= 0) {
        if (auto* dlg = CreateFromPrefab<GetHintsDialog>("UI/GetHintsDialog", true))
            dlg->Popup(this);
        return;
    }
    profile.hints -= 1;
    data->SaveProfile(profile);
    ShowHints();
    if (LocalSettings* s = LocalSettings::Instance(); s && s->SmartSwitchMark())
        ChangeTapMode(TapMode::MARK);
    EventBus::ShowHint.Invoke();
}

int MinePlayPage::SettingsDifficulty() {
    MineGrid* g = Grid();
    return g ? g->GetDifficulty() : m_difficulty;
}

void MinePlayPage::On_ClickSmall() {
    UISound::Click();
    LocalSettings* s = LocalSettings::Instance();
    if (!s)
        return;
    // Clamped at the lower bound: 32 becomes 30, while 17 - 2 = 15 is raised to 16.
    s->SetMineCellSize(std::max(MineGrid::kMinCellSize, s->MineCellSize() - kCellSizeStep));
    ShowCellSize();
    // Sent again after the new size is stored, so that the grid works out how many cells fit
    // before NewGame builds the board.
    SendGridRect();
    // A new cell size makes a new board that fits the area, not the saved one resized.
    ClearMineStateBackup();
    NewGame();
}

void MinePlayPage::On_ClickLarge() {
    UISound::Click();
    LocalSettings* s = LocalSettings::Instance();
    if (!s)
        return;
    // Clamped at the upper bound: 127 + 2 = 129 is stored as 128.
    s->SetMineCellSize(std::min(MineGrid::kMaxCellSize, s->MineCellSize() + kCellSizeStep));
    ShowCellSize();
    SendGridRect();
    // A new cell size makes a new board that fits the area, not the saved one resized.
    ClearMineStateBackup();
    NewGame();
}

// Nothing is stored here, since On_ClickSmall and On_ClickLarge save each size as it is chosen. It
// swaps the size view for the play controls and starts the game.
void MinePlayPage::On_ClickAdjustOkay() {
    UISound::Click();
    if (m_AdjustUI)
        m_AdjustUI->SetActive(false);
    if (m_PlayUI)
        m_PlayUI->SetActive(true);
    NewGame();
}

bool MinePlayPage::HasProgress() const {
    // Dug or flagged since the board was set up: an untouched board loses nothing.
    const MineGrid* g = Grid();
    return g && (g->m_minefield.GameStarted || g->m_steps > 0);
}

bool MinePlayPage::KeepsGameOnLeave() const {
    LocalSettings* s = LocalSettings::Instance();
    return s && s->KeepGameDraft();
}

void MinePlayPage::Leave() {
    // With "Keep Unfinished Games" the saved board waits for the next visit.
    if (!KeepsGameOnLeave() || !HasProgress())
        ClearMineStateBackup();
    BackToMain();
}

// ---------------------------------------------------------------- events

void MinePlayPage::On_NewGame(int area, int level) {
    // Area and level are taken from the event, as a dialog may start a different level from the
    // one the page holds; the page's own NewGame passes its current values.
    m_area = area;
    m_level = level;
    ChangeTapMode(TapMode::DIG);
    ShowHints();
    NewPlayer_Step1();
}

// Clears the saved board first, or the grid could restore it in place of the next level. The event
// it raises then returns to On_NewGame.
void MinePlayPage::On_NextGame(int area, int level) {
    ClearMineStateBackup();
    EventBus::NewGame.Invoke(area, level);
}

// Keeps the numbers even when the labels are missing, because On_ClickHint needs m_mineCount to
// decide whether a hint can be given.
void MinePlayPage::On_ChangeMineMarkCount(int mines, int marks) {
    m_mineCount = mines;
    m_markCount = marks;
    if (m_mines)
        m_mines->SetText(fmt::format("{}", mines));
    if (m_flags)
        m_flags->SetText(fmt::format("{}", marks));
}

// Switches from digging to flagging once a dig has opened a group with a corner, if the player
// wants that. The last test avoids raising TapMode again when the mode is already MARK.
void MinePlayPage::On_FloodCells(int count, bool withCorner) {
    if (count > 0 && withCorner && m_smartSwitchMark && m_tapmode != TapMode::MARK)
        ChangeTapMode(TapMode::MARK);
}

// Swaps the play controls for the size view and shows a fresh board there, so the player sees the
// effect of each size.
void MinePlayPage::On_AdjustCellSize() {
    ChangeTapMode(TapMode::DIG);
    if (m_PlayUI)
        m_PlayUI->SetActive(false);
    if (m_AdjustUI)
        m_AdjustUI->SetActive(true);
    ShowCellSize();
    ClearMineStateBackup();
    NewGame();
}

void MinePlayPage::On_RewardItem(std::string item, int count) {
    if (GrantRewardHints(item, count))
        ShowHints();
}

// Changes this visit's copy and stores nothing; whoever raises the event saves the setting.
void MinePlayPage::On_OptionSmartSwitchMark(bool onoff) {
    m_smartSwitchMark = onoff;
}

void MinePlayPage::On_UpdateGameState(int state, int param, int steps) {
    MakeResultDialogs(true);
    m_gamestate = static_cast<GameState>(state);
    switch (m_gamestate) {
        case GameState::PLAYING:
            // A revive reports the lost game's steps negated. They were filed with the loss
            // and stay filed: the day's score never goes down, and the controller counts the
            // revived game's steps afresh.
            PayPendingWin();
            // The controller may have restored a saved game of another level: the dialogs'
            // next and retry go on from the level on the board.
            if (MineGrid* g = Grid()) {
                m_area = g->m_area;
                m_level = g->m_level;
            }
            CancelInvoke(&MinePlayPage::PopupLoseDialog);
            CloseResultDialogs();
            break;
        case GameState::LOSE:
            UpdateCalendarGameRecord(steps);
            if (m_loseDialog) {
                m_loseDialog->m_allowRevive = true;
                m_loseDialog->SetText(T(KEY_YOU_LOSE), T(KEY_REVIVE_TIPS));
            }
            Invoke(&MinePlayPage::PopupLoseDialog, kDialogDelay);
            break;
        case GameState::WIN: {
            if (AudioManager* a = AudioManager::Instance())
                a->Okay();
            UpdateCalendarGameRecord(steps);
            // The board is finished: nothing is left to restore, and the level is won.
            ClearMineStateBackup();
            MineGrid* g = Grid();
            RecordLevelWon(g ? g->m_level : m_level);
            m_difficulty = g ? g->GetDifficulty() : m_difficulty;
            m_winGems = GemsForWin(m_difficulty);
            GrantWinGems(m_winGems);
            if (m_winDialog) {
                m_winDialog->SetRewards(param);
                std::string text = T(KEY_REWARDX2_TIPS);
                if (m_winGems > 0) {
                    std::string gems = T(KEY_WIN_GEMS);
                    if (auto at = gems.find("{0}"); at != std::string::npos)
                        gems.replace(at, 3, fmt::format("{}", m_winGems));
                    text += "\n" + gems;
                }
                m_winText = text;
                m_winDialog->SetText(T(KEY_YOU_WIN), text);
            }
            Invoke(&MinePlayPage::PopupWinDialog, kDialogDelay);
            break;
        }
        default:
            break;
    }
}

void MinePlayPage::PopupLoseDialog() {
    if (MineGrid* g = Grid())
        m_difficulty = g->GetDifficulty();
    if (!m_loseDialog)
        return;
    PrepareResultDialog(*m_loseDialog, true);
    m_loseDialog->m_showBoom = true;
    m_loseDialog->Popup(this);
}

void MinePlayPage::PopupWinDialog() {
    if (MineGrid* g = Grid())
        m_difficulty = g->GetDifficulty();
    if (!m_winDialog)
        return;
    PrepareResultDialog(*m_winDialog, true);
    m_winDialog->Popup(this);
    // Once shown: the dialog's keyed text label fills itself when it appears.
    if (m_winDialog->m_text && !m_winText.empty())
        m_winDialog->m_text->SetText(m_winText);
}

void MinePlayPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<MinePlayPage>("MinePlayPage");
    RegisterGamePageFields(reg);
    reg.Field("m_MineGrid", &MinePlayPage::m_MineGrid)
        .Field("m_mines", &MinePlayPage::m_mines)
        .Field("m_flags", &MinePlayPage::m_flags)
        .Field("m_DigMark", &MinePlayPage::m_DigMark)
        .Field("m_DigMarkTop", &MinePlayPage::m_DigMarkTop)
        .Field("m_PlayUI", &MinePlayPage::m_PlayUI)
        .Field("m_AdjustUI", &MinePlayPage::m_AdjustUI)
        .Field("m_cellSizeNumber", &MinePlayPage::m_cellSizeNumber)
        .Field("m_tipsNumber", &MinePlayPage::m_tipsNumber)
        .Handler("On_ClickToggleDigMark", &MinePlayPage::On_ClickToggleDigMark)
        .Handler("On_ClickHint", &MinePlayPage::On_ClickHint)
        .Handler("On_ClickSmall", &MinePlayPage::On_ClickSmall)
        .Handler("On_ClickLarge", &MinePlayPage::On_ClickLarge)
        .Handler("On_ClickAdjustOkay", &MinePlayPage::On_ClickAdjustOkay);
}

}  // namespace Tessaro

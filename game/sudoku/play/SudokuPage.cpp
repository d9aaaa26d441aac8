/*
 * Runs a Sudoku game on the play page from its start to its reward. NewGame clears the last game,
 * restores a saved one or loads the chosen level, and redraws the board. Update looks for a full
 * and valid board; a win then passes through a delayed Win to the GameState event, where
 * On_UpdateGameState records the result and schedules the win dialog. m_gamestate decides which of
 * these steps may run. The saved copy of a game takes precedence over the chosen level, so whoever
 * wants a fresh board has to clear it first.
 */
#include "game/sudoku/play/SudokuPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/core/GlobalEventDef.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/UISound.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/play/SudokuBestTimes.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuPageParts.h"

namespace {

constexpr int kGameIdSudoku = 1;        // GameId SUDOKU: the day record's score index
constexpr int kSudokuProgressBase = 0;  // progress slots SUDOKU_0 ... SUDOKU_4

const Tessaro::GamePage::Rules kRules{
    .name = "SudokuPage",
    .settingsGame = "sudoku",
    .tipsFirst = Tessaro::KEY_SUDOKU_TIPS_MIN,
    .tipsLast = Tessaro::KEY_SUDOKU_TIPS_MAX,
    .difficultyMin = SudokuPage::kDifficultyMin,
    .difficultyMax = SudokuPage::kDifficultyMax,
    .restartWithoutBox = true,
};

}  // namespace

SudokuPage::SudokuPage() : GamePage(kRules) {}
SudokuPage::~SudokuPage() = default;

// ---------------------------------------------------------------- lifecycle

void SudokuPage::Awake() {
    if (LocalSettings* s = Settings())
        m_difficulty = s->SudokuDifficulty();
    m_history.clear();
    m_backup.clear();
}

void SudokuPage::OnEnable() {
    GamePage::OnEnable();
    LocalSettings* s = Settings();
    // The stored switches are applied again on each opening; without settings the built-in
    // defaults count.
    const bool toolbox = s ? s->SudokuToolbox() : LocalSettings::Default::SudokuToolbox;
    const bool ai = s ? s->SudokuAI() : LocalSettings::Default::SudokuAI;
    if (m_toolbox)
        m_toolbox->SetState(toolbox);
    if (m_ToolboxGroup)
        m_ToolboxGroup->SetActive(toolbox);
    if (m_ai)
        m_ai->SetState(ai);
    if (m_aiGroup)
        m_aiGroup->SetActive(ai);
    if (m_animateAI)
        m_animateAI->SetState(false);
    ShowNoteMode();
    // NewGame hides the solved mark and resets the board, so the look of a level solved earlier
    // has to be put back after it.
    NewGame();
    ShowSolvedState();
}

void SudokuPage::OnDisable() {
    GamePage::OnDisable();
    // A running solver animation must not go on entering numbers while the page is hidden.
    StopAI();
}

void SudokuPage::OnDestroy() {
    GamePage::OnDestroy();
    if (m_sudokuSolver) {
        m_sudokuSolver->Destroy();
        m_sudokuSolver.reset();
    }
}

void SudokuPage::Subscribe(Tessaro::Subscriptions& events) {
    // On_NextGame does not start a game itself but raises NewGame, which comes back through
    // On_NewGame.
    events.Add(EventBus::NewGame, this, &SudokuPage::On_NewGame);
    events.Add(EventBus::NextGame, this, &SudokuPage::On_NextGame);
    events.Add(EventBus::GameState, this, &SudokuPage::On_UpdateGameState);
    events.Add(EventBus::ChangeDifficulty, this, &SudokuPage::On_ChangeDifficulty);
    events.Add(EventBus::RewardItem, this, &SudokuPage::On_RewardItem);
    events.Add(EventBus::OptionKeepGameDraft, this, &SudokuPage::On_OptionKeepGameDraft);
    events.AddGlobal(Tessaro::EVENT_LANGUAGE_CONFIG_CHANGE, this, &SudokuPage::HandleLoctxtUpdate);
}

void SudokuPage::Update() {
    // Comes before the clock: a win found here changes the state at once, so the winning frame
    // adds no time.
    CheckWinCondition();
    // Unscaled time keeps the clock and the key presses true to real seconds whatever the game's
    // time scale.
    const float dt = engine::Time::unscaledDeltaTime();
    // The clock runs while the game is on screen with nothing over it and the app is in front.
    const auto pages = Tessaro::UIPage::PageStack();
    const bool onTop = !pages.empty() && pages.back() == this;
    if (m_gamestate == GameState::PLAYING && onTop && !m_appPaused)
        m_seconds += dt;
    ShowTimer();
    // The settings may have turned the marking of mistakes on or off.
    if (MistakesMarked() != m_mistakesMarked) {
        // The setting is polled by comparing it with the value last drawn, so the board and the
        // keypad are redrawn on a change and not on each frame.
        m_mistakesMarked = MistakesMarked();
        RefreshValidation();
        RefreshKeypadStatus();
    }
    // A hint stands until the board changes.
    if (m_hintStage > 0 && m_history.size() != m_hintHistory)
        ClearHint();
    // A key held down writes a note.
    for (std::size_t i = 0; i < m_keypad.size(); ++i) {
        // Stays null for an empty keypad slot or one without a button, which then counts as not
        // pressed.
        engine::Button* b =
            m_keypad[i] ? m_keypad[i]->gameObject()->GetComponent<engine::Button>() : nullptr;
        // One timer per key; the list grows on demand to match the keypad.
        if (i >= m_keyHeld.size())
            m_keyHeld.resize(i + 1, 0);
        if (!b || !b->pressed()) {
            // Letting go restarts the count, so several short taps do not add up to a long press.
            m_keyHeld[i] = 0;
            continue;
        }
        m_keyHeld[i] += dt;
        if (m_keyHeld[i] >= m_longPressSeconds) {
            // Releasing the button in code also ends the hold: the next frame sees it as not
            // pressed, so one long press writes one note.
            b->SetPressed(false);  // its release is no tap
            m_keyHeld[i] = 0;
            // Keys are stored from 0, digits start at 1.
            On_LongPressNumberPad(static_cast<int>(i) + 1);
        }
    }
}

void SudokuPage::HandleLoctxtUpdate(int, const Tessaro::EventArgs*) {
    ChangeTitleText();
}

// ---------------------------------------------------------------- starting a game

void SudokuPage::SetAreaLevel(int area, int level) {
    // Stores the choice and loads nothing; the board follows when the page is enabled or a new
    // game is asked for.
    m_area = area;
    m_level = level;
}

void SudokuPage::On_NewGame(int area, int level) {
    m_area = area;
    m_level = level;
    NewGame();
    ShowSolvedState();
}

void SudokuPage::On_NextGame(int area, int level) {
    // Has to come first: NewGame prefers a saved game to the level asked for, and would bring the
    // old one back.
    ClearSudokuStateBackup();
    EventBus::NewGame.Invoke(area, level);
}

void SudokuPage::NewGame() {
    // The cells are made once and used again for later games. After a failed attempt m_inited
    // stays false and the next game tries again.
    if (!m_inited)
        InitGrid();
    // Comes before the restore, which would otherwise have its history, notes and clock wiped
    // again.
    Reset();
    LocalSettings* s = Settings();
    const std::string marker = s ? s->SudokuStateBackup() : std::string();
    // A saved game is tried first; with no marker, or one that cannot be restored, the chosen
    // level is loaded.
    if (marker.empty() || !RestoreSudokuState(marker))
        LoadLevel(m_area, m_level);
    // Needs the board in place, so it follows the restore or the load.
    ComputeSolution();
    m_mistakesMarked = MistakesMarked();
    ChangeTitleText();
    RefreshDisplay();
    RefreshValidation();
    RefreshNotes();
    RefreshKeypadStatus();
    if (m_solvedMark)
        m_solvedMark->SetActive(false);
    if (m_tipsDot)
        m_tipsDot->SetActive(false);
    ShowHintCount();
    // The event reaches On_UpdateGameState, which sets m_gamestate and closes the result dialogs
    // of the game before.
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
    ShowToolStates();
    ShowTimer();
}

bool SudokuPage::SolvedBefore() const {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return false;
    // An entry of 0 marks a level solved with help and does not count; nor does a level beyond the
    // end of the list.
    const auto& stars = data->GetProgress(kSudokuProgressBase + m_area).stars;
    return m_level >= 0 && static_cast<std::size_t>(m_level) < stars.size() &&
           stars[static_cast<std::size_t>(m_level)] > 0;
}

void SudokuPage::ShowSolvedState() {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    const auto& stars = data->GetProgress(kSudokuProgressBase + m_area).stars;
    const bool solved = m_level >= 0 && static_cast<std::size_t>(m_level) < stars.size() &&
                        stars[static_cast<std::size_t>(m_level)] > 0;
    // A level the player has solved is shown resolved when opened, instead of as an empty puzzle.
    if (solved)
        FlashResolve(false);
    if (m_solvedMark)
        m_solvedMark->SetActive(solved);
    ShowToolStates();
}

void SudokuPage::LoadLevel(int, int) {
    // The parameters are unnamed because the level comes from m_area and m_level. If there is no
    // such puzzle, the new matrix stays as constructed.
    m_sudokuMatrix = SudokuMatrix();
    if (auto* numeric = Tessaro::NumericManager::Instance()) {
        const auto& quiz = numeric->GetSudokuQuiz(m_area);
        if (m_level >= 0 && static_cast<std::size_t>(m_level) < quiz.size())
            m_sudokuMatrix.FromText(quiz[static_cast<std::size_t>(m_level)]);
    }
    // A copy of the givens from before the first move, kept apart from the board that play
    // changes.
    m_matrixPuzzle = m_sudokuMatrix.Copy();
    // This count is also the reward: Win passes it on and the win dialog shows it, so a puzzle
    // with 50 blanks pays 50.
    m_nOriginBlanks = m_matrixPuzzle.Count(0);
    // A mask of the givens: a blank gives 1 - 1 = 0 and a filled cell 1 - 0 = 1.
    m_sudokuMatrixFixed = Ones() - m_matrixPuzzle.FindAll(0);
    m_validated = m_sudokuMatrixFixed.Copy();
}

void SudokuPage::Reset() {
    StopAI();
    // The delayed calls of the last game are dropped, since a Win still waiting would otherwise
    // strike the new board.
    CancelInvoke(&SudokuPage::FinishAnimateInput);
    CancelInvoke(&SudokuPage::Win);
    m_pending.clear();
    if (m_flyKey)
        m_flyKey->SetActive(false);
    for (auto& step : m_history)
        step.undo.clear();
    m_history.clear();
    for (auto& column : m_notes)
        for (auto& notes : column)
            notes.clear();
    if (m_undoCount)
        m_undoCount->SetText("0");
    m_steps = 0;
    m_aiUsed = false;
    m_noteAll = false;
    m_darkenConflict = false;
    m_backup.clear();
    m_status = Matrix(kSize, kSize, static_cast<int>(CellState::NORMAL));
    // A column and row of -1 mean that no cell is selected.
    m_selected = {-1, -1};
    m_shortcutNumber = 0;
    m_struck.fill(0);
    m_redo.clear();
    m_seconds = 0;
    m_mistakes = 0;
    ClearHint();
}

// Cells are 64 apart, with 2 more at each box border, and the middle cell (4, 4) lies at the
// origin. Column 2 is at -128 - 2 = -130 and column 3 at -64 + 0 = -64, a step of 66. The y axis
// points up, so row 0 has the largest value, 256 + 2 = 258.
engine::Vector3 SudokuPage::CellXYToPos(int x, int y) {
    return {static_cast<float>((x - 4) * 64 + (x / 3 - 1) * 2),
            static_cast<float>((4 - y) * 64 + (1 - y / 3) * 2), 0};
}

void SudokuPage::InitGrid() {
    if (!m_grid) {
        engine::Log::Warning("SudokuPage: no board object");
        return;
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            engine::SceneObject* obj = engine::Instantiate(m_cellprefab, m_grid.get());
            SudokuCell* cell = obj ? obj->GetComponent<SudokuCell>() : nullptr;
            if (!cell) {
                engine::Log::Error(fmt::format("SudokuPage: no cell in {}", m_cellprefab));
                if (obj)
                    engine::Destroy(obj);
                return;
            }
            obj->SetName(fmt::format("Cell {} {}", x, y));
            obj->SetActive(true);
            engine::Vector3 p = CellXYToPos(x, y);
            if (auto* rt = obj->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition({p.x, p.y});
            // The cell keeps this callback, so it holds a Ref and tests it before calling the
            // page.
            engine::Ref<SudokuPage> self(this);
            cell->Init(
                [self](int cx, int cy) {
                    if (self)
                        self->On_ClickCell(cx, cy);
                },
                x, y);
            // Cells and notes are indexed by column first, then row.
            m_cells[x][y] = cell;
            m_notes[x][y].clear();
        }
    }
    // Reached after all 81 cells exist; the early returns above leave it false.
    m_inited = true;
}

void SudokuPage::ChangeTitleText() {
    // Area and level count from zero: area 2 with level 16 shows the third grade's name and 17.
    if (m_title)
        m_title->SetText(fmt::format(
            "{} - {}", Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_GRADE_0) + m_area),
            m_level + 1));
}

// ---------------------------------------------------------------- winning

void SudokuPage::CheckWinCondition() {
    // Update calls this on each frame, so a game already won must drop out here.
    if (m_gamestate != GameState::PLAYING)
        return;
    // A full board without a clash is solved, whatever its numbers were marked on the way.
    if (m_sudokuMatrix.Count(0) != 0 || !m_sudokuMatrix.ValidateAll9Full())
        return;
    // The state changes now and not after the delay; otherwise each frame until then would
    // schedule another Win.
    m_gamestate = GameState::WIN;
    Invoke(&SudokuPage::Win, kWinDelay);
}

void SudokuPage::Win() {
    // Highlights are cleared before the event, so the finished board shows plain behind the
    // result.
    SetAllStatus(CellState::NORMAL);
    RefreshGridStatusColor();
    RefreshKeypadStatus();
    EventBus::GameState.Invoke(static_cast<int>(GameState::WIN), m_nOriginBlanks, m_steps);
}

// Runs for each change of state, whoever raised it. In a win, param is the number of blanks the
// puzzle had, used as the reward, and steps goes into the day's score.
void SudokuPage::On_UpdateGameState(int state, int param, int steps) {
    MakeResultDialogs(false);
    m_gamestate = static_cast<GameState>(state);
    ShowToolStates();
    if (m_gamestate == GameState::PLAYING) {
        // A win dialog still waiting out its delay would otherwise pop up over the new game.
        CancelInvoke(&SudokuPage::PopupWinDialog);
        CloseResultDialogs();
        return;
    }
    if (m_gamestate != GameState::WIN)
        return;
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    ClearHint();
    // The time and the mistakes of the game, and the level's best time.
    const int seconds = static_cast<int>(m_seconds);
    m_winText = T(enLanguage::KEY_REWARDX2_TIPS);
    // Replaces the first {0} and leaves a translation without one as it is.
    auto line = [](enLanguage key, const std::string& value) {
        std::string text = T(key);
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, value);
        return text;
    };
    std::string stats =
        line(enLanguage::KEY_SUDOKU_WIN_TIME, Tessaro::SudokuBestTimes::Format(seconds));
    // Best times are kept for catalogue levels solved without the solver's help.
    if (!IsOwnPuzzle() && !m_aiUsed) {
        Tessaro::SudokuBestTimes times = Tessaro::SudokuBestTimes::Load();
        // At least one second is offered, because a best time of 0 means none. A quicker time than
        // the stored one is saved before Best is read, so the line shown can already name this
        // game.
        if (times.Offer(m_area, m_level, std::max(seconds, 1)))
            times.Save();
        stats += "   " + line(enLanguage::KEY_SUDOKU_BEST_TIME,
                              Tessaro::SudokuBestTimes::Format(times.Best(m_area, m_level)));
    }
    if (MistakesMarked())
        stats += "   " + line(enLanguage::KEY_SUDOKU_WIN_MISTAKES, fmt::format("{}", m_mistakes));
    if (IsOwnPuzzle()) {
        // A puzzle of the player's own: no level, no coins, no day's score.
        m_winText = T(enLanguage::KEY_SUDOKU_OWN_PUZZLE) + "\n" + stats;
        // The player's own puzzle ends here, before any progress is touched, since m_area and
        // m_level do not describe it.
        ClearSudokuStateBackup();
        if (m_winDialog) {
            m_winDialog->SetRewards(0);
            m_winDialog->SetText(T(enLanguage::KEY_SUCCESS), m_winText);
        }
        Invoke(&SudokuPage::PopupWinDialog, kWinDialogDelay);
        return;
    }
    m_winText += "\n" + stats;
    const int slot = kSudokuProgressBase + m_area;
    Tessaro::GameProgress& progress = data->GetProgress(slot);
    const bool hasEntry = m_level >= 0 && static_cast<std::size_t>(m_level) < progress.stars.size();
    if (m_aiUsed) {
        // An entry of 0 lengthens the list and so opens the next level without calling this one
        // solved by the player. An entry already there is kept, so a 3 earned earlier is not
        // lowered by using help.
        if (!hasEntry)
            progress.stars.push_back(0);
        data->SaveProgress(slot, progress);
        EventBus::GameProgress.Invoke();
        FloatKey(static_cast<int>(enLanguage::KEY_SOLVED_TIPS), kGreen, 2.0f);
        return;
    }
    if (m_solvedMark)
        m_solvedMark->SetActive(true);
    // A level solved before and played again earns nothing a second time.
    const bool again = hasEntry && progress.stars[static_cast<std::size_t>(m_level)] > 0;
    if (!again) {
        progress.UpdateLevelStar(m_level, 3);
        data->SaveProgress(slot, progress);
        FileDayScore(kGameIdSudoku, steps);
    }
    EventBus::GameProgress.Invoke();  // also a new best time
    if (m_winDialog) {
        m_winDialog->SetRewards(again ? 0 : param);
        m_winDialog->SetText(T(enLanguage::KEY_SUCCESS), m_winText);
    }
    // The game is over: its saved copy is of no more use.
    ClearSudokuStateBackup();
    // The delay leaves the finished board in view for a moment; a new game started meanwhile
    // cancels the call.
    Invoke(&SudokuPage::PopupWinDialog, kWinDialogDelay);
}

void SudokuPage::PopupWinDialog() {
    if (!m_winDialog)
        return;
    PrepareResultDialog(*m_winDialog, false);
    m_winDialog->Popup(this);
    // After showing: the dialog's localised labels refresh when it is shown.
    m_winDialog->SetText(T(enLanguage::KEY_SUCCESS),
                         m_winText.empty() ? T(enLanguage::KEY_REWARDX2_TIPS) : m_winText);
}

void SudokuPage::On_ChangeDifficulty(int difficulty) {
    m_difficulty = difficulty;
    if (LocalSettings* s = Settings())
        s->SetSudokuDifficulty(difficulty);
    // Restarts the same level: On_NextGame clears the saved copy and raises NewGame.
    EventBus::NextGame.Invoke(m_area, m_level);
}

void SudokuPage::On_RewardItem(std::string item, int count) {
    // An item that is not granted as hints leaves the display untouched.
    if (!GrantRewardHints(item, count))
        return;
    ShowHintCount();
    if (m_tipsDot)
        m_tipsDot->SetActive(false);
}

// ---------------------------------------------------------------- restart and leave

// The same puzzle again from its givens, whether it was in play or won (a level solved before
// is played again, for no second reward).
void SudokuPage::StartOver() {
    // With the saved copy still there, NewGame would bring the game back in its present state
    // instead of the bare givens.
    ClearSudokuStateBackup();
    NewGame();
    // NewGame has hidden the mark. It alone is put back, not the solution as ShowSolvedState does,
    // because the player wants to solve the level again.
    if (m_solvedMark)
        m_solvedMark->SetActive(SolvedBefore());
}

// The back button and the back key both come here (through Close). With unfinished games
// kept, a game left is kept and comes back when the level is entered again; without, it is
// gone once the player has said so, and stays when they answer No and play on.
void SudokuPage::Close() {
    // A game that is won or not running has nothing to lose, so no question is asked.
    if (m_gamestate != GameState::PLAYING) {
        Leave();
        return;
    }
    engine::Ref<SudokuPage> self(this);
    const bool asked = Confirm(static_cast<int>(KeepsGames() ? enLanguage::KEY_SUDOKU_LEAVE_KEPT
                                                             : enLanguage::KEY_CONFIRM_LEAVE),
                               [self] {
                                   if (self)
                                       self->Leave();
                               });
    // When no question could be put, the page still has to close.
    if (!asked)
        Leave();
}

bool SudokuPage::KeepsGames() {
    LocalSettings* s = Settings();
    return s ? s->KeepGameDraft() : LocalSettings::Default::KeepGameDraft;
}

void SudokuPage::Leave() {
    // A game in play is saved if the settings say so; in the other cases the copy is removed, so
    // that it does not come back on the next visit.
    if (m_gamestate == GameState::PLAYING && KeepsGames())
        BackupSudokuState();
    else
        ClearSudokuStateBackup();
    // Calls the base version by name, as this class's own Close would ask the question again.
    UIPage::Close();
}

// ---------------------------------------------------------------- groups and dialogs

void SudokuPage::On_ToggleToolbox() {
    Tessaro::UISound::Click();
    // Read before the toggle is changed. Without a toggle object the result is true, so the group
    // is shown.
    const bool on = !(m_toolbox && m_toolbox->State());
    if (m_toolbox)
        m_toolbox->SetState(on);
    if (m_ToolboxGroup)
        m_ToolboxGroup->SetActive(on);
    if (LocalSettings* s = Settings())
        s->SetSudokuToolbox(on);
}

void SudokuPage::On_ToggleAIGroup() {
    Tessaro::UISound::Click();
    const bool on = !(m_ai && m_ai->State());
    if (m_ai)
        m_ai->SetState(on);
    if (m_aiGroup)
        m_aiGroup->SetActive(on);
    // Stored so that OnEnable can bring the group back as the player left it.
    if (LocalSettings* s = Settings())
        s->SetSudokuAI(on);
}

// ---------------------------------------------------------------- registration

void SudokuPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<SudokuPage>("SudokuPage");
    // The fields common to the game pages join the same registration before the ones of this page
    // are added.
    RegisterGamePageFields(reg);
    reg.Field("m_cellprefab", &SudokuPage::m_cellprefab)
        .Field("m_grid", &SudokuPage::m_grid)
        .Field("m_keypad", &SudokuPage::m_keypad)
        .Field("m_keypadCount", &SudokuPage::m_keypadCount)
        .Field("m_keypadFrame", &SudokuPage::m_keypadFrame)
        .Field("m_flyKey", &SudokuPage::m_flyKey)
        .Field("m_flyNumber", &SudokuPage::m_flyNumber)
        .Field("m_showKeypadCount", &SudokuPage::m_showKeypadCount)
        .Field("m_tipsDot", &SudokuPage::m_tipsDot)
        .Field("m_tipsNumber", &SudokuPage::m_tipsNumber)
        .Field("m_NoteToggle", &SudokuPage::m_NoteToggle)
        .Field("m_toolbox", &SudokuPage::m_toolbox)
        .Field("m_ToolboxGroup", &SudokuPage::m_ToolboxGroup)
        .Field("m_ai", &SudokuPage::m_ai)
        .Field("m_aiGroup", &SudokuPage::m_aiGroup)
        .Field("m_animateAI", &SudokuPage::m_animateAI)
        .Field("m_solvedMark", &SudokuPage::m_solvedMark)
        .Field("m_undoCount", &SudokuPage::m_undoCount)
        .Field("m_timerText", &SudokuPage::m_timerText)
        .Field("m_newGameLabel", &SudokuPage::m_newGameLabel)
        .Field("m_autoNotesOutline", &SudokuPage::m_autoNotesOutline)
        .Field("m_darkenOutline", &SudokuPage::m_darkenOutline)
        .Field("m_hintColor", &SudokuPage::m_hintColor)
        .Field("m_proofColor", &SudokuPage::m_proofColor)
        .Field("m_hintFrame", &SudokuPage::m_hintFrame)
        .Field("m_keyNoteMode", &SudokuPage::m_keyNoteMode)
        .Field("m_switchOn", &SudokuPage::m_switchOn)
        .Field("m_switchOff", &SudokuPage::m_switchOff)
        .Field("m_longPressSeconds", &SudokuPage::m_longPressSeconds)
        .Field("m_blankColor", &SudokuPage::m_blankColor)
        .Field("m_relatedColor", &SudokuPage::m_relatedColor)
        .Field("m_darkColor", &SudokuPage::m_darkColor)
        .Field("m_sameColor", &SudokuPage::m_sameColor)
        .Field("m_conflictColor", &SudokuPage::m_conflictColor)
        .Field("m_selectedColor", &SudokuPage::m_selectedColor)
        .Field("m_fixedFontColor", &SudokuPage::m_fixedFontColor)
        .Field("m_inputFontColor", &SudokuPage::m_inputFontColor)
        .Field("m_errorFontColor", &SudokuPage::m_errorFontColor)
        .Field("m_tipsFontColor", &SudokuPage::m_tipsFontColor)
        .Field("m_keyNormal", &SudokuPage::m_keyNormal)
        .Field("m_keyHighlight", &SudokuPage::m_keyHighlight)
        .Field("m_keyShortcut", &SudokuPage::m_keyShortcut)
        .Field("m_keyDisable", &SudokuPage::m_keyDisable)
        .Field("m_selectedFrame", &SudokuPage::m_selectedFrame)
        .Field("m_sameFrame", &SudokuPage::m_sameFrame)
        .Field("m_conflictFrame", &SudokuPage::m_conflictFrame)
        .Field("m_selectedFrameWidth", &SudokuPage::m_selectedFrameWidth)
        .Field("m_sameFrameWidth", &SudokuPage::m_sameFrameWidth)
        .Field("m_conflictFrameWidth", &SudokuPage::m_conflictFrameWidth)
        .Handler("On_ClickNumberPad_1", &SudokuPage::On_ClickNumberPad_1)
        .Handler("On_ClickNumberPad_2", &SudokuPage::On_ClickNumberPad_2)
        .Handler("On_ClickNumberPad_3", &SudokuPage::On_ClickNumberPad_3)
        .Handler("On_ClickNumberPad_4", &SudokuPage::On_ClickNumberPad_4)
        .Handler("On_ClickNumberPad_5", &SudokuPage::On_ClickNumberPad_5)
        .Handler("On_ClickNumberPad_6", &SudokuPage::On_ClickNumberPad_6)
        .Handler("On_ClickNumberPad_7", &SudokuPage::On_ClickNumberPad_7)
        .Handler("On_ClickNumberPad_8", &SudokuPage::On_ClickNumberPad_8)
        .Handler("On_ClickNumberPad_9", &SudokuPage::On_ClickNumberPad_9)
        .Handler("On_ClickTrash", &SudokuPage::On_ClickTrash)
        .Handler("On_ClickUndo", &SudokuPage::On_ClickUndo)
        .Handler("On_ClickRedo", &SudokuPage::On_ClickRedo)
        .Handler("On_ClickToggleNote", &SudokuPage::On_ClickToggleNote)
        .Handler("On_ClickClearAll", &SudokuPage::On_ClickClearAll)
        .Handler("On_ClickHints", &SudokuPage::On_ClickHints)
        .Handler("On_ClickAnimateAI", &SudokuPage::On_ClickAnimateAI)
        .Handler("On_ClickFlashSolve", &SudokuPage::On_ClickFlashSolve)
        .Handler("On_ClickAutoFillNote", &SudokuPage::On_ClickAutoFillNote)
        .Handler("On_ClickDarkenConflictGrid", &SudokuPage::On_ClickDarkenConflictGrid)
        .Handler("On_ToggleToolbox", &SudokuPage::On_ToggleToolbox)
        .Handler("On_ToggleAIGroup", &SudokuPage::On_ToggleAIGroup);
}

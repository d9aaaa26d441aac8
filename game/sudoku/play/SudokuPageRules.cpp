// How the Sudoku play page judges the board as it stands (accepted and rejected entries,
// mistakes against the solution, key counts), the two layers of notes, redo, the cleared board
// of the player's own, the timer and the part of the saved game beside its snapshot.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/content/ui/UILocText.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/UISound.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/play/SudokuBestTimes.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuGameExtras.h"
#include "game/sudoku/play/SudokuPage.h"

using Tessaro::enLanguage;
using Tessaro::EventBus;
using Tessaro::GameState;
using Tessaro::LocalSettings;
using Tessaro::Matrix;
using Tessaro::SudokuMatrix;

namespace {

// Cells are numbered row by row: x 4, y 2 gives 22. m_solution and m_struck are both read with
// this index, so the list ComputeSolution fills m_solution from has to be in the same order.
int Index(int x, int y) {
    return 9 * y + x;
}

}  // namespace

// Both the setting and a computed solution are needed. Without the second condition
// RefreshValidation would compare entries with the zeros ComputeSolution leaves behind and reject
// each one.
bool SudokuPage::MistakesMarked() const {
    LocalSettings* s = LocalSettings::Instance();
    const bool on = s ? s->SudokuCheckMistakes() : LocalSettings::Default::SudokuCheckMistakes;
    return on && m_hasSolution;
}

// A puzzle without a single given counts as the player's own, which is the state ClearBoard
// leaves.
bool SudokuPage::IsOwnPuzzle() const {
    return m_matrixPuzzle.Count(0) == m_matrixPuzzle.Area();
}

// The flag drops first, so each early return leaves mistakes unmarked. The result depends on
// m_matrixPuzzle alone, so it has to be computed again after that matrix changes, as ClearBoard
// does.
void SudokuPage::ComputeSolution() {
    m_hasSolution = false;
    m_solution.fill(0);
    if (IsOwnPuzzle())
        return;
    // The solver gets a copy of the puzzle and leaves its answer in the same vector, so
    // m_matrixPuzzle keeps its blanks.
    std::vector<int> values = m_matrixPuzzle.ToArray();
    Tessaro::DancingLinkOptimizedSolver solver;
    solver.SetNodeBudget(kSolveNodeBudget);
    // The size is compared as well because std::copy below writes as many values as it is given,
    // and m_solution does not grow.
    if (!solver.Solve(values) || values.size() != m_solution.size()) {
        engine::Log::Warning("SudokuPage: the puzzle has no solution; mistakes are not marked");
        return;
    }
    std::copy(values.begin(), values.end(), m_solution.begin());
    m_hasSolution = true;
}

// Rebuilds the whole accepted mask, because one entry can change the verdict on others. Blanks get
// 0 and givens get 1. An entry of 5 that conflicts with nothing, where the solution has 7, gets 0
// while mistakes are marked and 1 otherwise.
void SudokuPage::RefreshValidation() {
    const bool mistakes = MistakesMarked();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int v = m_sudokuMatrix.GetValue(x, y);
            bool ok = v > 0;
            // Givens skip both checks, so when an entry repeats a given only the entry is
            // rejected.
            if (ok && !IsGiven(x, y)) {
                ok = !m_sudokuMatrix.CheckConflict(x, y, v);
                if (ok && mistakes)
                    ok = m_solution[static_cast<std::size_t>(Index(x, y))] == v;
            }
            m_validated.SetValue(x, y, ok ? 1 : 0);
            ShowCellNumber(x, y);
        }
}

// Each comparison adds 0 or 1: with five 7s on the board, one of them rejected, the result for 7
// is 4. It reads m_validated, so after a change to the board RefreshValidation has to run first.
int SudokuPage::CountAccepted(int n) const {
    int count = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            count += m_sudokuMatrix.GetValue(x, y) == n && m_validated.GetValue(x, y) == 1;
    return count;
}

// Draws two layers on a blank cell: the numbers the board still allows, when m_noteAll is on, and
// the player's own. A number the player noted is left out of the automatic layer, so it is not
// drawn in both.
void SudokuPage::ShowCellNotes(int x, int y) {
    SudokuCell* cell = Cell(x, y);
    if (!cell || m_sudokuMatrix.GetValue(x, y) != 0)
        return;
    const std::vector<int>& own = m_notes[x][y];
    std::vector<int> automatic;
    if (m_noteAll) {
        // Bit n stands for number n: with bits 3 and 5 set (0x28), the automatic notes leave out 3
        // and 5 even where the board allows them.
        const std::uint16_t struck = m_struck[static_cast<std::size_t>(Index(x, y))];
        for (int n : m_sudokuMatrix.FindAllowNumbers(x, y))
            if (!(struck & (1u << n)) && std::find(own.begin(), own.end(), n) == own.end())
                automatic.push_back(n);
    }
    // The automatic notes in their own grey, the player's in their colour beside them.
    cell->SetNote(automatic, m_tipsFontColor, false);
    // The player's notes stay visible when the board no longer allows them and change to the error
    // colour instead.
    for (int n : own)
        cell->SetNote(n, m_sudokuMatrix.IsAllowed(x, y, n) ? m_inputFontColor : m_errorFontColor,
                      true);
}

void SudokuPage::RefreshNotes() {
    if (!m_inited)
        return;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ShowCellNotes(x, y);
}

// A new move drops what waits in m_redo, since those moves followed from a board that has now
// changed. During a replay m_redoing keeps them: with three moves waiting, one redo leaves two for
// the next click.
void SudokuPage::PushHistory(SudokuStep step) {
    m_history.push_back(std::move(step));
    if (!m_redoing)
        m_redo.clear();
    ShowUndoCount();
}

// Replays the move through the same methods that carry out input, deletion and notes, instead of
// writing the board directly. The undo records stored in the move are not used.
void SudokuPage::On_ClickRedo() {
    Tessaro::UISound::Click();
    if (m_redo.empty() || AIRunning())
        return;
    ++m_steps;
    SudokuStep move = std::move(m_redo.back());
    m_redo.pop_back();
    const int x = move.x, y = move.y, n = move.n;
    // The move has already left m_redo, so one that lies off the board is simply dropped.
    // Returning before m_redoing is set keeps the flag from staying on.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize)
        return;
    m_redoing = true;
    switch (static_cast<SudokuVerb>(move.verb)) {
        case SudokuVerb::INPUT:
            // The same key on the same cell again: the number it entered, or the blank it left.
            InputIntoCell(x, y, n == 0 ? m_sudokuMatrix.GetValue(x, y) : n, true);
            break;
        case SudokuVerb::DELETE:
            // On_ClickTrash takes no cell, so the selection has to be moved to the cell of the
            // move first.
            m_selected = {x, y};
            On_ClickTrash();
            break;
        case SudokuVerb::NOTE:
            NoteIntoCell(x, y, n, true);
            break;
        case SudokuVerb::UNNOTE:
            UnNoteIntoCell(x, y, n, true);
            break;
        default:
            break;
    }
    // Must be cleared again here, or the player's next new move would leave outdated moves in
    // m_redo.
    m_redoing = false;
    SelectCell(x, y);
    RefreshNotes();
    BackupSudokuState();
}

// The order matters: the board and the puzzle are emptied before anything is computed or drawn
// from them, and the backup comes last so that it stores the cleared state.
void SudokuPage::ClearBoard() {
    Reset();
    m_sudokuMatrix = SudokuMatrix();
    // A puzzle of the player's own: nothing is given any more, also in the saved game.
    m_matrixPuzzle = Matrix(kSize, kSize, 0);
    // All 9 x 9 cells are blank now.
    m_nOriginBlanks = 81;
    m_sudokuMatrixFixed = Matrix(kSize, kSize, 0);
    m_validated = Matrix(kSize, kSize, 0);
    // With no givens left this returns early and leaves m_hasSolution false, so entries on the
    // empty board are judged by conflicts alone.
    ComputeSolution();
    RefreshDisplay();
    RefreshNotes();
    RefreshKeypadStatus();
    ShowToolStates();
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
    FloatKey(static_cast<int>(enLanguage::KEY_CELL_CLEARED), {0, 1, 0, 1}, 3.0f);
    BackupSudokuState();
}

// BackupSudokuState checks KeepGameDraft itself, so the setting must already be stored when this
// is called. Turning the option off does nothing here.
void SudokuPage::On_OptionKeepGameDraft(bool on) {
    // Turned back on during a game: the board on screen is kept from now on.
    if (on && m_gamestate == GameState::PLAYING && gameObject()->activeInHierarchy())
        BackupSudokuState();
}

void SudokuPage::ShowToolStates() {
    if (m_autoNotesOutline)
        m_autoNotesOutline->color = m_noteAll ? m_switchOn : m_switchOff;
    if (m_darkenOutline)
        m_darkenOutline->color = m_darkenConflict ? m_switchOn : m_switchOff;
    if (m_newGameLabel) {
        const enLanguage key = m_gamestate == GameState::PLAYING ? enLanguage::KEY_SUDOKU_RESTART
                                                                 : enLanguage::KEY_NEW_GAME;
        // The label's own localiser keeps it in the player's language from now on.
        if (auto* loc = m_newGameLabel->GetComponent<Tessaro::UILocText>()) {
            // SetText() takes no key, so locType has to be set before it.
            loc->locType = key;
            loc->SetText();
        } else {
            m_newGameLabel->SetText(Tessaro::LocManager::T(static_cast<int>(key)));
        }
    }
}

void SudokuPage::ShowTimer() {
    if (!m_timerText)
        return;
    LocalSettings* s = LocalSettings::Instance();
    const bool shown = s ? s->SudokuShowTimer() : LocalSettings::Default::SudokuShowTimer;
    if (m_timerText->gameObject()->activeSelf() != shown)
        m_timerText->gameObject()->SetActive(shown);
    // Written again only when the second it shows changes.
    const int second = static_cast<int>(std::floor(m_seconds));
    // While the timer is hidden m_timerShown keeps its old value, so the text catches up once it
    // is shown again. The empty check writes the first text even if m_timerShown already equals
    // the second: 59.9 gives 59.
    if (shown && (second != m_timerShown || m_timerText->text().empty())) {
        m_timerShown = second;
        m_timerText->SetText(Tessaro::SudokuBestTimes::Format(second));
    }
}

void SudokuPage::OnApplicationPause(bool paused) {
    m_appPaused = paused;
}

// Area, level and board are stored with the notes so that RestoreExtras can tell whether they
// belong to the board it has.
void SudokuPage::SaveExtras() {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    Tessaro::SudokuGameExtras extras;
    extras.area = m_area;
    extras.level = m_level;
    extras.matrix = m_sudokuMatrix.Copy();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int bits = 0;
            // The notes of a cell become one number with bit n set for note n: 2, 5 and 9 give 4 +
            // 32 + 512 = 548. The range check keeps the shift within bits 1 to 9.
            for (int n : m_notes[x][y])
                if (n >= 1 && n <= 9)
                    bits |= 1 << n;
            extras.notes.SetValue(x, y, bits);
            extras.struck.SetValue(x, y, m_struck[static_cast<std::size_t>(Index(x, y))]);
        }
    extras.seconds = static_cast<std::int32_t>(m_seconds);
    extras.mistakes = m_mistakes;
    data->SaveObject(extras, Tessaro::DataManager::kSudokuExtrasFile);
}

// Takes everything or nothing: on a mismatch the notes, time and mistakes of the page stay as they
// are. m_area, m_level and m_sudokuMatrix must already hold the restored game, since the extras
// are compared with them.
void SudokuPage::RestoreExtras() {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    auto extras =
        data->LoadObject<Tessaro::SudokuGameExtras>(Tessaro::DataManager::kSudokuExtrasFile);
    if (!extras)
        return;
    auto sized = [](const Matrix& m) { return m.Width() == kSize && m.Height() == kSize; };
    if (extras->area != m_area || extras->level != m_level || !sized(extras->matrix) ||
        !sized(extras->notes) || !sized(extras->struck) ||
        extras->matrix.ToArray() != m_sudokuMatrix.ToArray()) {
        engine::Log::Info("SudokuPage: the saved notes belong to another board; left out");
        return;
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            auto& notes = m_notes[x][y];
            notes.clear();
            const int bits = extras->notes.GetValue(x, y);
            // Only blank cells get notes back, in rising order whatever order they were entered
            // in: 548 gives 2, 5, 9.
            if (m_sudokuMatrix.GetValue(x, y) == 0)
                for (int n = 1; n <= 9; ++n)
                    if (bits & (1 << n))
                        notes.push_back(n);
            // The mask 0x3fe keeps bits 1 to 9, the only ones that stand for numbers.
            m_struck[static_cast<std::size_t>(Index(x, y))] =
                static_cast<std::uint16_t>(extras->struck.GetValue(x, y) & 0x3fe);
        }
    // A negative time or count in the file becomes 0.
    m_seconds = std::max(0, extras->seconds);
    m_mistakes = std::max(0, extras->mistakes);
}

// Input on the Sudoku play page: selecting cells, entering and erasing numbers, notes, the
// history of moves and taking them back, and clearing the board.

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "game/content/enLanguage.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/UISound.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuPage.h"
#include "game/sudoku/play/SudokuPageParts.h"

// ---------------------------------------------------------------- selection

void SudokuPage::SelectCell(int x, int y) {
    // While the automatic solving runs, only the selection moves. Its demo marks stay on the
    // board, even when a rollback comes through here by way of Undo.
    if (AIRunning()) {
        m_selected = {x, y};
        return;
    }
    // A held number is released when the selection moves to another cell, so this comparison must
    // come before m_selected is overwritten.
    if (m_selected != std::pair<int, int>{x, y})
        m_shortcutNumber = 0;
    // A number accepted nine times has no cell left to go to, so it is not held any longer.
    if (m_shortcutNumber > 0 && CountAccepted(m_shortcutNumber) >= 9)
        m_shortcutNumber = 0;
    SetAllStatus(CellState::NORMAL);
    LocalSettings* s = Settings();
    if (s ? s->SudokuHighlightRelated() : LocalSettings::Default::SudokuHighlightRelated)
        HighlightRelated(x, y);
    const int v = m_sudokuMatrix.GetValue(x, y);
    if (v > 0) {
        // Darkening also covers the cells that hold v, so the same-number marks have to follow it.
        if (m_darkenConflict)
            DarkenConflict(v);
        HighlightSameNumber(v);
    }
    m_selected = {x, y};
    SetStatus(x, y, CellState::SELECTED);
    RefreshGridStatusColor();
    RefreshKeypadStatus();
}

// Changes the state only; the caller repaints, as On_ClickCell does right after it.
void SudokuPage::CancelSelect() {
    if (!HasSelection())
        return;
    m_selected = {-1, -1};
    m_shortcutNumber = 0;
    SetAllStatus(CellState::NORMAL);
}

// A tap means one of three things, tested in this order: enter the held number into a blank cell,
// select a different cell, or act on the cell already selected.
void SudokuPage::On_ClickCell(int x, int y) {
    Tessaro::UISound::Click();
    ++m_steps;
    const int v = m_sudokuMatrix.GetValue(x, y);
    LocalSettings* s = Settings();
    const bool quick = s ? s->SudokuShortcutInput() : LocalSettings::Default::SudokuShortcutInput;
    if (quick && v == 0 && m_shortcutNumber > 0) {
        SetAllStatus(CellState::NORMAL);
        // Set directly and not through SelectCell, which would release the held number on a change
        // of cell. This way the same number can be tapped into one blank after another.
        m_selected = {x, y};
        AnimateInputIntoCell(m_shortcutNumber);
        return;
    }
    if (m_selected != std::pair<int, int>{x, y}) {
        SelectCell(x, y);
        return;
    }
    if (v == 0) {
        CancelSelect();
        RefreshGridStatusColor();
    } else {
        // A second tap on a filled cell toggles holding: with nothing held, a cell showing 5 makes
        // 5 the held number, and another tap lets it go. If nine 5s are already accepted, the next
        // lines drop it at once.
        m_shortcutNumber = m_shortcutNumber == 0 ? v : 0;
        if (CountAccepted(v) > 8)
            m_shortcutNumber = 0;
        ShowHeldNumber();
    }
    RefreshKeypadStatus();
}

void SudokuPage::ShowHeldNumber() {
    // The held number's cells stand out, over the selection's own marks.
    if (HasSelection())
        SelectCell(m_selected.first, m_selected.second);
    // Tested only now because SelectCell may just have released a number that is complete.
    if (m_shortcutNumber > 0) {
        HighlightSameNumber(m_shortcutNumber);
        // The selected cell may hold this very number and has then just been marked SAME, so its
        // own mark is put back on top.
        if (HasSelection())
            SetStatus(m_selected.first, m_selected.second, CellState::SELECTED);
        RefreshGridStatusColor();
    }
}

// ---------------------------------------------------------------- keys and input

void SudokuPage::On_ClickNumberPad(int n) {
    Tessaro::UISound::Click();
    ++m_steps;
    if (n < 1 || n > 9)
        return;
    if (HasSelection()) {
        auto [x, y] = m_selected;
        const int v = m_sudokuMatrix.GetValue(x, y);
        // Decides whether the key acts on the cell. Over a player's 4, key 6 replaces it, while
        // key 4 falls through to the holding below, as does every key over a given.
        if (v == 0 || (v != n && !IsGiven(x, y))) {
            if (!m_NoteMode) {
                AnimateInputIntoCell(n);
            } else if (v != 0) {
                FloatKey(static_cast<int>(enLanguage::KEY_ALREADY_FILLED), kGreen, 2.0f);
            } else {
                const auto& notes = m_notes[x][y];
                if (std::find(notes.begin(), notes.end(), n) != notes.end())
                    UnNoteIntoCell(x, y, n, true);
                else
                    NoteIntoCell(x, y, n, true);
            }
            return;
        }
    }
    // Any key releases a held number, even a different one: with 3 held, the first press of 7 only
    // lets go of 3, and the second press holds 7.
    m_shortcutNumber = m_shortcutNumber != 0 ? 0 : n;
    ShowHeldNumber();
    RefreshKeypadStatus();
}

// Toggles a note whatever m_NoteMode says, so a note can be written while the keys enter numbers.
void SudokuPage::On_LongPressNumberPad(int n) {
    if (n < 1 || n > 9 || !HasSelection() || AIRunning())
        return;
    ++m_steps;
    auto [x, y] = m_selected;
    if (m_sudokuMatrix.GetValue(x, y) != 0) {
        FloatKey(static_cast<int>(enLanguage::KEY_ALREADY_FILLED), kGreen, 2.0f);
        return;
    }
    const auto& notes = m_notes[x][y];
    if (std::find(notes.begin(), notes.end(), n) != notes.end())
        UnNoteIntoCell(x, y, n, true);
    else
        NoteIntoCell(x, y, n, true);
}

// Starts the flight of a number to the selected cell; the board changes only when
// FinishAnimateInput runs. If the flying key or its widgets are absent, the number is still
// entered after the same delay.
void SudokuPage::AnimateInputIntoCell(int n) {
    if (!HasSelection())
        return;
    auto [x, y] = m_selected;
    m_inputNumber = n;
    // The target cell is stored with the number, so a selection that moves during the flight does
    // not redirect it. Each entry gets one delayed call of equal length, which takes the oldest
    // entry from the front.
    m_pending.push_back({n, x, y});
    if (m_flyKey && m_flyNumber && n >= 1 && static_cast<std::size_t>(n - 1) < m_keypad.size() &&
        m_keypad[static_cast<std::size_t>(n - 1)] && Cell(x, y)) {
        m_flyNumber->SetText(fmt::format("{}", n));
        engine::Tweens::Kill(m_flyKey.get());
        m_flyKey->transform().SetPosition(
            m_keypad[static_cast<std::size_t>(n - 1)]->gameObject()->transform().position());
        m_flyKey->SetActive(true);
        engine::Tweens::Move(m_flyKey.get(), Cell(x, y)->gameObject()->transform().position(),
                             kInputSeconds);
    }
    Invoke(&SudokuPage::FinishAnimateInput, kInputSeconds);
}

void SudokuPage::FinishAnimateInput() {
    if (m_pending.empty())
        return;
    PendingInput input = m_pending.front();
    m_pending.pop_front();
    // All flights share one flying key, so it is hidden only when no other number is on its way.
    if (m_pending.empty() && m_flyKey) {
        engine::Tweens::Kill(m_flyKey.get());
        m_flyKey->SetActive(false);
        m_flyKey->transform().localPosition = {0, 0, 0};
    }
    if (input.x < 0 || input.y < 0)
        return;
    // Each completion enters the number of its own key press into the cell it flew to: of
    // two keys pressed in quick succession the last one is what the cell shows, and the same
    // key twice takes the number away again.
    InputIntoCell(input.x, input.y, input.n, true);
    // The highlights follow the selection, which a quick player may have moved on meanwhile.
    if (HasSelection())
        SelectCell(m_selected.first, m_selected.second);
}

// Empties a cell without recording anything and without touching m_validated. Callers gather the
// old number and notes for the undo step beforehand and bring the validation up to date
// afterwards.
void SudokuPage::DeleteNumber(int x, int y) {
    m_notes[x][y].clear();
    m_sudokuMatrix.SetValue(x, y, 0);
    if (SudokuCell* cell = Cell(x, y))
        cell->SetNumber(0, m_inputFontColor);
}

void SudokuPage::InputIntoCell(int x, int y, int n, bool recordUndo) {
    SudokuStep step(SudokuVerb::INPUT, x, y, n);
    for (int m : m_notes[x][y])
        step.Push(SudokuVerb::NOTE, x, y, m);
    // Read before DeleteNumber empties the cell. It serves both the undo step and the test below,
    // where entering 5 over 5 turns n into 0 and so erases the cell.
    const int old = m_sudokuMatrix.GetValue(x, y);
    if (old > 0)
        step.Push(SudokuVerb::INPUT, x, y, old);
    DeleteNumber(x, y);
    if (n == old)
        n = 0;
    m_sudokuMatrix.SetValue(x, y, n);
    // Counts recorded moves only, so a number put back by Undo is not counted a second time.
    // Undoing a wrong number does not lower the count.
    if (recordUndo && n > 0 && m_hasSolution &&
        m_solution[static_cast<std::size_t>(9 * y + x)] != n)
        ++m_mistakes;
    SudokuCell* cell = Cell(x, y);
    if (n == 0) {
        m_validated.SetValue(x, y, 0);
        if (cell)
            cell->SetNumber(0, m_inputFontColor);
    } else {
        auto conflicts = m_sudokuMatrix.CheckConflict(x, y, n);
        // A clashing number stays on the board but is marked as not accepted, and the notes in
        // other cells are left alone.
        if (conflicts) {
            m_validated.SetValue(x, y, 0);
            if (cell)
                cell->SetNumber(n, m_errorFontColor, SudokuNumberKind::REJECTED);
        } else {
            m_validated.SetValue(x, y, 1);
            if (cell)
                cell->SetNumber(n, m_inputFontColor, SudokuNumberKind::ENTERED);
            const Matrix related = SudokuMatrix::GetRelatedMask(x, y, true);
            for (int ry = 0; ry < kSize; ++ry)
                for (int rx = 0; rx < kSize; ++rx) {
                    if (related.GetValue(rx, ry) == 0)
                        continue;
                    auto& notes = m_notes[rx][ry];
                    auto it = std::find(notes.begin(), notes.end(), n);
                    if (it == notes.end())
                        continue;
                    notes.erase(it);
                    if (SudokuCell* c = Cell(rx, ry))
                        c->RemoveNote(n);
                    // Every note erased in another cell goes into the same step, so that a single
                    // undo brings them all back.
                    step.Push(SudokuVerb::NOTE, rx, ry, n);
                }
            // A completed board spins as a whole; otherwise only the full groups around this cell
            // do, and an empty mask means neither sound nor spin.
            Matrix full = m_sudokuMatrix.ValidateAll9Full()
                              ? Ones()
                              : m_sudokuMatrix.GetRelated9FullMask(x, y);
            if (!MaskEmpty(full)) {
                if (auto* audio = Tessaro::AudioManager::Instance())
                    audio->Okay();
                Spin(full);
            }
        }
        HighlightSameNumber(n);
        // Comes after the same-number marks, because clashing cells hold the same number and
        // should show as conflicts.
        if (conflicts)
            Mark(*conflicts, CellState::CONFLICT);
    }
    // Undo works from the back of the list, so this runs first. For 6 entered over 4 it empties
    // the cell, restores the erased notes of 6, then enters 4. As the cell is empty by then, the
    // rule that an equal number erases cannot apply.
    step.Push(SudokuVerb::DELETE, x, y, n);
    // Taking a move back enters its old number again without making a move of it.
    if (recordUndo)
        PushHistory(std::move(step));
    RefreshValidation();
    RefreshNotes();
    SetStatus(x, y, CellState::SELECTED);
    RefreshGridStatusColor();
    RefreshKeypadStatus();
    if (recordUndo && !m_aiUsed)
        BackupSudokuState();
}

// Does not look for a duplicate; the key handlers search the notes first and call this only when n
// is not there. Undo passes false, so restoring a note makes no new move.
void SudokuPage::NoteIntoCell(int x, int y, int n, bool recordUndo) {
    if (recordUndo) {
        SudokuStep step(SudokuVerb::NOTE, x, y, n);
        step.Push(SudokuVerb::UNNOTE, x, y, n);
        PushHistory(std::move(step));
    }
    m_notes[x][y].push_back(n);
    ShowCellNotes(x, y);
    if (recordUndo)
        BackupSudokuState();
}

void SudokuPage::UnNoteIntoCell(int x, int y, int n, bool recordUndo) {
    if (recordUndo) {
        SudokuStep step(SudokuVerb::UNNOTE, x, y, n);
        step.Push(SudokuVerb::NOTE, x, y, n);
        PushHistory(std::move(step));
    }
    auto& notes = m_notes[x][y];
    notes.erase(std::remove(notes.begin(), notes.end(), n), notes.end());
    ShowCellNotes(x, y);
    if (recordUndo)
        BackupSudokuState();
}

void SudokuPage::On_ClickTrash() {
    Tessaro::UISound::Click();
    ++m_steps;
    if (!HasSelection())
        return;
    auto [x, y] = m_selected;
    if (IsGiven(x, y)) {
        FloatKey(static_cast<int>(enLanguage::KEY_CANNOT_DEL_FIXED), kGreen, 2.0f);
        return;
    }
    ++m_steps;
    SudokuStep step(SudokuVerb::DELETE, x, y, 0);
    for (int m : m_notes[x][y])
        step.Push(SudokuVerb::NOTE, x, y, m);
    // The number goes in after the notes and is therefore restored before them. The other way
    // round, InputIntoCell would wipe the restored notes when it clears the cell.
    const int old = m_sudokuMatrix.GetValue(x, y);
    if (old > 0)
        step.Push(SudokuVerb::INPUT, x, y, old);
    PushHistory(std::move(step));
    DeleteNumber(x, y);
    m_shortcutNumber = 0;
    RefreshValidation();
    RefreshNotes();
    SelectCell(x, y);
    BackupSudokuState();
}

void SudokuPage::On_ClickUndo() {
    Tessaro::UISound::Click();
    if (m_history.empty())
        return;
    ++m_steps;
    const SudokuStep& last = m_history.back();
    // Copied before Undo, which removes the entry that last refers to. Only the move itself is
    // kept, without its undo list.
    SudokuStep move(static_cast<SudokuVerb>(last.verb), last.x, last.y, last.n);
    Undo();
    m_redo.push_back(std::move(move));
    BackupSudokuState();
}

// Takes the last step off the history and replays its undo list from the back with recordUndo
// false. The AI's rollback uses it directly, while the button adds the redo entry and the saved
// state around it.
void SudokuPage::Undo() {
    if (m_history.empty())
        return;
    SudokuStep step = std::move(m_history.back());
    m_history.pop_back();
    ShowUndoCount();
    while (!step.undo.empty()) {
        auto [verb, x, y, n] = step.undo.back();
        step.undo.pop_back();
        // Entries outside the board are skipped, since the calls below use the coordinates as
        // indices.
        if (x < 0 || y < 0 || x >= kSize || y >= kSize)
            continue;
        switch (static_cast<SudokuVerb>(verb)) {
            case SudokuVerb::INPUT:
                InputIntoCell(x, y, n, false);
                break;
            case SudokuVerb::DELETE:
                DeleteNumber(x, y);
                break;
            case SudokuVerb::NOTE:
                NoteIntoCell(x, y, n, false);
                break;
            case SudokuVerb::UNNOTE:
                UnNoteIntoCell(x, y, n, false);
                break;
            default:
                break;
        }
    }
    RefreshValidation();
    RefreshNotes();
    RefreshKeypadStatus();
    if (step.x >= 0 && step.y >= 0 && step.x < kSize && step.y < kSize)
        SelectCell(step.x, step.y);
}

void SudokuPage::On_ClickToggleNote() {
    Tessaro::UISound::Click();
    m_NoteMode = !m_NoteMode;
    ShowNoteMode();
    // Quick entry in On_ClickCell does not look at the note mode, so a number still held would be
    // entered as a number while the keys write notes.
    m_shortcutNumber = 0;
    RefreshKeypadStatus();
}

// Empties the board for a puzzle of the player's own (SudokuPageRules.cpp), once the player
// has said so.
void SudokuPage::On_ClickClearAll() {
    Tessaro::UISound::Click();
    // The answer comes after this method has returned, so the callback holds the page through a
    // Ref and tests it before use.
    engine::Ref<SudokuPage> self(this);
    Confirm(static_cast<int>(enLanguage::KEY_SUDOKU_CLEAR_CONFIRM), [self] {
        if (self)
            self->ClearBoard();
    });
}

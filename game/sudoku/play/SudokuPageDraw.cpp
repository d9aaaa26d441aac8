// Drawing the Sudoku play page: the numbers and notes of the cells, their display states and
// colours, the keypad, the counters and the small animations.

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "game/content/LocManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/ui/FloatText.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuPage.h"
#include "game/sudoku/play/SudokuPageParts.h"

// ---------------------------------------------------------------- drawing

void SudokuPage::ShowCellNumber(int x, int y) {
    SudokuCell* cell = Cell(x, y);
    if (!cell)
        return;
    // The board as it is: a given is a cell the mask of givens holds (after the board is
    // cleared for a puzzle of the player's own there are none).
    const int v = m_sudokuMatrix.GetValue(x, y);
    // The order of the tests matters: a given is drawn as one whatever m_validated holds. A blank
    // has 0 in m_validated too after an erase, so the test for a rejected number also asks for v >
    // 0.
    if (IsGiven(x, y) && v > 0)
        cell->SetNumber(v, m_fixedFontColor, SudokuNumberKind::GIVEN);
    else if (v > 0 && m_validated.GetValue(x, y) == 0)
        cell->SetNumber(v, m_errorFontColor, SudokuNumberKind::REJECTED);
    else if (v > 0)
        cell->SetNumber(v, m_inputFontColor, SudokuNumberKind::ENTERED);
    else
        cell->SetNumber(0, m_inputFontColor);
}

// Redraws numbers and wipes colours and frames, but leaves m_status as it is: the marks of a
// selection are off the screen until RefreshGridStatusColor paints them again.
void SudokuPage::RefreshDisplay() {
    if (!m_inited)
        return;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            ShowCellNumber(x, y);
            if (SudokuCell* cell = Cell(x, y)) {
                cell->SetColor(m_blankColor);
                cell->SetFrame(m_blankColor, 0);
            }
        }
    ShowUndoCount();
}

// Turns m_status into colours and frames. A cell has a single state, so what shows is the mark
// written last; callers therefore do all their marking first and call this once at the end.
void SudokuPage::RefreshGridStatusColor() {
    if (!m_inited)
        return;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            SudokuCell* cell = Cell(x, y);
            if (!cell)
                continue;
            switch (static_cast<CellState>(m_status.GetValue(x, y))) {
                case CellState::NORMAL:
                    cell->SetColor(m_blankColor);
                    // States without a frame set one of width 0, because a cell that was SELECTED
                    // or SAME a moment ago would otherwise keep its old frame.
                    cell->SetFrame(m_blankColor, 0);
                    break;
                case CellState::RELATED:
                    cell->SetColor(m_relatedColor);
                    cell->SetFrame(m_blankColor, 0);
                    break;
                case CellState::DARK:
                    cell->SetColor(m_darkColor);
                    cell->SetFrame(m_blankColor, 0);
                    break;
                case CellState::SAME:
                    cell->SetColor(m_sameColor);
                    cell->SetFrame(m_sameFrame, m_sameFrameWidth);
                    break;
                case CellState::CONFLICT:
                    cell->SetColor(m_conflictColor);
                    cell->SetFrame(m_conflictFrame, m_conflictFrameWidth);
                    break;
                case CellState::SELECTED:
                    cell->SetColor(m_selectedColor);
                    cell->SetFrame(m_selectedFrame, m_selectedFrameWidth);
                    break;
                case CellState::HINT:
                    cell->SetColor(m_hintColor);
                    cell->SetFrame(m_hintFrame, m_selectedFrameWidth);
                    break;
                case CellState::PROOF:
                    cell->SetColor(m_proofColor);
                    cell->SetFrame(m_blankColor, 0);
                    break;
                default:
                    break;
            }
        }
}

// Brings the keys in line with the board, the selection, the held number and the note mode. It
// keeps no state of its own, so it has to run again after a change to one of these.
void SudokuPage::RefreshKeypadStatus() {
    // 0 stands for no suggestion and matches no key, since the keys run from 1 to 9.
    int fitting = 0;
    if (HasSelection()) {
        auto [x, y] = m_selected;
        // A key is suggested only for a selected blank that passes IsOnlyOneBlank and has exactly
        // one allowed number; two allowed numbers leave the keypad without a suggestion.
        if (m_sudokuMatrix.GetValue(x, y) == 0 && m_sudokuMatrix.IsOnlyOneBlank(x, y)) {
            auto allow = m_sudokuMatrix.FindAllowNumbers(x, y);
            if (allow.size() == 1)
                fitting = allow[0];
        }
    }
    for (int i = 0; i < kSize; ++i) {
        const int number = i + 1;
        // Only numbers that stand accepted count: a clashing one does not finish a number.
        const int count = CountAccepted(number);
        // The counters and keys are optional: a list may be shorter than nine or hold an empty
        // entry, and the other keys are still updated.
        if (m_showKeypadCount && static_cast<std::size_t>(i) < m_keypadCount.size() &&
            m_keypadCount[static_cast<std::size_t>(i)])
            m_keypadCount[static_cast<std::size_t>(i)]->SetText(fmt::format("{}", count));
        Color c = m_keyNormal;
        float frame = 0;
        // The first match wins. A held 7 with nine accepted is shown as finished and without a
        // frame; with eight accepted it gets the shortcut colour and a frame of 4, unless it is
        // also the number that fits the selected cell.
        if (count >= 9) {
            c = m_keyDisable;
        } else if (number == fitting) {
            c = m_keyHighlight;
            frame = 4;
        } else if (number == m_shortcutNumber) {
            c = m_keyShortcut;
            frame = 4;
        }
        // While keys write notes, every key that is not marked otherwise says so.
        if (m_NoteMode && c == m_keyNormal)
            c = m_keyNoteMode;
        if (static_cast<std::size_t>(i) < m_keypad.size() &&
            m_keypad[static_cast<std::size_t>(i)]) {
            m_keypad[static_cast<std::size_t>(i)]->color = c;
            // ... and its number stands small, as a note does.
            if (auto* label =
                    m_keypad[static_cast<std::size_t>(i)]->gameObject()->FindChild("Number"))
                label->transform().localScale =
                    m_NoteMode ? engine::Vector3{0.6f, 0.6f, 1} : engine::Vector3{1, 1, 1};
        }
        if (static_cast<std::size_t>(i) < m_keypadFrame.size() &&
            m_keypadFrame[static_cast<std::size_t>(i)]) {
            engine::Image* f = m_keypadFrame[static_cast<std::size_t>(i)].get();
            f->gameObject()->SetActive(frame > 0);
            f->outline = frame;
        }
    }
}

void SudokuPage::ShowUndoCount() {
    if (m_undoCount)
        m_undoCount->SetText(fmt::format("{}", m_history.size()));
}

void SudokuPage::ShowNoteMode() {
    if (m_NoteToggle)
        m_NoteToggle->SetState(m_NoteMode);
}

// The number is read from the profile, so a caller that spends a hint has to change the profile
// before calling this, as StepHint does.
void SudokuPage::ShowHintCount() {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (m_tipsNumber && data)
        m_tipsNumber->SetText(fmt::format("{}", data->GetProfile().hints));
}

// Starts a new set of marks by replacing the whole matrix. Nothing is painted here.
void SudokuPage::SetAllStatus(CellState s) {
    m_status = Matrix(kSize, kSize, static_cast<int>(s));
}

// Cells with 0 or less in the mask keep their state, so calls can be layered, with later marks
// covering earlier ones.
void SudokuPage::Mark(const Matrix& mask, CellState s) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (mask.GetValue(x, y) > 0)
                SetStatus(x, y, s);
}

// Belongs at the bottom of the layers: SelectCell calls it right after the reset, so that the
// dark, same-number and selected marks can cover it.
void SudokuPage::HighlightRelated(int x, int y) {
    Mark(SudokuMatrix::GetRelatedMask(x, y, true), CellState::RELATED);
}

void SudokuPage::HighlightSameNumber(int n) {
    Mark(m_sudokuMatrix.FindAll(n), CellState::SAME);
}

// Darkens the cells where n cannot go. The subtraction gives 1 - 0 = 1 for a filled cell and 1 - 1
// = 0 for a blank one, and the second mark adds the cells FindConflict reports. Cells already
// holding n turn dark as well, so HighlightSameNumber has to come after this call.
void SudokuPage::DarkenConflict(int n) {
    Mark(Ones() - m_sudokuMatrix.FindAll(0), CellState::DARK);
    Mark(m_sudokuMatrix.FindConflict(n), CellState::DARK);
}

void SudokuPage::FloatKey(int key, Color color, float seconds) {
    Tessaro::FloatText::Show(Tessaro::LocManager::T(key), color, seconds, kFloatHeight);
}

void SudokuPage::Spin(const Matrix& mask) {
    // Without a settings object the built-in default decides whether cells spin.
    LocalSettings* s = Settings();
    if (!(s ? s->SudokuRotate() : LocalSettings::Default::SudokuRotate))
        return;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (mask.GetValue(x, y) > 0 && Cell(x, y)) {
                engine::SceneObject* obj = Cell(x, y)->gameObject();
                // A cell can be part of two completions in quick succession. Ending the older
                // tween and returning to 0 degrees keeps two rotations from working on the same
                // object and makes the new one a full turn from an upright start.
                engine::Tweens::Kill(obj);
                obj->transform().SetLocalEulerAngles({0, 0, 0});
                engine::Tweens::RotateLocal(obj, {0, 0, 360}, kSpinSeconds,
                                            engine::RotateMode::FastBeyond360);
            }
}

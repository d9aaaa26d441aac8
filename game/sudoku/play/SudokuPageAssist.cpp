// The assistance of the Sudoku play page: hints, the automatic solving with its guesses, the
// instant solve, the automatic note fill and the darkening.

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/UISound.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuPage.h"
#include "game/sudoku/play/SudokuPageParts.h"

// Solves the board step by step before the player's eyes or all at once, and paints the marks that
// help in thinking. AutoInput stops at the first method that returns true, so candidates are
// guessed at only after both searches for a forced number have failed. The AI routine calls it
// twice per pass, first to show the reasoning and then to send a number, which lands later through
// AnimateInputIntoCell and InputIntoCell. Each guess is kept in m_backup with the length of the
// history, and the rollback undoes moves down to that length before it tries the next candidate.
bool SudokuPage::AutoInput(bool demo) {
    return AutoInput_NineMissingOne(demo) || AutoInput_ConflictMethod(demo) ||
           AutoInput_NoteAllMethod(demo) || AutoInput_Rollback(demo);
}

bool SudokuPage::AutoInput_NineMissingOne(bool demo) {
    SudokuMatrix::XY xy;
    Matrix related(kSize, kSize, 0);
    // The search fills in both the cell and the mask of cells that prove it; a result outside 1 to
    // 9 means there is no such cell, and the next method gets its turn.
    const int k = m_sudokuMatrix.FindOnlyOneBlank(xy, related);
    if (k < 1 || k > 9)
        return false;
    if (m_noteAll)
        ClearAllNote();
    if (demo) {
        SetAllStatus(CellState::NORMAL);
        Mark(related, CellState::DARK);
        RefreshGridStatusColor();
        return true;
    }
    SetStatus(xy.x, xy.y, CellState::SELECTED);
    RefreshGridStatusColor();
    m_selected = {xy.x, xy.y};
    AnimateInputIntoCell(k);
    m_darkenNumber = k;
    return true;
}

// Looks for a number that has a forced place, starting with the number handled last, so that the
// same number is followed through the board before the next one. The demo call leaves
// m_darkenNumber alone, so the real call that follows searches in the same order.
bool SudokuPage::AutoInput_ConflictMethod(bool demo) {
    for (int i = 0; i < kSize; ++i) {
        // Walks the nine numbers in a circle from m_darkenNumber. With 7 the order is 7, 8, 9, 1
        // and so on up to 6: for i = 3, (3 + 7 - 1) % 9 is 0, which gives 1. The added 9 keeps the
        // remainder from being negative when m_darkenNumber is 0.
        const int a = ((i + m_darkenNumber - 1) % 9 + 9) % 9 + 1;
        const Matrix places = m_sudokuMatrix.FindUniqueAllowedCell(a);
        int px = -1, py = -1;
        for (int y = 0; y < kSize && px < 0; ++y)
            for (int x = 0; x < kSize; ++x)
                if (places.GetValue(x, y) > 0) {
                    px = x;
                    py = y;
                    break;
                }
        if (px < 0)
            continue;
        if (m_noteAll)
            ClearAllNote();
        if (demo) {
            SetAllStatus(CellState::NORMAL);
            Mark(Matrix(kSize, kSize, 1) - m_sudokuMatrix.FindAll(0), CellState::DARK);
            Mark(m_sudokuMatrix.FindConflict(a), CellState::DARK);
            // Comes after the two dark marks, since the cells holding this number are filled and
            // have just been darkened as well.
            Mark(m_sudokuMatrix.FindAll(a), CellState::SAME);
            RefreshGridStatusColor();
            return true;
        }
        SetStatus(px, py, CellState::SELECTED);
        RefreshGridStatusColor();
        m_selected = {px, py};
        AnimateInputIntoCell(a);
        m_darkenNumber = a;
        return true;
    }
    return false;
}

bool SudokuPage::AutoInput_NoteAllMethod(bool demo) {
    if (!m_noteAll)
        NoteAll();
    std::vector<CellSortItem> items;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (m_sudokuMatrix.GetValue(x, y) == 0)
                items.emplace_back(x, y, m_sudokuMatrix.FindAllowNumbers(x, y));
    if (items.empty())
        return false;
    // Row by row among cells with as many candidates.
    std::stable_sort(items.begin(), items.end(), [](const CellSortItem& a, const CellSortItem& b) {
        return a.CompareTo(&b) < 0;
    });
    const CellSortItem& first = items.front();
    // No number fits this cell, so the position is a dead end; returning false lets AutoInput go
    // on to the rollback.
    if (first.n == 0)
        return false;
    if (demo) {
        if (first.n > 1)
            FloatKey(Key(enLanguage::KEY_MULTI_TRYFIRST), kGreen, 2.0f);
        return true;
    }
    // Only a cell with several candidates is a guess worth returning to. The history length is
    // taken before the number lands: if it is 12 now, undoing down to 12 later removes the guess
    // itself too.
    if (first.n > 1)
        m_backup.push_back(
            BackupState{m_sudokuMatrix.Copy(), first, 0, static_cast<int>(m_history.size())});
    SetAllStatus(CellState::NORMAL);
    SetStatus(first.x, first.y, CellState::SELECTED);
    RefreshGridStatusColor();
    m_selected = {first.x, first.y};
    AnimateInputIntoCell(first.allowNumbers.front());
    return true;
}

// Returns to the latest guess that still has an untried candidate. False means that no guess is
// left, and the AI routine ends.
bool SudokuPage::AutoInput_Rollback(bool demo) {
    if (m_noteAll)
        ClearAllNote();
    if (demo) {
        FloatKey(Key(enLanguage::KEY_MULTI_TRYNEXT), kGreen, 2.0f);
        return true;
    }
    while (!m_backup.empty()) {
        BackupState point = std::move(m_backup.back());
        m_backup.pop_back();
        // Undoing a move that replaced a number puts the old one back as a new move, so the
        // history can shrink by less than one per undo; bounded so that such a pair of moves
        // cannot keep it going for ever.
        const std::size_t target = static_cast<std::size_t>(std::max(point.historyCount, 0));
        std::size_t guard = 4 * m_history.size() + 8;
        while (m_history.size() > target && guard-- > 0)
            Undo();
        // With candidates 2, 5 and 8, n is 3: choice 0 moves on to 5, choice 1 to 8, and choice 2
        // has nothing left, so this guess is dropped and the loop goes back to the one before it.
        if (point.choice >= point.options.n - 1)
            continue;
        ++point.choice;
        // Must follow the undoing, because Undo moves the selection to the cell of the move it
        // took back, and AnimateInputIntoCell sends the number to the selected cell.
        m_selected = {point.options.x, point.options.y};
        // Read before the point is moved back onto the stack.
        const int n = point.options.allowNumbers[static_cast<std::size_t>(point.choice)];
        m_backup.push_back(std::move(point));
        AnimateInputIntoCell(n);
        return true;
    }
    return false;
}

engine::Routine SudokuPage::AI() {
    const std::uint64_t generation = m_aiGeneration;
    m_darkenNumber = 1;
    while (true) {
        if (m_gamestate != GameState::PLAYING)
            break;
        m_aiUsed = true;
        co_await engine::WaitSeconds(0.5);
        if (m_sudokuMatrix.Count(0) == 0)
            break;
        co_await engine::WaitSeconds(1.0);
        // This pass only shows marks or a message; the number is sent by the second call, one
        // second later.
        if (!AutoInput(true))
            break;
        co_await engine::WaitSeconds(1.0);
        if (!AutoInput(false))
            break;
        // Runs before the number just sent lands: a wrong one is seen by the next pass.
        if (m_sudokuMatrix.Validate())
            continue;
        engine::Log::Info("validate fail");
        co_await engine::WaitSeconds(1.0);
        AutoInput_Rollback(true);
        co_await engine::WaitSeconds(1.0);
        if (!AutoInput_Rollback(false))
            break;
    }
    m_aiAlive = false;
    // StopAI and Do_AiDemo raise the generation, so a routine that has been replaced does not
    // clear the handle or the button of its successor.
    if (generation == m_aiGeneration) {
        if (m_animateAI)
            m_animateAI->SetState(false);
        m_aiRoutine = {};
    }
}

void SudokuPage::StopAI() {
    ++m_aiGeneration;
    if (m_aiRoutine) {
        StopRoutine(m_aiRoutine);
        m_aiRoutine = {};
    }
    m_aiAlive = false;
    if (m_animateAI)
        m_animateAI->SetState(false);
}

void SudokuPage::Do_AiDemo() {
    if (AIRunning())
        return;
    ++m_aiGeneration;
    if (m_animateAI)
        m_animateAI->SetState(true);
    FloatKey(Key(enLanguage::KEY_AI_DEMO_SOLVE), kGreen, 3.0f);
    ClearSudokuStateBackup();
    // Set before the start, because the routine may end inside StartRoutine, as it does when the
    // game is not in PLAYING, and its own reset of the flag must then stand.
    m_aiAlive = true;
    engine::RoutineHandle handle = StartRoutine(AI());
    // A routine that ended before its first wait has already cleared itself.
    m_aiRoutine = m_aiAlive ? handle : engine::RoutineHandle{};
}

void SudokuPage::On_ClickAnimateAI() {
    Tessaro::UISound::Click();
    if (m_sudokuMatrix.Count(0) == 0) {
        FloatKey(Key(enLanguage::KEY_GAME_OVER), kWhite, 2.0f);
        StopAI();
        return;
    }
    if (AIRunning()) {
        StopAI();
        return;
    }
    Do_AiDemo();
}

// Solves a copy of the board, so a failed or abandoned search leaves the page as it was. Without
// bUI there is no message, no spin and no call of Win.
bool SudokuPage::FlashResolve(bool bUI) {
    if (!m_sudokuSolver)
        m_sudokuSolver = std::make_unique<Tessaro::DancingLinkOptimizedSolver>();
    m_sudokuSolver->SetNodeBudget(kSolveNodeBudget);
    std::vector<int> data = m_sudokuMatrix.ToArray();
    const std::vector<int> before = data;
    const bool solved = m_sudokuSolver->Solve(data);
    if (m_sudokuSolver->BudgetExhausted())
        engine::Log::Warning(fmt::format("SudokuPage: instant solve gave up after {} rows",
                                         m_sudokuSolver->LastNodeCount()));
    if (!solved) {
        if (bUI)
            FloatKey(Key(enLanguage::KEY_FAIL_SOLVE), kWhite, 3.0f);
        return false;
    }
    // Numbers still on their way would land on the solved board.
    CancelInvoke(&SudokuPage::FinishAnimateInput);
    m_pending.clear();
    if (m_flyKey)
        m_flyKey->SetActive(false);
    m_sudokuMatrix.FromArray(data);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            SudokuCell* cell = Cell(x, y);
            if (!cell)
                continue;
            // Only cells that were blank get a new number, so givens and the player's numbers keep
            // their look. The arrays run row by row: x = 4, y = 2 is index 22.
            if (before[static_cast<std::size_t>(9 * y + x)] == 0)
                cell->SetNumber(data[static_cast<std::size_t>(9 * y + x)], m_inputFontColor);
            cell->SetColor(m_blankColor);
            cell->SetFrame(m_blankColor, 0);
        }
    RefreshValidation();
    // The loop above has already painted the cells blank, so only the status matrix has to follow.
    SetAllStatus(CellState::NORMAL);
    RefreshKeypadStatus();
    m_gamestate = GameState::WIN;
    ShowToolStates();
    if (bUI) {
        Spin(Matrix(kSize, kSize, 1));
        m_aiUsed = true;
        Invoke(&SudokuPage::Win, kWinDelay);
    }
    return true;
}

void SudokuPage::On_ClickFlashSolve() {
    Tessaro::UISound::Click();
    if (m_sudokuMatrix.Count(0) == 0) {
        FloatKey(Key(enLanguage::KEY_GAME_OVER), kWhite, 2.0f);
        return;
    }
    // The routine has to end first, or it could go on sending numbers to the solved board.
    StopAI();
    FlashResolve(true);
}

// The automatic notes are a layer of their own: turning them on or off leaves the player's
// notes as they are.
void SudokuPage::NoteAll() {
    m_noteAll = true;
    RefreshNotes();
    ShowToolStates();
}

void SudokuPage::ClearAllNote() {
    m_noteAll = false;
    RefreshNotes();
    ShowToolStates();
}

void SudokuPage::On_ClickAutoFillNote() {
    Tessaro::UISound::Click();
    ++m_steps;
    if (m_noteAll)
        ClearAllNote();
    else
        NoteAll();
}

void SudokuPage::On_ClickDarkenConflictGrid() {
    Tessaro::UISound::Click();
    ++m_steps;
    if (m_darkenConflict) {
        // Cleared before the cell is selected again, since SelectCell darkens as long as the flag
        // is set.
        m_darkenConflict = false;
        ShowToolStates();
        if (HasSelection())
            SelectCell(m_selected.first, m_selected.second);
        return;
    }
    Do_Darken();
    ShowToolStates();
}

// The flag stays set even when no number is selected; SelectCell then darkens as soon as a filled
// cell is chosen. The marks go from dark to same number to selected, each covering the one before.
void SudokuPage::Do_Darken() {
    m_darkenConflict = true;
    if (HasSelection()) {
        auto [x, y] = m_selected;
        const int v = m_sudokuMatrix.GetValue(x, y);
        if (v > 0) {
            DarkenConflict(v);
            HighlightSameNumber(v);
            SetStatus(x, y, CellState::SELECTED);
            RefreshGridStatusColor();
            return;
        }
    }
    FloatKey(Key(enLanguage::KEY_SELECT_NUMBER), kGreen, 2.0f);
}

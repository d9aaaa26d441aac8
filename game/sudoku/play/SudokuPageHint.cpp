// The hint of the Sudoku play page, in stages for one step: where to look, why the step holds,
// and then the step itself, taken by the game; the step costs one hint, all its stages
// together. A number that differs from the solution comes
// first: the hint names that cell and nothing else. The step is the easiest technique that
// makes progress on the board as it is, nearest the selected cell; the player's notes count
// only where they hold the cell's number, and the candidates earlier hints struck stay struck.

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/GetHintsDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/ui/UISound.h"
#include "game/sudoku/grader/CandidateGrid.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuHintText.h"
#include "game/sudoku/play/SudokuPage.h"

using Tessaro::CandidateGrid;
using Tessaro::enLanguage;
using Tessaro::GameState;
using Tessaro::SudokuHintResult;
using Tessaro::SudokuHintText;

Tessaro::SudokuHintInput SudokuPage::HintInput() const {
    Tessaro::SudokuHintInput in;
    const std::vector<int> board = m_sudokuMatrix.ToArray();
    const std::vector<int> puzzle = m_matrixPuzzle.ToArray();
    // A board of the player's own has no givens to judge it by: what stands on it is taken as
    // given.
    const std::vector<int>& givens = IsOwnPuzzle() ? board : puzzle;
    std::array<std::uint16_t, 81> cand{};
    for (int i = 0; i < 81; ++i) {
        in.givens[static_cast<std::size_t>(i)] = givens[static_cast<std::size_t>(i)];
        in.board[static_cast<std::size_t>(i)] = board[static_cast<std::size_t>(i)];
        const int x = i % 9, y = i / 9;
        if (board[static_cast<std::size_t>(i)] != 0)
            continue;
        std::uint16_t bits = 0;
        for (int n : m_sudokuMatrix.FindAllowNumbers(x, y))
            bits = static_cast<std::uint16_t>(bits | (1u << n));
        bits = static_cast<std::uint16_t>(bits & ~m_struck[static_cast<std::size_t>(i)]);
        // The player's notes narrow the cell only when they are right about it.
        std::uint16_t own = 0;
        for (int n : m_notes[x][y])
            own = static_cast<std::uint16_t>(own | (1u << n));
        const int answer = m_solution[static_cast<std::size_t>(i)];
        if (own && m_hasSolution && (own & (1u << answer)) && (bits & own))
            bits = static_cast<std::uint16_t>(bits & own);
        if (m_hasSolution && !(bits & (1u << answer)))
            bits = static_cast<std::uint16_t>(bits | (1u << answer));  // never a wrong picture
        cand[static_cast<std::size_t>(i)] = bits;
    }
    in.candidates = cand;
    if (HasSelection())
        in.near = 9 * m_selected.second + m_selected.first;
    return in;
}

void SudokuPage::On_ClickHints() {
    Tessaro::UISound::Click();
    StepHint();
}

void SudokuPage::StepHint() {
    if (m_gamestate != GameState::PLAYING || AIRunning())
        return;
    ++m_steps;
    const bool fresh = m_hintStage == 0 || m_hintStage == 3 || m_history.size() != m_hintHistory;
    if (fresh) {
        m_hint = Tessaro::SudokuHint::Next(HintInput());
        m_hintHistory = m_history.size();
        switch (m_hint.kind) {
            case SudokuHintResult::Kind::Invalid:
                engine::Log::Info(fmt::format("SudokuPage: no hint: {}", m_hint.reason));
                ClearHint();
                FloatKey(static_cast<int>(enLanguage::KEY_FAIL_SOLVE), {1, 1, 1, 1}, 2.0f);
                return;
            case SudokuHintResult::Kind::Solved:
                ClearHint();
                return;
            case SudokuHintResult::Kind::Wrong:
            case SudokuHintResult::Kind::Step:
                break;
        }
        // A new step costs one hint, whatever stage the player takes it to; with none left the
        // way to more opens instead.
        Tessaro::DataManager* data = Tessaro::DataManager::Instance();
        if (!data)
            return;
        Tessaro::PlayerProfile& profile = data->GetProfile();
        if (profile.hints <= 0) {
            ClearHint();
            if (auto* dlg = CreateFromPrefab<Tessaro::GetHintsDialog>("UI/GetHintsDialog", true))
                dlg->Popup(this);
            return;
        }
        profile.hints -= 1;
        data->SaveProfile(profile);
        ShowHintCount();
        Tessaro::EventBus::ShowHint.Invoke();  // a hint was taken
        m_hintStage = 1;
        MarkHint();
        ShowHintPanel(
            m_hint.kind == SudokuHintResult::Kind::Wrong
                ? SudokuHintText::Why(m_hint)
                : Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_SUDOKU_HINT_WHERE)));
        return;
    }
    if (m_hint.kind == SudokuHintResult::Kind::Wrong) {
        MarkHint();  // only the wrong number, until it is mended
        ShowHintPanel(SudokuHintText::Why(m_hint));
        return;
    }
    if (m_hintStage == 1) {
        m_hintStage = 2;
        MarkHint();
        ShowHintPanel(SudokuHintText::Technique(m_hint.step.technique) + "\n" +
                      SudokuHintText::Why(m_hint) + "\n" +
                      Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_SUDOKU_HINT_APPLY)));
        return;
    }
    // The third tap: the game takes the step.
    const Tessaro::SudokuStepInfo step = m_hint.step;
    const std::string what = SudokuHintText::What(m_hint);
    m_hintStage = 3;
    if (step.IsPlacement()) {
        const int x = step.cell % 9, y = step.cell / 9;
        m_selected = {x, y};
        InputIntoCell(x, y, step.digit, true);
        SelectCell(x, y);
    } else {
        for (const Tessaro::SudokuElimination& e : step.eliminations) {
            m_struck[static_cast<std::size_t>(e.cell)] = static_cast<std::uint16_t>(
                m_struck[static_cast<std::size_t>(e.cell)] | (1u << e.digit));
            const int x = e.cell % 9, y = e.cell / 9;
            const auto& notes = m_notes[x][y];
            if (std::find(notes.begin(), notes.end(), e.digit) != notes.end())
                UnNoteIntoCell(x, y, e.digit, true);
        }
        RefreshNotes();
        SetAllStatus(CellState::NORMAL);
        for (int c : step.Targets())
            SetStatus(c % 9, c / 9, CellState::HINT);
        RefreshGridStatusColor();
        BackupSudokuState();
    }
    m_hintHistory = m_history.size();
    ShowHintPanel(what);
}

void SudokuPage::MarkHint() {
    SetAllStatus(CellState::NORMAL);
    auto mark = [&](int cell, CellState s) { SetStatus(cell % 9, cell / 9, s); };
    if (m_hint.kind == SudokuHintResult::Kind::Wrong) {
        mark(m_hint.wrongCell, CellState::CONFLICT);
    } else if (m_hint.kind == SudokuHintResult::Kind::Step) {
        const Tessaro::SudokuStepInfo& s = m_hint.step;
        if (m_hintStage == 1) {
            // Where to look, lit without giving the cell away: the unit the step works in, or
            // its own cells; the lone cell when nothing else tells of it.
            if (s.technique == Tessaro::SudokuTechnique::NakedSingle ||
                s.technique == Tessaro::SudokuTechnique::Trial) {
                for (int c : s.Targets())
                    mark(c, CellState::PROOF);
            } else if (s.unit >= 0) {
                for (int c : CandidateGrid::Units()[static_cast<std::size_t>(s.unit)])
                    mark(c, CellState::PROOF);
            } else {
                for (int c : s.because)
                    mark(c, CellState::PROOF);
            }
        } else {
            // Why: the cells that prove it, and the cells it changes framed.
            for (int c : s.because)
                mark(c, CellState::PROOF);
            for (int c : s.Targets())
                mark(c, CellState::HINT);
        }
    }
    RefreshGridStatusColor();
}

void SudokuPage::ShowHintPanel(const std::string& text) {
    m_hintText = text;
    if (!m_hintPanel) {
        engine::SceneObject* safe = gameObject()->FindChild("Safe");
        if (!safe)
            return;
        m_hintPanel = engine::Templates::Instantiate("UI/SudokuHint", safe);
        if (!m_hintPanel)
            return;
    }
    m_hintPanel->SetActive(true);
    if (auto* label = m_hintPanel->FindChild("Text"))
        if (auto* t = label->GetComponent<engine::Text>())
            t->SetText(text);
    PlaceHintPanel();
}

// Over the tools when the board leaves room there (tall screens), else over the header and
// the status row, so that the board stays in sight.
void SudokuPage::PlaceHintPanel() {
    auto* rt = m_hintPanel ? m_hintPanel->GetComponent<engine::RectTransform>() : nullptr;
    engine::SceneObject* board = gameObject()->FindChild("Safe/Fit/BoardArea/Board");
    auto* boardRect = board ? board->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt)
        return;
    auto place = [&](bool top) {
        rt->anchorMin = {0, top ? 1.0f : 0.0f};
        rt->anchorMax = {1, top ? 1.0f : 0.0f};
        rt->pivot = {0.5f, top ? 1.0f : 0.0f};
        rt->SetAnchoredPosition({0, top ? kHintPanelTop : kHintPanelBottom});
    };
    place(false);
    if (!boardRect)
        return;
    engine::Canvas::ForceUpdateCanvases();
    const float panelTop = rt->GetWorldCorners()[1].y;
    const float boardBottom = boardRect->GetWorldCorners()[0].y;
    if (panelTop > boardBottom)
        place(true);
}

void SudokuPage::ClearHint() {
    const bool shown = m_hintStage > 0;
    m_hintStage = 0;
    m_hint = SudokuHintResult{};
    m_hintText.clear();
    if (m_hintPanel)
        m_hintPanel->SetActive(false);
    if (shown && m_inited) {
        if (HasSelection())
            SelectCell(m_selected.first, m_selected.second);
        else {
            SetAllStatus(CellState::NORMAL);
            RefreshGridStatusColor();
        }
    }
}

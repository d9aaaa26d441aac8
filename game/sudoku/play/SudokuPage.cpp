#include "game/sudoku/play/SudokuPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/core/GlobalEventDef.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/UISound.h"
#include "game/shell/SettingsDialog.h"
#include "game/shell/TipsDialog.h"
#include "game/sudoku/model/DancingLinkOptimizedSolver.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuGameSnapshot.h"

using Tessaro::enLanguage;
using Tessaro::EventBus;
using Tessaro::GameState;
using Tessaro::LocalSettings;
using Tessaro::Matrix;
using Tessaro::SudokuMatrix;

namespace {

constexpr int kGameIdSudoku = 1;  // GameId SUDOKU: the day record's score index
constexpr int kSudokuProgressBase = 0;  // progress slots SUDOKU_0 ... SUDOKU_4
constexpr float kFloatHeight = 200.0f;
const engine::Color kGreen{0, 1, 0, 1};

LocalSettings* Settings() {
    return LocalSettings::Instance();
}

Matrix Ones() {
    return Matrix(SudokuMatrix::kSize, SudokuMatrix::kSize, 1);
}

bool MaskEmpty(const Matrix& m) {
    return m.Count(0) == m.Area();
}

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
    NewGame();
    ShowSolvedState();
}

void SudokuPage::OnDisable() {
    GamePage::OnDisable();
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
    events.Add(EventBus::NewGame, this, &SudokuPage::On_NewGame);
    events.Add(EventBus::NextGame, this, &SudokuPage::On_NextGame);
    events.Add(EventBus::GameState, this, &SudokuPage::On_UpdateGameState);
    events.Add(EventBus::ChangeDifficulty, this, &SudokuPage::On_ChangeDifficulty);
    events.Add(EventBus::RewardItem, this, &SudokuPage::On_RewardItem);
    events.AddGlobal(Tessaro::EVENT_LANGUAGE_CONFIG_CHANGE, this, &SudokuPage::HandleLoctxtUpdate);
}

void SudokuPage::Update() {
    CheckWinCondition();
}

void SudokuPage::HandleLoctxtUpdate(int, const Tessaro::EventArgs*) {
    ChangeTitleText();
}

// ---------------------------------------------------------------- starting a game

void SudokuPage::SetAreaLevel(int area, int level) {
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
    ClearSudokuStateBackup();
    EventBus::NewGame.Invoke(area, level);
}

void SudokuPage::NewGame() {
    if (!m_inited)
        InitGrid();
    Reset();
    LocalSettings* s = Settings();
    const std::string marker = s ? s->SudokuStateBackup() : std::string();
    if (marker.empty() || !RestoreSudokuState(marker))
        LoadLevel(m_area, m_level);
    ChangeTitleText();
    RefreshDisplay();
    RefreshKeypadStatus();
    if (m_solvedMark)
        m_solvedMark->SetActive(false);
    if (m_tipsDot)
        m_tipsDot->SetActive(false);
    ShowHintCount();
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
}

void SudokuPage::ShowSolvedState() {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    const auto& stars = data->GetProgress(kSudokuProgressBase + m_area).stars;
    const bool solved = m_level >= 0 && static_cast<std::size_t>(m_level) < stars.size() &&
                        stars[static_cast<std::size_t>(m_level)] > 0;
    if (solved)
        FlashResolve(false);
    if (m_solvedMark)
        m_solvedMark->SetActive(solved);
}

void SudokuPage::LoadLevel(int, int) {
    m_sudokuMatrix = SudokuMatrix();
    if (auto* numeric = Tessaro::NumericManager::Instance()) {
        const auto& quiz = numeric->GetSudokuQuiz(m_area);
        if (m_level >= 0 && static_cast<std::size_t>(m_level) < quiz.size())
            m_sudokuMatrix.FromText(quiz[static_cast<std::size_t>(m_level)]);
    }
    m_matrixPuzzle = m_sudokuMatrix.Copy();
    m_nOriginBlanks = m_matrixPuzzle.Count(0);
    m_sudokuMatrixFixed = Ones() - m_matrixPuzzle.FindAll(0);
    m_validated = m_sudokuMatrixFixed.Copy();
}

void SudokuPage::Reset() {
    StopAI();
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
    m_selected = {-1, -1};
    m_shortcutNumber = 0;
}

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
            cell->Init(this, x, y);
            m_cells[x][y] = cell;
            m_notes[x][y].clear();
        }
    }
    m_inited = true;
}

void SudokuPage::ChangeTitleText() {
    if (m_title)
        m_title->SetText(fmt::format(
            "{} - {}", Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_GRADE_0) + m_area),
            m_level + 1));
}

// ---------------------------------------------------------------- drawing

void SudokuPage::ShowCellNumber(int x, int y) {
    SudokuCell* cell = Cell(x, y);
    if (!cell)
        return;
    // The board as it is: a given is a cell the mask of givens holds (after the board is
    // cleared for a puzzle of the player's own there are none).
    const int v = m_sudokuMatrix.GetValue(x, y);
    if (IsGiven(x, y) && v > 0)
        cell->SetNumber(v, m_fixedFontColor, SudokuNumberKind::GIVEN);
    else if (v > 0 && m_validated.GetValue(x, y) == 0)
        cell->SetNumber(v, m_errorFontColor, SudokuNumberKind::REJECTED);
    else if (v > 0)
        cell->SetNumber(v, m_inputFontColor, SudokuNumberKind::ENTERED);
    else
        cell->SetNumber(0, m_inputFontColor);
}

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
                default:
                    break;
            }
        }
}

void SudokuPage::RefreshKeypadStatus() {
    int fitting = 0;
    if (HasSelection()) {
        auto [x, y] = m_selected;
        if (m_sudokuMatrix.GetValue(x, y) == 0 && m_sudokuMatrix.IsOnlyOneBlank(x, y)) {
            auto allow = m_sudokuMatrix.FindAllowNumbers(x, y);
            if (allow.size() == 1)
                fitting = allow[0];
        }
    }
    for (int i = 0; i < kSize; ++i) {
        const int number = i + 1;
        const int count = m_sudokuMatrix.Count(number);
        if (m_showKeypadCount && static_cast<std::size_t>(i) < m_keypadCount.size() &&
            m_keypadCount[static_cast<std::size_t>(i)])
            m_keypadCount[static_cast<std::size_t>(i)]->SetText(fmt::format("{}", count));
        Color c = m_keyNormal;
        float frame = 0;
        if (count >= 9) {
            c = m_keyDisable;
        } else if (number == fitting) {
            c = m_keyHighlight;
            frame = 4;
        } else if (number == m_shortcutNumber) {
            c = m_keyShortcut;
            frame = 4;
        }
        if (static_cast<std::size_t>(i) < m_keypad.size() && m_keypad[static_cast<std::size_t>(i)])
            m_keypad[static_cast<std::size_t>(i)]->color = c;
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

void SudokuPage::ShowHintCount() {
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (m_tipsNumber && data)
        m_tipsNumber->SetText(fmt::format("{}", data->GetProfile().hints));
}

void SudokuPage::SetAllStatus(CellState s) {
    m_status = Matrix(kSize, kSize, static_cast<int>(s));
}

void SudokuPage::Mark(const Matrix& mask, CellState s) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (mask.GetValue(x, y) > 0)
                SetStatus(x, y, s);
}

void SudokuPage::HighlightRelated(int x, int y) {
    Mark(SudokuMatrix::GetRelatedMask(x, y, true), CellState::RELATED);
}

void SudokuPage::HighlightSameNumber(int n) {
    Mark(m_sudokuMatrix.FindAll(n), CellState::SAME);
}

void SudokuPage::DarkenConflict(int n) {
    Mark(Ones() - m_sudokuMatrix.FindAll(0), CellState::DARK);
    Mark(m_sudokuMatrix.FindConflict(n), CellState::DARK);
}

void SudokuPage::FloatKey(int key, Color color, float seconds) {
    Tessaro::FloatText::Show(Tessaro::LocManager::T(key), color, seconds, kFloatHeight);
}

void SudokuPage::Spin(const Matrix& mask) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (mask.GetValue(x, y) > 0 && Cell(x, y)) {
                engine::SceneObject* obj = Cell(x, y)->gameObject();
                engine::Tweens::Kill(obj);
                obj->transform().SetLocalEulerAngles({0, 0, 0});
                engine::Tweens::RotateLocal(obj, {0, 0, 360}, kSpinSeconds,
                                            engine::RotateMode::FastBeyond360);
            }
}

// ---------------------------------------------------------------- selection

void SudokuPage::SelectCell(int x, int y) {
    if (AIRunning()) {
        m_selected = {x, y};
        return;
    }
    if (m_selected != std::pair<int, int>{x, y})
        m_shortcutNumber = 0;
    if (m_shortcutNumber > 0 && m_sudokuMatrix.Count(m_shortcutNumber) >= 9)
        m_shortcutNumber = 0;
    SetAllStatus(CellState::NORMAL);
    LocalSettings* s = Settings();
    if (s ? s->SudokuHighlightRelated() : LocalSettings::Default::SudokuHighlightRelated)
        HighlightRelated(x, y);
    const int v = m_sudokuMatrix.GetValue(x, y);
    if (v > 0) {
        if (m_darkenConflict)
            DarkenConflict(v);
        HighlightSameNumber(v);
    }
    m_selected = {x, y};
    SetStatus(x, y, CellState::SELECTED);
    RefreshGridStatusColor();
    RefreshKeypadStatus();
}

void SudokuPage::CancelSelect() {
    if (!HasSelection())
        return;
    m_selected = {-1, -1};
    m_shortcutNumber = 0;
    SetAllStatus(CellState::NORMAL);
}

void SudokuPage::On_ClickCell(int x, int y) {
    Tessaro::UISound::Click();
    ++m_steps;
    const int v = m_sudokuMatrix.GetValue(x, y);
    LocalSettings* s = Settings();
    const bool quick = s ? s->SudokuShortcutInput() : LocalSettings::Default::SudokuShortcutInput;
    if (quick && v == 0 && m_shortcutNumber > 0) {
        SetAllStatus(CellState::NORMAL);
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
        m_shortcutNumber = m_shortcutNumber == 0 ? v : 0;
        if (m_sudokuMatrix.Count(v) > 8)
            m_shortcutNumber = 0;
    }
    RefreshKeypadStatus();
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
    m_shortcutNumber = m_shortcutNumber != 0 ? 0 : n;
    RefreshKeypadStatus();
}

void SudokuPage::AnimateInputIntoCell(int n) {
    if (!HasSelection())
        return;
    auto [x, y] = m_selected;
    m_inputNumber = n;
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
    InputIntoCell(input.x, input.y, input.n, false);
    // The highlights follow the selection, which a quick player may have moved on meanwhile.
    if (HasSelection())
        SelectCell(m_selected.first, m_selected.second);
}

void SudokuPage::DeleteNumber(int x, int y) {
    m_notes[x][y].clear();
    m_sudokuMatrix.SetValue(x, y, 0);
    if (SudokuCell* cell = Cell(x, y))
        cell->SetNumber(0, m_inputFontColor);
}

void SudokuPage::InputIntoCell(int x, int y, int n, bool) {
    SudokuStep step(SudokuVerb::INPUT, x, y, n);
    for (int m : m_notes[x][y])
        step.Push(SudokuVerb::NOTE, x, y, m);
    const int old = m_sudokuMatrix.GetValue(x, y);
    if (old > 0)
        step.Push(SudokuVerb::INPUT, x, y, old);
    DeleteNumber(x, y);
    if (n == old)
        n = 0;
    m_sudokuMatrix.SetValue(x, y, n);
    SudokuCell* cell = Cell(x, y);
    if (n == 0) {
        m_validated.SetValue(x, y, 0);
        if (cell)
            cell->SetNumber(0, m_inputFontColor);
    } else {
        auto conflicts = m_sudokuMatrix.CheckConflict(x, y, n);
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
                    step.Push(SudokuVerb::NOTE, rx, ry, n);
                }
            Matrix full = m_sudokuMatrix.ValidateAll9Full() ? Ones()
                                                            : m_sudokuMatrix.GetRelated9FullMask(x, y);
            if (!MaskEmpty(full)) {
                if (auto* audio = Tessaro::AudioManager::Instance())
                    audio->Okay();
                Spin(full);
            }
        }
        HighlightSameNumber(n);
        if (conflicts)
            Mark(*conflicts, CellState::CONFLICT);
    }
    step.Push(SudokuVerb::DELETE, x, y, n);
    m_history.push_back(std::move(step));
    ShowUndoCount();
    SetStatus(x, y, CellState::SELECTED);
    RefreshGridStatusColor();
    RefreshKeypadStatus();
    if (!m_aiUsed)
        BackupSudokuState();
}

void SudokuPage::NoteIntoCell(int x, int y, int n, bool recordUndo) {
    if (recordUndo) {
        SudokuStep step(SudokuVerb::NOTE, x, y, n);
        step.Push(SudokuVerb::UNNOTE, x, y, n);
        m_history.push_back(std::move(step));
        ShowUndoCount();
    }
    m_notes[x][y].push_back(n);
    if (SudokuCell* cell = Cell(x, y)) {
        const bool ok = m_sudokuMatrix.IsAllowed(x, y, n);
        cell->SetNote(n, ok ? m_inputFontColor : m_errorFontColor, true);
    }
}

void SudokuPage::UnNoteIntoCell(int x, int y, int n, bool recordUndo) {
    if (recordUndo) {
        SudokuStep step(SudokuVerb::UNNOTE, x, y, n);
        step.Push(SudokuVerb::NOTE, x, y, n);
        m_history.push_back(std::move(step));
        ShowUndoCount();
    }
    auto& notes = m_notes[x][y];
    notes.erase(std::remove(notes.begin(), notes.end(), n), notes.end());
    if (SudokuCell* cell = Cell(x, y))
        cell->RemoveNote(n);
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
    const int old = m_sudokuMatrix.GetValue(x, y);
    if (old > 0)
        step.Push(SudokuVerb::INPUT, x, y, old);
    m_history.push_back(std::move(step));
    ShowUndoCount();
    DeleteNumber(x, y);
    m_shortcutNumber = 0;
    SelectCell(x, y);
    BackupSudokuState();
}

void SudokuPage::On_ClickUndo() {
    Tessaro::UISound::Click();
    if (m_history.empty())
        return;
    ++m_steps;
    Undo();
    BackupSudokuState();
}

void SudokuPage::Undo() {
    if (m_history.empty())
        return;
    SudokuStep step = std::move(m_history.back());
    m_history.pop_back();
    ShowUndoCount();
    while (!step.undo.empty()) {
        auto [verb, x, y, n] = step.undo.back();
        step.undo.pop_back();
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
    if (step.x >= 0 && step.y >= 0 && step.x < kSize && step.y < kSize)
        SelectCell(step.x, step.y);
}

void SudokuPage::On_ClickToggleNote() {
    Tessaro::UISound::Click();
    m_NoteMode = !m_NoteMode;
    ShowNoteMode();
    if (m_shortcutNumber != 0) {
        m_shortcutNumber = 0;
        RefreshKeypadStatus();
    }
}

// ---------------------------------------------------------------- winning

void SudokuPage::CheckWinCondition() {
    if (m_gamestate != GameState::PLAYING)
        return;
    if (m_sudokuMatrix.Count(0) != 0 || m_validated.Count(0) != 0)
        return;
    m_gamestate = GameState::WIN;
    Invoke(&SudokuPage::Win, kWinDelay);
}

void SudokuPage::Win() {
    SetAllStatus(CellState::NORMAL);
    RefreshGridStatusColor();
    RefreshKeypadStatus();
    EventBus::GameState.Invoke(static_cast<int>(GameState::WIN), m_nOriginBlanks, m_steps);
}

void SudokuPage::On_UpdateGameState(int state, int param, int steps) {
    MakeResultDialogs(false);
    m_gamestate = static_cast<GameState>(state);
    if (m_gamestate == GameState::PLAYING) {
        CancelInvoke(&SudokuPage::PopupWinDialog);
        CloseResultDialogs();
        return;
    }
    if (m_gamestate != GameState::WIN)
        return;
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    const int slot = kSudokuProgressBase + m_area;
    Tessaro::GameProgress& progress = data->GetProgress(slot);
    const bool hasEntry =
        m_level >= 0 && static_cast<std::size_t>(m_level) < progress.stars.size();
    if (m_aiUsed) {
        if (!hasEntry)
            progress.stars.push_back(0);
        data->SaveProgress(slot, progress);
        EventBus::GameProgress.Invoke();
        FloatKey(static_cast<int>(enLanguage::KEY_SOLVED_TIPS), kGreen, 2.0f);
        return;
    }
    if (m_solvedMark)
        m_solvedMark->SetActive(true);
    progress.UpdateLevelStar(m_level, 3);
    data->SaveProgress(slot, progress);
    EventBus::GameProgress.Invoke();
    FileDayScore(kGameIdSudoku, steps);
    if (m_winDialog) {
        m_winDialog->SetRewards(param);
        m_winDialog->SetText(T(enLanguage::KEY_SUCCESS), T(enLanguage::KEY_REWARDX2_TIPS));
    }
    // The game is over: its saved copy is of no more use.
    ClearSudokuStateBackup();
    Invoke(&SudokuPage::PopupWinDialog, kWinDialogDelay);
}

void SudokuPage::PopupWinDialog() {
    if (!m_winDialog)
        return;
    PrepareResultDialog(*m_winDialog, false);
    m_winDialog->Popup(this);
    // After showing: the dialog's localised labels refresh when it is shown.
    m_winDialog->SetText(T(enLanguage::KEY_SUCCESS), T(enLanguage::KEY_REWARDX2_TIPS));
}

void SudokuPage::On_ChangeDifficulty(int difficulty) {
    m_difficulty = difficulty;
    if (LocalSettings* s = Settings())
        s->SetSudokuDifficulty(difficulty);
    EventBus::NextGame.Invoke(m_area, m_level);
}

void SudokuPage::On_RewardItem(std::string item, int count) {
    if (!GrantRewardHints(item, count))
        return;
    ShowHintCount();
    if (m_tipsDot)
        m_tipsDot->SetActive(false);
}

// ---------------------------------------------------------------- restart, leave, clear

void SudokuPage::StartOver() {
    ClearSudokuStateBackup();
    NewGame();
    ShowSolvedState();
}

// The back button and the back key both come here (through Close). A game left is gone: the
// saved game goes only once the player has said so, and stays when they answer No and play on.
void SudokuPage::Leave() {
    ClearSudokuStateBackup();
    UIPage::Close();
}

void SudokuPage::On_ClickClearAll() {
    Tessaro::UISound::Click();
    Reset();
    m_sudokuMatrix = SudokuMatrix();
    // A puzzle of the player's own: nothing is given any more, also in the saved game.
    m_matrixPuzzle = Matrix(kSize, kSize, 0);
    m_nOriginBlanks = 81;
    m_sudokuMatrixFixed = Matrix(kSize, kSize, 0);
    m_validated = Matrix(kSize, kSize, 0);
    RefreshDisplay();
    RefreshKeypadStatus();
    EventBus::GameState.Invoke(static_cast<int>(GameState::PLAYING), 0, 0);
    FloatKey(static_cast<int>(enLanguage::KEY_CELL_CLEARED), kGreen, 3.0f);
}

// ---------------------------------------------------------------- groups and dialogs

void SudokuPage::On_ToggleToolbox() {
    Tessaro::UISound::Click();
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
    if (LocalSettings* s = Settings())
        s->SetSudokuAI(on);
}

// ---------------------------------------------------------------- saved game

void SudokuPage::ClearSudokuStateBackup() {
    if (LocalSettings* s = Settings())
        s->SetSudokuStateBackup("");
}

void SudokuPage::BackupSudokuState() {
    LocalSettings* s = Settings();
    if (!s || !s->KeepGameDraft())
        return;
    s->SetSudokuStateBackup(fmt::format("{},{}", m_area, m_level));
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return;
    Tessaro::SudokuGameSnapshot snapshot;
    snapshot.area = m_area;
    snapshot.level = m_level;
    snapshot.puzzle = m_matrixPuzzle;
    snapshot.matrix = m_sudokuMatrix.Copy();
    snapshot.history = m_history;
    data->SaveObject(snapshot, Tessaro::DataManager::kSudokuSnapshotFile);
}

bool SudokuPage::RestoreSudokuState(const std::string& strStateBackup) {
    if (strStateBackup.find(',') == std::string::npos)
        return false;
    Tessaro::DataManager* data = Tessaro::DataManager::Instance();
    if (!data)
        return false;
    auto snapshot =
        data->LoadObject<Tessaro::SudokuGameSnapshot>(Tessaro::DataManager::kSudokuSnapshotFile);
    if (!snapshot)
        return false;
    if (snapshot->version != Tessaro::SudokuGameSnapshot::kVersion) {
        engine::Log::Warning(
            fmt::format("SudokuPage: saved game of version {} ignored", snapshot->version));
        return false;
    }
    // Checked whole before anything is taken: two 9 x 9 boards of values 0..9 and moves on
    // the board.
    auto boardOk = [](const Matrix& m) {
        if (m.Width() != kSize || m.Height() != kSize)
            return false;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (m.GetValue(x, y) < 0 || m.GetValue(x, y) > 9)
                    return false;
        return true;
    };
    if (!boardOk(snapshot->puzzle) || !boardOk(snapshot->matrix)) {
        engine::Log::Warning("SudokuPage: saved game with a damaged board ignored");
        return false;
    }
    m_area = snapshot->area;
    m_level = snapshot->level;
    m_sudokuMatrix = SudokuMatrix();
    m_sudokuMatrix.CopyFrom(snapshot->puzzle);
    m_matrixPuzzle = m_sudokuMatrix.Copy();
    m_nOriginBlanks = m_matrixPuzzle.Count(0);
    m_sudokuMatrixFixed = Ones() - m_matrixPuzzle.FindAll(0);
    // Givens stay what the puzzle says, whatever the saved board holds there.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (!IsGiven(x, y))
                m_sudokuMatrix.SetValue(x, y, snapshot->matrix.GetValue(x, y));
    const Matrix errors = m_sudokuMatrix.FindError();
    m_validated = Matrix(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool filled = m_sudokuMatrix.GetValue(x, y) > 0;
            const bool wrong = errors.GetValue(x, y) > 0 && !IsGiven(x, y);
            m_validated.SetValue(x, y, filled && !wrong ? 1 : 0);
        }
    m_history = snapshot->history;
    return true;
}

// ---------------------------------------------------------------- registration

void SudokuPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<SudokuPage>("SudokuPage");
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

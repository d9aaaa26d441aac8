#pragma once
// The page on which one Sudoku puzzle is played ("UI/SudokuPage", a child page of the level
// list). It owns the board (SudokuMatrix), the masks beside it (givens, accepted entries,
// display states), the notes, the history of moves and the 81 cell views for its whole life.
// The player selects cells, enters and erases numbers, writes notes and takes moves back and
// puts them back again; the hint teaches the next step in stages; the assistant shows or plays
// the next logical step, guesses and goes back when a guess fails; the instant solve completes
// the board; a won board pays its blanks in coins (once per level) and files its steps in the
// calendar and its time as the level's best; an unfinished game is saved after each move and
// restored when the level is entered again. It talks to the other screens only through the
// event bus.
//
// Its sources go by concern: SudokuPage.cpp (life, starting, winning, registration),
// SudokuPageInput.cpp (selection, numbers, notes and undo), SudokuPageDraw.cpp (what the
// cells and keys show), SudokuPageRules.cpp (how the board is judged, the two layers of notes,
// redo, the cleared board, the timer), SudokuPageHint.cpp (the staged hint),
// SudokuPageAssist.cpp (automatic and instant solving) and SudokuPageSaved.cpp (the saved
// game).
//
// The page-side types are declared at global scope; Minesweeper has its own CellState in the
// Tessaro namespace.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GamePage.h"
#include "game/board/GameState.h"
#include "game/foundation/core/EventArgs.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIOnOff.h"
#include "game/grid/Matrix.h"
#include "game/sudoku/grader/SudokuHint.h"
#include "game/sudoku/model/SudokuMatrix.h"
#include "game/sudoku/play/SudokuStep.h"

namespace Tessaro {
class DancingLinkOptimizedSolver;
}  // namespace Tessaro

class SudokuCell;

// Display state of a cell (the values of SudokuPage::m_status).
enum class CellState : int {
    NORMAL = 0,
    RELATED = 1,
    DARK = 2,
    SAME = 3,
    CONFLICT = 4,
    SELECTED = 5,
    HINT = 6,   // where the hint points
    PROOF = 7,  // the cells that prove the hint's step
};

// A blank cell and its candidates, ordered by how many it has.
struct CellSortItem {
    int x = 0, y = 0;
    std::vector<int> allowNumbers;  // ascending
    int n = 0;                      // allowNumbers.size(), fixed at construction
    CellSortItem(int cx, int cy, std::vector<int> allow)
        : x(cx), y(cy), allowNumbers(std::move(allow)), n(static_cast<int>(allowNumbers.size())) {}
    // By candidate count; any item is greater than none.
    int CompareTo(const CellSortItem* other) const {
        if (!other)
            return 1;
        return n < other->n ? -1 : (n > other->n ? 1 : 0);
    }
};

// A guess of the automatic solving: the cell, which candidate is being tried, and the depth of
// the history before the guess (going back undoes down to it).
struct BackupState {
    Tessaro::Matrix data;  // the board when the guess was made
    CellSortItem options;
    int choice = 0;
    int historyCount = 0;
};

class SudokuPage : public Tessaro::GamePage {
public:
    using Color = engine::Color;
    static constexpr int kSize = 9;
    static constexpr float kInputSeconds = 0.3f;
    static constexpr float kWinDelay = 1.0f;
    static constexpr float kWinDialogDelay = 0.1f;
    static constexpr float kSpinSeconds = 0.8f;
    static constexpr int kDifficultyMin = 0;
    static constexpr int kDifficultyMax = 4;
    // The instant solve gives up after trying this many rows of the search: the player's wrong
    // entries are held fixed like givens and can make the search long. The longest search
    // measured over 66 000 catalogue and published hard boards with 1 to 20 wrong entries
    // tried about 8 300 rows (bench/sudoku, bench_sudoku_play); at about 0.1 us a row the
    // budget holds a frame for some 5 ms at most. A search cut short reads as "no solution".
    static constexpr std::uint64_t kSolveNodeBudget = 50000;

    // ---- set with the layout ----
    std::string m_cellprefab = "UI/SudokuCell";
    engine::Ref<engine::SceneObject> m_grid;           // parent of the 81 cells
    std::vector<engine::Ref<engine::Image>> m_keypad;  // keys 1..9
    std::vector<engine::Ref<engine::Text>> m_keypadCount;
    std::vector<engine::Ref<engine::Image>> m_keypadFrame;  // optional: outline of a key's state
    engine::Ref<engine::SceneObject> m_flyKey;
    engine::Ref<engine::Text> m_flyNumber;
    engine::Ref<engine::SceneObject> m_tipsDot;
    engine::Ref<engine::Text> m_tipsNumber;
    engine::Ref<Tessaro::UIOnOff> m_NoteToggle;
    engine::Ref<Tessaro::UIOnOff> m_toolbox, m_ai, m_animateAI;
    engine::Ref<engine::SceneObject> m_ToolboxGroup, m_aiGroup;
    engine::Ref<engine::SceneObject> m_solvedMark;
    engine::Ref<engine::Text> m_undoCount;
    engine::Ref<engine::Text> m_timerText;          // optional: the time played
    engine::Ref<engine::Text> m_newGameLabel;       // optional: "Restart" while playing
    engine::Ref<engine::Image> m_autoNotesOutline;  // optional: shows the switch is on
    engine::Ref<engine::Image> m_darkenOutline;     // optional: shows the switch is on

    Color m_blankColor = Rgb(0xFFFFFF);
    Color m_relatedColor = Rgb(0xE4ECF3);
    Color m_darkColor = Rgb(0xC3CCD5);  // light enough for the grey notes on it
    Color m_sameColor = Rgb(0xBFE3F7);
    Color m_conflictColor = Rgb(0xF7C9AD);
    Color m_selectedColor = Rgb(0xFFE7A0);  // amber: apart from the blue same-number cells
    Color m_fixedFontColor = Rgb(0x1F2A36);
    Color m_inputFontColor = Rgb(0x0072B2);
    Color m_errorFontColor = Rgb(0xD55E00);
    Color m_tipsFontColor = Rgb(0x434C57);
    Color m_keyNormal = Rgb(0xFFFFFF);
    Color m_keyHighlight = Rgb(0x009E73);
    Color m_keyShortcut = Rgb(0xF0E442);
    Color m_keyDisable = Rgb(0xC9CFD6);
    // Frames that tell the states apart by shape: width 0 draws none.
    Color m_selectedFrame = Rgb(0x0072B2);
    Color m_sameFrame = Rgb(0x56B4E9);
    Color m_conflictFrame = Rgb(0xD55E00);
    float m_selectedFrameWidth = 5, m_sameFrameWidth = 3, m_conflictFrameWidth = 4;
    Color m_hintColor = Rgb(0xA8E6CF);    // where the hint points
    Color m_proofColor = Rgb(0xDDF5EA);   // the cells that prove it
    Color m_hintFrame = Rgb(0x009E73);    // the cell or cells the step changes
    Color m_keyNoteMode = Rgb(0xE4ECF3);  // every key while keys write notes
    Color m_switchOn = Rgb(0x0072B2);     // outline of a tool switch that is on
    Color m_switchOff{1, 1, 1, 0};
    // A press on a key held this long writes a note, whatever the mode.
    float m_longPressSeconds = 0.5f;

    // ---- state ----
    int m_steps = 0;
    int m_inputNumber = 0;
    bool m_showKeypadCount = true;
    Tessaro::SudokuMatrix m_sudokuMatrix;
    Tessaro::Matrix m_matrixPuzzle{kSize, kSize};
    Tessaro::Matrix m_sudokuMatrixFixed{kSize, kSize};
    Tessaro::Matrix m_status{kSize, kSize};
    Tessaro::Matrix m_validated{kSize, kSize};
    int m_nOriginBlanks = 0;
    std::array<std::array<SudokuCell*, kSize>, kSize> m_cells{};  // [x][y]
    bool m_inited = false;
    std::array<std::array<std::vector<int>, kSize>, kSize> m_notes;  // [x][y], in writing order
    std::pair<int, int> m_selected{-1, -1};
    bool m_NoteMode = false;
    bool m_darkenConflict = false;
    std::vector<SudokuStep> m_history;  // back = newest
    engine::RoutineHandle m_aiRoutine;
    bool m_aiUsed = false;
    int m_darkenNumber = 1;
    bool m_noteAll = false;
    std::vector<BackupState> m_backup;  // back = newest guess
    std::unique_ptr<Tessaro::DancingLinkOptimizedSolver> m_sudokuSolver;
    int m_shortcutNumber = 0;
    // The board as it is judged: the puzzle's solution (none for a board of the player's own).
    std::array<int, 81> m_solution{};
    bool m_hasSolution = false;
    // Bit n set: a hint showed that n cannot go in that cell.
    std::array<std::uint16_t, 81> m_struck{};
    // Moves taken back, newest at the back, that Redo puts back; a new move empties it.
    std::vector<SudokuStep> m_redo;
    bool m_redoing = false;
    double m_seconds = 0;   // time played in this game
    int m_timerShown = -1;  // the second the timer shows
    int m_mistakes = 0;     // numbers entered that differ from the solution
    bool m_appPaused = false;
    // The staged hint: 0 none shown, 1 where to look, 2 why, 3 the step taken.
    int m_hintStage = 0;
    Tessaro::SudokuHintResult m_hint;
    std::size_t m_hintHistory = 0;  // the history depth the hint was made for
    engine::Ref<engine::SceneObject> m_hintPanel;
    std::string m_hintText;         // what the hint panel says (for tests and tools)
    std::string m_winText;          // the win dialog's text: time, best time, mistakes
    bool m_mistakesMarked = false;  // the option as the board was last judged
    std::vector<float> m_keyHeld;   // how long each key has been held down

    SudokuPage();
    ~SudokuPage() override;

    // ---- entry points ----
    void SetAreaLevel(int area, int level);
    void On_NewGame(int area, int level);
    void On_NextGame(int area, int level);
    void On_UpdateGameState(int state, int param, int steps);
    void On_ChangeDifficulty(int difficulty);
    void On_RewardItem(std::string item, int count);
    void HandleLoctxtUpdate(int eventId, const Tessaro::EventArgs* args);

    void On_ClickCell(int x, int y);
    void On_ClickNumberPad(int n);
    void On_ClickNumberPad_1() { On_ClickNumberPad(1); }
    void On_ClickNumberPad_2() { On_ClickNumberPad(2); }
    void On_ClickNumberPad_3() { On_ClickNumberPad(3); }
    void On_ClickNumberPad_4() { On_ClickNumberPad(4); }
    void On_ClickNumberPad_5() { On_ClickNumberPad(5); }
    void On_ClickNumberPad_6() { On_ClickNumberPad(6); }
    void On_ClickNumberPad_7() { On_ClickNumberPad(7); }
    void On_ClickNumberPad_8() { On_ClickNumberPad(8); }
    void On_ClickNumberPad_9() { On_ClickNumberPad(9); }
    void On_ClickTrash();
    void On_ClickUndo();
    void On_ClickToggleNote();
    void On_ClickClearAll();
    void On_ClickHints();
    void On_ClickAnimateAI();
    void On_ClickFlashSolve();
    void On_ClickAutoFillNote();
    void On_ClickDarkenConflictGrid();
    void On_ToggleToolbox();
    void On_ToggleAIGroup();
    void On_ClickRedo();
    void On_OptionKeepGameDraft(bool on);
    // A key pressed and held: a note, whatever the mode.
    void On_LongPressNumberPad(int n);

    // ---- starting and winning ----
    void NewGame();
    void LoadLevel(int area, int level);
    void Reset();
    void InitGrid();
    void ChangeTitleText();
    void CheckWinCondition();
    void Win();

    // ---- drawing ----
    void RefreshDisplay();
    void RefreshGridStatusColor();
    void RefreshKeypadStatus();
    void HighlightRelated(int x, int y);
    void HighlightSameNumber(int n);
    void DarkenConflict(int n);

    // ---- input, notes and undo ----
    void SelectCell(int x, int y);
    void CancelSelect();
    void AnimateInputIntoCell(int n);
    void FinishAnimateInput();
    void InputIntoCell(int x, int y, int n, bool recordUndo);
    void DeleteNumber(int x, int y);
    void NoteIntoCell(int x, int y, int n, bool recordUndo);
    void UnNoteIntoCell(int x, int y, int n, bool recordUndo);
    void Undo();
    // Every entry's state from the board as it is now: accepted unless it clashes (or, with
    // mistakes marked, differs from the solution).
    void RefreshValidation();
    // Each blank's notes: the player's, with the automatic ones beside them while those are on.
    void RefreshNotes();
    void ShowCellNotes(int x, int y);
    // Accepted numbers n on the board (what the key's count shows).
    int CountAccepted(int n) const;
    // A board the player typed in after clearing: nothing given.
    bool IsOwnPuzzle() const;
    // The level has a solved entry in its catalogue's progress.
    bool SolvedBefore() const;
    void ShowHeldNumber();
    bool MistakesMarked() const;
    void ComputeSolution();
    void PushHistory(SudokuStep step);
    void ClearBoard();
    void ShowToolStates();
    void ShowTimer();
    void SaveExtras();
    void RestoreExtras();
    // The staged hint (SudokuPageHint.cpp).
    void StepHint();
    void ClearHint();
    void MarkHint();
    void ShowHintPanel(const std::string& text);
    void PlaceHintPanel();
    // Where the hint panel stands in the safe area: its bottom over the tools, or its top
    // just under the top edge.
    static constexpr float kHintPanelBottom = 236;
    static constexpr float kHintPanelTop = -6;
    Tessaro::SudokuHintInput HintInput() const;

    // ---- assistance ----
    bool AutoInput(bool demo);
    bool AutoInput_NineMissingOne(bool demo);
    bool AutoInput_ConflictMethod(bool demo);
    bool AutoInput_NoteAllMethod(bool demo);
    bool AutoInput_Rollback(bool demo);
    engine::Routine AI();
    void Do_AiDemo();
    void StopAI();
    bool AIRunning() const { return static_cast<bool>(m_aiRoutine); }
    // Solves the board at once; false when it has no completion (or the search gave up).
    bool FlashResolve(bool bUI);
    void Do_FlashSolve() { FlashResolve(true); }
    void NoteAll();
    void ClearAllNote();
    void Do_NoteAll() { NoteAll(); }
    void Do_Darken();
    void PopupWinDialog();

    // ---- saved game ----
    void BackupSudokuState();
    bool RestoreSudokuState(const std::string& strStateBackup);
    static void ClearSudokuStateBackup();

    // Where cell (x, y) stands within m_grid: 64 units apart, 2 more between boxes, y up.
    static engine::Vector3 CellXYToPos(int x, int y);
    SudokuCell* Cell(int x, int y) const { return m_cells[x][y]; }
    int Status(int x, int y) const { return m_status.GetValue(x, y); }
    // Inputs on their way into a cell.
    int PendingInputs() const { return static_cast<int>(m_pending.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // With unfinished games kept, the question says the game is kept, and it is.
    void Close() override;

    static void RegisterComponent();

protected:
    void Subscribe(Tessaro::Subscriptions& events) override;
    void StartOver() override;
    // Closes the page; a game in play is kept when unfinished games are, else it is gone.
    void Leave() override;
    static bool KeepsGames();

private:
    static Color Rgb(std::uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
    }
    // A number on its way into its cell: each completion enters its own key's number.
    struct PendingInput {
        int n = 0;
        int x = -1, y = -1;  // the cell selected when the key was pressed
    };
    void ShowHintCount();
    void ShowUndoCount();
    void ShowNoteMode();
    void ShowCellNumber(int x, int y);
    void Spin(const Tessaro::Matrix& mask);
    void SetAllStatus(CellState s);
    void Mark(const Tessaro::Matrix& mask, CellState s);
    void SetStatus(int x, int y, CellState s) { m_status.SetValue(x, y, static_cast<int>(s)); }
    bool IsGiven(int x, int y) const { return m_sudokuMatrixFixed.GetValue(x, y) == 1; }
    bool HasSelection() const { return m_selected.first >= 0 && m_selected.second >= 0; }
    void ShowSolvedState();
    void FloatKey(int key, Color color, float seconds);
    bool m_aiAlive = false;            // the routine has not reached its end
    std::uint64_t m_aiGeneration = 0;  // tells a stale routine it is no longer the one running
    std::deque<PendingInput> m_pending;
};

// The assistance of the Sudoku play page driven by taps: the hint in its three stages, the
// automatic solving with its guesses, the instant solve, a level solved before, and the saved
// game.

#include "tests/scenes/sudoku/SudokuSceneFixture.h"

#include "game/economy/GetHintsDialog.h"
#include "game/economy/WinDialog.h"
#include "game/sudoku/play/SudokuGameSnapshot.h"

using namespace sudoku_test;
using Tessaro::enLanguage;
using Tessaro::GameState;

namespace {

class SudokuAssistTest : public SudokuSceneFixture {
protected:
    // Opens a level of catalogue 0 and then swaps in the given puzzle; an empty text keeps the
    // level's own board. Returning() has to come before Load(), or the first-visit question would
    // be waiting on the list, and the swap comes last because it writes into the page that Open()
    // has shown.
    void Play(const std::string& puzzle, int level = 0) {
        Returning();
        Load();
        Open(0, level);
        if (!puzzle.empty())
            SetPuzzle(puzzle);
    }
    // Taps only while the group is hidden, so a group left open by an earlier step stays open.
    void OpenAIGroup() {
        if (!P().m_aiGroup->activeSelf())
            TapPage("Tools/AI");
    }
    int Blanks() { return P().m_sudokuMatrix.Count(0); }
    int Hints() { return Tessaro::DataManager::Instance()->GetProfile().hints; }
    // Changes the profile held by the DataManager and does not save it.
    void SetHints(int n) { Tessaro::DataManager::Instance()->GetProfile().hints = n; }
    std::string BoardText() { return P().m_sudokuMatrix.ToText(); }
};

// The hint in three taps: where to look (the row with one blank), why (the technique and the
// cells that prove it, in words), and then the number placed by the game; one hint for all
// three, and with none left the way to more opens instead.
TEST_F(SudokuAssistTest, HintShowsWhereThenWhyThenTakesTheStep) {
    // Row 0 misses its 2 at (8,0); row 4 misses 4, 5 and 1, and the 1 of row 2 and the 1
    // of box 4 leave the 1 only (8,4).
    Play(Blanked({8, 36, 40, 44}));
    SetHints(1);
    TapCell(8, 8);
    const std::string before = BoardText();
    TapPage("Tools/Hint");
    EXPECT_EQ(P().m_hintStage, 1);
    EXPECT_EQ(P().m_hintText,
              Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_SUDOKU_HINT_WHERE)));
    // The step nearest the selected corner: row 4, lit whole, its cell not given away.
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(StatusAt(x, 4), CellState::PROOF) << x;
    EXPECT_EQ(StatusAt(8, 0), CellState::NORMAL);
    EXPECT_EQ(BoardText(), before);

    TapPage("Tools/Hint");
    EXPECT_EQ(P().m_hintStage, 2);
    EXPECT_EQ(P().m_hintText,
              "Hidden Single\nRow 5: 1 can go only in R5C9. The other cells see a 1 in R3C1, "
              "R4C6.\nTap the hint again to apply it.");
    EXPECT_EQ(StatusAt(8, 4), CellState::HINT);   // the cell
    EXPECT_EQ(StatusAt(0, 2), CellState::PROOF);  // the 1s that prove it
    EXPECT_EQ(StatusAt(5, 3), CellState::PROOF);
    EXPECT_EQ(BoardText(), before);

    TapPage("Tools/Hint");
    EXPECT_EQ(P().m_sudokuMatrix.GetValue(8, 4), 1);
    EXPECT_EQ(P().m_hintText, "Placed 1 in R5C9.");
    EXPECT_EQ(Hints(), 0);
    EXPECT_EQ(P().m_tipsNumber->text(), "0");
    // None left: the next step is not shown, the dialog that gives more is.
    TapPage("Tools/Hint");
    app.Advance(0.3f);
    EXPECT_EQ(P().m_hintStage, 0);
    EXPECT_TRUE(engine::FindObjectOfType<Tessaro::GetHintsDialog>());
    // The next move puts the hint away.
    Enter(0, 4, 4);
    EXPECT_EQ(P().m_hintStage, 0);
    EXPECT_FALSE(P().m_hintPanel->activeSelf());
}

// The last blank of a unit is said to be so, not explained by the numbers around it.
TEST_F(SudokuAssistTest, HintOnTheLastBlankOfARowSaysSo) {
    Play(Blanked({8}));
    SetHints(1);
    TapPage("Tools/Hint");
    TapPage("Tools/Hint");
    EXPECT_EQ(P().m_hintText,
              "Hidden Single\nRow 1: R1C9 is its only empty cell; it takes the missing 2.\nTap "
              "the hint again to apply it.");
}

// A number that differs from the solution is what the first hint says, and all it says.
TEST_F(SudokuAssistTest, HintNamesAWrongNumberFirst) {
    Play(Blanked({2, 11, 40}));
    SetHints(3);
    Enter(4, 4, 6);  // (4,4) holds 5
    TapPage("Tools/Hint");
    EXPECT_EQ(P().m_hint.kind, Tessaro::SudokuHintResult::Kind::Wrong);
    EXPECT_EQ(P().m_hintText, "The number in R5C5 is not right.");
    EXPECT_EQ(StatusAt(4, 4), CellState::CONFLICT);
    TapPage("Tools/Hint");  // still only that
    EXPECT_EQ(P().m_hintText, "The number in R5C5 is not right.");
    EXPECT_EQ(P().m_sudokuMatrix.GetValue(4, 4), 6);
    EXPECT_EQ(Hints(), 2);  // one hint for it
}

// Eliminations: the game strikes the candidates from the player's notes and from the
// automatic notes, and the next hint goes on from there.
TEST_F(SudokuAssistTest, HintStrikesCandidatesFromTheNotes) {
    // A board where the first step is a pointing pair (from the table of tessaro-sudoku).
    Play("050000800069800000003006047007105203000000000805309700640900500000001470008000020");
    SetHints(100);
    // Walk the hint until its step strikes candidates.
    bool struck = false;
    for (int round = 0; round < 40 && !struck; ++round) {
        TapPage("Tools/Hint");
        if (P().m_hint.kind != Tessaro::SudokuHintResult::Kind::Step)
            break;
        TapPage("Tools/Hint");
        const Tessaro::SudokuStepInfo step = P().m_hint.step;
        TapPage("Tools/Hint");
        if (!step.IsPlacement()) {
            struck = true;
            for (const auto& e : step.eliminations)
                EXPECT_TRUE(P().m_struck[static_cast<std::size_t>(e.cell)] & (1u << e.digit));
            EXPECT_EQ(P().m_hintText.rfind("Crossed out: ", 0), 0u) << P().m_hintText;
        }
        app.Advance(0.4f);
    }
    EXPECT_TRUE(struck);
}

TEST_F(SudokuAssistTest, AutomaticSolvingOfSinglesEntersOneNumberAPassAndEarnsNoStars) {
    // The blanks (0, 0), (4, 4) and (8, 8) share no row, column or box. Each is the only blank of
    // its units, so no pass needs a guess.
    Play(Blanked({0, 40, 80}));
    OpenAIGroup();
    TapPage("Extra/AIGroup/WatchAI");
    EXPECT_TRUE(Floats(enLanguage::KEY_AI_DEMO_SOLVE));
    EXPECT_TRUE(P().AIRunning());
    EXPECT_TRUE(P().m_animateAI->State());
    // Each pass waits 0.5 s, shows its step for 1 s, waits 1 s and sends the number, which
    // lands 0.3 s later: numbers land 2.8 s, 5.3 s and 7.8 s after the start.
    app.Advance(2.5f);
    // Each pass is looked at 0.3 s before its number lands and 0.2 s after. Pass 1 is checked at
    // 2.5 s with 3 blanks and at 3.0 s with 2; the 2 s wait then leads to 5.0 s, just before the
    // landing at 5.3 s.
    for (int pass = 1; pass <= 3; ++pass) {
        EXPECT_EQ(Blanks(), 4 - pass) << "before pass " << pass << " lands";
        app.Advance(0.5f);
        EXPECT_EQ(Blanks(), 3 - pass) << "after pass " << pass;
        if (pass < 3)
            app.Advance(2.0f);
    }
    app.Advance(1.5f);
    EXPECT_EQ(P().m_gamestate, GameState::WIN);
    EXPECT_FALSE(P().AIRunning());
    EXPECT_FALSE(P().m_animateAI->State());
    // The level counts as solved, since it has an entry, but the entry is 0. The checks below make
    // sure that a win by the machine brings no mark, dialog or score either.
    EXPECT_EQ(Progress(0).stars, (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(P().m_solvedMark->activeSelf());
    EXPECT_FALSE(P().m_winDialog && P().m_winDialog->gameObject()->activeSelf());
    EXPECT_EQ(TodaysScore(), 0);
    EXPECT_TRUE(Floats(enLanguage::KEY_SOLVED_TIPS));
}

TEST_F(SudokuAssistTest, AutomaticSolvingGoesBackToTheNextCandidateOfAWrongGuess) {
    // A hard puzzle of the last catalogue, where logic runs out and guesses fail.
    Play("");
    SetPuzzle("800000000003600000070090200050007000000045700000100030001000068008500010090000400");
    OpenAIGroup();
    TapPage("Extra/AIGroup/WatchAI");
    bool seen = false;
    std::size_t lastDepth = 0;
    int lastChoice = -1;
    // The limit of 36000 frames ends the loop if the solving neither stops nor takes a guess back.
    for (int frame = 0; frame < 60 * 600 && P().AIRunning() && !seen; ++frame) {
        app.Frame();
        // Without an open guess there is nothing to compare, and the depth and choice last seen
        // are kept.
        if (P().m_backup.empty())
            continue;
        const BackupState& top = P().m_backup.back();
        // m_backup holds the open guesses, the newest last. A rollback shows as a stack no deeper
        // than before whose top has moved past its first candidate. From depth 2 with choice 0,
        // depth 2 with choice 1 counts, and so does depth 1 with choice 1. The same depth and
        // choice as in the last frame is the same guess still running and does not count.
        if (P().m_backup.size() <= lastDepth && top.choice > 0 &&
            !(P().m_backup.size() == lastDepth && top.choice == lastChoice)) {
            // Just rolled back: undone to the depth of the guess, the next candidate on its way.
            seen = true;
            // historyCount is the number of moves made before the guess. The moves after it must
            // be gone, and the guessed cell must be blank again.
            EXPECT_EQ(P().m_history.size(), static_cast<std::size_t>(top.historyCount));
            EXPECT_EQ(P().m_sudokuMatrix.GetValue(top.options.x, top.options.y), 0);
            // choice already points at the candidate now being tried, whose number must be in the
            // cell 0.35 s later.
            const int next = top.options.allowNumbers[static_cast<std::size_t>(top.choice)];
            app.Advance(0.35f);
            EXPECT_EQ(P().m_sudokuMatrix.GetValue(top.options.x, top.options.y), next);
        }
        lastDepth = P().m_backup.size();
        lastChoice = P().m_backup.back().choice;
    }
    EXPECT_TRUE(seen) << "no guess was taken back";
}

TEST_F(SudokuAssistTest, InstantSolveFillsTheBoardAndAnnouncesAHelpedWin) {
    Play("");
    // The expected grid is solved here from the catalogue line, independently of the page.
    const auto solution = Solution(Puzzle(0, 0));
    OpenAIGroup();
    TapPage("Extra/AIGroup/Solve");
    for (int i = 0; i < 81; ++i)
        ASSERT_EQ(P().m_sudokuMatrix.GetValue(i % 9, i / 9), solution[static_cast<std::size_t>(i)]);
    // The board is full and the game won right after the tap, but the result is stored later:
    // there is no entry yet here, and the entry 0 is there after 1.2 s.
    EXPECT_EQ(P().m_gamestate, GameState::WIN);
    EXPECT_TRUE(Progress(0).stars.empty());
    app.Advance(1.2f);
    EXPECT_EQ(Progress(0).stars, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(Floats(enLanguage::KEY_SOLVED_TIPS));
    EXPECT_FALSE(P().m_winDialog && P().m_winDialog->gameObject()->activeSelf());
    // With the game over, the same button only reports that.
    TapPage("Extra/AIGroup/Solve");
    EXPECT_TRUE(Floats(enLanguage::KEY_GAME_OVER));
}

TEST_F(SudokuAssistTest, InstantSolveOnAConflictingBoardSaysSoAndChangesNothing) {
    // The blanks are (2, 0), (2, 1) and (4, 4). After the wrong entry two are still open, so the
    // board is not full and the game stays in play.
    Play(Blanked({2, 11, 40}));
    Enter(2, 0, 7);  // row 0 already holds a 7
    const std::string before = BoardText();
    OpenAIGroup();
    TapPage("Extra/AIGroup/Solve");
    EXPECT_TRUE(Floats(enLanguage::KEY_FAIL_SOLVE));
    EXPECT_EQ(BoardText(), before);
    EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
}

TEST_F(SudokuAssistTest, ALevelSolvedBeforeIsShownSolvedAndNeverWinsAgain) {
    Returning();
    SetProgress(0, {3});
    Load();
    Open(0, 0);
    EXPECT_EQ(Blanks(), 0);
    EXPECT_TRUE(P().m_solvedMark->activeSelf());
    EXPECT_EQ(P().m_gamestate, GameState::WIN);
    app.Advance(3.0f);
    EXPECT_FALSE(P().m_winDialog && P().m_winDialog->gameObject()->activeSelf());
    EXPECT_EQ(TodaysScore(), 0);
    // New Game plays it again from its givens, and changes nothing it earned.
    TapPage("Status/NewGame");
    app.Advance(3.0f);
    EXPECT_GT(Blanks(), 0);
    EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
    EXPECT_EQ(TodaysScore(), 0);
    EXPECT_EQ(Progress(0).stars, (std::vector<std::int32_t>{3}));
}

TEST_F(SudokuAssistTest, SavedGameComesBackAfterARestartWithItsNotes) {
    Returning();
    Load();
    Open(0, 0);
    const auto solution = Solution(Puzzle(0, 0));
    std::vector<int> blanks;
    for (int i = 0; i < 81; ++i)
        if (P().m_sudokuMatrix.GetValue(i % 9, i / 9) == 0)
            blanks.push_back(i);
    ASSERT_GE(blanks.size(), 3u);
    const int a = blanks[0], b = blanks[1], c = blanks[2];
    Enter(a % 9, a / 9, solution[static_cast<std::size_t>(a)]);
    Note(c % 9, c / 9, 1);
    NotesOff();
    Enter(b % 9, b / 9, solution[static_cast<std::size_t>(b)] % 9 + 1);  // a wrong number
    const std::string board = BoardText();
    const auto depth = P().m_history.size();
    app.Advance(0.2f);

    Restart();
    app.Advance(0.3f);
    ASSERT_TRUE(Playing());  // the list took the player straight back in
    EXPECT_EQ(P().m_area, 0);
    EXPECT_EQ(P().m_level, 0);
    EXPECT_EQ(BoardText(), board);
    EXPECT_EQ(P().m_notes[c % 9][c / 9], (std::vector<int>{1}));
    EXPECT_TRUE(P().Cell(c % 9, c / 9)->NoteShown(1));
    EXPECT_EQ(P().m_history.size(), depth);
    EXPECT_EQ(P().m_undoCount->text(), std::to_string(depth));
    // Undo still takes the moves back, the note move included.
    TapPage("Tools/Undo");
    EXPECT_EQ(P().m_sudokuMatrix.GetValue(b % 9, b / 9), 0);
    TapPage("Tools/Undo");
    TapPage("Tools/Undo");
    EXPECT_EQ(P().m_sudokuMatrix.GetValue(a % 9, a / 9), 0);
}

TEST_F(SudokuAssistTest, NothingIsSavedWithKeepGameDraftOff) {
    Returning();
    // The setting is changed before a level is opened, so it holds for the whole game.
    Tessaro::LocalSettings::Instance()->SetKeepGameDraft(false);
    Load();
    Open(0, 0);
    const std::string fresh = BoardText();
    const auto solution = Solution(Puzzle(0, 0));
    // One right number in the first blank makes a move that would be worth saving and a board that
    // differs from the fresh one.
    for (int i = 0; i < 81; ++i)
        if (P().m_sudokuMatrix.GetValue(i % 9, i / 9) == 0) {
            Enter(i % 9, i / 9, solution[static_cast<std::size_t>(i)]);
            break;
        }
    EXPECT_EQ(Tessaro::LocalSettings::Instance()->SudokuStateBackup(), "");
    // A saved game has two parts, the marker in the settings and the snapshot file, and neither
    // may be written.
    EXPECT_FALSE(engine::DataFolder::Exists(Tessaro::DataManager::kSudokuSnapshotFile));
    Restart();
    EXPECT_FALSE(Playing());
    Open(0, 0);
    EXPECT_EQ(BoardText(), fresh);
}

TEST_F(SudokuAssistTest, SavedGameOfAnotherVersionOrDamagedIsIgnored) {
    struct Case {
        const char* what;
        bool damaged;
    };
    for (const Case& c : {Case{"version 1", false}, Case{"damaged", true}}) {
        SCOPED_TRACE(c.what);
        Tessaro::SudokuGameSnapshot s;
        // This snapshot is well formed apart from its version, and it holds the full kSolved grid.
        // Had the page taken it, the board below would have no blanks.
        s.version = 1;
        s.level = 0;
        s.matrix.FromArray(Tessaro::SudokuMatrix::TextToArray(kSolved));
        if (c.damaged) {
            // Five loose bytes take the place of the snapshot, so reading it has to fail without
            // stopping the level from opening.
            engine::DataFolder::WriteAtomic(Tessaro::DataManager::kSudokuSnapshotFile,
                                            std::vector<std::uint8_t>{0, 1, 2, 3, 4});
        } else {
            ASSERT_TRUE(Tessaro::DataManager::Instance()->SaveObject(
                s, Tessaro::DataManager::kSudokuSnapshotFile));
        }
        Returning();
        // The marker alone sends the player into level 0 of catalogue 0, so the page opens even
        // though the snapshot is refused.
        Tessaro::LocalSettings::Instance()->SetSudokuStateBackup("0,0");
        // page_ is null only in the first round; the second has a running scene to end first.
        if (page_)
            Restart();
        else
            Load();
        ASSERT_TRUE(Playing());
        // The puzzle goes through the same conversion as the board, so both texts write a blank
        // the same way.
        EXPECT_EQ(BoardText(), Tessaro::SudokuMatrix::ArrayToText(
                                   Tessaro::SudokuMatrix::TextToArray(Puzzle(0, 0).substr(0, 81))));
    }
}

}  // namespace

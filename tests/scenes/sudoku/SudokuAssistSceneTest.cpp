// The assistance of the Sudoku play page driven by taps: the four kinds of hint, the automatic
// solving with its guesses, the instant solve, a level solved before, and the saved game.

#include "tests/scenes/sudoku/SudokuSceneFixture.h"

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

// Indices count along the rows, nine to a row, so 8 is cell (8, 0), and 36 and 37 are (0, 4) and
// (1, 4). Row 4 has two blanks and is no candidate itself, but columns 0 and 1 have one each, so
// the test also fixes which unit is taken first.
TEST_F(SudokuAssistTest, HintDarkensAUnitWithASingleBlankAndEntersNothing) {
    // Row 0 has one blank; row 4 and columns 0 and 1 have others further on in the scan.
    Play(Blanked({8, 36, 37}));
    // With no hints left, the hint below can only work if this kind costs nothing.
    SetHints(0);
    const std::string before = BoardText();
    const int darken = P().m_darkenNumber;
    TapPage("Tools/Hint");
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(StatusAt(x, 0), CellState::DARK) << x;
    EXPECT_EQ(StatusAt(8, 0), CellState::NORMAL);
    EXPECT_EQ(StatusAt(0, 4), CellState::NORMAL);
    // A number sent to a cell lands a moment later, so the board is compared only after a second
    // has passed.
    app.Advance(1.0f);
    EXPECT_EQ(BoardText(), before);
    EXPECT_EQ(P().m_darkenNumber, darken);
    EXPECT_EQ(Hints(), 0);  // free, and the hints dialog never opens
}

TEST_F(SudokuAssistTest, HintShowsTheOnlyPlaceOfANumberInABox) {
    // No unit with a single blank, but numbers with a single place in a box.
    Play("034678002002100348008342060859060420406053001710924050061030284087409605040286079");
    Tessaro::SudokuMatrix::XY xy;
    Tessaro::Matrix related(9, 9, 0);
    // The hint for a unit with one blank must not apply, or it would be given in place of the one
    // tested here.
    ASSERT_EQ(P().m_sudokuMatrix.FindOnlyOneBlank(xy, related), 0);
    // The first number from m_darkenNumber on that has a single place in some box.
    int a = 0;
    Tessaro::Matrix places(9, 9, 0);
    for (int i = 0; i < 9 && a == 0; ++i) {
        // Counts up from m_darkenNumber and wraps from 9 to 1. With m_darkenNumber at 8 the order
        // is 8, 9, 1: for i = 2, (2 + 8 - 1) % 9 + 1 = 1.
        int n = (i + P().m_darkenNumber - 1) % 9 + 1;
        places = P().m_sudokuMatrix.FindUniqueAllowedCell(n);
        if (places.Count(1) > 0)
            a = n;
    }
    ASSERT_GT(a, 0);
    // The expected number and its places are worked out before the tap, so they do not depend on
    // what the hint does to m_darkenNumber.
    const std::string before = BoardText();
    TapPage("Tools/Hint");
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Filled cells are either the hinted number or darkened. Of the blanks, only the
            // single places are checked; the others may have any status.
            const int v = P().m_sudokuMatrix.GetValue(x, y);
            if (v == a) {
                EXPECT_EQ(StatusAt(x, y), CellState::SAME);
            } else if (v != 0) {
                EXPECT_EQ(StatusAt(x, y), CellState::DARK);
            }
            if (places.GetValue(x, y) == 1) {
                EXPECT_EQ(StatusAt(x, y), CellState::NORMAL) << "the place stays open";
            }
        }
    EXPECT_EQ(BoardText(), before);
}

TEST_F(SudokuAssistTest, HintWritesAllCandidatesWhenOnlyGuessingIsLeft) {
    // On an empty board every unit has nine blanks and every number fits everywhere, so neither of
    // the two logical hints applies.
    Play(std::string(81, '0'));
    // The second round shows that asking again on the same board gives the same answer and does
    // not clear the notes.
    for (int round = 0; round < 2; ++round) {
        TapPage("Tools/Hint");
        EXPECT_TRUE(Floats(enLanguage::KEY_MULTI_TRYFIRST));
        EXPECT_TRUE(P().Cell(4, 4)->NoteShown(1));
        EXPECT_TRUE(P().Cell(4, 4)->NoteShown(9));
        EXPECT_TRUE(Same(P().Cell(4, 4)->m_notes[0]->color, P().m_tipsFontColor));
        EXPECT_FALSE(P().Cell(4, 4)->m_notes[0]->bold);  // told from the player's own notes
    }
    // The candidates are notes only, so all 81 cells still count as blank.
    EXPECT_EQ(Blanks(), 81);
}

TEST_F(SudokuAssistTest, HintOnAContradictionSaysToGoBack) {
    // Row 0: 1..7 and two blanks that can only take 8 and 9, which column 7 already holds.
    std::string text(81, '0');
    for (int x = 0; x < 7; ++x)
        text[static_cast<std::size_t>(x)] = static_cast<char>('1' + x);
    // These are cells (7, 1) and (7, 2). Both also lie in the top right box, so the other blank,
    // (8, 0), has no candidate left either.
    text[9 + 7] = '8';
    text[18 + 7] = '9';
    Play(text);
    // Confirms the dead end on the model before the page is asked: cell (7, 0) is blank and no
    // number fits it.
    ASSERT_TRUE(P().m_sudokuMatrix.FindAllowNumbers(7, 0).empty());
    TapPage("Tools/Hint");
    EXPECT_TRUE(Floats(enLanguage::KEY_MULTI_TRYNEXT));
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
    // One entry of three stars marks level 0 as solved. It is stored before Load(), so the list
    // and the page find it there.
    SetProgress(0, {3});
    Load();
    Open(0, 0);
    EXPECT_EQ(Blanks(), 0);
    EXPECT_TRUE(P().m_solvedMark->activeSelf());
    EXPECT_EQ(P().m_gamestate, GameState::WIN);
    // Three seconds is more than the 1.2 s after which the instant solve's win is checked, so a
    // win announced by mistake would show up here.
    app.Advance(3.0f);
    EXPECT_FALSE(P().m_winDialog && P().m_winDialog->gameObject()->activeSelf());
    EXPECT_EQ(TodaysScore(), 0);
    // A restart shows it solved again.
    TapPage("Status/NewGame");
    app.Advance(3.0f);
    EXPECT_EQ(Blanks(), 0);
    EXPECT_EQ(TodaysScore(), 0);
    EXPECT_EQ(Progress(0).stars, (std::vector<std::int32_t>{3}));
}

TEST_F(SudokuAssistTest, SavedGameComesBackAfterARestartWithoutItsNotes) {
    Returning();
    Load();
    Open(0, 0);
    const auto solution = Solution(Puzzle(0, 0));
    // The first three blanks are used: a gets its right number, c a note and b a wrong number, in
    // that order.
    std::vector<int> blanks;
    for (int i = 0; i < 81; ++i)
        if (P().m_sudokuMatrix.GetValue(i % 9, i / 9) == 0)
            blanks.push_back(i);
    ASSERT_GE(blanks.size(), 3u);
    const int a = blanks[0], b = blanks[1], c = blanks[2];
    Enter(a % 9, a / 9, solution[static_cast<std::size_t>(a)]);
    Note(c % 9, c / 9, 1);
    // Note() leaves the notes mode on, and the next key would then write a note instead of a
    // number.
    NotesOff();
    // n % 9 + 1 is another number in 1 to 9 whatever n is: 4 becomes 5 and 9 becomes 1.
    Enter(b % 9, b / 9, solution[static_cast<std::size_t>(b)] % 9 + 1);  // a wrong number
    const std::string board = BoardText();
    const auto depth = P().m_history.size();
    app.Advance(0.2f);

    // Nothing opens a level after this, so the board, the history and the undo count can only come
    // from what was saved.
    Restart();
    app.Advance(0.3f);
    ASSERT_TRUE(Playing());  // the list took the player straight back in
    EXPECT_EQ(P().m_area, 0);
    EXPECT_EQ(P().m_level, 0);
    EXPECT_EQ(BoardText(), board);
    EXPECT_TRUE(P().m_notes[c % 9][c / 9].empty());
    EXPECT_FALSE(P().Cell(c % 9, c / 9)->NoteShown(1));
    EXPECT_EQ(P().m_history.size(), depth);
    EXPECT_EQ(P().m_undoCount->text(), std::to_string(depth));
    // Undo still takes the moves back, the note move whose note is gone included.
    TapPage("Tools/Undo");
    // The moves come back newest first: the wrong number at b, then the note at c, then the number
    // at a.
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

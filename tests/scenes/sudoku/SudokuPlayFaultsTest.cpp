// Faults a player met on the Sudoku play page, each driven by taps: marks that outlive the
// clash that made them, the cleared board, the automatic notes and the player's own, the key
// counts, undo after a replaced number, a solved level played again, leaving a kept game, the
// notes of a saved game, and the keep-games option turned back on.

#include "tests/scenes/sudoku/SudokuSceneFixture.h"

#include <algorithm>

#include "game/economy/WinDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/shell/SettingsDialog.h"

using namespace sudoku_test;
using Tessaro::enLanguage;
using Tessaro::GameState;

namespace {

class SudokuFaultsTest : public SudokuSceneFixture {
protected:
    void Play(const std::string& puzzle) {
        Returning();
        Load();
        Open(0, 0);
        SetPuzzle(puzzle);
    }
    std::vector<int> SortedNotes(int x, int y) {
        auto n = P().m_notes[x][y];
        std::sort(n.begin(), n.end());
        return n;
    }
    void OpenToolbox() {
        if (!P().m_ToolboxGroup->activeSelf())
            TapPage("Tools/Toolbox");
    }
    bool Rejected(int x, int y) { return Same(NumberColour(x, y), P().m_errorFontColor); }
    int Coins() { return Tessaro::DataManager::Instance()->GetProfile().coins; }
    // Answers the question on screen once it has come up.
    void Answer(int button) {
        app.Advance(0.5f);
        PressBox(button);
    }
    std::string KeyCount(int n) {
        return P().m_keypadCount[static_cast<std::size_t>(n - 1)]->text();
    }
};

// Row 0 of the grid is 5 3 4 6 7 8 9 1 2. With (3,0) and (8,0) blank, and the other 2s of
// column 3 and box 1 blank too, a 2 at (3,0) clashes with nothing, and the right 2 at (8,0)
// then clashes with it.
const std::string kTwoTwos = Blanked({3, 8, 75, 23});

TEST_F(SudokuFaultsTest, ARejectedNumberIsAcceptedOnceItsClashIsErased) {
    Play(kTwoTwos);
    Enter(3, 0, 2);  // wrong, but no clash
    EXPECT_FALSE(Rejected(3, 0));
    Enter(8, 0, 2);  // right, and clashes with the wrong one
    EXPECT_TRUE(Rejected(8, 0));
    TapCell(3, 0);
    TapPage("Tools/Erase");
    EXPECT_FALSE(Rejected(8, 0));
    EXPECT_EQ(P().m_validated.GetValue(8, 0), 1);
    // Undoing the erase brings the clash back.
    TapPage("Tools/Undo");
    EXPECT_TRUE(Rejected(8, 0) || Rejected(3, 0));
}

TEST_F(SudokuFaultsTest, AFullCorrectBoardWinsWhateverMarksItCarried) {
    Play(kTwoTwos);
    Enter(3, 0, 2);
    Enter(8, 0, 2);
    Enter(3, 0, 6);  // replaced by the right number: the 2 at (8,0) clashes no more
    Enter(3, 8, 2);
    Enter(5, 2, 2);
    app.Advance(1.5f);
    EXPECT_EQ(P().m_gamestate, GameState::WIN);
}

TEST_F(SudokuFaultsTest, ClearAsksFirstAndNoKeepsTheBoard) {
    Returning();
    Load();
    Open(0, 0);
    Enter(2, 0, 4);
    const std::string before = P().m_sudokuMatrix.ToText();
    const auto depth = P().m_history.size();
    OpenToolbox();
    TapPage("Extra/ToolboxGroup/Clear");
    Tessaro::MessageBox* box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_text->text(),
              Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_SUDOKU_CLEAR_CONFIRM)));
    EXPECT_EQ(P().m_sudokuMatrix.ToText(), before);
    Answer(1);
    EXPECT_EQ(P().m_sudokuMatrix.ToText(), before);
    EXPECT_EQ(P().m_history.size(), depth);
    TapPage("Extra/ToolboxGroup/Clear");
    Answer(0);
    EXPECT_EQ(P().m_sudokuMatrix.Count(0), 81);
}

TEST_F(SudokuFaultsTest, AnOwnPuzzlePaysNothingAndMarksNoLevel) {
    Returning();
    Load();
    Open(0, 0);
    OpenToolbox();
    TapPage("Extra/ToolboxGroup/Clear");
    Answer(0);
    const int coins = Coins();
    const auto grid = Tessaro::SudokuMatrix::TextToArray(kSolved);
    for (int i = 0; i < 81; ++i)
        Enter(i % 9, i / 9, grid[static_cast<std::size_t>(i)]);
    EXPECT_EQ(P().m_sudokuMatrix.ToText(), kSolved);
    app.Advance(2.5f);
    EXPECT_EQ(P().m_gamestate, GameState::WIN);
    EXPECT_TRUE(Progress(0).stars.empty());
    ASSERT_TRUE(P().m_winDialog);
    EXPECT_EQ(P().m_winDialog->m_rewardCoins, 0);
    P().m_winDialog->On_ClickOkay();
    app.Advance(3.0f);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(TodaysScore(), 0);
}

TEST_F(SudokuFaultsTest, AutoNotesKeepThePlayersNotesAsTheirOwnLayer) {
    Play(Blanked({2, 11, 40, 41}));
    Note(2, 0, 1);
    Note(2, 0, 4);
    NotesOff();
    OpenToolbox();
    TapPage("Extra/ToolboxGroup/AutoNotes");
    // The automatic notes are shown beside the player's: (2,0) can hold only 4, and the
    // player's 1 stays, in its own layer.
    EXPECT_TRUE(P().Cell(2, 0)->NoteShown(4));
    EXPECT_TRUE(P().Cell(2, 0)->NoteShown(1));
    EXPECT_TRUE(P().Cell(4, 4)->NoteShown(5));
    EXPECT_EQ(SortedNotes(2, 0), (std::vector<int>{1, 4}));  // the player's, untouched
    // A hint with the automatic notes on clears nobody's notes.
    Tessaro::DataManager::Instance()->GetProfile().hints = 3;
    TapPage("Tools/Hint");
    EXPECT_EQ(SortedNotes(2, 0), (std::vector<int>{1, 4}));
    TapPage("Extra/ToolboxGroup/AutoNotes");
    EXPECT_TRUE(P().Cell(2, 0)->NoteShown(1));
    EXPECT_TRUE(P().Cell(2, 0)->NoteShown(4));
    EXPECT_FALSE(P().Cell(4, 4)->NoteShown(5));  // no automatic note left behind
}

TEST_F(SudokuFaultsTest, TheRotateSwitchStopsTheSpin) {
    for (bool rotate : {true, false}) {
        SCOPED_TRACE(rotate);
        Tessaro::LocalSettings::Instance()->SetSudokuRotate(rotate);
        if (!page_)
            Play(Blanked({2, 40}));
        else
            SetPuzzle(Blanked({2, 40}));
        Enter(2, 0, 4);  // completes row 0
        app.Advance(0.2f);
        const float z = P().Cell(0, 0)->gameObject()->transform().localEulerAngles().z;
        EXPECT_EQ(std::abs(z) > 1.0f, rotate);
        app.Advance(1.0f);
    }
}

TEST_F(SudokuFaultsTest, KeyCountsLeaveOutClashingNumbers) {
    // A 5 entered where it clashes: eight right 5s stand on the board.
    Play(Blanked({2, 40}));
    Enter(2, 0, 5);
    EXPECT_TRUE(Rejected(2, 0));
    EXPECT_EQ(KeyCount(5), "8");
    EXPECT_FALSE(Same(KeyColour(5), P().m_keyDisable));
}

TEST_F(SudokuFaultsTest, OneUndoStepPerVisibleChange) {
    Play(Blanked({2, 40}));
    Enter(2, 0, 2);
    Enter(2, 0, 3);
    EXPECT_EQ(P().m_undoCount->text(), "2");
    TapPage("Tools/Undo");
    EXPECT_EQ(Shown(2, 0), "2");
    EXPECT_EQ(P().m_undoCount->text(), "1");
    TapPage("Tools/Undo");
    EXPECT_EQ(Shown(2, 0), "");
    EXPECT_EQ(P().m_undoCount->text(), "0");
}

TEST_F(SudokuFaultsTest, ASolvedLevelCanBePlayedAgainWithoutASecondReward) {
    SetProgress(0, {3});
    Returning();
    Load();
    Open(0, 0);
    EXPECT_EQ(P().m_sudokuMatrix.Count(0), 0);  // shown solved
    TapPage("Status/NewGame");
    const std::string puzzle = Puzzle(0, 0);
    EXPECT_EQ(P().m_sudokuMatrix.Count(0),
              static_cast<int>(std::count_if(puzzle.begin(), puzzle.begin() + 81,
                                             [](char c) { return c == '0' || c == '.'; })));
    EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
    const int coins = Coins();
    FillByHand(Solution(puzzle));
    app.Advance(2.5f);
    EXPECT_EQ(P().m_gamestate, GameState::WIN);
    ASSERT_TRUE(P().m_winDialog);
    EXPECT_EQ(P().m_winDialog->m_rewardCoins, 0);
    P().m_winDialog->On_ClickOkay();
    app.Advance(3.0f);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Progress(0).stars, (std::vector<std::int32_t>{3}));
}

TEST_F(SudokuFaultsTest, WhilePlayingNewGameSaysRestart) {
    Returning();
    Load();
    Open(0, 0);
    auto* label = P().gameObject()->FindChild("Safe/Fit/Status/NewGame/Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(),
              Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_SUDOKU_RESTART)));
}

TEST_F(SudokuFaultsTest, LeavingAKeptGameKeepsIt) {
    for (bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "back button");
        Tessaro::LocalSettings::Instance()->SetSudokuStateBackup("");
        Returning();
        Load();
        Open(0, 0);
        Enter(2, 0, 4);
        if (backKey)
            Back();
        else
            TapPage("Header/Back");
        if (Tessaro::MessageBox* box = OpenBox()) {
            EXPECT_NE(box->m_text->text(),
                      Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_CONFIRM_LEAVE)));
            Answer(0);
        }
        EXPECT_FALSE(Playing());
        Restart();
        app.Advance(0.3f);
        ASSERT_TRUE(Playing());
        EXPECT_EQ(P().m_sudokuMatrix.GetValue(2, 0), 4);
    }
}

TEST_F(SudokuFaultsTest, NotesAndNoteStepsAreSaved) {
    Returning();
    Load();
    Open(0, 0);
    Enter(2, 0, 4);
    int bx = -1, by = -1;
    for (int i = 0; i < 81 && bx < 0; ++i)
        if (P().m_sudokuMatrix.GetValue(i % 9, i / 9) == 0) {
            bx = i % 9;
            by = i / 9;
        }
    Note(bx, by, 3);
    Note(bx, by, 7);
    NotesOff();
    const auto depth = P().m_history.size();
    Restart();
    app.Advance(0.3f);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(SortedNotes(bx, by), (std::vector<int>{3, 7}));
    EXPECT_TRUE(P().Cell(bx, by)->NoteShown(7));
    EXPECT_EQ(P().m_history.size(), depth);
    TapPage("Tools/Undo");
    EXPECT_EQ(SortedNotes(bx, by), (std::vector<int>{3}));
}

TEST_F(SudokuFaultsTest, KeepGamesTurnedBackOnSavesTheBoardAtOnce) {
    Returning();
    Load();
    Open(0, 0);
    Enter(2, 0, 4);
    TapPage("Header/Settings");
    app.Advance(0.3f);
    auto* settings = Tessaro::SettingsDialog::Instance();
    ASSERT_TRUE(settings);
    settings->On_ToggleGameDraft();  // off: the saved game goes
    EXPECT_EQ(Tessaro::LocalSettings::Instance()->SudokuStateBackup(), "");
    settings->On_ToggleGameDraft();  // on again: the board on screen is kept at once
    Back();
    EXPECT_NE(Tessaro::LocalSettings::Instance()->SudokuStateBackup(), "");
    Restart();
    app.Advance(0.3f);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(P().m_sudokuMatrix.GetValue(2, 0), 4);
}

// The tool and assistant buttons' labels, in Russian and German, stand on one line at a size
// like their neighbours', without breaking inside a word.
TEST_F(SudokuFaultsTest, ToolLabelsFitWholeInRussianAndGerman) {
    for (const char* lang : {"ru_RU", "de_DE"}) {
        SCOPED_TRACE(lang);
        engine::Device::SetLanguageOverride(std::string(lang));
        if (page_)
            Restart();
        else {
            Returning();
            Load();
        }
        Open(0, 0);
        OpenToolbox();
        if (!P().m_aiGroup->activeSelf())
            TapPage("Tools/AI");
        app.Advance(0.2f);
        engine::Canvas::ForceUpdateCanvases();
        for (const char* path :
             {"Extra/ToolboxGroup/AutoNotes/Label", "Extra/ToolboxGroup/Darken/Label",
              "Extra/ToolboxGroup/Clear/Label", "Extra/AIGroup/WatchAI/Label",
              "Extra/AIGroup/Solve/Label", "Tools/Toolbox/Label"}) {
            auto* text = P().gameObject()
                             ->FindChild(std::string("Safe/Fit/") + path)
                             ->GetComponent<engine::Text>();
            ASSERT_TRUE(text) << path;
            const engine::Text::Fit& fit = text->Fitted();
            EXPECT_FALSE(fit.wrapped) << path << " \"" << text->text() << "\"";
            EXPECT_FALSE(fit.ellipsized) << path;
            EXPECT_GE(fit.size, 14) << path << " \"" << text->text() << "\"";
        }
    }
    engine::Device::SetLanguageOverride("en_US");
}

}  // namespace

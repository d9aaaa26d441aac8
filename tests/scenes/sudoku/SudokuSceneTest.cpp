// The Sudoku play page driven by taps: entries, notes, undo, the held number and quick input,
// keys pressed in quick succession, the win, the cleared board and the back key.

#include "tests/scenes/sudoku/SudokuSceneFixture.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/HouseAdOverlay.h"
#include "game/economy/AdManager.h"
#include "game/economy/WinDialog.h"
#include "game/shell/SettingsDialog.h"
#include "game/shell/TipsDialog.h"

using namespace sudoku_test;
using Tessaro::enLanguage;

namespace {

// Screen pixels between the last option row shown in the settings dialog and the language row
// under it, in units of the template (the language row is 72 high).
float GapUnderOptions(const char* lastRow) {
    auto* settings = Tessaro::SettingsDialog::Instance();
    EXPECT_TRUE(settings);
    if (!settings)
        return -1;
    engine::Canvas::ForceUpdateCanvases();
    engine::SceneObject* row = settings->gameObject()->FindChild(lastRow);
    engine::SceneObject* language = settings->gameObject()->FindChild("Panel/Language");
    EXPECT_TRUE(row && language);
    if (!row || !language)
        return -1;
    auto* r = row->GetComponent<engine::RectTransform>();
    auto* l = language->GetComponent<engine::RectTransform>();
    const float unit = (l->GetWorldCorners()[1].y - l->GetWorldCorners()[0].y) / 72.0f;
    return (r->GetWorldCorners()[0].y - l->GetWorldCorners()[1].y) / unit;
}

class SudokuPlayTest : public SudokuSceneFixture {
protected:
    // Level 0 of the first catalogue, its board replaced by `puzzle`.
    void Play(const std::string& puzzle) {
        Returning();
        Load();
        Open(0, 0);
        SetPuzzle(puzzle);
    }
    const std::vector<int>& Notes(int x, int y) { return P().m_notes[x][y]; }
};

// (2,0) holds 4 and (2,1) holds 2 in the full grid; (4,4) is far from both.
const std::string kThreeBlanks = Blanked({2, 11, 40});

TEST_F(SudokuPlayTest, AcceptedEntryClearsRelatedNotesAndOneUndoBringsThemBack) {
    Play(kThreeBlanks);
    Note(2, 0, 1);
    Note(2, 0, 4);
    Note(2, 1, 4);
    Note(2, 1, 2);
    Note(4, 4, 4);
    NotesOff();
    ASSERT_TRUE(P().Cell(2, 1)->NoteShown(4));
    const auto depth = P().m_history.size();

    Enter(2, 0, 4);
    EXPECT_EQ(Shown(2, 0), "4");
    EXPECT_TRUE(Same(NumberColour(2, 0), P().m_inputFontColor));
    EXPECT_FALSE(P().Cell(2, 0)->Underlined());
    EXPECT_EQ(P().m_validated.GetValue(2, 0), 1);
    EXPECT_EQ(Notes(2, 1), (std::vector<int>{2}));
    EXPECT_FALSE(P().Cell(2, 1)->NoteShown(4));
    EXPECT_EQ(Notes(4, 4), (std::vector<int>{4}));  // not related: kept
    EXPECT_EQ(P().m_history.size(), depth + 1);
    EXPECT_EQ(P().m_undoCount->text(), std::to_string(depth + 1));

    TapPage("Tools/Undo");
    EXPECT_EQ(Shown(2, 0), "");
    EXPECT_EQ(P().m_sudokuMatrix.GetValue(2, 0), 0);
    auto own = Notes(2, 0);
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<int>{1, 4}));
    EXPECT_TRUE(P().Cell(2, 0)->NoteShown(1));
    EXPECT_TRUE(P().Cell(2, 0)->NoteShown(4));
    EXPECT_TRUE(P().Cell(2, 1)->NoteShown(4));
    EXPECT_EQ(P().m_history.size(), depth);
}

TEST_F(SudokuPlayTest, ConflictingEntryIsShownRejectedAndKeepsTheNotes) {
    Play(kThreeBlanks);
    Note(2, 1, 7);
    NotesOff();
    Enter(2, 0, 7);  // row 0 already holds a 7
    EXPECT_EQ(Shown(2, 0), "7");
    EXPECT_TRUE(Same(NumberColour(2, 0), P().m_errorFontColor));
    EXPECT_TRUE(P().Cell(2, 0)->Underlined());  // told apart by a mark, not only by colour
    EXPECT_EQ(P().m_validated.GetValue(2, 0), 0);
    EXPECT_EQ(Notes(2, 1), (std::vector<int>{7}));
    // The board is full of numbers but one was rejected: no win.
    Enter(2, 1, 2);
    Enter(4, 4, 5);
    app.Advance(2.0f);
    EXPECT_EQ(P().m_gamestate, Tessaro::GameState::PLAYING);
    // Entered again without a conflict, it is accepted.
    TapCell(2, 0);
    TapPage("Tools/Erase");
    Enter(2, 0, 4);
    app.Advance(1.2f);
    EXPECT_EQ(P().m_gamestate, Tessaro::GameState::WIN);
}

TEST_F(SudokuPlayTest, KeysPressedInQuickSuccessionEachEnterTheirOwnNumber) {
    struct Case {
        int first, second;
        std::string shown;
    };
    for (const Case& c : {Case{3, 7, "7"}, Case{7, 3, "3"}, Case{4, 4, ""}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        if (!page_)
            Play(kThreeBlanks);
        else
            SetPuzzle(kThreeBlanks);
        TapCell(0, 0);
        TapCell(2, 0);
        TapKey(c.first);
        TapKey(c.second);  // well within the 0.3 s of the first flight
        EXPECT_EQ(P().PendingInputs(), 2);
        app.Advance(0.4f);
        EXPECT_EQ(Shown(2, 0), c.shown);
        EXPECT_EQ(P().PendingInputs(), 0);
        EXPECT_FALSE(P().m_flyKey->activeSelf());
    }
}

TEST_F(SudokuPlayTest, AQuickPlayerMovingOnGetsEachNumberInItsOwnCell) {
    Play(kThreeBlanks);
    TapCell(2, 0);
    TapKey(4);
    TapCell(2, 1);  // before the 4 has landed
    TapKey(2);
    app.Advance(0.1f);
    TapCell(4, 4);
    app.Advance(0.4f);
    EXPECT_EQ(Shown(2, 0), "4");
    EXPECT_EQ(Shown(2, 1), "2");
    EXPECT_EQ(P().m_selected, (std::pair<int, int>{4, 4}));
    EXPECT_EQ(StatusAt(4, 4), CellState::SELECTED);
    TapKey(5);
    app.Advance(0.4f);
    EXPECT_EQ(Shown(4, 4), "5");
    EXPECT_EQ(P().m_gamestate, Tessaro::GameState::WIN);
}

TEST_F(SudokuPlayTest, HeldNumberAndQuickInput) {
    Play(kThreeBlanks);
    const engine::Color normal = P().m_keyNormal, held = P().m_keyShortcut;
    // A filled cell tapped again holds its number; once more drops it.
    TapCell(0, 0);  // a given 5
    EXPECT_EQ(P().m_shortcutNumber, 0);
    TapCell(0, 0);
    EXPECT_EQ(P().m_shortcutNumber, 5);
    EXPECT_TRUE(Same(KeyColour(5), held));
    TapCell(0, 0);
    EXPECT_EQ(P().m_shortcutNumber, 0);
    EXPECT_TRUE(Same(KeyColour(5), normal));
    // A key while another number is held drops it instead of switching.
    TapCell(0, 0);
    TapKey(8);
    EXPECT_EQ(P().m_shortcutNumber, 0);
    // Quick input: 2 held, a blank cell tapped gets it 0.3 s later.
    TapCell(1, 4);  // (1,4) holds 2
    TapCell(1, 4);
    ASSERT_EQ(P().m_shortcutNumber, 2);
    TapCell(2, 1);
    EXPECT_EQ(Shown(2, 1), "");
    app.Advance(0.35f);
    EXPECT_EQ(Shown(2, 1), "2");
    EXPECT_TRUE(Same(NumberColour(2, 1), P().m_inputFontColor));
    // A filled cell tapped with a number held is selected, not overwritten.
    TapCell(3, 3);
    app.Advance(0.35f);
    EXPECT_EQ(P().m_selected, (std::pair<int, int>{3, 3}));
    EXPECT_EQ(Shown(3, 3), std::string(1, kSolved[30]));
    EXPECT_EQ(P().m_shortcutNumber, 0);  // another cell selected: dropped
}

TEST_F(SudokuPlayTest, SelectionMarksRelatedAndSameNumberCellsByShapeToo) {
    Play(kThreeBlanks);
    TapCell(0, 0);  // a 5
    EXPECT_EQ(StatusAt(0, 0), CellState::SELECTED);
    EXPECT_EQ(StatusAt(8, 0), CellState::RELATED);
    EXPECT_EQ(StatusAt(0, 8), CellState::RELATED);
    EXPECT_EQ(StatusAt(5, 1), CellState::SAME);  // the 5 of row 1
    EXPECT_EQ(StatusAt(5, 5), CellState::NORMAL);
    EXPECT_TRUE(P().Cell(0, 0)->m_frame->gameObject()->activeSelf());
    EXPECT_TRUE(P().Cell(5, 1)->m_frame->gameObject()->activeSelf());
    EXPECT_FALSE(P().Cell(8, 0)->m_frame->gameObject()->activeSelf());
    EXPECT_TRUE(P().Cell(0, 0)->m_text->bold);  // a given
}

TEST_F(SudokuPlayTest, WinIsAnnouncedOnceASecondAfterTheLastNumber) {
    Returning();
    Load();
    Open(0, 0);
    const auto solution = Solution(Puzzle(0, 0));
    const int blanks = P().m_nOriginBlanks;
    ASSERT_GT(blanks, 1);
    const int coinsBefore = Tessaro::DataManager::Instance()->GetProfile().coins;
    FillByHand(solution);
    const int steps = P().m_steps;
    // The last number landed 0.05 s ago.
    app.Advance(0.7f);
    EXPECT_TRUE(Progress(0).stars.empty());
    EXPECT_FALSE(P().m_winDialog && P().m_winDialog->gameObject()->activeSelf());
    app.Advance(0.5f);
    ASSERT_TRUE(P().m_winDialog);
    EXPECT_TRUE(P().m_winDialog->gameObject()->activeInHierarchy());
    EXPECT_EQ(P().m_winDialog->m_rewardCoins, blanks);
    EXPECT_EQ(Progress(0).stars, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(TodaysScore(), steps);
    EXPECT_TRUE(P().m_solvedMark->activeSelf());
    app.Advance(3.0f);
    EXPECT_EQ(TodaysScore(), steps);  // once
    EXPECT_EQ(Progress(0).stars.size(), 1u);
    // The dialog's way back pays the coins.
    P().m_winDialog->On_ClickOkay();
    app.Advance(3.0f);
    EXPECT_GE(Tessaro::DataManager::Instance()->GetProfile().coins, coinsBefore + blanks);
}

TEST_F(SudokuPlayTest, ClearedBoardIsDrawnAsItIsAndTakesNumbersEverywhere) {
    Returning();
    Load();
    Open(0, 0);
    TapPage("Tools/Toolbox");
    TapPage("Extra/ToolboxGroup/Clear");
    app.Advance(0.5f);
    PressBox(0);  // yes, clear it
    EXPECT_TRUE(Floats(enLanguage::KEY_CELL_CLEARED));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(Shown(x, y), "") << x << "," << y;
    EXPECT_EQ(P().m_nOriginBlanks, 81);
    // A former given takes a number in the player's colour, and the eraser empties it.
    int gx = -1, gy = -1;
    const std::string puzzle = Puzzle(0, 0);
    for (int i = 0; i < 81 && gx < 0; ++i)
        if (puzzle[static_cast<std::size_t>(i)] != '0' && puzzle[static_cast<std::size_t>(i)] != '.') {
            gx = i % 9;
            gy = i / 9;
        }
    Enter(gx, gy, 9);
    EXPECT_EQ(Shown(gx, gy), "9");
    EXPECT_TRUE(Same(NumberColour(gx, gy), P().m_inputFontColor));
    EXPECT_FALSE(P().Cell(gx, gy)->m_text->bold);
    TapPage("Tools/Erase");
    EXPECT_EQ(Shown(gx, gy), "");
}

TEST_F(SudokuPlayTest, EraserOnANoteCellRecordsTheNotesAndOnAGivenSaysNo) {
    Play(kThreeBlanks);
    Note(2, 0, 1);
    Note(2, 0, 6);
    NotesOff();
    TapPage("Tools/Erase");
    EXPECT_TRUE(Notes(2, 0).empty());
    TapPage("Tools/Undo");
    auto notes = Notes(2, 0);
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<int>{1, 6}));
    TapCell(0, 0);
    TapPage("Tools/Erase");
    EXPECT_TRUE(Floats(enLanguage::KEY_CANNOT_DEL_FIXED));
    EXPECT_EQ(Shown(0, 0), "5");
    // A note on a filled cell is refused with a word.
    Enter(2, 0, 4);
    Note(2, 0, 3);
    EXPECT_TRUE(Floats(enLanguage::KEY_ALREADY_FILLED));
}

TEST_F(SudokuPlayTest, SettingsReceiveTheGameAndItsDifficultyAndTipsOpen) {
    Returning(2);
    Load();
    Open(0, 0);
    TapPage("Header/Settings");
    app.Advance(0.3f);
    auto* settings = Tessaro::SettingsDialog::Instance();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->gameObject()->activeInHierarchy());
    EXPECT_EQ(settings->m_GamePlay, "sudoku");
    EXPECT_EQ(settings->m_difficulty, 2);
    EXPECT_EQ(settings->m_difficultyMax, 4);
    Back();
    EXPECT_FALSE(settings && settings->gameObject()->activeInHierarchy());
    TapPage("Header/Tips");
    app.Advance(0.3f);
    ASSERT_TRUE(P().m_tipsDlg);
    EXPECT_TRUE(P().m_tipsDlg->gameObject()->activeInHierarchy());
    EXPECT_GE(P().m_tipsDlg->shownId(), static_cast<int>(enLanguage::KEY_SUDOKU_TIPS_MIN));
    EXPECT_LE(P().m_tipsDlg->shownId(), static_cast<int>(enLanguage::KEY_SUDOKU_TIPS_MAX));
    Back();
    EXPECT_TRUE(Playing());
}

TEST_F(SudokuPlayTest, BackKeyLeadsOutStepByStep) {
    Returning();
    Load();
    Open(0, 0);
    Enter(2, 0, 4);
    Back();  // asks first while playing
    ASSERT_TRUE(OpenBox());
    Back();  // closes the question, stays in the game
    EXPECT_FALSE(OpenBox());
    EXPECT_TRUE(Playing());
    Back();
    PressBox(0);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(L().gameObject()->activeInHierarchy());
    Back();
    app.Advance(0.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
}

// Leaving a game the player has begun, by the header's back button or by the back key: with
// unfinished games not kept, after Yes the saved game is gone and the next start shows the
// level list; after No it is kept. With them kept, Yes leaves and keeps it.
TEST_F(SudokuPlayTest, ALeftGameIsNeverResumedAndOneKeptIs) {
    struct Case {
        const char* what;
        bool backKey;
        bool leave;
        bool keep;
    };
    const Case cases[] = {
        {"back button, Yes", false, true, false},
        {"back key, Yes", true, true, false},
        {"back button, No", false, false, false},
        {"back key, No", true, false, false},
        {"back key, Yes, kept", true, true, true},
        {"back button, No, kept", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tessaro::LocalSettings::Instance()->SetSudokuStateBackup("");
        Tessaro::LocalSettings::Instance()->SetKeepGameDraft(true);
        Returning();
        Load();
        Open(0, 0);
        Enter(2, 0, 4);
        ASSERT_NE(Tessaro::LocalSettings::Instance()->SudokuStateBackup(), "");
        // Turned off before leaving, only the answer decides.
        if (!c.keep)
            Tessaro::LocalSettings::Instance()->SetKeepGameDraft(false);
        if (c.backKey)
            Back();
        else
            TapPage("Header/Back");
        ASSERT_TRUE(OpenBox());
        app.Advance(0.5f);  // the question has come up
        PressBox(c.leave ? 0 : 1);
        EXPECT_EQ(Playing(), !c.leave);
        Restart();
        app.Advance(0.3f);
        const bool resumed = !c.leave || c.keep;
        EXPECT_EQ(Playing(), resumed) << "after the restart";
        if (resumed) {
            EXPECT_EQ(P().m_sudokuMatrix.GetValue(2, 0), 4);
        }
    }
}

// The house advertisements shown on the Sudoku screens, the level list and a level, are of the
// other games; back on the main page any game may be advertised again.
TEST_F(SudokuPlayTest, TheAdvertisementsHereAreOfTheOtherGames) {
    engine::AdNetwork::Settings() = engine::AdNetworkSettings{};
    Returning();
    Load();
    Tessaro::AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    std::set<std::string> shown;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        if (round == 2)
            Open(0, 0);
        ASSERT_TRUE(Tessaro::AdManager::Instance()->ShowAd(Tessaro::AdManager::ANY));
        app.Frame();
        ASSERT_TRUE(engine::AdNetwork::Showing());
        shown.insert(engine::AdNetwork::Showing()->info.creativeId);
        app.Advance(16.0f);
        auto* overlay = engine::FindObjectOfType<engine::HouseAdOverlay>();
        ASSERT_TRUE(overlay);
        TapObject(overlay->gameObject()->FindChild("Close"));
        app.Advance(2.0f);
        ASSERT_FALSE(engine::AdNetwork::Showing());
        app.Advance(2.5f);  // the next advertisement loads
    }
    EXPECT_EQ(shown.count("sudoku"), 0u);
    EXPECT_EQ(shown.size(), 2u);
    Back();
    PressBox(0);
    Back();
    app.Advance(1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(engine::AdNetwork::Settings().excludedCreative, "");
    engine::AdNetwork::Settings() = engine::AdNetworkSettings{};
}

// The rows under the Sudoku options follow right after the last of them.
TEST_F(SudokuPlayTest, SettingsShowTheLanguageRowRightUnderTheSudokuOptions) {
    Returning();
    Load();
    Open(0, 0);
    TapPage("Header/Settings");
    app.Advance(0.5f);
    const float gap = GapUnderOptions("Panel/SudokuGamePlay/CheckMistakes");
    EXPECT_GT(gap, 4.0f);
    EXPECT_LT(gap, 30.0f);
}

// The questions of the Sudoku screens carry their titles in the player's language.
TEST_F(SudokuPlayTest, QuestionTitlesAreInThePlayersLanguage) {
    engine::Device::SetLanguageOverride("de_DE");
    Restart();
    Tessaro::MessageBox* hello = OpenBox();
    ASSERT_TRUE(hello);  // the first visit asks whether Sudoku is new to the player
    EXPECT_EQ(hello->m_title->text(), "Hallo");
    PressBox(0);
    Open(0, 0);
    Enter(2, 0, 4);
    Back();
    app.Advance(0.5f);
    Tessaro::MessageBox* leave = OpenBox();
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->m_title->text(), "Bestätigen");
    // Unfinished games are kept: the question says so.
    EXPECT_EQ(leave->m_text->text(),
              Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_SUDOKU_LEAVE_KEPT)));
}

}  // namespace

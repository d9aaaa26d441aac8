// What Sudoku players expect of the play page, driven by taps: the timer and its pauses, redo,
// mistakes marked against the solution, the keys' look in note mode and a long press for a
// note, the held number's cells, and tool switches that show they are on.

#include "tests/scenes/sudoku/SudokuSceneFixture.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/content/enLocalization.h"
#include "game/economy/WinDialog.h"
#include "game/shell/SettingsDialog.h"
#include "game/sudoku/play/SudokuBestTimes.h"
#include "game/sudoku/play/SudokuHintText.h"

using namespace sudoku_test;
using Tessaro::enLanguage;
using Tessaro::GameState;

namespace {

class SudokuFeaturesTest : public SudokuSceneFixture {
protected:
    void Play(const std::string& puzzle) {
        Returning();
        Load();
        Open(0, 0);
        if (!puzzle.empty())
            SetPuzzle(puzzle);
    }
    void Hold(engine::SceneObject* obj, float seconds) {
        ASSERT_TRUE(obj);
        engine::Canvas::ForceUpdateCanvases();
        auto box = obj->GetComponent<engine::Graphic>()->ScreenRect();
        engine::Input::InjectTouch({0, engine::TouchPhase::Began, box.cx, box.cy});
        app.Frame();
        app.Advance(seconds);
        engine::Input::InjectTouch({0, engine::TouchPhase::Ended, box.cx, box.cy});
        app.Frame();
    }
    engine::SceneObject* Key(int n) {
        return P().gameObject()->FindChild("Safe/Fit/Keypad/Key" + std::to_string(n));
    }
    std::string Timer() { return P().m_timerText->text(); }
    bool Rejected(int x, int y) { return Same(NumberColour(x, y), P().m_errorFontColor); }
};

TEST_F(SudokuFeaturesTest, TheTimerRunsOnlyWhileTheGameIsInFront) {
    Play(Blanked({2, 40}));
    app.Advance(5.2f);
    EXPECT_EQ(Timer(), "0:05");
    EXPECT_TRUE(P().m_timerText->gameObject()->activeSelf());
    // A dialog over the game stops it.
    TapPage("Header/Settings");
    app.Advance(10.0f);
    Back();
    EXPECT_EQ(Timer(), "0:05");
    // So does the app going to the background.
    P().OnApplicationPause(true);
    app.Advance(10.0f);
    P().OnApplicationPause(false);
    EXPECT_EQ(Timer(), "0:05");
    app.Advance(2.0f);
    EXPECT_EQ(Timer(), "0:07");
    // The setting hides it.
    Tessaro::LocalSettings::Instance()->SetSudokuShowTimer(false);
    app.Frame();
    EXPECT_FALSE(P().m_timerText->gameObject()->activeSelf());
    Tessaro::LocalSettings::Instance()->SetSudokuShowTimer(true);
    // The win dialog tells the time and the level's best time, which the list then shows.
    Enter(2, 0, 4);
    Enter(4, 4, 5);
    app.Advance(1.5f);
    ASSERT_EQ(P().m_gamestate, GameState::WIN);
    const int best = Tessaro::SudokuBestTimes::Load().Best(0, 0);
    EXPECT_GE(best, 7);
    EXPECT_LE(best, 9);
    const std::string t = Tessaro::SudokuBestTimes::Format(best);
    EXPECT_NE(P().m_winText.find("Time: " + t), std::string::npos) << P().m_winText;
    EXPECT_NE(P().m_winText.find("Best: " + t), std::string::npos) << P().m_winText;
}

TEST_F(SudokuFeaturesTest, ASavedGameKeepsItsTime) {
    Play("");
    app.Advance(3.5f);
    int bx = -1;
    for (int i = 0; i < 81 && bx < 0; ++i)
        if (P().m_sudokuMatrix.GetValue(i % 9, i / 9) == 0)
            bx = i;
    Enter(bx % 9, bx / 9, Solution(Puzzle(0, 0))[static_cast<std::size_t>(bx)]);
    Back();
    app.Advance(0.5f);
    PressBox(0);        // leave; the game is kept
    app.Advance(5.0f);  // not counted: the page is gone
    Restart();
    app.Advance(0.3f);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Timer().substr(0, 3), "0:0");
    EXPECT_GE(P().m_seconds, 3.0);
    EXPECT_LT(P().m_seconds, 5.0);
}

TEST_F(SudokuFeaturesTest, RedoPutsBackWhatUndoTookAndANewMoveEndsIt) {
    Play(Blanked({2, 11, 40}));
    Enter(2, 0, 4);
    Note(2, 1, 7);
    NotesOff();
    TapPage("Tools/Undo");
    TapPage("Tools/Undo");
    EXPECT_EQ(Shown(2, 0), "");
    EXPECT_TRUE(P().m_notes[2][1].empty());
    TapPage("Tools/Redo");
    EXPECT_EQ(Shown(2, 0), "4");
    TapPage("Tools/Redo");
    EXPECT_EQ(P().m_notes[2][1], (std::vector<int>{7}));
    EXPECT_EQ(P().m_undoCount->text(), "2");
    TapPage("Tools/Redo");  // nothing left to put back
    EXPECT_EQ(P().m_undoCount->text(), "2");
    TapPage("Tools/Undo");
    Enter(4, 4, 5);  // a new move
    TapPage("Tools/Redo");
    EXPECT_TRUE(P().m_notes[2][1].empty());
}

TEST_F(SudokuFeaturesTest, MistakesAreMarkedAgainstTheSolutionWhenAsked) {
    // (3,0) and (8,0) blank, and the other 2s of column 3 and box 1: a 2 at (3,0) clashes with
    // nothing but is wrong (the 6 goes there).
    const std::string puzzle = Blanked({3, 8, 75, 23});
    Play(puzzle);
    Enter(3, 0, 2);
    EXPECT_FALSE(Rejected(3, 0));  // off: only clashes are shown
    Tessaro::LocalSettings::Instance()->SetSudokuCheckMistakes(true);
    app.Frame();
    EXPECT_TRUE(Rejected(3, 0));
    Enter(3, 0, 6);
    Enter(8, 0, 2);
    Enter(3, 8, 2);
    Enter(5, 2, 2);
    app.Advance(1.5f);
    ASSERT_EQ(P().m_gamestate, GameState::WIN);
    EXPECT_NE(P().m_winText.find("Mistakes: 1"), std::string::npos) << P().m_winText;
    Tessaro::LocalSettings::Instance()->SetSudokuCheckMistakes(false);
}

TEST_F(SudokuFeaturesTest, NoteModeChangesTheKeysAndALongPressWritesANote) {
    Play(Blanked({2, 11, 40}));
    const engine::Color normal = KeyColour(3);
    TapPage("Tools/Notes");
    EXPECT_TRUE(Same(KeyColour(3), P().m_keyNoteMode) || Same(KeyColour(3), P().m_keyDisable));
    EXPECT_TRUE(Same(KeyColour(4), P().m_keyNoteMode));  // 4 misses one: an ordinary key
    EXPECT_LT(Key(4)->FindChild("Number")->transform().localScale.x, 1.0f);
    TapPage("Tools/Notes");
    EXPECT_TRUE(Same(KeyColour(3), normal));
    EXPECT_TRUE(Same(KeyColour(4), P().m_keyNormal));
    EXPECT_FLOAT_EQ(Key(4)->FindChild("Number")->transform().localScale.x, 1.0f);
    // Numbers mode, a key held: a note, and no number.
    TapCell(2, 0);
    Hold(Key(3), 0.7f);
    app.Advance(0.4f);
    EXPECT_EQ(Shown(2, 0), "");
    EXPECT_EQ(P().m_notes[2][0], (std::vector<int>{3}));
    EXPECT_TRUE(P().Cell(2, 0)->NoteShown(3));
    // A short tap still enters the number.
    TapKey(4);
    app.Advance(0.4f);
    EXPECT_EQ(Shown(2, 0), "4");
}

TEST_F(SudokuFeaturesTest, TheHeldNumbersCellsStandOut) {
    Play(Blanked({2, 11, 40}));
    TapCell(0, 0);  // a 5
    TapCell(0, 0);  // held
    ASSERT_EQ(P().m_shortcutNumber, 5);
    EXPECT_EQ(StatusAt(5, 1), CellState::SAME);  // the 5 of row 1
    EXPECT_EQ(StatusAt(1, 3), CellState::SAME);  // and of row 3, unrelated to (0,0)
    TapCell(0, 0);                               // dropped
    EXPECT_EQ(P().m_shortcutNumber, 0);
}

TEST_F(SudokuFeaturesTest, AutoNotesAndShadeShowWhenTheyAreOn) {
    Play(Blanked({2, 11, 40}));
    TapPage("Tools/Toolbox");
    EXPECT_TRUE(Same(P().m_autoNotesOutline->color, P().m_switchOff));
    TapPage("Extra/ToolboxGroup/AutoNotes");
    EXPECT_TRUE(Same(P().m_autoNotesOutline->color, P().m_switchOn));
    EXPECT_NEAR(P().m_autoNotesOutline->color.a, 1.0f, 1e-3);
    TapPage("Extra/ToolboxGroup/Darken");
    EXPECT_TRUE(Same(P().m_darkenOutline->color, P().m_switchOn));
    TapPage("Extra/ToolboxGroup/Darken");
    EXPECT_NEAR(P().m_darkenOutline->color.a, 0.0f, 1e-3);
    TapPage("Extra/ToolboxGroup/AutoNotes");
    EXPECT_NEAR(P().m_autoNotesOutline->color.a, 0.0f, 1e-3);
}

// Grey automatic notes stay readable on the cells the shading darkens.
TEST_F(SudokuFeaturesTest, NotesOnShadedCellsCanBeRead) {
    Play(Blanked({2, 11, 40, 41, 50}));
    TapPage("Tools/Toolbox");
    TapPage("Extra/ToolboxGroup/AutoNotes");
    TapPage("Extra/ToolboxGroup/Darken");
    TapCell(0, 0);  // a 5: the blanks it rules out are shaded
    auto luminance = [](engine::Color c) {
        auto lin = [](float v) {
            return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    int seen = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            if (StatusAt(x, y) != CellState::DARK || P().m_sudokuMatrix.GetValue(x, y) != 0)
                continue;
            for (int n = 1; n <= 9; ++n) {
                if (!P().Cell(x, y)->NoteShown(n))
                    continue;
                ++seen;
                const float a =
                    luminance(P().Cell(x, y)->m_notes[static_cast<std::size_t>(n - 1)]->color);
                const float b = luminance(P().Cell(x, y)->m_bg->color);
                const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
                EXPECT_GE(ratio, 4.5f) << x << "," << y << " note " << n;
            }
        }
    EXPECT_GT(seen, 0);
}

// The tip about shading names the switch as the page labels it, in every language.
TEST_F(SudokuFeaturesTest, TheShadingTipNamesTheShadeSwitch) {
    Returning();
    Load();
    for (int lang = Tessaro::KEY_EN; lang <= Tessaro::KEY_HI; ++lang) {
        Tessaro::LocManager::Instance()->SetLanguage(lang);
        const std::string tip = Tessaro::LocManager::T(167);
        const std::string shade =
            Tessaro::LocManager::T(static_cast<int>(enLanguage::KEY_SUDOKU_DARKEN));
        EXPECT_NE(tip.find(shade), std::string::npos) << lang << ": " << tip << " / " << shade;
    }
    Tessaro::LocManager::Instance()->SetLanguage(Tessaro::KEY_EN);
}

}  // namespace

namespace {

// Every hint sentence of the table of first steps, in every language: all its blanks filled,
// the cells it names written the language's way.
TEST_F(SudokuFeaturesTest, HintSentencesAreCompleteInEveryLanguage) {
    Returning();
    Load();
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/tests/tools/tessaro-sudoku/hints.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    ASSERT_EQ(lines.size() % 4, 0u);
    ASSERT_GE(lines.size(), 4u * 12);
    auto board = [](const std::string& text) {
        std::array<int, 81> b{};
        for (int i = 0; i < 81; ++i)
            b[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)] == '.'
                                                 ? 0
                                                 : text[static_cast<std::size_t>(i)] - '0';
        return b;
    };
    for (int lang = Tessaro::KEY_EN; lang <= Tessaro::KEY_HI; ++lang) {
        Tessaro::LocManager::Instance()->SetLanguage(lang);
        for (std::size_t k = 0; k + 3 < lines.size(); k += 4) {
            Tessaro::SudokuHintInput input;
            input.givens = board(lines[k]);
            input.board = board(lines[k + 1]);
            if (lines[k + 2] != "-") {
                std::array<std::uint16_t, 81> cand{};
                std::istringstream fields(lines[k + 2]);
                std::string f;
                for (int i = 0; i < 81 && fields >> f; ++i)
                    for (char c : f)
                        if (c >= '1' && c <= '9')
                            cand[static_cast<std::size_t>(i)] |=
                                static_cast<std::uint16_t>(1u << (c - '0'));
                input.candidates = cand;
            }
            const Tessaro::SudokuHintResult r = Tessaro::SudokuHint::Next(input);
            ASSERT_EQ(r.kind, Tessaro::SudokuHintResult::Kind::Step) << lines[k + 3];
            for (const std::string& text :
                 {Tessaro::SudokuHintText::Why(r), Tessaro::SudokuHintText::What(r),
                  Tessaro::SudokuHintText::Technique(r.step.technique)}) {
                SCOPED_TRACE(std::to_string(lang) + " " + lines[k + 3]);
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(text.find('{'), std::string::npos) << text;
            }
            const int named = r.step.IsPlacement() ? r.step.cell : r.step.eliminations.front().cell;
            EXPECT_NE(Tessaro::SudokuHintText::What(r).find(Tessaro::SudokuHintText::Cell(named)),
                      std::string::npos);
        }
    }
    Tessaro::LocManager::Instance()->SetLanguage(Tessaro::KEY_EN);
}

}  // namespace

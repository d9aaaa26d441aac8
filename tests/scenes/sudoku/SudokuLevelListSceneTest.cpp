// The Sudoku level list driven by taps: the catalogues, locked, next and solved levels, where
// the list scrolls to, the first-visit question and the saved-game marker.

#include "tests/scenes/sudoku/SudokuSceneFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "game/sudoku/play/SudokuBestTimes.h"

using namespace sudoku_test;

namespace {

// Drives the level list through injected taps, drags and wheel turns, then checks it through the
// live widgets. Each test first writes the stored state it needs (progress, best times, language
// of prefs or the saved-game marker), then loads the page, and uses a restart to stand for a later
// visit. The list is read through L() and Tile(), and the play page through P() once a level is
// open. Levels count from 0 in code and from 1 on screen, and the rows run backwards, with the
// last level at the top.
class SudokuLevelListTest : public SudokuSceneFixture {};

TEST_F(SudokuLevelListTest, LevelsShowTheirResultsAndOnlyOpenOnesPlay) {
    Returning();
    // Three entries cover levels 0 to 2, so level 3 is next and everything above it is locked. The
    // 0 is a finished level too, which is why the header counts 3 and not 2.
    SetProgress(0, {3, 0, 3});
    Load();
    EXPECT_EQ(L().m_text->text(), "3 / 300");
    struct Case {
        int level;
        int entry;
        bool next;
        bool mark;
    };
    // An entry of -1 means the level has no result yet: the next level and the locked ones share
    // it, and only the arrow and the lock tell them apart.
    for (const Case& c : {Case{0, 3, false, true}, Case{1, 0, false, true}, Case{2, 3, false, true},
                          Case{3, -1, true, false}, Case{4, -1, false, false}, Case{299, -1, false, false}}) {
        SCOPED_TRACE(c.level);
        SudokuLevelCell* t = Tile(c.level);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->m_CellText->text(), std::to_string(c.level + 1));
        EXPECT_EQ(t->m_entry, c.entry);
        EXPECT_EQ(t->m_arrow->activeSelf(), c.next);
        EXPECT_EQ(t->m_mark->gameObject()->activeSelf(), c.mark);
        EXPECT_EQ(t->m_lock->activeSelf(), c.level > 3);
        if (c.entry > 0) {
            EXPECT_TRUE(Same(t->m_CellText->color, t->m_textGreen));
        }
        if (c.entry == 0) {
            EXPECT_TRUE(Same(t->m_CellText->color, t->m_textRed));
        }
    }
    // A locked level ignores the tap; the next one opens.
    TapTile(4);
    // The locked tile is tapped first, while the list is still in front; a page opened by it would
    // show here.
    EXPECT_FALSE(Playing());
    TapTile(3);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(P().m_level, 3);
    EXPECT_EQ(P().m_title->text(), "Beginner - 4");
}

// A level finished with help reads as solved (a bulb, not a cross), and a level's best time
// stands on its tile.
TEST_F(SudokuLevelListTest, HelpedLevelsReadAsSolvedAndBestTimesAreShown) {
    Returning();
    SetProgress(0, {3, 0});
    Tessaro::SudokuBestTimes times;
    // 247 seconds is 4 * 60 + 7, shown as 4:07. Only level 0 gets a time, so the tile of level 1
    // must hide its label.
    times.Offer(0, 0, 247);
    times.Save();
    Load();
    SudokuLevelCell* helped = Tile(1);
    ASSERT_TRUE(helped);
    EXPECT_EQ(helped->m_mark->sprite.name, "ui/hint");
    EXPECT_FALSE(helped->m_best->gameObject()->activeSelf());
    SudokuLevelCell* timed = Tile(0);
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->m_mark->sprite.name, "ui/yes");
    EXPECT_TRUE(timed->m_best->gameObject()->activeSelf());
    EXPECT_EQ(timed->m_best->text(), "4:07");
}

// Dragged slowly and held before the finger lifts, the list stays where the finger left it;
// the mouse wheel scrolls it.
TEST_F(SudokuLevelListTest, TheListStopsWithTheFingerAndFollowsTheWheel) {
    Returning();
    Load();
    app.Advance(1.0f);  // the opening scroll is over
    auto* scroll = L().m_scrollSource->m_scroll->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll);
    engine::Canvas::ForceUpdateCanvases();
    SudokuLevelCell* t = Tile(20);
    ASSERT_TRUE(t);
    auto box = t->GetComponent<engine::Graphic>()->ScreenRect();
    // The touch starts on an open part of the list, over a tile, so the same gesture also shows
    // that a drag is not taken for a tap.
    engine::Input::InjectTouch({0, engine::TouchPhase::Began, box.cx, box.cy});
    app.Frame();
    for (int k = 1; k <= 40; ++k) {  // 160 px in two thirds of a second
        // Screen y grows upwards, so the finger moves down and the list goes back towards its
        // first rows, where the position is 0.
        engine::Input::InjectTouch({0, engine::TouchPhase::Moved, box.cx, box.cy - 4.f * k});
        app.Frame();
    }
    // Holding still lets the speed of the drag die away; lifting straight after the last move
    // could send the list gliding on.
    app.Advance(0.7f);
    // Read before the finger lifts, so any drift in the two seconds after the release shows as a
    // difference.
    const float held = scroll->position().y;
    engine::Input::InjectTouch({0, engine::TouchPhase::Ended, box.cx, box.cy - 160});
    app.Frame();
    app.Advance(2.0f);
    EXPECT_NEAR(scroll->position().y, held, 2.0f);
    EXPECT_FALSE(Playing());

    engine::Input::InjectWheel(box.cx, box.cy, 1);
    app.Frame();
    // One wheel notch takes one wheelStep off the position, and the list stops at 0 if less than a
    // step is left.
    EXPECT_NEAR(scroll->position().y, std::max(0.f, held - scroll->wheelStep), 2.0f);

    // The scroll bar: a drag down its track to the bottom shows the last rows (the first
    // levels), one to the top the first rows.
    engine::SceneObject* bar = L().gameObject()->FindChild("Safe/Fit/ScrollBar");
    ASSERT_TRUE(bar);
    engine::Canvas::ForceUpdateCanvases();
    auto track = bar->GetComponent<engine::Graphic>()->ScreenRect();
    // Both targets lie 2 px inside the ends of the track, so the touch stays on the bar.
    const float top = track.cy + track.h / 2 - 2, bottom = track.cy - track.h / 2 + 2;
    engine::Input::InjectTouch({0, engine::TouchPhase::Began, track.cx, track.cy});
    app.Frame();
    engine::Input::InjectTouch({0, engine::TouchPhase::Moved, track.cx, top});
    app.Frame();
    EXPECT_NEAR(scroll->position().y, 0.0f, 2.0f);
    // The finger has not lifted since the middle of the track: one drag goes to the top and then
    // to the bottom.
    engine::Input::InjectTouch({0, engine::TouchPhase::Moved, track.cx, bottom});
    app.Frame();
    engine::Input::InjectTouch({0, engine::TouchPhase::Ended, track.cx, bottom});
    app.Frame();
    EXPECT_NEAR(scroll->position().y, scroll->MaxPosition().y, 2.0f);
    EXPECT_FALSE(Playing());
}

TEST_F(SudokuLevelListTest, WinningTheNextLevelMovesTheArrowOn) {
    Returning();
    // Levels 0 and 1 are solved, so level 2 carries the arrow until it is won below.
    SetProgress(0, {3, 3});
    Load();
    Open(0, 2);
    FillByHand(Solution(Puzzle(0, 2)));
    app.Advance(1.5f);
    Tessaro::UIPage::CloseTopPage();  // the win dialog
    app.Advance(0.6f);
    Back();  // not playing any more: straight back
    EXPECT_FALSE(Playing());
    EXPECT_EQ(L().m_text->text(), "3 / 300");
    EXPECT_TRUE(Tile(3)->m_arrow->activeSelf());
    EXPECT_FALSE(Tile(2)->m_arrow->activeSelf());
    EXPECT_EQ(Tile(2)->m_entry, 3);
}

TEST_F(SudokuLevelListTest, ListScrollsToShowTheNextLevel) {
    Returning();
    // Entries 0 to 99 are filled, so the next level has index 100, and with 300 levels its row is
    // 299 - 100 = 199.
    SetProgress(0, std::vector<int>(100, 3));
    Load();
    app.Advance(0.5f);  // the 0.3 s scroll
    // Row 0 is the last level: level 100 (the next) is row 199.
    EXPECT_TRUE(L().m_scrollSource->GetScrollIndexCallbackByIndex(199));
    // Rows 0 and 299 are the two ends; having neither on show proves the list really stands in
    // between.
    EXPECT_FALSE(L().m_scrollSource->GetScrollIndexCallbackByIndex(0));
    EXPECT_FALSE(L().m_scrollSource->GetScrollIndexCallbackByIndex(299));
}

TEST_F(SudokuLevelListTest, FirstVisitAsksOnceAndTheAnswerChoosesTheCatalogue) {
    struct Case {
        int button;
        int grade;
    };
    // The second button leads to catalogue 2, not 1, so the button's index is not the grade.
    for (const Case& c : {Case{0, 0}, Case{1, 2}}) {
        SCOPED_TRACE(c.button);
        // Wipes the answer of the previous pass; with it still stored the question would not come
        // up again.
        engine::PlayerPrefs::DeleteAll();
        if (page_)
            Restart();
        else
            Load();
        ASSERT_TRUE(OpenBox());
        PressBox(c.button);
        EXPECT_EQ(L().m_grade, c.grade);
        EXPECT_EQ(Tessaro::LocalSettings::Instance()->SudokuDifficulty(), c.grade);
        // The fallback of -1 is no grade, so a key that was never written fails here even when the
        // expected grade is 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SudokuDefaultArea", -1), c.grade);
        EXPECT_EQ(L().m_title->text(), Tessaro::LocManager::T(125 + c.grade));
        Restart();
        EXPECT_FALSE(OpenBox());
        EXPECT_EQ(L().m_grade, c.grade);
    }
}

TEST_F(SudokuLevelListTest, ChosenCatalogueIsKeptForTheNextVisit) {
    Returning();
    Load();
    TapList("Grades/Grade3");
    EXPECT_EQ(L().m_grade, 3);
    EXPECT_TRUE(L().m_grades[3]->State());
    EXPECT_FALSE(L().m_grades[0]->State());
    EXPECT_EQ(L().m_title->text(), "Hard");
    Restart();
    EXPECT_EQ(L().m_grade, 3);
}

TEST_F(SudokuLevelListTest, SavedGameMarkerOpensItsLevelAtOnce) {
    struct Case {
        std::string marker;
        bool opens;
    };
    // The marker reads as catalogue, then level: "3,7" opens level 7 of catalogue 3. A part that
    // is no number, a missing level or an empty marker leaves the player on the list.
    for (const Case& c : {Case{"3,7", true}, Case{"x,7", false}, Case{"3", false}, Case{"", false}}) {
        SCOPED_TRACE(c.marker);
        Returning();
        // Set before the page starts, since the marker is acted on as the page comes up.
        Tessaro::LocalSettings::Instance()->SetSudokuStateBackup(c.marker);
        if (page_)
            Restart();
        else
            Load();
        EXPECT_EQ(Playing(), c.opens);
        if (c.opens) {
            EXPECT_EQ(L().m_grade, 3);
            EXPECT_EQ(P().m_area, 3);
            EXPECT_EQ(P().m_level, 7);
        }
        if (Playing()) {
            // Ends the game by hand so that Back leaves at once, and the next pass does not begin
            // on the play page.
            P().m_gamestate = Tessaro::GameState::NONE;
            Back();
        }
    }
}

TEST_F(SudokuLevelListTest, BackKeyOnTheListReturnsToTheMainScreen) {
    Returning();
    Load();
    Back();
    app.Advance(0.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
}

}  // namespace

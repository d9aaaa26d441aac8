// The board controller and its views, driven by the bus and by injected touches on a 10 x 10
// board (cell size 60 in a 6 x 6 world-unit area).

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Tweens.h"
#include "engine/services/files/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/ZoomDrag.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/minesweeper/play/MineGameSnapshot.h"
#include "tests/game/minesweeper/play/MineFixture.h"
#include "tests/support/LogCapture.h"

using namespace Tessaro;
using engine::Vector2;

namespace {

// Plays minesweeper on a real board and compares three things after each move: the minefield data,
// what the cell views show, and the messages the board sent. Control goes in through EventBus
// messages, injected touches and wheel turns, and comes back through the bus log. The fixture's
// MakeBoard has to run before the board is used, because the helpers reach it through the
// reference it fills in. Saved games and settings are read back through the same managers the
// board uses, and a restart in the middle of a test shows what survives. The zoom tests drive the
// same board with a ZoomDrag on its object.
constexpr engine::Rect kArea{60, 340, 600, 600};  // 6 x 6 world units at 100 px per unit

// Settings that must hold from the start are written before MakeBoard, since that call already
// sends the screen area and the first new game.
class MineGridTest : public mine_test::MineFixture {
protected:
    void SetUp() override {
        MineFixture::SetUp();
        // A fixed seed makes the mines fall the same way on each run, so a failure can be
        // repeated.
        engine::Random::Seed(1234);
        // 600 px of area divided by 60 px per cell gives the 10 x 10 board that the coordinates in
        // the tests count on.
        LocalSettings::Instance()->SetMineCellSize(60);
    }
    // The order matters: the components exist before the frame runs, the log listens before the
    // first message, and the area comes before the new game because it decides how many cells fit.
    MineGrid& MakeBoard(bool zoom = false) {
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->transform().localPosition = {0, 0, -10};
        // Half the view height is 6.4 units, so 12.8 units cover the height; at 100 px per unit
        // that is 1280 px, and the middle of kArea, (360, 640), falls on the world origin.
        cam->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
        auto* board = engine::SceneObject::Create("MineGrid");
        if (zoom)
            board->AddComponent<ZoomDrag>();
        // Added after the optional ZoomDrag, so that one is already on the object when the board
        // arrives.
        grid_ = board->AddComponent<MineGrid>();
        log.Listen();
        app.Frame();
        EventBus::GridScreenRect.Invoke(kArea);
        // Area 0 and level 3; the saved-game tests expect these two back as "0,3".
        EventBus::NewGame.Invoke(0, 3);
        app.Advance(0.6f);  // ready, and the board at its default scale
        return *grid_;
    }
    MineGrid& G() { return *grid_; }
    // What the player has done to the cell: covered, opened or flagged. It says nothing about what
    // lies beneath.
    int Status(int x, int y) { return G().m_minefield.Status.Data().At(x, y); }
    // What lies beneath the cell: kMine for a mine, a positive number for mines next to it. It can
    // be read while the cell is still covered, which lets the tests choose mines or safe cells on
    // purpose.
    int Answer(int x, int y) { return G().m_minefield.GetValue(x, y); }
    void TapCell(int x, int y) { Tap(CellPoint(G(), x, y)); }
    // First cell (row by row) matching the predicate.
    template <class P>
    std::pair<int, int> Find(P p) {
        for (int y = 0; y < G().m_height; ++y)
            for (int x = 0; x < G().m_width; ++x)
                if (p(x, y))
                    return {x, y};
        // This failure does not stop the test: the caller goes on with (0, 0), so later failures
        // in the same test may only follow from this one.
        ADD_FAILURE() << "no such cell";
        return {0, 0};
    }
    // Flagged cells are not counted, as a flag changes the status from COVER to MARK.
    int Covered() { return G().m_minefield.Status.Count(static_cast<int>(CellState::COVER)); }

    engine::Ref<MineGrid> grid_;
    // Holds the messages in the order they came, so back() is the latest one. It hears nothing
    // until MakeBoard calls Listen.
    mine_test::BusLog log;
};

// Needs no scene: a bare MineGrid with its size fields set is enough for the conversions in both
// directions.
TEST(GridWorldTest, CellPositionsCentreTheBoardAndRoundHalvesToEven) {
    MineGrid g;
    g.m_cellSize = 32;
    g.m_width = g.m_height = 10;
    // Cell 0 lies 4.5 cells left of the centre of a 10-wide board, and 4.5 * 0.32 units = 1.44.
    engine::Vector3 p = g.CellXYToLocalPos(0, 0, 0);
    EXPECT_FLOAT_EQ(p.x, -1.44f);
    EXPECT_FLOAT_EQ(p.y, -1.44f);
    struct Case {
        engine::Vector3 pos;
        CellXY cell;
    };
    // The centre of an even board is the corner between four cells, at 4.5, and a half goes to the
    // even 4. A shift of 0.01 gives 4.53 and so 5. At x = -1.7 the result is -5.31 + 4.5 = -0.81,
    // which becomes -1: positions off the board are not clamped to its edge.
    for (const Case& c : {Case{{0, 0, 0}, {4, 4}}, Case{{0.01f, 0.01f, 0}, {5, 5}},
                          Case{{-0.01f, -0.01f, 0}, {4, 4}}, Case{{-1.44f, 1.44f, 0}, {0, 9}},
                          Case{{-1.7f, 0, 0}, {-1, 4}}}) {
        EXPECT_EQ(g.LocalPosToCellXY(c.pos), c.cell) << c.pos.x << "," << c.pos.y;
    }
    g.m_width = 19;  // odd boards are centred too
    // Column 9 is the middle of the columns 0 to 18, so it sits exactly on the centre.
    EXPECT_FLOAT_EQ(g.CellXYToLocalPos(9, 0, 0).x, 0.0f);
}

TEST_F(MineGridTest, AreaAndCellSizeGiveTheBoardSize) {
    MineGrid& g = MakeBoard();
    EXPECT_EQ(g.m_width, 10);
    EXPECT_EQ(g.m_height, 10);
    EXPECT_NEAR(g.gameObject()->transform().position().x, 0.0f, 1e-4);
    EXPECT_NEAR(g.gameObject()->transform().position().y, 0.0f, 1e-4);
    // A size the buttons pushed below the limit is held at the smallest allowed.
    LocalSettings::Instance()->SetMineCellSize(-4);
    // A changed cell size takes effect when the area is sent again, so each change here is
    // followed by this message.
    EventBus::GridScreenRect.Invoke(kArea);
    EXPECT_EQ(g.m_cellSize, MineGrid::kMinCellSize);
    // Smaller cells in the same area mean more of them.
    EXPECT_GT(g.m_bestWidth, 10);
    g.m_DoubleCells = true;
    LocalSettings::Instance()->SetMineCellSize(70);  // 600 / 70 = 8.57 -> 8
    // 630 / 70 is 9 columns and 700 / 70 is 10 rows. With m_DoubleCells set, 8 and 10 are
    // expected: the odd count drops to an even one and the even count stays.
    EventBus::GridScreenRect.Invoke({60, 340, 630, 700});
    EXPECT_EQ(g.m_bestWidth, 8);
    EXPECT_EQ(g.m_bestHeight, 10);  // 10
}

TEST_F(MineGridTest, FirstTapIsSafeOpensAndSavesTheGame) {
    MakeBoard();
    // The state is PLAYING before any tap, although the mines are laid only by the first one.
    ASSERT_EQ(log.gameStates.back(), (std::vector<int>{1, 0, 0}));
    TapCell(4, 6);
    ASSERT_TRUE(G().m_minefield.GameStarted);
    EXPECT_EQ(Status(4, 6), static_cast<int>(CellState::DIG));
    // The tapped cell and its eight neighbours are all free of mines, so the tapped cell is a
    // blank and the opening spreads. The cell (4, 6) is far enough from the edge for all nine to
    // exist.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_NE(Answer(4 + dx, 6 + dy), MineMatrix::kMine);
    EXPECT_FALSE(MineCell::Shown(G().CellView(4, 6)->m_cover));
    // The first number of the pair is the mine count, the second the flags placed.
    EXPECT_EQ(log.markCounts.back().first, G().m_minefield.CountOfMines);
    EXPECT_GT(G().m_minefield.CountOfMines, 0);
    EXPECT_EQ(G().m_steps, 1);
    // The blank start floods, which the page hears.
    ASSERT_FALSE(log.floods.empty());
    EXPECT_GT(log.floods.back().first, 0);
    // The backup text in the settings names area and level; the snapshot file read next holds the
    // board itself. Resuming needs both.
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "0,3");
    auto saved =
        DataManager::Instance()->LoadObject<MineGameSnapshot>(DataManager::kMineSnapshotFile);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->version, 1);
    EXPECT_EQ(saved->level, 3);
    EXPECT_EQ(saved->minefield.Status.Data().At(4, 6), static_cast<int>(CellState::DIG));
}

TEST_F(MineGridTest, LongPressOnAnUntouchedBoardOpensTheCell) {
    MakeBoard();
    // On a started board a long press places a flag. Here no mines are laid yet, so it acts as the
    // first tap and starts the game.
    LongPress(CellPoint(G(), 2, 2));
    EXPECT_EQ(Status(2, 2), static_cast<int>(CellState::DIG));
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "0,3");
}

TEST_F(MineGridTest, ChordWithTooFewFlagsChangesNothingAndFlashesTheCoveredNeighbours) {
    MakeBoard();
    TapCell(4, 6);
    // Looks for an open number with a covered neighbour. No flag has been placed, so any number
    // above 0 has too few flags around it for a chord.
    auto [x, y] = Find([&](int cx, int cy) {
        if (Status(cx, cy) != static_cast<int>(CellState::DIG) || Answer(cx, cy) <= 0)
            return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (G().m_minefield.Contains(cx + dx, cy + dy) &&
                    Status(cx + dx, cy + dy) == static_cast<int>(CellState::COVER))
                    return true;
        return false;
    });
    const int coveredBefore = Covered();
    std::vector<MineCell*> flashed;
    // The views are collected before the touch, so the checks afterwards look at the same cells
    // whatever the touch did.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (G().m_minefield.Contains(x + dx, y + dy) &&
                Status(x + dx, y + dy) == static_cast<int>(CellState::COVER))
                flashed.push_back(G().CellView(x + dx, y + dy));
    // The two phases are injected one frame apart, which keeps the press short and lets the flash
    // be checked right after the release.
    Touch(engine::TouchPhase::Began, CellPoint(G(), x, y));
    app.Frame();
    Touch(engine::TouchPhase::Ended, CellPoint(G(), x, y));
    app.Frame();
    EXPECT_EQ(Covered(), coveredBefore);
    // They flash with their covers on: nothing looks opened that is not.
    for (MineCell* c : flashed) {
        EXPECT_TRUE(MineCell::Shown(c->m_cover));
        EXPECT_TRUE(c->Flashing());
    }
    // The flash is over within 0.35 s and must leave the covers as they were.
    app.Advance(0.35f);
    for (MineCell* c : flashed) {
        EXPECT_TRUE(MineCell::Shown(c->m_cover));
        EXPECT_FALSE(c->Flashing());
    }
}

TEST_F(MineGridTest, AtTheFlagLimitAMarkTapChangesNothingAndFlashes) {
    MakeBoard();
    TapCell(4, 6);
    EventBus::TapMode.Invoke(static_cast<int>(TapMode::MARK));
    const int mines = G().m_minefield.CountOfMines;
    auto placed = [&] { return G().m_minefield.Status.Count(static_cast<int>(CellState::MARK)); };
    // Flags go on covered cells row by row, whether or not a mine lies there, because the limit
    // counts flags and not right guesses. The count is taken again before each tap, so the loop
    // ends exactly at the limit.
    for (int y = 0; y < 10 && placed() < mines; ++y)
        for (int x = 0; x < 10 && placed() < mines; ++x)
            if (Status(x, y) == static_cast<int>(CellState::COVER))
                TapCell(x, y);
    ASSERT_EQ(placed(), mines);
    EXPECT_EQ(log.markCounts.back(), std::make_pair(mines, mines));
    // The unopened cells are all the mines plus the safe cells still closed. With as many flags as
    // mines, one covered cell remains as long as the game is not won.
    auto [x, y] =
        Find([&](int cx, int cy) { return Status(cx, cy) == static_cast<int>(CellState::COVER); });
    TapCell(x, y);
    EXPECT_EQ(Status(x, y), static_cast<int>(CellState::COVER));
    EXPECT_FALSE(MineCell::Shown(G().CellView(x, y)->m_flag));
    EXPECT_TRUE(MineCell::Shown(G().CellView(x, y)->m_cover));
    EXPECT_TRUE(G().CellView(x, y)->Flashing());
    app.Advance(0.35f);
    EXPECT_TRUE(MineCell::Shown(G().CellView(x, y)->m_cover));
    EXPECT_FALSE(G().CellView(x, y)->Flashing());
}

TEST_F(MineGridTest, OpeningEverySafeCellWinsWithTheMineCountAndSteps) {
    MakeBoard();
    TapCell(4, 6);
    // The status is read anew for each cell because an earlier tap may have flooded it open. The
    // state is checked too, since the last safe cell ends the game in the middle of the loop.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (Status(x, y) == static_cast<int>(CellState::COVER) &&
                Answer(x, y) != MineMatrix::kMine && G().m_gamestate == GameState::PLAYING)
                TapCell(x, y);
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    // A win reports state 2 with the mine count and the number of steps.
    EXPECT_EQ(log.gameStates.back(),
              (std::vector<int>{2, G().m_minefield.CountOfMines, G().m_steps}));
    // Taps after the win are ignored.
    const int steps = G().m_steps;
    TapCell(0, 0);
    EXPECT_EQ(G().m_steps, steps);
}

TEST_F(MineGridTest, MineExplodesShowsTheLossAndAReviveFlagsItAndGoesOn) {
    MakeBoard();
    TapCell(4, 6);
    // A wrong flag first, so the loss shows its cross.
    auto [fx, fy] = Find([&](int x, int y) {
        return Status(x, y) == static_cast<int>(CellState::COVER) &&
               Answer(x, y) != MineMatrix::kMine;
    });
    LongPress(CellPoint(G(), fx, fy));
    ASSERT_EQ(Status(fx, fy), static_cast<int>(CellState::MARK));
    auto [mx, my] = Find([&](int x, int y) {
        return Status(x, y) == static_cast<int>(CellState::COVER) &&
               Answer(x, y) == MineMatrix::kMine;
    });
    // The camera is fetched before the losing tap because the loss shakes it, and the tween is
    // looked up by this object.
    engine::SceneObject* cam = engine::Camera::main()->gameObject();
    TapCell(mx, my);
    EXPECT_EQ(G().m_gamestate, GameState::LOSE);
    EXPECT_EQ(log.gameStates.back(), (std::vector<int>{3, 0, 3}));
    MineCell* boom = G().CellView(mx, my);
    EXPECT_TRUE(MineCell::Shown(boom->m_content));
    // The bottom of the mine that went off is tinted, which sets it apart from the other cells.
    EXPECT_FLOAT_EQ(boom->m_bottom->color.g, 0.2f);
    EXPECT_TRUE(MineCell::Shown(G().CellView(fx, fy)->m_x));
    EXPECT_TRUE(MineCell::Shown(G().CellView(fx, fy)->m_flag));
    EXPECT_TRUE(engine::Tweens::IsTweening(cam));
    app.Advance(1.1f);
    EXPECT_NEAR(cam->transform().localPosition.x, 0.0f, 1e-4);  // the shake ends where it began

    EventBus::Revive.Invoke();
    // The game is PLAYING again, but the last number is -3, where a fresh board sent 0 and the
    // loss sent 3.
    EXPECT_EQ(log.gameStates.back(), (std::vector<int>{1, 0, -3}));
    // The mine that ended the game comes back covered and flagged, so it is not opened a second
    // time by the next tap there.
    EXPECT_EQ(Status(mx, my), static_cast<int>(CellState::MARK));
    EXPECT_TRUE(MineCell::Shown(boom->m_flag));
    EXPECT_TRUE(MineCell::Shown(boom->m_cover));
    EXPECT_FALSE(MineCell::Shown(G().CellView(fx, fy)->m_x));
    // The touch that revived cannot reach the board; 0.1 s later taps count again.
    EXPECT_FALSE(G().m_ready);
    app.Advance(0.15f);
    EXPECT_TRUE(G().m_ready);
}

TEST_F(MineGridTest, HintMarksTheNearestCoveredMineOnlyOnceTheMinesAreLaid) {
    MakeBoard();
    // Before the first tap there is no mine to point at, so the request does nothing and must not
    // start the game.
    EventBus::ShowHint.Invoke();
    EXPECT_FALSE(G().m_minefield.GameStarted);
    TapCell(4, 6);
    EventBus::ShowHint.Invoke();
    // Asked after the hint, this still returns the cell the hint chose, so the test can find it
    // without knowing the layout.
    auto tip = G().m_minefield.GetMineCellTips();
    ASSERT_TRUE(tip);
    EXPECT_EQ(G().m_minefield.Tips.Data().At(tip->x, tip->y), 1);
    EXPECT_TRUE(MineCell::Shown(G().CellView(tip->x, tip->y)->m_tips));
    // A hint marks the cell but does not open it.
    EXPECT_TRUE(MineCell::Shown(G().CellView(tip->x, tip->y)->m_cover));
}

TEST_F(MineGridTest, TouchesOnTheInterfaceAndBeforeReadyAreIgnored) {
    MakeBoard();
    // An interface panel over the top rows of the board.
    engine::Templates::InstantiateJson(nlohmann::json::parse(R"({
        "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
        "children": [{"name": "Bar",
                      "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 400]},
                      "components": [{"type": "Image"}]}]})"),
                                       nullptr, "test bar");
    app.Frame();
    // Row 9 is the top row; its middle is at 340 + 9.5 * 60 = 910 px, under the panel that hangs
    // from the top of the screen.
    const Vector2 top = CellPoint(G(), 4, 9);
    // A covered point gives (-1, -1), the same answer for any cell beneath the panel.
    EXPECT_EQ(G().ScreenPointToCellXY(top), (CellXY{-1, -1}));
    Tap(top);
    EXPECT_FALSE(G().m_minefield.GameStarted);
    EXPECT_EQ(G().m_steps, 0);

    // Setting up a new game starts the short wait again, so the tap right after it is dropped
    // although the cell is free of the panel.
    EventBus::NewGame.Invoke(0, 3);
    Tap(CellPoint(G(), 4, 2));  // within 0.1 s of the set-up
    EXPECT_EQ(G().m_steps, 0);
    Tap({5, 5});  // off the board
    EXPECT_EQ(G().m_steps, 0);
}

TEST_F(MineGridTest, WithoutKeepGameDraftNothingIsWritten) {
    // Set before the board exists, so not even the first tap can save anything.
    LocalSettings::Instance()->SetKeepGameDraft(false);
    MakeBoard();
    TapCell(4, 6);
    EXPECT_EQ(LocalSettings::Instance()->MineStateBackup(), "");
    EXPECT_FALSE(engine::DataFolder::Exists(DataManager::kMineSnapshotFile));
}

TEST_F(MineGridTest, SavedGameComesBackAfterARestartWithItsCounts) {
    MakeBoard();
    TapCell(4, 6);
    auto [fx, fy] =
        Find([&](int x, int y) { return Status(x, y) == static_cast<int>(CellState::COVER); });
    LongPress(CellPoint(G(), fx, fy));
    // A copy, because the board it comes from goes away with the restart below.
    const MineMatrix before = G().m_minefield;
    EventBus::NewGame.Invoke(7, 9);  // ... while saved: the saved game wins over these numbers
    EXPECT_EQ(G().m_level, 3);

    RestartProcess();
    MakeBoard();
    EXPECT_EQ(G().m_area, 0);
    EXPECT_EQ(G().m_level, 3);
    // The cells and flags return, but the step count starts again from 0.
    EXPECT_EQ(G().m_steps, 0);
    EXPECT_TRUE(G().m_minefield.Data() == before.Data());
    EXPECT_TRUE(G().m_minefield.Status.Data() == before.Status.Data());
    EXPECT_EQ(log.markCounts.back(),
              std::make_pair(before.CountOfMines,
                             before.Status.Count(static_cast<int>(CellState::MARK))));
    EXPECT_FALSE(MineCell::Shown(G().CellView(4, 6)->m_cover));
    EXPECT_TRUE(MineCell::Shown(G().CellView(fx, fy)->m_flag));
}

// Each case leaves a different broken pair of backup text and snapshot file, and both must end in
// an unstarted board of the normal size.
TEST_F(MineGridTest, DamagedOrForeignSavedGameStartsAFreshBoard) {
    struct Case {
        const char* backup;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"0,3", "not a data file", "mine_snapshot.dat"}, {"03", "", ""},  // no comma: not even read
    };
    for (const Case& c : cases) {
        engine::DataFolder::WriteAtomic(DataManager::kMineSnapshotFile, c.bytes);
        LocalSettings::Instance()->SetMineStateBackup(c.backup);
        // Capturing starts before MakeBoard, because the saved game is read while the board is
        // being set up.
        testing_support::LogCapture cap;
        MakeBoard();
        EXPECT_FALSE(G().m_minefield.GameStarted) << c.backup;
        EXPECT_EQ(G().m_width, 10);
        if (*c.logged) {
            EXPECT_TRUE(cap.Contains(c.logged));
        }
        // Ends the round with a restart, so the next case builds its board from nothing.
        RestartProcess();
        LocalSettings::Instance()->SetMineCellSize(60);
    }
}

TEST_F(MineGridTest, ChangingTheDifficultyStoresItAndAsksForTheSameLevel) {
    MakeBoard();
    EventBus::ChangeDifficulty.Invoke(30);
    EXPECT_EQ(LocalSettings::Instance()->MineDifficulty(), 30);
    ASSERT_FALSE(log.nextGames.empty());
    // The board asks for area 0, level 3 again; the new game sent below plays the part of whoever
    // answers that request.
    EXPECT_EQ(log.nextGames.back(), std::make_pair(0, 3));
    EventBus::NewGame.Invoke(0, 3);
    EXPECT_EQ(G().GetDifficulty(), 30);
}

// ---------------------------------------------------------------- zoom and drag

class ZoomDragTest : public MineGridTest {
protected:
    // Only valid after MakeBoard(true), which is what puts the ZoomDrag on the board's object.
    ZoomDrag& Z() { return *G().gameObject()->GetComponent<ZoomDrag>(); }
    engine::Vector3 Pos() { return G().gameObject()->transform().position(); }
};

TEST_F(ZoomDragTest, OffByDefaultAndOnWithTheOption) {
    MakeBoard(true);
    EXPECT_FALSE(Z().enabled());
    LocalSettings::Instance()->SetMineAllowZoom(true);
    EventBus::GridScreenRect.Invoke(kArea);
    EXPECT_TRUE(Z().enabled());
    EXPECT_FLOAT_EQ(Z()._viewportSize.x, 6.0f);
    EXPECT_FLOAT_EQ(Z().m_ContentSize.x, 6.0f);
    // The content is as wide as the viewport, 6 units each, so the smallest scale that still fills
    // it is 1.
    EXPECT_FLOAT_EQ(Z()._zoomMin, 1.0f);
}

TEST_F(ZoomDragTest, WheelZoomIsClampedAndDragsStayWithinTheArea) {
    LocalSettings::Instance()->SetMineAllowZoom(true);
    MakeBoard(true);
    const Vector2 centre{360, 640};
    // Far more wheel turns than needed, so the scale must be stopped by its limit.
    for (int i = 0; i < 200; ++i) {
        engine::Input::InjectWheel(centre.x, centre.y, 5);
        app.Frame();
    }
    EXPECT_FLOAT_EQ(Z().scale(), Z().m_ZoomMax);
    app.Advance(0.5f);
    // At scale 4 the 6-unit board is 24 units wide: it may move 9 units each way, no further.
    Drag({200, 640}, {700, 640}, 10);
    app.Advance(1.0f);
    EXPECT_LE(Pos().x, 9.0f + 1e-3f);
    EXPECT_GT(Pos().x, 0.5f);
    // Each drag pulls 600 px, or 6 units. Three of them make 18, just enough to cross from +9 to
    // -9 wherever the first drag ended.
    Drag({700, 640}, {100, 640}, 4);
    Drag({700, 640}, {100, 640}, 4);
    Drag({700, 640}, {100, 640}, 4);
    app.Advance(1.0f);
    EXPECT_NEAR(Pos().x, -9.0f, 1e-3f);
    // Pinching in ends at the fitting scale, and settling slides the board home.
    for (int i = 0; i < 300; ++i) {
        engine::Input::InjectWheel(centre.x, centre.y, -5);
        app.Frame();
    }
    app.Advance(0.6f);
    EXPECT_FLOAT_EQ(Z().scale(), 1.0f);
    EXPECT_NEAR(Pos().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Pos().y, 0.0f, 1e-3f);
}

TEST_F(ZoomDragTest, FastDragIsThrownOnTheFixedStepsAndSlowOneSettlesAtOnce) {
    LocalSettings::Instance()->SetMineAllowZoom(true);
    MakeBoard(true);
    // The scale is set directly. At 3 the board is 18 units wide and may move (18 - 6) / 2 = 6
    // units each way, the limit checked at the end.
    G().gameObject()->transform().localScale = {3, 3, 3};
    // A slow drag: no glide.
    Drag({300, 640}, {340, 640}, 8);
    EXPECT_FALSE(Z().throwing());
    const float afterSlow = Pos().x;
    app.Advance(0.3f);
    EXPECT_NEAR(Pos().x, afterSlow, 0.05f);
    // A fast one glides on and stops within 29 steps, then settles inside the limits.
    Drag({200, 640}, {300, 640}, 2);
    EXPECT_TRUE(Z().throwing());
    const float released = Pos().x;
    app.Advance(0.2f);
    EXPECT_GT(Pos().x, released);
    app.Advance(0.6f);
    EXPECT_FALSE(Z().throwing());
    EXPECT_EQ(Z()._speedPercent, 0.0f);
    EXPECT_LE(Pos().x, 6.0f + 1e-3f);
}

TEST_F(ZoomDragTest, TheWheelZoomsOnlyOverTheBoard) {
    LocalSettings::Instance()->SetMineAllowZoom(true);
    MakeBoard(true);
    // An earlier touch elsewhere must not decide where the wheel counts: its own position does.
    Tap({30, 30});  // a touch off the board first
    engine::Input::InjectWheel(360, 640, 5);
    app.Frame();
    EXPECT_GT(Z().scale(), 1.0f);
    app.Advance(0.5f);
    const float s = Z().scale();
    engine::Input::InjectWheel(20, 20, 5);  // beside the board
    app.Frame();
    EXPECT_FLOAT_EQ(Z().scale(), s);
}

TEST_F(ZoomDragTest, TheSettingsSwitchTurnsItOnAndOffBackToScaleOne) {
    MakeBoard(true);
    EventBus::AllowZoomDrag.Invoke(true);
    EXPECT_TRUE(Z().enabled());
    engine::Input::InjectWheel(360, 640, 5);
    app.Advance(0.5f);
    EXPECT_GT(Z().scale(), 1.0f);
    // The component is off at once, yet the scale still runs back to 1 afterwards, so that return
    // must not depend on the component being enabled.
    EventBus::AllowZoomDrag.Invoke(false);
    EXPECT_FALSE(Z().enabled());
    app.Advance(0.6f);
    EXPECT_FLOAT_EQ(Z().scale(), 1.0f);
}

TEST_F(ZoomDragTest, SwitchedOffTheBoardNeitherMovesNorZooms) {
    // The ZoomDrag is present but its option was never set, so both kinds of input must pass it
    // by.
    MakeBoard(true);
    Drag({200, 640}, {500, 640}, 5);
    engine::Input::InjectWheel(360, 640, 5);
    app.Advance(0.5f);
    EXPECT_NEAR(Pos().x, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(Z().scale(), 1.0f);
}

}  // namespace

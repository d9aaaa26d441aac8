/*
 * Drives the real screen from the outside: cells and interface elements are turned into screen
 * points and tapped there, while searches and checks read the page's and grid's own fields. A test
 * stores its settings first, then calls Load, which opens the scene and fetches the page and grid
 * that the other helpers work on. After RestartProcess the tests call Load again, since the old
 * references belong to the scene that went away. Winning and losing are played out by searching
 * the minefield for a suitable covered cell and digging it.
 */
#pragma once
// The "Minesweeper" screen loaded in a headless app with every game component, and the
// helpers its scene tests tap with: cells, page buttons, the open message box.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/files/DataFolder.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/content/GameRes.h"
#include "game/content/LocManager.h"
#include "game/content/enLanguage.h"
#include "game/economy/EconomyUI.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/FoundationUI.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/minesweeper/play/MinePlayPage.h"
#include "game/install/GameComponents.h"
#include "game/shell/Shell.h"
#include "game/shell/TipsDialog.h"
#include "tests/game/minesweeper/play/MineFixture.h"
#include "tests/support/LogCapture.h"

namespace mine_scene {

using namespace Tessaro;
using engine::Vector2;

class MineSceneFixture : public mine_test::MineFixture {
protected:
    void Install() override {
        MineFixture::Install();
        GameComponents::Install();
        GameRes::Init();
    }
    void SetUp() override {
        MineFixture::SetUp();
        // With a fixed seed the same taps meet the same boards on each run; seeding last keeps
        // draws made during the base set-up from mattering.
        engine::Random::Seed(777);
    }
    // A returning player: difficulty and cell size already chosen.
    void Returning(int cellSize = 64) {
        // Must run before Load. Without stored choices the page opens with the first-run question,
        // and the message box would be in the way of the test's taps.
        LocalSettings::Instance()->SetMineDifficulty(10);
        LocalSettings::Instance()->SetMineCellSize(cellSize);
    }
    void Load() {
        ASSERT_TRUE(app.LoadScene("Minesweeper"));
        // Listening starts before the frames below run, so events raised while the page settles
        // are in the log too.
        log.Listen();
        app.Advance(0.7f);
        page_ = engine::FindObjectOfType<MinePlayPage>();
        grid_ = engine::FindObjectOfType<MineGrid>();
        ASSERT_TRUE(page_);
        ASSERT_TRUE(grid_);
    }
    MinePlayPage& P() { return *page_; }
    MineGrid& G() { return *grid_; }
    int Status(int x, int y) { return G().m_minefield.Status.Data().At(x, y); }
    int Answer(int x, int y) { return G().m_minefield.GetValue(x, y); }
    void TapCell(int x, int y) { Tap(CellPoint(G(), x, y)); }
    // A dig whatever mode a flood switched the page to.
    void DigCell(int x, int y) {
        // In MARK mode the same tap would change a flag instead of opening the cell.
        if (P().m_tapmode != TapMode::DIG)
            P().ChangeTapMode(TapMode::DIG);
        TapCell(x, y);
    }
    // The screen centre of an interface element by its path under the page.
    Vector2 Ui(engine::SceneObject* o) {
        // The path has to name an object that carries a Graphic itself, because the point is the
        // centre of that graphic's box.
        auto* g = o->GetComponent<engine::Graphic>();
        auto box = g->ScreenRect();
        return {box.cx, box.cy};
    }
    Vector2 PageButton(const char* path) { return Ui(P().gameObject()->FindChild(path)); }
    void Press(const char* path) {
        Tap(PageButton(path));
        app.Advance(0.2f);
    }
    // A real tap on the element at `path` below `root`, then the dialogs' own delays.
    void TapIn(engine::SceneObject* root, const std::string& path, float after = 0.2f) {
        engine::SceneObject* o = root ? root->FindChild(path) : nullptr;
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        Tap(Ui(o));
        app.Advance(after);
    }
    PlayerProfile& Profile() { return DataManager::Instance()->GetProfile(); }
    // Digs a mine on a started board.
    void LoseByDigging() {
        // The opening tap comes first so that the search below runs on a started game.
        if (!G().m_minefield.GameStarted)
            TapCell(G().m_width / 2, G().m_height / 2);
        auto [mx, my] = FindCell(true);
        DigCell(mx, my);
    }
    // Closed boxes may still exist as hidden objects, so visibility decides. Null means that no
    // question is open, which tests also check for.
    MessageBox* OpenBox() {
        for (MessageBox* b : engine::FindObjectsOfType<MessageBox>())
            if (b->gameObject()->activeInHierarchy())
                return b;
        return nullptr;
    }
    void PressBox(int button) {
        MessageBox* b = OpenBox();
        ASSERT_TRUE(b);
        Tap(Ui(
            b->gameObject()->FindChild(button == 0 ? "Panel/Buttons/Btn0" : "Panel/Buttons/Btn1")));
        app.Advance(0.7f);
    }
    // Scans row by row from y = 0 and returns the first covered cell of the wanted kind; flagged
    // and opened cells are passed over. Comparing the mine test with the argument serves both
    // searches: for a numbered cell the test gives false, which matches FindCell(false) and not
    // FindCell(true).
    std::pair<int, int> FindCell(bool mine) {
        for (int y = 0; y < G().m_height; ++y)
            for (int x = 0; x < G().m_width; ++x)
                if (Status(x, y) == static_cast<int>(CellState::COVER) &&
                    (Answer(x, y) == MineMatrix::kMine) == mine)
                    return {x, y};
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the caller goes on with cell 0,0.
        ADD_FAILURE() << "no such cell";
        return {0, 0};
    }
    int TodaysScore() {
        return DataManager::Instance()
            ->GetCalendar()
            .GetDateRecord(GlobalStatus::m_playDate)
            .GetGameScore(0);
    }
    // Call it on a started game. State and cover are read again before each dig, because one dig
    // can flood many cells open or finish the game in the middle of the scan. Safe cells that
    // carry a flag are skipped.
    void WinByDigging() {
        for (int y = 0; y < G().m_height; ++y)
            for (int x = 0; x < G().m_width; ++x)
                if (G().m_gamestate == GameState::PLAYING &&
                    Status(x, y) == static_cast<int>(CellState::COVER) &&
                    Answer(x, y) != MineMatrix::kMine)
                    DigCell(x, y);
    }

    // Empty until Load has run; P() and G() dereference them without a check.
    engine::Ref<MinePlayPage> page_;
    engine::Ref<MineGrid> grid_;
    mine_test::BusLog log;
};

}  // namespace mine_scene

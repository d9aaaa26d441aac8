// The "Minesweeper" screen played from taps and long presses, as a player would.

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
#include "game/minesweeper/play/TipsDialog.h"
#include "tests/game/minesweeper/play/MineFixture.h"
#include "tests/support/LogCapture.h"

using namespace Tessaro;
using engine::Vector2;

namespace {

class MinesweeperSceneTest : public mine_test::MineFixture {
protected:
    void Install() override {
        MineFixture::Install();
        FoundationUI::Install();
        EconomyUI::Install();
        GameRes::Init();
    }
    void SetUp() override {
        MineFixture::SetUp();
        engine::Random::Seed(777);
    }
    // A returning player: difficulty and cell size already chosen.
    void Returning(int cellSize = 64) {
        LocalSettings::Instance()->SetMineDifficulty(10);
        LocalSettings::Instance()->SetMineCellSize(cellSize);
    }
    void Load() {
        ASSERT_TRUE(app.LoadScene("Minesweeper"));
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
    // The screen centre of an interface element by its path under the page.
    Vector2 Ui(engine::SceneObject* o) {
        auto* g = o->GetComponent<engine::Graphic>();
        auto box = g->ScreenRect();
        return {box.cx, box.cy};
    }
    Vector2 PageButton(const char* path) { return Ui(P().gameObject()->FindChild(path)); }
    void Press(const char* path) {
        Tap(PageButton(path));
        app.Advance(0.2f);
    }
    MessageBox* OpenBox() {
        for (MessageBox* b : engine::FindObjectsOfType<MessageBox>())
            if (b->gameObject()->activeInHierarchy()) return b;
        return nullptr;
    }
    void PressBox(int button) {
        MessageBox* b = OpenBox();
        ASSERT_TRUE(b);
        Tap(Ui(b->gameObject()->FindChild(button == 0 ? "Panel/Buttons/Btn0" : "Panel/Buttons/Btn1")));
        app.Advance(0.7f);
    }
    std::pair<int, int> FindCell(bool mine) {
        for (int y = 0; y < G().m_height; ++y)
            for (int x = 0; x < G().m_width; ++x)
                if (Status(x, y) == static_cast<int>(CellState::COVER) &&
                    (Answer(x, y) == MineMatrix::kMine) == mine)
                    return {x, y};
        ADD_FAILURE() << "no such cell";
        return {0, 0};
    }
    int TodaysScore() {
        return DataManager::Instance()->GetCalendar().GetDateRecord(GlobalStatus::m_playDate).GetGameScore(0);
    }
    void WinByDigging() {
        for (int y = 0; y < G().m_height; ++y)
            for (int x = 0; x < G().m_width; ++x)
                if (G().m_gamestate == GameState::PLAYING &&
                    Status(x, y) == static_cast<int>(CellState::COVER) && Answer(x, y) != MineMatrix::kMine)
                    TapCell(x, y);
    }

    engine::Ref<MinePlayPage> page_;
    engine::Ref<MineGrid> grid_;
    mine_test::BusLog log;
};

TEST_F(MinesweeperSceneTest, ScreenLoadsWithABoardFillingItsArea) {
    Returning();
    testing_support::LogCapture cap;
    Load();
    for (const auto& line : cap.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_GT(G().m_width, 4);
    EXPECT_GT(G().m_height, 4);
    EXPECT_EQ(P().m_gamestate, GameState::PLAYING);
    EXPECT_FALSE(P().m_AdjustUI->activeSelf());
    EXPECT_TRUE(P().m_PlayUI->activeSelf());
}

}  // namespace

// Draws the main page, its welcome panel, the calendar with its day dialog and the shop to
// PNG files under build/screens/ so that people can look at them.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/mainpage/CalendarDialog.h"
#include "tests/scenes/mainpage/MainSceneFixture.h"

namespace mainpage_test {
namespace {

// Fills the player's records with made-up results, opens the pages and saves what is drawn as PNG
// files. The results have to be in place before LoadMain, and frames have to run before Shoot,
// which draws the screen as it stands at that moment. The tests check that a picture is written,
// not what it looks like.
class ScreensTest : public MainSceneTest {
protected:
    static constexpr int kWidth = 720, kHeight = 1280;
    void SetUp() override {
        MainSceneTest::SetUp();
        // Comes after the base SetUp, which sets 640 x 1136; the screen then has the size of the
        // renderer in Shoot, so the layout fits the picture.
        engine::Screen::SetSize(kWidth, kHeight);
        std::filesystem::create_directories(Dir());
    }
    static std::filesystem::path Dir() {
        return std::filesystem::path(TESSARO_BINARY_DIR) / "screens";
    }
    void Shoot(const std::string& name) {
        auto renderer = engine::Renderer::CreateOffscreen(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        engine::SceneRenderer::Draw(*renderer);
        const auto file = Dir() / (name + ".png");
        ASSERT_TRUE(renderer->SavePNG(file.string()));
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }
    void SomeResults() {
        // back takes 0, 3, 6 and so on up to 18, seven days in all: days 0 and 12 get three
        // scores, 6 and 18 two, and 3, 9 and 15 one.
        for (int back = 0; back < 20; back += 3) {
            Calendar().AddScore(DaysFromToday(-back), back % 3 == 0 ? 0 : 1, 10 + back);
            if (back % 2 == 0)
                Calendar().AddScore(DaysFromToday(-back), 2, 25);
            if (back % 4 == 0)
                Calendar().AddScore(DaysFromToday(-back), 1, 7);
        }
        // challenges solved: the last three days in a row, and a run of four before a gap
        auto& stats = Tessaro::DataManager::Instance()->GetStats();
        for (int back : {0, 1, 2, 5, 6, 7, 8})
            stats.RecordChallenge(back % 3, Tessaro::DayKey::Of(DaysFromToday(-back)));
        for (int i = 0; i < 9; ++i) {
            stats.RecordGame(0, i % 3 != 0, 40 + 17 * i);
            stats.RecordGame(1, i % 4 != 1, 300 + 45 * i);
            stats.RecordGame(2, i % 2 == 0, -1);
        }
        Tessaro::NpcStatus npc{1};
        npc.win = 4;
        npc.lose = 1;
        // npc is a local value, so its 4 wins and 1 loss reach the data manager only through this
        // call.
        Tessaro::DataManager::Instance()->SaveNpcStatus(npc);
    }
};

TEST_F(ScreensTest, MainPageAndWelcome) {
    SomeResults();
    // Undoes the flag set by the base SetUp, before the scene loads, so that the welcome panel
    // appears.
    Tessaro::GlobalStatus::m_splashShowed = false;
    LoadMain();
    app.Advance(1.0f);
    Shoot("main-welcome");
    app.Advance(1.5f);
    Shoot("main");
}

TEST_F(ScreensTest, CalendarAndDayDialog) {
    SomeResults();
    LoadMain();
    Click("Canvas/UIPages/MainPage/Safe/Bottom/Calendar");
    app.Advance(1.0f);
    Shoot("calendar");
    auto* dlg = Top<Tessaro::CalendarDialog>();
    ASSERT_NE(dlg, nullptr);
    // Today is sure to have scores, since SomeResults starts at back = 0.
    dlg->On_ClickDate(Today());
    app.Advance(0.5f);
    Shoot("calendar-day");
}

TEST_F(ScreensTest, Statistics) {
    SomeResults();
    LoadMain();
    Click("Canvas/UIPages/MainPage/Safe/Bottom/Stats");
    app.Advance(0.5f);
    Shoot("stats");
    auto* scroll =
        engine::Find("Canvas/UIPages/StatsPage/Safe/Scroll")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetPosition(scroll->MaxPosition());
    // Shoot runs no frame itself, so the new scroll position gets one here.
    app.Frame();
    Shoot("stats-end");
}

TEST_F(ScreensTest, Shop) {
    LoadMain();
    Click("Canvas/UIPages/MainPage/Safe/Bottom/Shop");
    app.Advance(0.5f);
    Shoot("shop");
    auto* scroll =
        engine::Find("Canvas/UIPages/ShopPage/Safe/Scroll")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetPosition(scroll->MaxPosition());
    app.Frame();
    Shoot("shop-end");
}

}  // namespace
}  // namespace mainpage_test

// The Minesweeper screen as it looks and answers touches: the board below the counters on a
// phone with a notch, taps on dense screens, the flash of a useless tap, the floating text in
// its pill and the coin counter the coins of a win fly to.

#include <cmath>
#include <set>
#include <string>

#include "engine/input/Screen.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/HouseAdOverlay.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AdManager.h"
#include "game/economy/FlyReward.h"
#include "game/economy/ProfileAssetCount.h"
#include "tests/scenes/minesweeper/MineSceneFixture.h"

using namespace Tessaro;
using engine::Vector2;

namespace {

class MineScreenTest : public mine_scene::MineSceneFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetSafeArea(engine::Rect{0, 0, 720, 1280});
        engine::Screen::SetDpi(320);
        MineSceneFixture::TearDown();
    }
    // The screen box of the element at `path` below the page.
    engine::Graphic::ScreenBox Box(const char* path) {
        engine::SceneObject* o = P().gameObject()->FindChild(path);
        EXPECT_TRUE(o) << path;
        return o ? o->GetComponent<engine::Graphic>()->ScreenRect() : engine::Graphic::ScreenBox{};
    }
    // The screen y of the top edge of the board's top row (y grows upwards).
    float BoardTop() {
        const float half = G().CellWorldSize() * 0.5f;
        engine::Vector3 w = G().gameObject()->transform().TransformPoint(
            G().CellXYToLocalPos(0, G().m_height - 1, 0) + engine::Vector3{0, half, 0});
        return engine::Camera::main()->WorldToScreenPoint(w).y;
    }
    // A finger that moves `dx` pixels between touching and lifting.
    void SlidingTap(Vector2 p, float dx) {
        Touch(engine::TouchPhase::Began, p);
        app.Frame();
        Touch(engine::TouchPhase::Moved, {p.x + dx, p.y});
        app.Frame();
        Touch(engine::TouchPhase::Ended, {p.x + dx, p.y});
        app.Frame();
    }
};

TEST_F(MineScreenTest, WithANotchTheBoardLiesBelowTheCountersAndAboveTheControls) {
    struct Case {
        int w, h, top, bottom;
    };
    for (const Case& c : {Case{720, 1280, 0, 0}, Case{1080, 2340, 120, 0},
                          Case{1080, 2400, 120, 60}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " notch " << c.top);
        RestartProcess();
        engine::Screen::SetSize(c.w, c.h);
        engine::Screen::SetSafeArea(engine::Rect{0, static_cast<float>(c.bottom),
                                                 static_cast<float>(c.w),
                                                 static_cast<float>(c.h - c.top - c.bottom)});
        Returning(64);
        Load();
        const engine::Graphic::ScreenBox status = Box("Safe/Status/NewGame");
        const engine::Graphic::ScreenBox hint = Box("Safe/PlayUI/Hint");
        EXPECT_LE(BoardTop(), status.cy - status.h * 0.5f);
        const float half = G().CellWorldSize() * 0.5f;
        engine::Vector3 w = G().gameObject()->transform().TransformPoint(
            G().CellXYToLocalPos(0, 0, 0) - engine::Vector3{0, half, 0});
        EXPECT_GE(engine::Camera::main()->WorldToScreenPoint(w).y, hint.cy + hint.h * 0.5f);
    }
}

TEST_F(MineScreenTest, ATapThatMovesLessThanAFewDensityPixelsStillDigs) {
    struct Case {
        float dpi;
        float moved;  // screen pixels
        bool digs;
    };
    // 8 density-independent pixels: 16 px at 320 dpi, 24 px at 480 dpi, 32 px at 640 dpi.
    for (const Case& c : {Case{320, 10, true}, Case{320, 20, false}, Case{480, 20, true},
                          Case{640, 28, true}, Case{640, 40, false}}) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.moved << " px");
        RestartProcess();
        engine::Screen::SetDpi(c.dpi);
        Returning(64);
        Load();
        // Every case starts a fresh board (a restored one would already be started).
        ASSERT_EQ(G().m_steps, 0);
        SlidingTap(CellPoint(G(), G().m_width / 2, G().m_height / 2), c.moved);
        EXPECT_EQ(G().m_steps, c.digs ? 1 : 0);
    }
}

TEST_F(MineScreenTest, AUselessTapFlashesTheCoversWithoutShowingThemOpened) {
    Returning(64);
    Load();
    TapCell(G().m_width / 2, G().m_height / 2);
    // A number with a covered neighbour and too few flags: a tap on it changes nothing.
    int nx = -1, ny = -1;
    for (int y = 0; y < G().m_height && nx < 0; ++y)
        for (int x = 0; x < G().m_width && nx < 0; ++x) {
            if (Status(x, y) != static_cast<int>(CellState::DIG) || Answer(x, y) <= 0)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (G().m_minefield.Contains(x + dx, y + dy) &&
                        Status(x + dx, y + dy) == static_cast<int>(CellState::COVER)) {
                        nx = x;
                        ny = y;
                    }
        }
    ASSERT_GE(nx, 0);
    DigCell(nx, ny);
    int flashing = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            MineCell* c = G().CellView(nx + dx, ny + dy);
            if (!c || Status(nx + dx, ny + dy) != static_cast<int>(CellState::COVER))
                continue;
            EXPECT_TRUE(MineCell::Shown(c->m_cover));
            EXPECT_FALSE(MineCell::Shown(c->m_content));
            flashing += c->Flashing() ? 1 : 0;
        }
    EXPECT_GT(flashing, 0);
}

TEST_F(MineScreenTest, TheFloatingTextFitsInItsPillInEveryLanguage) {
    Returning(64);
    Load();
    for (int language : {1, 5, 6, 10, 12}) {
        SCOPED_TRACE(language);
        LocManager::Instance()->SetLanguage(language);
        Press("Safe/PlayUI/Hint");
        app.Advance(0.3f);
        FloatText* ft = nullptr;
        for (FloatText* f : engine::FindObjectsOfType<FloatText>())
            ft = f;
        ASSERT_TRUE(ft);
        engine::Graphic::ScreenBox pill = ft->m_obj->GetComponent<engine::Graphic>()->ScreenRect();
        engine::Graphic::ScreenBox box = ft->m_text->ScreenRect();
        auto* rt = ft->m_text->gameObject()->GetComponent<engine::RectTransform>();
        // Laid out as it is drawn, at the screen's pixel size and wrapped at the box's screen
        // width, the text needs no more height than its box, and the box lies in the pill.
        const float unit = box.h / rt->rect().height;
        const int px = static_cast<int>(std::lround(ft->m_text->fontSize() * unit));
        engine::TextLayout drawn = engine::TextLayout::Build(
            ft->m_text->text(), engine::TextStyle{px, ft->m_text->bold, ft->m_text->lineSpacing},
            box.w);
        EXPECT_LE(drawn.Height(), box.h + 1.0f) << ft->m_text->text();
        EXPECT_LE(box.h, pill.h);
        EXPECT_LE(box.w, pill.w);
        app.Advance(3.5f);
    }
}

TEST_F(MineScreenTest, TheCoinsOfAWinFlyToACoinCounterOnThePage) {
    Returning(64);
    Load();
    TapCell(G().m_width / 2, G().m_height / 2);
    WinByDigging();
    ASSERT_EQ(G().m_gamestate, GameState::WIN);
    app.Advance(0.7f);
    WinDialog* win = P().m_winDialog.get();
    ASSERT_TRUE(win && win->gameObject()->activeSelf());
    FlyReward* fly = win->m_rewards->GetComponent<FlyReward>();
    ASSERT_TRUE(fly);
    ProfileAssetCount* counter = nullptr;
    for (ProfileAssetCount* c : engine::FindObjectsOfType<ProfileAssetCount>())
        if (c->gameObject()->activeInHierarchy())
            counter = c;
    ASSERT_TRUE(counter) << "no coin counter on the page";
    ASSERT_TRUE(counter->m_coin);
    // The icons fly to the counter's own coin, on screen.
    engine::SceneObject* target = fly->m_to.get();
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->activeInHierarchy());
    bool inCounter = false;
    for (engine::SceneObject* o = target; o; o = o->parent())
        inCounter = inCounter || o == counter->gameObject();
    EXPECT_TRUE(inCounter);
    auto* graphic = target->GetComponent<engine::Graphic>();
    ASSERT_TRUE(graphic);
    engine::Graphic::ScreenBox box = graphic->ScreenRect();
    EXPECT_GT(box.cy - box.h * 0.5f, 0.f);
    EXPECT_LT(box.cy + box.h * 0.5f, static_cast<float>(engine::Screen::height()));
    app.Advance(3.0f);
    EXPECT_EQ(counter->m_coin->m_text->text(), std::to_string(Profile().coins));
}

// The house advertisements shown from the Minesweeper page: the other games', a reward time on
// an interstitial, and a play button that leads to the advertised game once the ad has closed.
class MineAdsTest : public MineScreenTest {
protected:
    void SetUp() override {
        MineScreenTest::SetUp();
        engine::AdNetwork::Settings() = engine::AdNetworkSettings{};
    }
    void TearDown() override {
        engine::AdNetwork::Settings() = engine::AdNetworkSettings{};
        MineScreenTest::TearDown();
    }
    // The start-up sequence turns advertisements on once a process; each test does it again.
    void StartAds() {
        AdManager::Instance()->EnableAd(true);
        app.Advance(2.0f);
    }
    engine::HouseAdOverlay* Overlay() { return engine::FindObjectOfType<engine::HouseAdOverlay>(); }
    // Loses and taps the lose dialog's revive offer: the advertisement opens over the page.
    void LoseAndAskForARevive() {
        LoseByDigging();
        app.Advance(1.0f);
        ASSERT_TRUE(P().m_loseDialog->gameObject()->activeSelf());
        TapIn(P().m_loseDialog->gameObject(), "Panel/Buttons/WatchAd", 0.5f);
        ASSERT_TRUE(engine::AdNetwork::Showing());
        ASSERT_TRUE(Overlay());
    }
};

TEST_F(MineAdsTest, TheMinesweeperPageAdvertisesTheOtherGames) {
    Returning(64);
    Load();
    StartAds();
    std::set<std::string> shown;
    for (int round = 0; round < 4; ++round) {
        ASSERT_NO_FATAL_FAILURE(LoseAndAskForARevive());
        shown.insert(engine::AdNetwork::Showing()->info.creativeId);
        app.Advance(16.0f);
        TapIn(Overlay()->gameObject(), "Close", 2.0f);
        ASSERT_FALSE(engine::AdNetwork::Showing());
        ASSERT_EQ(G().m_gamestate, GameState::PLAYING) << "revived";
        Press("Safe/Status/NewGame");
        PressBox(0);
        app.Advance(2.5f);  // the next advertisement loads
    }
    EXPECT_EQ(shown.count("minesweeper"), 0u);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MineAdsTest, AnInterstitialSaysWhenItsRewardComes) {
    engine::AdNetwork::Settings().rewardedFillRate = 0;  // only interstitials fill
    Returning(64);
    Load();
    StartAds();
    ASSERT_NO_FATAL_FAILURE(LoseAndAskForARevive());
    ASSERT_EQ(engine::AdNetwork::Showing()->info.format, engine::AdFormat::Interstitial);
    const std::string rewardIn = engine::HouseAdOverlay::TextFor("KEY_HOUSEAD_REWARD_IN", "");
    ASSERT_FALSE(rewardIn.empty());
    EXPECT_EQ(Overlay()->m_countdown->text().rfind(rewardIn, 0), 0u)
        << Overlay()->m_countdown->text();
    app.Advance(6.0f);  // the close button is offered; the reward is still to come
    EXPECT_TRUE(Overlay()->m_close->activeSelf());
    EXPECT_EQ(Overlay()->m_countdown->text().rfind(rewardIn, 0), 0u);
    EXPECT_NE(Overlay()->m_countdown->text().find("14 s"), std::string::npos)
        << Overlay()->m_countdown->text();
    app.Advance(15.0f);
    EXPECT_EQ(Overlay()->m_countdown->text(),
              engine::HouseAdOverlay::TextFor("KEY_HOUSEAD_REWARDED", ""));
    TapIn(Overlay()->gameObject(), "Close", 1.0f);
    EXPECT_EQ(G().m_gamestate, GameState::PLAYING) << "the revive was paid";
}

TEST_F(MineAdsTest, ThePlayButtonOpensTheAdvertisedGameAfterTheAdCloses) {
    Returning(64);
    Load();
    StartAds();
    ASSERT_NO_FATAL_FAILURE(LoseAndAskForARevive());
    const std::string creative = engine::AdNetwork::Showing()->info.creativeId;
    TapIn(Overlay()->gameObject(), "Card/Play");
    // Visible at once, and the advertisement goes on until it may close.
    EXPECT_EQ(Overlay()->m_playLabel->text(),
              engine::HouseAdOverlay::TextFor("KEY_HOUSEAD_PLAY_AFTER", ""));
    EXPECT_TRUE(engine::AdNetwork::Showing());
    app.Advance(16.0f);
    TapIn(Overlay()->gameObject(), "Close", 1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), AdManager::SceneOfCreative(creative));
    EXPECT_NE(creative, "minesweeper");
}

}  // namespace

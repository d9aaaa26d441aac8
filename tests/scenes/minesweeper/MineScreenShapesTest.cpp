// The Minesweeper screen on phones with a notch and a home bar and in a landscape window: its
// dialogs between the insets, and the win dialog's coin counter beside the page's title.

#include <string>

#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/Graphic.h"
#include "game/economy/FlyReward.h"
#include "game/foundation/ui/UIPage.h"
#include "game/shell/SettingsDialog.h"
#include "tests/scenes/minesweeper/MineSceneFixture.h"

using namespace Tessaro;

namespace {

struct Shape {
    int w, h, top, bottom;  // pixels; the insets of a notch and a home bar
};

const Shape kShapes[] = {{720, 1280, 120, 60}, {1080, 2340, 120, 60}, {1080, 2400, 0, 0},
                         {1600, 900, 0, 0},   {900, 1600, 200, 150}};

class MineScreenShapesTest : public mine_scene::MineSceneFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetSafeArea(engine::Rect{0, 0, 720, 1280});
        MineSceneFixture::TearDown();
    }
    void UseShape(const Shape& s) {
        RestartProcess();
        engine::Screen::SetSize(s.w, s.h);
        engine::Screen::SetSafeArea(engine::Rect{0, static_cast<float>(s.bottom),
                                                 static_cast<float>(s.w),
                                                 static_cast<float>(s.h - s.top - s.bottom)});
        Returning(64);
        Load();
    }
    static engine::Graphic::ScreenBox BoxOf(engine::SceneObject* o) {
        auto* g = o ? o->GetComponent<engine::Graphic>() : nullptr;
        EXPECT_TRUE(g) << (o ? o->path() : "none");
        return g ? g->ScreenRect() : engine::Graphic::ScreenBox{};
    }
    // Whether the box lies inside the safe area (to half a pixel).
    static bool InSafeArea(const engine::Graphic::ScreenBox& b) {
        const engine::Rect s = engine::Screen::safeArea();
        constexpr float kTol = 0.5f;
        return b.cx - b.w / 2 >= s.x - kTol && b.cx + b.w / 2 <= s.x + s.width + kTol &&
               b.cy - b.h / 2 >= s.y - kTol && b.cy + b.h / 2 <= s.y + s.height + kTol;
    }
    static bool Overlap(const engine::Graphic::ScreenBox& a, const engine::Graphic::ScreenBox& b) {
        return std::abs(a.cx - b.cx) * 2 < a.w + b.w && std::abs(a.cy - b.cy) * 2 < a.h + b.h;
    }
};

// The settings dialog opened from the page is the tallest there is: its box, title, close
// button and version line stay between the notch and the home bar on every screen.
TEST_F(MineScreenShapesTest, TheSettingsDialogFitsBetweenTheInsets) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " insets " << s.top << ","
                                        << s.bottom);
        UseShape(s);
        TapIn(P().gameObject(), "Safe/Header/Settings", 0.6f);
        auto stack = UIPage::PageStack();
        ASSERT_FALSE(stack.empty());
        auto* settings = dynamic_cast<SettingsDialog*>(stack.back());
        ASSERT_TRUE(settings) << "the settings dialog did not open";
        engine::SceneObject* panel = settings->m_dialog.get();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(InSafeArea(BoxOf(panel))) << "the panel";
        for (const char* part : {"Title", "Close", "Version/Label", "Privacy"}) {
            engine::SceneObject* o = panel->FindChild(part);
            ASSERT_TRUE(o) << part;
            if (o->activeInHierarchy()) {
                EXPECT_TRUE(InSafeArea(BoxOf(o))) << part;
            }
        }
        // still a dialog that answers taps: its close button closes it
        const engine::Ref<SettingsDialog> kept(settings);  // closing may destroy it
        TapIn(panel, "Close", 0.7f);
        EXPECT_FALSE(kept && kept->gameObject()->activeSelf());
    }
}

// During the win dialog the coin counter the rewards fly to covers nothing of the page's
// title, and it lies on the screen inside the safe area.
TEST_F(MineScreenShapesTest, TheWinDialogsCoinCounterLeavesThePageTitleFree) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " insets " << s.top << ","
                                        << s.bottom);
        UseShape(s);
        TapCell(G().m_width / 2, G().m_height / 2);
        WinByDigging();
        ASSERT_EQ(G().m_gamestate, GameState::WIN);
        app.Advance(1.0f);
        WinDialog* win = P().m_winDialog.get();
        ASSERT_TRUE(win && win->gameObject()->activeSelf());
        engine::SceneObject* wallet = win->m_rewards->GetComponent<FlyReward>()->m_to.get();
        ASSERT_TRUE(wallet);
        wallet = wallet->parent();  // the counter's pill around its coin
        const engine::Graphic::ScreenBox pill = BoxOf(wallet);
        EXPECT_TRUE(InSafeArea(pill));
        for (const char* part : {"Safe/Header/Title", "Safe/Header/Back", "Safe/PlayUI/Hint"}) {
            const engine::Graphic::ScreenBox box = BoxOf(P().gameObject()->FindChild(part));
            EXPECT_FALSE(Overlap(pill, box)) << part;
        }
    }
}

// The board fills its area on every screen, a landscape window's full height included: no
// more than one cell's room is left over along either side.
TEST_F(MineScreenShapesTest, TheBoardFillsItsAreaInPortraitAndInALandscapeWindow) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " insets " << s.top << ","
                                        << s.bottom);
        UseShape(s);
        const engine::Rect area =
            UIPage::RectTransformToScreenSpace(P().m_gridArea.get(), engine::Camera::main(), false);
        auto screenOf = [&](int x, int y, float dx, float dy) {
            const float half = G().CellWorldSize() * 0.5f;
            engine::Vector3 w = G().gameObject()->transform().TransformPoint(
                G().CellXYToLocalPos(x, y, 0) + engine::Vector3{dx * half, dy * half, 0});
            return engine::Camera::main()->WorldToScreenPoint(w);
        };
        const engine::Vector3 lo = screenOf(0, 0, -1, -1);
        const engine::Vector3 hi = screenOf(G().m_width - 1, G().m_height - 1, 1, 1);
        const float cell = (hi.x - lo.x) / static_cast<float>(G().m_width);
        EXPECT_GE(hi.y - lo.y, area.height - cell - 1.f) << "rows " << G().m_height;
        EXPECT_GE(hi.x - lo.x, area.width - cell - 1.f) << "columns " << G().m_width;
        EXPECT_LE(hi.y - lo.y, area.height + 1.f);
        EXPECT_LE(hi.x - lo.x, area.width + 1.f);
    }
}

}  // namespace

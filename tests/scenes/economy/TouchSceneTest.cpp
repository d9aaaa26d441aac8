// Touches on the screen reach the dialogs' and the house ad's buttons through their layouts.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/WinDialog.h"
#include "tests/scenes/economy/EconomySceneFixture.h"

namespace {

// Sends touches through the input system instead of clicking a button directly, so a button that
// is misplaced or covered makes a test fail. TapAt works out where a button lies on the screen and
// touches its centre; the result is read from the recorded events or from the ad network. The
// screen size is set before the base SetUp, which lays out the first frame.
class TouchSceneTest : public economy_testing::EconomySceneFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        EconomySceneFixture::SetUp();
    }
    void TapAt(const std::string& path) {
        // Brings the layout up to date first, since corners read from an old layout would send the
        // touch elsewhere.
        engine::Canvas::ForceUpdateCanvases();
        engine::SceneObject* obj = engine::Find(path);
        ASSERT_NE(obj, nullptr) << path;
        auto c = obj->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. The touch begins
        // and ends there in two separate frames.
        float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
        engine::Input::InjectTouch({0, engine::TouchPhase::Began, x, y});
        app.Frame();
        engine::Input::InjectTouch({0, engine::TouchPhase::Ended, x, y});
        app.Frame();
    }
};

TEST_F(TouchSceneTest, NextButtonAnswersATap) {
    auto* d = Tessaro::UIPage::CreateFromPrefab<Tessaro::WinDialog>("UI/WinDialog", false);
    ASSERT_NE(d, nullptr);
    d->SetRewards(0);
    d->m_level = 3;
    d->Popup(page);
    app.Advance(0.3f);  // the panel has grown to full size
    TapAt("Canvas/UIPages/WinDialog/Panel/Buttons/Next");
    app.Advance(0.2f);
    EXPECT_EQ(nextGames, (std::vector<std::pair<int, int>>{{0, 4}}));
}

TEST_F(TouchSceneTest, HouseAdClosesFromItsCloseButtonOnceOffered) {
    // Leaves only the interstitial for ANY to show.
    engine::AdNetwork::Settings().rewardedFillRate = 0;
    StartAds();
    ASSERT_TRUE(Tessaro::AdManager::Instance()->ShowAd(Tessaro::AdManager::ANY));
    app.Advance(0.5f);
    ASSERT_NE(engine::Find("Canvas/HouseAd"), nullptr);
    EXPECT_EQ(engine::Find("Canvas/HouseAd/Close"), nullptr)
        << "no close button during the countdown";
    // The ad has been open for 5.5 s now and offers its close button.
    app.Advance(5.0f);
    TapAt("Canvas/HouseAd/Close");
    EXPECT_FALSE(engine::AdNetwork::Showing());
    app.Frame();
    EXPECT_EQ(engine::Find("Canvas/HouseAd"), nullptr);
}

}  // namespace

// Renders the economy's dialogs and a house ad to PNG files under build/screens/ so that
// people can look at them; each case also checks that the picture was written.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/SceneRenderer.h"
#include "game/economy/AdDialog.h"
#include "game/economy/GetHintsDialog.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "tests/scenes/economy/EconomySceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Draws dialogs and house ads off screen and saves them as pictures. A test builds a dialog from
// its prefab, sets its fields, pops it up over the fixture's page and advances simulated time to
// the moment worth seeing; Shoot then draws the current scene. The picture's content is not
// compared with anything, so a changed layout still passes here as long as a file of some size is
// written.
class EconomyScreensTest : public economy_testing::EconomySceneFixture {
protected:
    void SetUp() override {
        // The size has to be set before the base SetUp, which loads the scene and runs a frame. It
        // equals the 720 x 1280 renderer made in Shoot, so layout and picture agree.
        engine::Screen::SetSize(720, 1280);
        EconomySceneFixture::SetUp();
    }
    void Shoot(const std::string& name) {
        fs::path dir = fs::path(TESSARO_BINARY_DIR) / "screens";
        fs::create_directories(dir);
        auto renderer = engine::Renderer::CreateOffscreen(720, 1280);
        ASSERT_NE(renderer, nullptr);
        engine::SceneRenderer::Draw(*renderer);
        fs::path file = dir / (name + ".png");
        ASSERT_TRUE(renderer->SavePNG(file.string()));
        // The limit of 1000 bytes only tells a real picture from an empty or cut-off file.
        EXPECT_GT(fs::file_size(file), 1000u);
    }
};

TEST_F(EconomyScreensTest, WinDialog) {
    auto* d = Tessaro::UIPage::CreateFromPrefab<Tessaro::WinDialog>("UI/WinDialog", false);
    ASSERT_NE(d, nullptr);
    d->SetRewards(36);
    d->m_askDifficulty = true;
    d->SetText(T(Tessaro::KEY_YOU_WIN), T(Tessaro::KEY_REWARDX2_TIPS));
    d->Popup(page);
    app.Advance(0.45f);  // fireworks and coins in flight
    Shoot("economy-win-dialog");
    app.Advance(2.0f);
    Tap(d->gameObject(), "Panel/Buttons/Okay");
    app.Frame();
    Shoot("economy-win-dialog-next");
}

TEST_F(EconomyScreensTest, LoseDialog) {
    auto* d = Tessaro::UIPage::CreateFromPrefab<Tessaro::LoseDialog>("UI/LoseDialog", false);
    ASSERT_NE(d, nullptr);
    d->m_allowRevive = true;
    d->m_showBoom = true;
    d->m_askDifficulty = true;
    d->SetText(T(Tessaro::KEY_YOU_LOSE), T(Tessaro::KEY_REVIVE_TIPS));
    d->Popup(page);
    app.Advance(0.5f);
    Shoot("economy-lose-dialog");
    // Okay leads to the dialog's second step, so one dialog gives two pictures.
    Tap(d->gameObject(), "Panel/Buttons/Okay");
    app.Frame();
    Shoot("economy-lose-dialog-next");
}

TEST_F(EconomyScreensTest, HintsAndAdvertisementDialogs) {
    auto* d =
        Tessaro::UIPage::CreateFromPrefab<Tessaro::GetHintsDialog>("UI/GetHintsDialog", false);
    ASSERT_NE(d, nullptr);
    d->Popup(page);
    app.Advance(0.5f);
    Shoot("economy-hints-dialog");
    Tessaro::AdDialog::Open("hintsx3", d);  // no advertisements enabled: "no video"
    app.Advance(0.5f);
    Shoot("economy-ad-dialog");
}

TEST_F(EconomyScreensTest, HouseAds) {
    StartAds();
    Tessaro::AdManager::Instance()->ShowAd(Tessaro::AdManager::ANY);
    app.Advance(4.0f);
    Shoot("economy-house-ad-rewarded");
    engine::AdNetwork::Settings().rewardedFillRate = 0;  // the reload after closing fails
    ASSERT_TRUE(engine::AdNetwork::Close());
    // The first ad has to be closed before the interstitial is asked for; this wait lets the close
    // be handled.
    app.Advance(1.5f);
    ASSERT_TRUE(Tessaro::AdManager::Instance()->ShowAd(Tessaro::AdManager::INTERSTITIAL));
    app.Advance(2.0f);
    Shoot("economy-house-ad-interstitial");
}

}  // namespace

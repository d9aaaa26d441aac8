// The hints dialog: buying hints with gems, earning them with an advertisement.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/ads/AdNetwork.h"
#include "game/economy/AdDialog.h"
#include "game/economy/GetHintsDialog.h"
#include "game/foundation/ui/MessageBox.h"
#include "tests/scenes/economy/EconomySceneFixture.h"

namespace {

using engine::AdNetwork;
using Tessaro::GetHintsDialog;

// Runs the hints dialog over the fixture's page and follows both of its offers. Buying takes gems
// at once and announces the hints through RewardItem; watching opens an AdDialog, whose
// WatchAdReward event the dialog turns into the same kind of RewardItem. The fixture records these
// events in rewards, so the tests check what was announced rather than the profile's hint count.
class HintsDialogTest : public economy_testing::EconomySceneFixture {
protected:
    // Uses EXPECT instead of ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. A missing prefab therefore gives a null result.
    GetHintsDialog* Open() {
        auto* d = Tessaro::UIPage::CreateFromPrefab<GetHintsDialog>("UI/GetHintsDialog", false);
        EXPECT_NE(d, nullptr);
        if (d)
            d->Popup(page);
        return d;
    }
};

TEST_F(HintsDialogTest, FiveGemsBuyTenHints) {
    Profile().gems = 5;
    const int hints = Profile().hints;
    GetHintsDialog* d = Open();
    Tap(d->gameObject(), "Panel/GemOffer/Buy");
    // No time passes between the taps and the button is still active, so the dialog itself has to
    // refuse the second purchase.
    Tap(d->gameObject(), "Panel/GemOffer/Buy");  // a quick second tap buys nothing more
    EXPECT_EQ(Profile().gems, 0);
    EXPECT_EQ(profileChanges, 1);
    EXPECT_EQ(rewards, std::vector<std::string>{"hints 10"});
    EXPECT_EQ(Profile().hints, hints) << "the open play page adds the hints, not the dialog";
    // The two checks, at 0.05 s and 0.15 s, enclose the short delay between the purchase and the
    // closing.
    app.Advance(0.05f);
    EXPECT_TRUE(d->gameObject()->activeSelf());
    app.Advance(0.1f);
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(HintsDialogTest, FourGemsBuyNothingAndTellThePlayer) {
    Profile().gems = 4;
    GetHintsDialog* d = Open();
    Tap(d->gameObject(), "Panel/GemOffer/Buy");
    app.Advance(0.5f);
    EXPECT_EQ(Profile().gems, 4);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(profileChanges, 0);
    auto* box = engine::FindObjectOfType<Tessaro::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_title->text(), T(Tessaro::KEY_NO_GEM));
    EXPECT_EQ(box->m_text->text(), T(Tessaro::KEY_NO_GEM_EARN));
    EXPECT_EQ(box->Buttons[0]->text(), T(Tessaro::KEY_GET_GEMS));
    EXPECT_EQ(box->m_parentPage.get(), d);
    EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(HintsDialogTest, AnAdvertisementEarnsThreeHints) {
    StartAds();
    GetHintsDialog* d = Open();
    Tap(d->gameObject(), "Panel/AdOffer/Watch");
    ASSERT_NE(Tessaro::AdDialog::Instance.get(), nullptr);
    EXPECT_EQ(Tessaro::AdDialog::Instance->m_RewardItem, "hintsx3");
    EXPECT_EQ(Tessaro::AdDialog::Instance->m_parentPage.get(), d);
    // Long enough for the video to grant its reward, while the ad itself stays open until Close
    // below.
    app.Advance(16.0f);
    EXPECT_EQ(rewards, std::vector<std::string>{"hints 3"});
    EXPECT_FALSE(d->gameObject()->activeSelf());
    app.Advance(10.0f);
    ASSERT_TRUE(AdNetwork::Close());
    app.Advance(1.0f);
    EXPECT_EQ(rewards, std::vector<std::string>{"hints 3"}) << "the late close grants nothing more";
}

TEST_F(HintsDialogTest, NoAdvertisementEarnsNothing) {
    // Set before StartAds, because that is when the network loads its ads.
    AdNetwork::Settings().fillRate = 0;
    StartAds();
    GetHintsDialog* d = Open();
    Tap(d->gameObject(), "Panel/AdOffer/Watch");
    auto* ad = Tessaro::AdDialog::Instance.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->m_text->text(), T(Tessaro::KEY_NOAD_NOW));
    Tap(ad->gameObject(), "Panel/Buttons/Okay");
    app.Advance(1.0f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(HintsDialogTest, OtherItemsAreLeftToTheirOpeners) {
    GetHintsDialog* d = Open();
    Tessaro::EventBus::WatchAdReward.Invoke("rewardx2", 0);
    Tessaro::EventBus::WatchAdReward.Invoke("revive", 0);
    app.Advance(0.5f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(HintsDialogTest, OneAdvertisementDialogAtATime) {
    StartAds();
    GetHintsDialog* d = Open();
    Tap(d->gameObject(), "Panel/AdOffer/Watch");
    auto* first = Tessaro::AdDialog::Instance.get();
    // Tap clicks the button directly, so the ad dialog lying on top does not stop this second
    // request.
    Tap(d->gameObject(), "Panel/AdOffer/Watch");
    EXPECT_EQ(Tessaro::AdDialog::Instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Tessaro::AdDialog>().size(), 1u);
    app.Advance(16.0f);
    EXPECT_EQ(rewards, std::vector<std::string>{"hints 3"});
}

}  // namespace

// The win and lose dialogs on a screen: rewards, doubling and revival by advertisement, the
// two steps and the way on.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AdDialog.h"
#include "game/economy/FlyReward.h"
#include "game/economy/LoseDialog.h"
#include "game/economy/WinDialog.h"
#include "tests/scenes/economy/EconomySceneFixture.h"

namespace {

using engine::AdNetwork;
using Tessaro::LoseDialog;
using Tessaro::WinDialog;

// Takes the win and lose dialogs through their whole life: popup, reward, optional advertisement,
// second step and the event that leads on. MakeWin and MakeLose return a filled dialog that is not
// yet shown, so a test can still change fields before Popup. Effects are read from the profile,
// from the events the fixture records and from the buttons visible in the row. Most effects come
// after a short delay, so the tests advance time between a tap and its check.
class ResultDialogsTest : public economy_testing::EconomySceneFixture {
protected:
    // Difficulty 20 lies in the range 0 to 100, and area 0 with level 7 makes the next game {0,
    // 8}. A reward of 0 hides the reward panel and skips the doubling step; a nextCost above 0
    // replaces Next with NextCost.
    WinDialog* MakeWin(int reward, bool askDifficulty = true, int nextCost = 0) {
        auto* d = Tessaro::UIPage::CreateFromPrefab<WinDialog>(WinDialog::kTemplate, false);
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        d->SetRewards(reward);
        d->SetDifficulty(20, 0, 100);
        d->m_area = 0;
        d->m_level = 7;
        d->m_askDifficulty = askDifficulty;
        d->m_nextCost = nextCost;
        d->SetText(T(Tessaro::KEY_YOU_WIN), T(Tessaro::KEY_REWARDX2_TIPS));
        return d;
    }
    // Without revive the dialog opens at its second step. The explosion follows the same flag, and
    // area is left at its default, which the paid retry test sees as 0.
    LoseDialog* MakeLose(bool revive = true, bool askDifficulty = true, int nextCost = 0) {
        auto* d = Tessaro::UIPage::CreateFromPrefab<LoseDialog>(LoseDialog::kTemplate, false);
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        d->SetDifficulty(20, 0, 100);
        d->m_level = 7;
        d->m_askDifficulty = askDifficulty;
        d->m_allowRevive = revive;
        d->m_showBoom = revive;
        d->m_nextCost = nextCost;
        return d;
    }
    std::string Number(WinDialog* d) { return d->m_coinText->m_text->text(); }
    // The visible buttons of a dialog, in the fixed order.
    static std::vector<std::string> Buttons(Tessaro::UIDialog* d) {
        std::vector<std::string> out;
        // Reads activeSelf, not activeInHierarchy, so the list also holds for a dialog that is
        // itself hidden.
        for (const auto& b : d->gameObject()->FindChild("Panel/Buttons")->children())
            if (b->activeSelf())
                out.push_back(b->name());
        return out;
    }
    static float X(Tessaro::UIDialog* d, const std::string& button) {
        return d->gameObject()
            ->FindChild("Panel/Buttons/" + button)
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition()
            .x;
    }
    int FlyingIcons(WinDialog* d) {
        return d->m_rewards->GetComponent<Tessaro::FlyReward>()->IconsMade();
    }
};

TEST_F(ResultDialogsTest, WinPaysTheRewardATenthAfterOpeningAndCountsItUp) {
    WinDialog* d = MakeWin(10);
    const int coins = Profile().coins;
    d->Popup(page);
    EXPECT_EQ(Number(d), "0");
    // Just short of the 0.1 s after which the reward is paid.
    app.Advance(0.09f);
    EXPECT_EQ(Profile().coins, coins);
    std::vector<std::string> shown;
    // Keeps a text only when it differs from the last one. The first frame here already passes 0.1
    // s, so the list starts with \"1\" and not with \"0\".
    for (int i = 0; i < 140; ++i) {
        app.Frame();
        if (shown.empty() || shown.back() != Number(d))
            shown.push_back(Number(d));
    }
    EXPECT_EQ(Profile().coins, coins + 10);
    EXPECT_EQ(profileChanges, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(FlyingIcons(d), 10);
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"WatchAd", "Okay"}));
    app.Advance(1.0f);
    EXPECT_EQ(d->m_rewards->FindChild("Coin")->childCount(), 0)
        << "every flying coin is gone 0.3 s after it was made";
}

TEST_F(ResultDialogsTest, LargeRewardCountsInEvenStepsAndFliesAtMostTwentyCoins) {
    WinDialog* d = MakeWin(99);
    d->Popup(page);
    std::vector<std::string> shown;
    for (int i = 0; i < 200; ++i) {
        app.Frame();
        if (shown.empty() || shown.back() != Number(d))
            shown.push_back(Number(d));
    }
    // 99 / 20 is cut to 4, so twenty steps lead from 4 to 80 and the last one jumps to the full
    // 99. The leading \"0\" is there because recording starts right after Popup.
    std::vector<std::string> expected{"0"};
    for (int v = 4; v <= 80; v += 4)
        expected.push_back(std::to_string(v));
    expected.push_back("99");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(FlyingIcons(d), 20);
}

TEST_F(ResultDialogsTest, DoublingAdvertisementAddsTheRewardAgainAndShowsTwiceIt) {
    StartAds();
    WinDialog* d = MakeWin(10);
    // Read before Popup, so the expected gain of 20 holds both the first reward of 10 and its
    // doubling.
    const int coins = Profile().coins;
    d->Popup(page);
    app.Advance(2.5f);
    Tap(d->gameObject(), "Panel/Buttons/WatchAd");
    auto* ad = Tessaro::AdDialog::Instance.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->m_RewardItem, "rewardx2");
    EXPECT_EQ(ad->m_parentPage.get(), page) << "shown over the win dialog's own parent";
    EXPECT_EQ(ad->m_text->text(), T(Tessaro::KEY_AD_SHOWING));
    app.Frame();
    ASSERT_TRUE(AdNetwork::Showing());
    EXPECT_EQ(AdNetwork::Showing()->info.format, engine::AdFormat::Rewarded);
    // The reward is granted while the video is still open; the test closes it only much later.
    app.Advance(15.2f);  // the video's reward
    EXPECT_FALSE(ad->gameObject()->activeSelf()) << "the advertisement dialog closed itself";
    app.Advance(2.5f);
    EXPECT_EQ(Profile().coins, coins + 20);
    EXPECT_EQ(Number(d), "20");
    EXPECT_EQ(FlyingIcons(d), 20);
    EXPECT_EQ(d->m_text->text(), "");
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Harder", "Next"}));

    // Closing the video after 25 s raises "watched" again; nobody listens any more.
    app.Advance(7.5f);
    ASSERT_TRUE(AdNetwork::Close());
    app.Advance(1.0f);
    EXPECT_EQ(Profile().coins, coins + 20);
}

TEST_F(ResultDialogsTest, WithoutAdvertisementNothingIsGrantedAndTheOfferStays) {
    // With a fill rate of 0 no ad of either format loads, so the dialog has to report that there
    // is none. The rate is set before StartAds, which does the loading.
    AdNetwork::Settings().fillRate = 0;
    StartAds();
    WinDialog* d = MakeWin(10);
    d->Popup(page);
    app.Advance(2.5f);
    // Read after the first reward was paid, so an unchanged value means that nothing was added.
    const int coins = Profile().coins;
    Tap(d->gameObject(), "Panel/Buttons/WatchAd");
    auto* ad = Tessaro::AdDialog::Instance.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->m_text->text(), T(Tessaro::KEY_NOAD_NOW));
    EXPECT_FALSE(T(Tessaro::KEY_NOAD_NOW).empty());
    app.Advance(1.0f);
    EXPECT_FALSE(AdNetwork::Showing());
    Tap(ad->gameObject(), "Panel/Buttons/Okay");
    app.Advance(1.0f);
    EXPECT_EQ(Tessaro::AdDialog::Instance.get(), nullptr) << "destroyed 0.5 s after closing";
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"WatchAd", "Okay"}));
}

TEST_F(ResultDialogsTest, InterstitialGrantsOnlyWhenOpenForMoreThanTwentySeconds) {
    struct Case {
        float open;
        int gained;
    };
    // Open for 10 s the interstitial pays nothing; open for 25 s it adds the reward of 10 again.
    for (Case c : {Case{10, 0}, Case{25, 10}}) {
        SCOPED_TRACE(c.open);
        // With no rewarded ads to be had, the request falls back to an interstitial.
        AdNetwork::Settings().rewardedFillRate = 0;
        StartAds();
        WinDialog* d = MakeWin(10);
        d->Popup(page);
        app.Advance(2.5f);
        // The first reward is already in this number, so gained counts only the doubling.
        const int coins = Profile().coins;
        Tap(d->gameObject(), "Panel/Buttons/WatchAd");
        app.Frame();
        ASSERT_TRUE(AdNetwork::Showing());
        EXPECT_EQ(AdNetwork::Showing()->info.format, engine::AdFormat::Interstitial);
        app.Advance(c.open);
        ASSERT_TRUE(AdNetwork::Close());
        app.Advance(1.0f);
        EXPECT_EQ(Profile().coins, coins + c.gained);
        // The dialog may be hidden or already destroyed by now, and either one counts as closed.
        EXPECT_FALSE(Tessaro::AdDialog::Instance &&
                     Tessaro::AdDialog::Instance->gameObject()->activeSelf());
        EXPECT_EQ(Buttons(d), c.gained ? (std::vector<std::string>{"Harder", "Next"})
                                       : (std::vector<std::string>{"WatchAd", "Okay"}));
        // Gives the next case a fresh world. Texts and scene have to be set up again as in the
        // fixture, and page has to be looked up anew, since the old pointer belongs to the scene
        // that is gone.
        Restart();
        Tessaro::LocManager::Instance()->Initlize();
        ASSERT_TRUE(app.LoadScene("EconomyScene"));
        app.Frame();
        page = engine::Find("Canvas/Page")->GetComponent<Tessaro::UIPage>();
    }
}

TEST_F(ResultDialogsTest, OkayMovesOnAndTheWayOnRaisesItsEventOnce) {
    struct Case {
        const char* button;
        int difficulty;
        std::vector<int> difficulties;
        std::vector<std::pair<int, int>> nextGames;
    };
    // Harder turns 20 into 22, but 99 only into 100, the top of the range. Next and NextCost both
    // lead from level 7 to {0, 8} and leave the difficulty alone.
    for (const Case& c : {Case{"Harder", 99, {100}, {}}, Case{"Harder", 20, {22}, {}},
                          Case{"Next", 20, {}, {{0, 8}}}, Case{"NextCost", 20, {}, {{0, 8}}}}) {
        SCOPED_TRACE(c.button);
        difficulties.clear();
        nextGames.clear();
        // Only a cost above 0 brings up the NextCost button, so that case needs one.
        WinDialog* d = MakeWin(5, true, std::string(c.button) == "NextCost" ? 30 : 0);
        d->SetDifficulty(c.difficulty, 0, 100);
        d->Popup(page);
        app.Advance(0.5f);
        Tap(d->gameObject(), "Panel/Buttons/Okay");
        Tap(d->gameObject(), std::string("Panel/Buttons/") + c.button);
        // The button has to be visible still, or Tap itself would fail; the dialog has to ignore
        // the repeat during the 0.1 s delay.
        Tap(d->gameObject(), std::string("Panel/Buttons/") + c.button);  // a quick second tap
        app.Advance(0.05f);
        EXPECT_TRUE(difficulties.empty() && nextGames.empty()) << "the event comes 0.1 s later";
        app.Advance(0.1f);
        EXPECT_EQ(difficulties, c.difficulties);
        EXPECT_EQ(nextGames, c.nextGames);
        EXPECT_FALSE(d->gameObject()->activeSelf());
        // The profile starts with 100 coins and the reward is 5. Later cases add to the same
        // profile, hence \"at least\".
        EXPECT_GE(Profile().coins, 105) << "okay keeps the reward already granted";
        // Removes the dialog at once, so that none is left over when the next case makes its own.
        engine::DestroyImmediate(d->gameObject());
    }
}

// One dialog is closed, changed and popped up again, which also shows that Popup works out the
// button row afresh from the current fields. One button stands at x 0, two stand 180 apart around
// it.
TEST_F(ResultDialogsTest, ButtonsStandCentredInTheirRow) {
    // Two-people Gomoku: no reward panel and only the next button, at x 0.
    WinDialog* d = MakeWin(0, false);
    d->Popup(page);
    EXPECT_FALSE(d->m_rewards->activeSelf());
    EXPECT_EQ(Buttons(d), std::vector<std::string>{"Next"});
    EXPECT_FLOAT_EQ(X(d, "Next"), 0);
    d->Close();

    // Minesweeper win, first step: two buttons at -90 and 90.
    d->SetRewards(3);
    d->m_askDifficulty = true;
    d->Popup(page);
    EXPECT_FLOAT_EQ(X(d, "WatchAd"), -90);
    EXPECT_FLOAT_EQ(X(d, "Okay"), 90);
    d->Close();

    // Gomoku draw against a paid opponent: harder and next-with-cost labelled with the cost.
    d->SetRewards(0);
    d->m_nextCost = 30;
    d->Popup(page);
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Harder", "NextCost"}));
    EXPECT_EQ(LabelOf(d->gameObject(), "Panel/Buttons/NextCost/Cost"), "30");
    EXPECT_FLOAT_EQ(X(d, "Harder"), -90);
    EXPECT_FLOAT_EQ(X(d, "NextCost"), 90);
}

TEST_F(ResultDialogsTest, LoseDialogOffersRevivalThenTheWayOn) {
    StartAds();
    LoseDialog* d = MakeLose();
    d->Popup(page);
    EXPECT_TRUE(d->m_boom->activeSelf());
    EXPECT_FALSE(d->m_belt->activeSelf());
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"WatchAd", "Okay"}));
    Tap(d->gameObject(), "Panel/Buttons/WatchAd");
    ASSERT_NE(Tessaro::AdDialog::Instance.get(), nullptr);
    EXPECT_EQ(Tessaro::AdDialog::Instance->m_RewardItem, "revive");
    // Enough for the video's reward. The dialog only raises Revive and stays open; closing the
    // video later must not raise it a second time.
    app.Advance(16.0f);
    EXPECT_EQ(revives, 1);
    EXPECT_TRUE(d->gameObject()->activeSelf())
        << "the play page closes it when the game plays again";
    app.Advance(10.0f);
    ASSERT_TRUE(AdNetwork::Close());
    app.Advance(1.0f);
    EXPECT_EQ(revives, 1);

    Tap(d->gameObject(), "Panel/Buttons/Okay");
    EXPECT_FALSE(d->m_boom->activeSelf());
    EXPECT_TRUE(d->m_belt->activeSelf());
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Easier", "Retry"}));
    EXPECT_FLOAT_EQ(X(d, "Easier"), -90);
    // Changed after the second step is already showing, so Easier has to use the value of the
    // moment it is tapped. From 1 it goes down to 0, the bottom of the range.
    d->SetDifficulty(1, 0, 100);
    Tap(d->gameObject(), "Panel/Buttons/Easier");
    app.Advance(0.2f);
    EXPECT_EQ(difficulties, std::vector<int>{0});
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

// With revival off there is no first step, so the way on shows at once, and the cost turns Retry
// into RetryCost.
TEST_F(ResultDialogsTest, PaidRetryIsTheOnlyButtonAfterAGomokuLoss) {
    LoseDialog* d = MakeLose(false, false, 30);
    d->Popup(page);
    EXPECT_EQ(Buttons(d), std::vector<std::string>{"RetryCost"});
    EXPECT_EQ(LabelOf(d->gameObject(), "Panel/Buttons/RetryCost/Cost"), "30");
    EXPECT_FLOAT_EQ(X(d, "RetryCost"), 0);
    EXPECT_FALSE(d->m_boom->activeSelf());
    EXPECT_TRUE(d->m_belt->activeSelf());
    Tap(d->gameObject(), "Panel/Buttons/RetryCost");
    app.Advance(0.2f);
    EXPECT_EQ(nextGames, (std::vector<std::pair<int, int>>{{0, 7}})) << "the same level again";
}

// Both dialogs hear the same WatchAdReward event and have to tell by the item name whether it is
// theirs. The item here belongs to the hints dialog, so neither may pay, revive or change its
// step.
TEST_F(ResultDialogsTest, HintsRewardIsIgnoredByBothDialogs) {
    WinDialog* win = MakeWin(10);
    LoseDialog* lose = MakeLose();
    win->Popup(page);
    lose->Popup(page);
    app.Advance(2.5f);
    const int coins = Profile().coins;
    Tessaro::EventBus::WatchAdReward.Invoke("hintsx3", 0);
    app.Advance(2.5f);
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(Number(win), "10");
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(Buttons(win), (std::vector<std::string>{"WatchAd", "Okay"}));
    EXPECT_EQ(Buttons(lose), (std::vector<std::string>{"WatchAd", "Okay"}));
}

TEST_F(ResultDialogsTest, HiddenDialogsHearNoReward) {
    WinDialog* win = MakeWin(10);
    win->Popup(page);
    app.Advance(2.5f);
    // The event below carries the win dialog's own item, so only being closed can keep it from
    // paying again.
    win->Close();
    const int coins = Profile().coins;
    Tessaro::EventBus::WatchAdReward.Invoke("rewardx2", 0);
    app.Advance(1.0f);
    EXPECT_EQ(Profile().coins, coins);
}

}  // namespace

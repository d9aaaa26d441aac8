// Faults a random-input run found, each driven through its short reproduction on the whole
// game: a dialog reopened while it closes, the back key under an advertisement, an
// advertisement without its overlay after a screen change.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/input/BackKey.h"
#include "engine/services/ads/AdNetwork.h"
#include "game/economy/AdDialog.h"
#include "game/economy/AdManager.h"
#include "game/economy/LoseDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/minesweeper/play/MinePlayPage.h"
#include "game/shell/TipsDialog.h"
#include "game/shell/mainpage/CalendarDay.h"
#include "game/shell/mainpage/CalendarDetailDialog.h"
#include "game/shell/mainpage/CalendarDialog.h"
#include "tests/monkey/GameFixture.h"

namespace monkey_test {
namespace {

using Tessaro::UIPage;

class ReopenWhileClosingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Start("Main");
    }
    template <class T>
    static T* Live() {
        for (T* t : engine::FindObjectsOfType<T>(true))
            if (t->gameObject()->activeInHierarchy())
                return t;
        return nullptr;
    }
};

// How a dialog is left before it is opened again at once.
struct LeaveCase {
    const char* what;
    bool byBack;  // else by its close button
};

TEST_F(ReopenWhileClosingTest, GuideTipsReopenedAtOnceStayOpenAndWork) {
    const LeaveCase cases[] = {{"back key", true}, {"close button", false}};
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Tap("Canvas/UIPages/MainPage/Safe/Guide");
        app.Advance(0.3f);
        Tessaro::TipsDialog* first = Live<Tessaro::TipsDialog>();
        ASSERT_NE(first, nullptr);
        if (c.byBack)
            Back();
        else
            Tap(first->gameObject()->FindChild("Panel/Close"));
        app.Advance(0.15f);  // closed; its destruction is due 0.5 s after the close
        ASSERT_FALSE(first->gameObject()->activeInHierarchy());
        Tap("Canvas/UIPages/MainPage/Safe/Guide");
        // Well past the closed dialog's destruction time.
        app.Advance(1.5f);
        Tessaro::TipsDialog* tips = Live<Tessaro::TipsDialog>();
        ASSERT_NE(tips, nullptr) << "the reopened tips dialog is gone";
        EXPECT_FALSE(engine::Object::DestroyPending(tips->gameObject()));
        EXPECT_EQ(Stack().back(), tips->gameObject()->name());
        // It works: back closes it, and it goes as a closed dialog does.
        Back();
        app.Advance(1.0f);
        EXPECT_EQ(Live<Tessaro::TipsDialog>(), nullptr);
        EXPECT_EQ(Stack(), std::vector<std::string>{"MainPage"});
    }
}

TEST_F(ReopenWhileClosingTest, DayDetailOpenedWhileTheCalendarClosesOutlivesIt) {
    Tap("Canvas/UIPages/MainPage/Safe/Bottom/Calendar");
    app.Advance(0.5f);
    auto* calendar = Live<Tessaro::CalendarDialog>();
    ASSERT_NE(calendar, nullptr);
    // The close button closes 0.1 s later; a day tapped meanwhile opens its detail.
    engine::SceneObject* day = calendar->m_days.at(0)->gameObject();
    Tap(calendar->gameObject()->FindChild("Panel/Close"));
    Tap(day);
    app.Advance(2.0f);
    EXPECT_EQ(Live<Tessaro::CalendarDialog>(), nullptr);
    auto* detail = Live<Tessaro::CalendarDetailDialog>();
    ASSERT_NE(detail, nullptr) << "the day's detail vanished with the calendar";
    EXPECT_EQ(Stack().back(), detail->gameObject()->name());
    engine::Ref<Tessaro::CalendarDetailDialog> ref(detail);
    Back();
    app.Advance(1.0f);
    EXPECT_FALSE(ref) << "closed, the orphaned detail goes as well";
    EXPECT_EQ(Stack(), std::vector<std::string>{"MainPage"});
}

TEST_F(ReopenWhileClosingTest, DismissWithdrawnByPopupKeepsTheDialog) {
    auto* dlg = UIPage::CreateFromPrefab<Tessaro::UIDialog>("UI/SettingsMiniDialog", true);
    ASSERT_NE(dlg, nullptr);
    dlg->Popup(nullptr);
    app.Advance(0.3f);
    dlg->Dismiss();
    app.Advance(0.1f);
    dlg->Popup(nullptr);  // while it shrinks
    app.Advance(2.0f);
    ASSERT_TRUE(engine::Ref<Tessaro::UIDialog>(dlg));
    EXPECT_TRUE(dlg->gameObject()->activeInHierarchy());
}

// ------------------------------------------------------------------- the back key and ads

class AdvertisementOverlayTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::AdNetwork::Settings().interstitialSeconds = 5.f;
    }
    // The Minesweeper screen with its lose dialog offering a revival.
    Tessaro::LoseDialog* LoseOnMinesweeper() {
        Start("Minesweeper");
        auto* page = engine::FindObjectOfType<Tessaro::MinePlayPage>();
        EXPECT_NE(page, nullptr);
        auto* lose = UIPage::CreateFromPrefab<Tessaro::LoseDialog>("UI/LoseDialog", false);
        EXPECT_NE(lose, nullptr);
        if (!lose)
            return nullptr;
        lose->m_allowRevive = true;
        lose->m_showBoom = true;
        lose->m_level = 3;
        lose->Popup(page);
        app.Advance(0.5f);
        return lose;
    }
    void WatchAd(Tessaro::LoseDialog* lose) {
        Tap(lose->gameObject()->FindChild("Panel/Buttons/WatchAd"));
        app.Advance(0.5f);
    }
};

struct AdCase {
    const char* what;
    bool rewarded;  // else an interstitial, closable only after its countdown
};

class BackUnderAdvertisementTest : public AdvertisementOverlayTest,
                                   public ::testing::WithParamInterface<AdCase> {};

TEST_P(BackUnderAdvertisementTest, NeverReachesThePagesBelow) {
    const AdCase& c = GetParam();
    engine::AdNetwork::Settings().rewardedFillRate = c.rewarded ? 1.0 : 0.0;
    engine::AdNetwork::Settings().interstitialFillRate = c.rewarded ? 0.0 : 1.0;
    Tessaro::LoseDialog* lose = LoseOnMinesweeper();
    ASSERT_NE(lose, nullptr);
    int revives = 0;
    using Tessaro::EventBus;
    static const int key = 0;
    EventBus::Revive.AddListener(
        EventBus::ePlain::ListenerType::Callable(this, &key, [&revives] { ++revives; }));
    WatchAd(lose);
    ASSERT_TRUE(engine::AdNetwork::Showing());
    ASSERT_NE(Obj("Canvas/HouseAd"), nullptr);
    const auto stack = Stack();
    ASSERT_EQ(stack.back(), "AdDialog");

    Back();
    app.Advance(0.2f);
    if (!c.rewarded) {
        // Before its close button is offered the key is swallowed, however often.
        Back();
        Back();
        app.Advance(0.2f);
        EXPECT_TRUE(engine::AdNetwork::Showing());
        EXPECT_EQ(Stack(), stack);
        app.Advance(5.0f);
        Back();  // now it closes the advertisement, as its close button would
        app.Advance(0.5f);
    }
    EXPECT_FALSE(engine::AdNetwork::Showing());
    EXPECT_EQ(Obj("Canvas/HouseAd"), nullptr);
    // Closed early, the advertisement earned nothing; the lose dialog still offers it.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Minesweeper");
    EXPECT_TRUE(lose->gameObject()->activeInHierarchy());
    EXPECT_EQ(Stack().back(), "LoseDialog");
    EXPECT_EQ(revives, 0);
    EXPECT_FALSE(engine::BackKey::OverlayShowing());
    // With the advertisement gone, back is the pages' again.
    Back();
    app.Advance(0.5f);
    EXPECT_FALSE(lose->gameObject()->activeInHierarchy());
    EventBus::Revive.RemoveAllListeners();
}

INSTANTIATE_TEST_SUITE_P(Formats, BackUnderAdvertisementTest,
                         ::testing::Values(AdCase{"interstitial", false},
                                           AdCase{"rewarded video", true}),
                         [](const ::testing::TestParamInfo<AdCase>& i) {
                             return std::string(i.param.rewarded ? "Rewarded" : "Interstitial");
                         });

// A rewarded video watched to its end and then closed with the back key: the key closes the
// advertisement only; the reward comes once and its dialog closes a moment later, as a
// dialog's close button does.
TEST_F(AdvertisementOverlayTest, BackAfterAWatchedVideoClosesOnlyTheVideoThenItsDialogGoes) {
    engine::AdNetwork::Settings().rewardedFillRate = 1.0;
    engine::AdNetwork::Settings().interstitialFillRate = 0.0;
    Tessaro::LoseDialog* lose = LoseOnMinesweeper();
    ASSERT_NE(lose, nullptr);
    int revives = 0;
    using Tessaro::EventBus;
    static const int key = 0;
    EventBus::Revive.AddListener(
        EventBus::ePlain::ListenerType::Callable(this, &key, [&revives] { ++revives; }));
    WatchAd(lose);
    ASSERT_TRUE(engine::AdNetwork::Showing());
    // Long enough by the clock to count as watched, while it still shows.
    app.Advance(2.0f);
    app.SetWallClock(app.WallClock() + std::chrono::seconds(30));
    app.Frame();
    const auto stack = Stack();
    ASSERT_EQ(stack.back(), "AdDialog");
    Back();
    app.Frame();
    EXPECT_FALSE(engine::AdNetwork::Showing());
    EXPECT_EQ(Stack(), stack) << "the back key reached the pages under the advertisement";
    app.Advance(0.5f);
    EXPECT_EQ(Stack().back(), "LoseDialog");
    EXPECT_EQ(revives, 1);
    EventBus::Revive.RemoveAllListeners();
}

TEST_F(AdvertisementOverlayTest, OverlayStaysOverEveryPageAndSurvivesAScreenChange) {
    engine::AdNetwork::Settings().rewardedFillRate = 1.0;
    Start("Main");
    app.Advance(2.0f);
    ASSERT_TRUE(Tessaro::AdManager::Instance()->ShowAd(Tessaro::AdManager::ANY));
    app.Advance(0.2f);
    engine::SceneObject* canvas = Obj("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(Obj("Canvas/HouseAd"), nullptr);

    // Something added to the canvas later is still drawn below the advertisement.
    engine::SceneObject* late = engine::SceneObject::Create("Late");
    late->SetParent(canvas);
    app.Frame();
    EXPECT_EQ(canvas->children().back()->name(), "HouseAd");

    // A screen change takes the canvas and its overlay away; the advertisement still shows,
    // so its overlay comes back, close button and all, and the back key is still its own.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Minesweeper"));
    app.Advance(0.5f);
    ASSERT_TRUE(engine::AdNetwork::Showing());
    engine::SceneObject* overlay = Obj("Canvas/HouseAd");
    ASSERT_NE(overlay, nullptr) << "the advertisement shows without its overlay";
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_NE(overlay->FindChild("Close"), nullptr);
    EXPECT_TRUE(engine::BackKey::OverlayShowing());
    const auto stack = Stack();
    Tap(overlay->FindChild("Close"));
    app.Advance(0.5f);
    EXPECT_FALSE(engine::AdNetwork::Showing());
    EXPECT_FALSE(engine::BackKey::OverlayShowing());
    EXPECT_EQ(Stack(), stack);
}

}  // namespace
}  // namespace monkey_test

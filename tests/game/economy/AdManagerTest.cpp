/*
 * Drives AdManager against the simulated AdNetwork and checks loading, retries, showing, outcomes
 * and consent. Settings on the network decide whether loads or displays fail, app.Advance and
 * app.Frame move time on so that answers and timers can arrive, and the fixture records the global
 * advertisement events for the assertions. Settings that shape the first load have to be made
 * before Start. Tests that look at a later start call Restart, after which AdManager::Instance has
 * to be fetched again through Start.
 */
#include "game/economy/AdManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/services/ads/AdNetwork.h"
#include "game/foundation/core/GlobalEventManager.h"
#include "game/foundation/settings/PlayerPrefsExtend.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AdNetwork;
using Tessaro::AdManager;
using Tessaro::GlobalEventManager;

class AdManagerTest : public economy_testing::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AdNetwork::Settings().showOverlay = false;
        Listen();
    }
    void Listen() {
        auto* events = GlobalEventManager::Instance();
        // Walks the event ids from first to last, both included, so an advertisement event is
        // heard only if its id lies between these two. Watched and closed are stored twice, in
        // globalEvents for counting and in outcomes for comparing a single result.
        for (int id = Tessaro::EVENT_GLOBAL_AD_LOADED; id <= Tessaro::EVENT_GLOBAL_AD_CHANGED; ++id)
            events->SubscribeEvent(id, Tessaro::EventNotify::Callable(
                                           this, &kKey, [this](int n, const Tessaro::EventArgs*) {
                                               globalEvents.push_back(n);
                                               if (n == Tessaro::EVENT_GLOBAL_AD_WATCHED ||
                                                   n == Tessaro::EVENT_GLOBAL_AD_CLOSED)
                                                   outcomes.push_back(n);
                                           }));
    }
    // Enables advertisements and lets the SDK answer and the first loads finish.
    AdManager* Start() {
        AdManager* m = AdManager::Instance();
        m->EnableAd(true);
        app.Advance(2.0f);
        return m;
    }
    int Count(int id) const {
        return static_cast<int>(std::count(globalEvents.begin(), globalEvents.end(), id));
    }

    // Only the address is used, as part of the subscription; the value means nothing.
    static inline int kKey = 0;
    std::vector<int> globalEvents;
    // Engine times of failed rewarded loads, filled only by the retry test, which adds its own
    // handler for them.
    std::vector<double> failures;
    std::vector<int> outcomes;  // watched (4) and closed (6) only
};

TEST_F(AdManagerTest, EnablingInitialisesAndLoadsBothTypes) {
    testing_support::LogCapture cap;
    AdManager* m = AdManager::Instance();
    EXPECT_FALSE(m->IsReady(AdManager::ANY));
    m->EnableAd(true);
    EXPECT_TRUE(m->mInited);
    EXPECT_TRUE(m->mEnabled);
    EXPECT_FALSE(m->mMaxInited) << "the SDK answers later";
    app.Advance(2.0f);
    EXPECT_TRUE(m->mMaxInited);
    EXPECT_TRUE(m->IsReady(AdManager::INTERSTITIAL));
    EXPECT_TRUE(m->IsReady(AdManager::REWARDVIDEO));
    EXPECT_EQ(cap.Count("Initializing AdManager ..."), 1);
    // The numbers are advertisement types: 3 is the rewarded video and 2 the interstitial. Each
    // type loads once, which gives the two loaded and two changed events below.
    EXPECT_EQ(cap.Count("Ad manager: Ad loaded 2"), 1);
    EXPECT_EQ(cap.Count("Ad manager: Ad loaded 3"), 1);
    EXPECT_EQ(Count(Tessaro::EVENT_GLOBAL_AD_LOADED), 2);
    EXPECT_EQ(Count(Tessaro::EVENT_GLOBAL_AD_CHANGED), 2);
}

TEST_F(AdManagerTest, DisabledManagerIsNeverReady) {
    AdManager* m = Start();
    // Disabling closes the gate but does not discard what is loaded, so enabling again makes the
    // manager ready at once, with no time advanced in between.
    m->EnableAd(false);
    EXPECT_FALSE(m->IsReady(AdManager::ANY));
    EXPECT_FALSE(m->ShowAd(AdManager::ANY));
    EXPECT_FALSE(AdNetwork::Showing());
    m->EnableAd(true);
    EXPECT_TRUE(m->IsReady(AdManager::ANY)) << "loaded advertisements stayed loaded";
}

TEST_F(AdManagerTest, ShowBeforeInitialisationAnswersFalse) {
    EXPECT_FALSE(AdManager::Instance()->ShowAd(AdManager::ANY));
    EXPECT_FALSE(AdManager::Instance()->ShowAd(AdManager::BANNER));
}

TEST_F(AdManagerTest, ShowPrefersTheRewardedVideo) {
    AdManager* m = Start();
    EXPECT_FALSE(m->ShowAd(AdManager::BANNER));
    EXPECT_FALSE(m->ShowAd(AdManager::INTERSTITIAL)) << "not while a rewarded video is ready";
    EXPECT_TRUE(m->ShowAd(AdManager::ANY));
    ASSERT_TRUE(AdNetwork::Showing());
    EXPECT_EQ(AdNetwork::Showing()->info.format, engine::AdFormat::Rewarded);
    ASSERT_TRUE(AdNetwork::Close());
    // The frame after the close lets the rewarded video leave the ready state and start its next
    // load. Only then is the interstitial no longer held back.
    app.Frame();
    EXPECT_TRUE(m->ShowAd(AdManager::INTERSTITIAL)) << "the rewarded video is loading again";
    EXPECT_EQ(AdNetwork::Showing()->info.format, engine::AdFormat::Interstitial);
}

TEST_F(AdManagerTest, RetryDelaysDoubleUpToSixtyFourAndResetOnSuccess) {
    AdNetwork::Settings().rewardedFillRate = 0;
    // With no load delay, the gap between two failures is the retry delay alone, so it can be
    // compared directly.
    AdNetwork::Settings().loadDelaySeconds = 0;
    AdNetwork::Rewarded.OnAdLoadFailedEvent.Add([this](std::string, engine::AdErrorInfo) {
        failures.push_back(engine::Time::timeAsDouble());
    });
    AdManager* m = Start();
    // Seven delays need eight failures: counted from the first they fall at 0, 2, 6, 14, 30, 62,
    // 126 and 190 s. The extra second leaves room for the last one, and the next would come only
    // at 254 s.
    app.Advance(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1.0f);
    ASSERT_GE(failures.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.05) << "after failure " << i + 1;
    EXPECT_EQ(m->rewardedRetryAttempt, static_cast<int>(failures.size()));

    // A success resets the counter: the next failure waits 2 s again.
    AdNetwork::Settings().rewardedFillRate = 1;
    // A retry may be pending for up to 64 s, so 65 s is enough for it to run and succeed under the
    // new fill rate.
    app.Advance(65.0f);
    EXPECT_TRUE(m->IsReady(AdManager::REWARDVIDEO));
    EXPECT_EQ(m->rewardedRetryAttempt, 0);
    AdNetwork::Settings().rewardedFillRate = 0;
    failures.clear();
    ASSERT_TRUE(m->ShowAd(AdManager::REWARDVIDEO));
    app.Frame();
    ASSERT_TRUE(AdNetwork::Close());  // hidden: loads again at once, which fails
    // Long enough for the failure at the close and the retry 2 s later, but too short for a third
    // failure, which would follow after another 4 s.
    app.Advance(2.5f);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NEAR(failures[1] - failures[0], 2.0, 0.05);
}

TEST_F(AdManagerTest, DisplayFailureIsRetriedLikeALoadFailure) {
    testing_support::LogCapture cap;
    AdManager* m = Start();
    AdNetwork::Settings().failNextDisplays = 1;
    // Still answers true, because the display failure is reported only in the frames that follow.
    EXPECT_TRUE(m->ShowAd(AdManager::ANY));
    app.Frame();
    app.Frame();
    EXPECT_EQ(m->rewardedRetryAttempt, 1);
    EXPECT_EQ(cap.Count("Ad manager: Ad fail load 3"), 1);
    // The failed display has put a timed LoadRewardedAd in the queue. The 3.5 s below cover its
    // first delay of 2 s and the load itself.
    EXPECT_TRUE(m->IsInvoking(&AdManager::LoadRewardedAd));
    app.Advance(3.5f);
    EXPECT_TRUE(m->IsReady(AdManager::REWARDVIDEO));
}

// The watched rule runs on the wall clock: more than 20 s open counts as watched.
TEST_F(AdManagerTest, ClosedAdvertisementCountsAsWatchedAfterTwentySeconds) {
    struct Case {
        float open;
        int expected;
    };
    for (Case c :
         {Case{10, Tessaro::EVENT_GLOBAL_AD_CLOSED}, Case{19.9f, Tessaro::EVENT_GLOBAL_AD_CLOSED},
          Case{20.1f, Tessaro::EVENT_GLOBAL_AD_WATCHED},
          Case{25, Tessaro::EVENT_GLOBAL_AD_WATCHED}}) {
        SCOPED_TRACE(c.open);
        // Without a rewarded video, ANY falls back to the interstitial. No reward can then raise a
        // watched event of its own, so the outcome depends on the time open alone.
        AdNetwork::Settings().rewardedFillRate = 0;
        AdManager* m = Start();
        ASSERT_TRUE(m->ShowAd(AdManager::ANY));
        app.Frame();
        outcomes.clear();
        // The cases at 19.9 and 20.1 lie only 0.1 s from the limit, so half a frame is taken off
        // the time advanced to keep frame steps from blurring it.
        app.Advance(c.open - app.FrameSeconds() / 2);
        ASSERT_TRUE(AdNetwork::Close());
        app.Frame();
        EXPECT_EQ(outcomes, std::vector<int>{c.expected});
        Restart();
        // The subscriptions are made anew after the restart so that the next case is recorded too.
        Listen();
    }
}

TEST_F(AdManagerTest, RewardedVideoRaisesWatchedOnItsRewardAndAgainOnALateClose) {
    AdManager* m = Start();
    ASSERT_TRUE(m->ShowAd(AdManager::ANY));
    app.Advance(0.1f);
    globalEvents.clear();
    app.Advance(15.0f);
    EXPECT_EQ(Count(Tessaro::EVENT_GLOBAL_AD_WATCHED), 1);
    // The video has now been open for about 0.1 + 15 + 10 = 25.1 s, past the 20 s limit, so the
    // close raises watched a second time instead of closed. Whoever pays out on this event has to
    // expect it twice for one video.
    app.Advance(10.0f);
    ASSERT_TRUE(AdNetwork::Close());
    app.Frame();
    EXPECT_EQ(Count(Tessaro::EVENT_GLOBAL_AD_WATCHED), 2);
    EXPECT_EQ(Count(Tessaro::EVENT_GLOBAL_AD_CLOSED), 0);
}

TEST_F(AdManagerTest, LogKeepsTheNewestTwentyOneLines) {
    for (int i = 0; i < 30; ++i)
        AdManager::AddLog("line " + std::to_string(i));
    auto logs = AdManager::GetLogs();
    ASSERT_EQ(logs.size(), 21u);
    EXPECT_EQ(logs.front(), "line 9");
    EXPECT_EQ(logs.back(), "line 29");
}

TEST_F(AdManagerTest, FirstStartGivesConsentDefaultsOnce) {
    EXPECT_EQ(Tessaro::PlayerPrefsExtend::GetValue<std::string>("GDPRTip"), "");
    AdManager* m = Start();
    EXPECT_TRUE(m->GetHasUserConsent());
    EXPECT_TRUE(m->GetIsAgeRestrictedUser());
    EXPECT_TRUE(m->GetPersonalInformation());
    EXPECT_EQ(Tessaro::PlayerPrefsExtend::GetValue<std::string>("GDPRTip"), "true");

    // Changed after the defaults were given. GDPRTip is already "true" at the next start, so the
    // defaults must not overwrite these two choices.
    m->SetIsAgeRestrictedUser(false);
    m->SetPersonalInformation(false);
    Restart();
    m = Start();
    EXPECT_TRUE(m->GetHasUserConsent());
    EXPECT_FALSE(m->GetIsAgeRestrictedUser()) << "later starts keep the player's choice";
    EXPECT_FALSE(m->GetPersonalInformation());
}

TEST_F(AdManagerTest, PrivacyFlagsBeforeTheSdkAnswersAreIgnored) {
    AdManager* m = AdManager::Instance();
    m->EnableAd(true);
    // No time has passed since EnableAd, so the SDK has not answered yet and the call leaves the
    // flag false.
    m->SetHasUserConsent(true);
    EXPECT_FALSE(m->GetHasUserConsent());
}

TEST_F(AdManagerTest, ConsentDialogStateSetsTheTipFlag) {
    struct Case {
        int state;
        std::optional<bool> expected;
    };
    // State 1 gives true and 2 gives false, while 0 leaves the optional empty, so code reading it
    // has to tell "unknown" from "does not apply".
    for (Case c : {Case{1, true}, Case{2, false}, Case{0, std::nullopt}}) {
        SCOPED_TRACE(c.state);
        AdNetwork::Settings().consentDialogState = c.state;
        Start();
        EXPECT_EQ(AdManager::ConsentRulesApply, c.expected);
        Restart();
        AdNetwork::Settings().showOverlay = false;
    }
}

}  // namespace

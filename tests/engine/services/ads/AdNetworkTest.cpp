/*
 * Runs the advertisement service through initialising, loading, showing and closing while the
 * tests move the engine's time by hand. The fixture subscribes to the service's events and turns
 * each one into a line of text in a journal. A test makes its calls, advances the app so that the
 * answers can arrive, and then looks for lines by their beginning. The service is reached through
 * static functions, so a test that needs a fresh start resets the engine and subscribes again.
 */
#include "engine/services/ads/AdNetwork.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::AdFormat;
using engine::AdNetwork;

// The expected journal lines spell these two ids out, so a change here must be made there as well.
constexpr const char* kInter = "00000000000000aa";
constexpr const char* kReward = "00000000000000bb";

class AdNetworkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The test's name keeps the tests of one run apart. The seed can repeat between runs, so
        // leftovers are removed before the folder is made.
        dir_ = fs::temp_directory_path() /
               ("tessaro-ads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
        // The times in the tests rest on this delay: after 0.9 s a load is still under way, after
        // 1.1 s it has been answered.
        AdNetwork::Settings().loadDelaySeconds = 1.0f;
        AdNetwork::OnSdkInitializedEvent.Add([this](engine::AdSdkConfiguration c) {
            journal.push_back("init " + std::to_string(c.consentDialogState));
        });
        // A braced list needs one element type, so the rewarded callbacks are cast to the base
        // that the interstitial ones already have.
        for (auto* c : {&AdNetwork::Interstitial,
                        static_cast<AdNetwork::FormatCallbacks*>(&AdNetwork::Rewarded)}) {
            c->OnAdLoadedEvent.Add(
                [this](std::string u, engine::AdInfo i) { Note("loaded", u, i.creativeId); });
            c->OnAdLoadFailedEvent.Add([this](std::string u, engine::AdErrorInfo e) {
                Note("loadfailed", u, std::to_string(e.code));
            });
            c->OnAdDisplayedEvent.Add(
                [this](std::string u, engine::AdInfo) { Note("displayed", u); });
            c->OnAdClickedEvent.Add([this](std::string u, engine::AdInfo) { Note("clicked", u); });
            c->OnAdHiddenEvent.Add([this](std::string u, engine::AdInfo) { Note("hidden", u); });
            c->OnAdDisplayFailedEvent.Add(
                [this](std::string u, engine::AdErrorInfo e, engine::AdInfo) {
                    Note("displayfailed", u, std::to_string(e.code));
                });
        }
        // The loop above sees both formats through the base pointer, so the reward event is
        // subscribed separately.
        AdNetwork::Rewarded.OnAdReceivedRewardEvent.Add(
            [this](std::string u, engine::AdReward, engine::AdInfo) { Note("reward", u); });
    }
    void TearDown() override {
        // The preferences are closed before the folder holding their file is removed.
        testing_support::EngineTest::TearDown();
        engine::PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    // Builds lines such as "loaded 00000000000000aa minesweeper @16". The time stands last so that
    // tests can match the beginning without knowing it.
    void Note(const std::string& what, const std::string& unit, const std::string& extra = "") {
        std::string line = what + " " + unit;
        if (!extra.empty())
            line += " " + extra;
        // Adding 0.5 before the cut rounds to the nearest tenth: 1.58 s gives 16.3 and so "@16".
        line += " @" + std::to_string(static_cast<int>(engine::Time::time() * 10 + 0.5));  // tenths
        journal.push_back(line);
    }
    // Brings the service to the ready state most tests begin from. The journal is emptied so that
    // the "init" line does not count among a test's own events.
    void Initialise() {
        AdNetwork::SetSdkKey("key");
        AdNetwork::InitializeSdk();
        app.Advance(0.5f);
        ASSERT_TRUE(AdNetwork::IsInitialized());
        journal.clear();
    }
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // rfind a prefix test.
    bool Has(const std::string& prefix) const {
        for (const auto& l : journal)
            if (l.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    int CountOf(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : journal)
            if (l.rfind(prefix, 0) == 0)
                ++n;
        return n;
    }

    fs::path dir_;
    std::vector<std::string> journal;
};

// The second call comes while the first is still unanswered and must not add another "init" line.
// The 1 in that line is the consent state set here.
TEST_F(AdNetworkTest, InitialisationAnswersOnceWithTheConsentState) {
    AdNetwork::Settings().consentDialogState = 1;
    AdNetwork::SetSdkKey("key");
    AdNetwork::InitializeSdk();
    AdNetwork::InitializeSdk();
    EXPECT_TRUE(journal.empty()) << "the answer never comes inside the call";
    app.Advance(1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"init 1"});
}

// The refusal is silent: no event is raised, not even after a second.
TEST_F(AdNetworkTest, InitialisationWithoutKeyIsRefused) {
    AdNetwork::InitializeSdk();
    app.Advance(1.0f);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_TRUE(journal.empty());
}

// The load takes 1.0 s, so it is pending at 0.9 s and done at 1.1 s. A single "loaded" line shows
// that the second request did not start a load of its own.
TEST_F(AdNetworkTest, LoadAnswersOnTheMainThreadAfterTheDelay) {
    Initialise();
    AdNetwork::LoadInterstitial(kInter);
    AdNetwork::LoadInterstitial(kInter);  // one load in flight per unit
    app.Advance(0.9f);
    EXPECT_FALSE(AdNetwork::IsInterstitialReady(kInter));
    EXPECT_TRUE(journal.empty());
    app.Advance(0.2f);
    EXPECT_TRUE(AdNetwork::IsInterstitialReady(kInter));
    EXPECT_FALSE(AdNetwork::IsRewardedAdReady(kInter))
        << "a unit keeps the format it was first used for";
    ASSERT_EQ(CountOf("loaded"), 1);
    EXPECT_TRUE(Has("loaded 00000000000000aa minesweeper"));
}

// A fill rate of 0 gives code 204, while a forced failure gives -1001 although the fill rate is 1.
// With neither, the load succeeds.
TEST_F(AdNetworkTest, FailuresFollowTheSettings) {
    struct Case {
        const char* name;
        double fill;
        int failLoads;
        const char* expected;
    };
    for (const Case& c : {Case{"no fill", 0.0, 0, "loadfailed 00000000000000bb 204"},
                          Case{"forced", 1.0, 1, "loadfailed 00000000000000bb -1001"},
                          Case{"filled", 1.0, 0, "loaded 00000000000000bb"}}) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        journal.clear();
        // Subscribes again after the reset. If the handlers of the previous case were still
        // attached, events would be noted twice and the size check below would fail.
        SetUp();
        Initialise();
        AdNetwork::Settings().fillRate = c.fill;
        AdNetwork::Settings().failNextLoads = c.failLoads;
        AdNetwork::LoadRewardedAd(kReward);
        app.Advance(1.2f);
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0].rfind(c.expected, 0), 0u) << journal[0];
    }
}

// The rewarded rate overrides the general one for its own format, so the interstitial loaded at
// the same moment still fills.
TEST_F(AdNetworkTest, PerFormatFillRate) {
    Initialise();
    AdNetwork::Settings().rewardedFillRate = 0;
    AdNetwork::LoadInterstitial(kInter);
    AdNetwork::LoadRewardedAd(kReward);
    app.Advance(1.2f);
    EXPECT_TRUE(AdNetwork::IsInterstitialReady(kInter));
    EXPECT_FALSE(AdNetwork::IsRewardedAdReady(kReward));
}

// The fixture does not initialise the service by itself. The failure is there after one frame,
// without the usual load delay.
TEST_F(AdNetworkTest, LoadBeforeInitialisationFails) {
    AdNetwork::LoadRewardedAd(kReward);
    app.Frame();
    EXPECT_TRUE(Has("loadfailed 00000000000000bb -5203"));
}

TEST_F(AdNetworkTest, InterstitialClosesOnlyAfterItsCountdown) {
    Initialise();
    AdNetwork::LoadInterstitial(kInter);
    app.Advance(1.2f);
    journal.clear();
    AdNetwork::ShowInterstitial(kInter);
    app.Frame();
    EXPECT_TRUE(Has("displayed"));
    EXPECT_FALSE(AdNetwork::IsInterstitialReady(kInter)) << "a shown advertisement is used up";
    ASSERT_TRUE(AdNetwork::Showing());
    // The countdown lasts 5 s, so about 2 s remain after 3 s; the tolerance leaves room for frame
    // steps. A refused Close returns false and leaves the advertisement showing.
    app.Advance(3.0f);
    EXPECT_FALSE(AdNetwork::Showing()->CanClose());
    EXPECT_NEAR(AdNetwork::Showing()->Remaining(), 2.0, 0.05);
    EXPECT_FALSE(AdNetwork::Close());
    // A click is accepted during the countdown and does not end the display.
    EXPECT_TRUE(AdNetwork::Click());
    // 3.0 + 2.1 = 5.1 s, just past the countdown.
    app.Advance(2.1f);
    EXPECT_TRUE(AdNetwork::Close());
    EXPECT_FALSE(AdNetwork::Showing());
    app.Frame();
    EXPECT_TRUE(Has("clicked"));
    EXPECT_TRUE(Has("hidden 00000000000000aa"));
    EXPECT_FALSE(Has("reward"));
}

// The countdown here is 15 s: there is no reward at 14.9 s and exactly one at 15.1 s. Staying
// until 24.9 s and then closing must not add a second.
TEST_F(AdNetworkTest, RewardedVideoRewardsOnceWhenItsCountdownEnds) {
    Initialise();
    AdNetwork::LoadRewardedAd(kReward);
    app.Advance(1.2f);
    journal.clear();
    AdNetwork::ShowRewardedAd(kReward);
    app.Advance(14.9f);
    EXPECT_FALSE(Has("reward"));
    EXPECT_TRUE(AdNetwork::Showing()->CanClose()) << "a rewarded video may be closed at any time";
    app.Advance(0.2f);
    EXPECT_EQ(CountOf("reward 00000000000000bb"), 1) << "the reward follows the countdown's end";
    app.Advance(9.8f);
    EXPECT_EQ(CountOf("reward"), 1);
    EXPECT_TRUE(AdNetwork::Close());
    app.Frame();
    EXPECT_EQ(CountOf("hidden"), 1);
    EXPECT_EQ(CountOf("reward"), 1);
}

// Both rewarded shows fail, with different codes, and one of the two interstitial shows succeeds.
// The counts include the unit and the code, so the "loaded" lines in the same journal do not
// disturb them.
TEST_F(AdNetworkTest, ShowFailures) {
    Initialise();
    AdNetwork::ShowRewardedAd(kReward);  // nothing loaded
    AdNetwork::LoadRewardedAd(kReward);
    AdNetwork::LoadInterstitial(kInter);
    app.Advance(1.2f);
    // Set after the loads and used up by the rewarded show, so the first interstitial show after
    // it works.
    AdNetwork::Settings().failNextDisplays = 1;
    AdNetwork::ShowRewardedAd(kReward);
    AdNetwork::ShowInterstitial(kInter);
    AdNetwork::ShowInterstitial(kInter);  // already showing
    app.Frame();
    EXPECT_EQ(CountOf("displayfailed 00000000000000bb -5201"), 1);
    EXPECT_EQ(CountOf("displayfailed 00000000000000bb -5202"), 1);
    EXPECT_EQ(CountOf("displayfailed 00000000000000aa -5204"), 1) << "one advertisement at a time";
    EXPECT_EQ(CountOf("displayed 00000000000000aa"), 1);
    EXPECT_FALSE(AdNetwork::IsRewardedAdReady(kReward))
        << "a failed display uses the advertisement up";
}

TEST_F(AdNetworkTest, PrivacyFlagsSurviveARestart) {
    EXPECT_FALSE(AdNetwork::HasUserConsent());
    AdNetwork::SetHasUserConsent(true);
    AdNetwork::SetIsAgeRestrictedUser(false);
    AdNetwork::SetDoNotSell(true);
    // Closing, resetting and reopening the same file leaves the disk as the source of the flags
    // read below.
    engine::PlayerPrefs::Close();
    engine::Engine::Reset();
    engine::PlayerPrefs::OpenAt(dir_ / "prefs.sqlite");
    EXPECT_TRUE(AdNetwork::HasUserConsent());
    EXPECT_FALSE(AdNetwork::IsAgeRestrictedUser());
    EXPECT_TRUE(AdNetwork::IsDoNotSell());
}

// Three creatives rotate, so the fourth round comes back to the first.
TEST_F(AdNetworkTest, CreativesTakeTurns) {
    Initialise();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        AdNetwork::LoadInterstitial(kInter);
        app.Advance(1.1f);
        AdNetwork::ShowInterstitial(kInter);
        // Read without a frame in between: the advertisement is showing as soon as
        // ShowInterstitial returns.
        shown.push_back(AdNetwork::Showing()->info.creativeId);
        // Waits out the whole 5 s countdown, since Close would be refused before that and the next
        // round could not show.
        app.Advance(5.0f);
        ASSERT_TRUE(AdNetwork::Close());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"minesweeper", "sudoku", "gomoku", "minesweeper"}));
}

}  // namespace

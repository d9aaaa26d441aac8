// The header counters follow the profile: up over 2 s after a reward, down over 1 s after a
// purchase, at once when they become visible.

#include <string>

#include <gtest/gtest.h>

#include "game/economy/ProfileAssetCount.h"
#include "tests/scenes/economy/EconomySceneFixture.h"

namespace {

// Compares the text of the header's counters with the profile. The tests write coins and gems
// straight into the profile, which by itself changes no counter: the new value arrives with a
// ProfileChange event or when the header is shown again. The profile starts with 100 coins and 20
// gems.
class HeaderCountersTest : public economy_testing::EconomySceneFixture {
protected:
    void SetUp() override {
        EconomySceneFixture::SetUp();
        header = engine::Find("Canvas/Page/Header");
        ASSERT_NE(header, nullptr);
    }
    std::string Coins() { return LabelOf(header, "Coins/Count"); }
    std::string Gems() { return LabelOf(header, "Gems/Count"); }
    engine::SceneObject* header = nullptr;
};

TEST_F(HeaderCountersTest, ShowTheProfileAtOnceWhenVisible) {
    EXPECT_EQ(Coins(), "100");
    EXPECT_EQ(Gems(), "20");
    Profile().coins = 7;
    header->SetActive(false);
    header->SetActive(true);
    EXPECT_EQ(Coins(), "7");
}

TEST_F(HeaderCountersTest, CountUpOverTwoSecondsAndDownOverOne) {
    Profile().coins += 50;  // 150
    Profile().gems -= 10;   // 10
    Tessaro::EventBus::ProfileChange.Invoke();
    // Coins: 50 / 2 / 10 = 2.5, cut to 2, so 102. Gems: 10 / 1 / 10 = 1, so 19.
    EXPECT_EQ(Coins(), "102") << "the first step at once: truncation of 50 / 2 / 10";
    EXPECT_EQ(Gems(), "19");
    app.Advance(0.95f);
    EXPECT_EQ(Gems(), "10");
    EXPECT_NE(Coins(), "150");
    // Now 2.05 s after the event, just past the two seconds.
    app.Advance(1.1f);
    EXPECT_EQ(Coins(), "150");
}

TEST_F(HeaderCountersTest, HiddenCountersIgnoreChanges) {
    header->SetActive(false);
    Profile().coins = 3;
    Tessaro::EventBus::ProfileChange.Invoke();
    app.Advance(2.5f);
    EXPECT_EQ(Coins(), "100");
}

}  // namespace

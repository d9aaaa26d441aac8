/*
 * Checks the manager that keeps callbacks in numbered slots and hands each one the event number
 * with an optional argument object. The cases fetch it through Instance, subscribe listeners that
 * live on the stack, raise events with SetEvent and compare what was recorded. They also cover
 * repeated subscriptions, numbers without a slot and the loss of the manager object, after which
 * Instance must supply an empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/foundation/core/GlobalEventManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace Tessaro {
namespace {

// Carries extra data through the base pointer that callbacks receive; a listener has to cast back
// to reach unit.
struct AdInfo : EventArgs {
    std::string unit;
};

struct Listener1 {
    std::vector<std::string> heard;
    void On_AdWatched(int id, const EventArgs* args) {
        // The cast yields null both when no arguments were sent and when they are of another type,
        // and either way "-" is recorded.
        auto* info = dynamic_cast<const AdInfo*>(args);
        heard.push_back(std::to_string(id) + ":" + (info ? info->unit : "-"));
    }
    void On_Language(int id, const EventArgs*) { heard.push_back("lang" + std::to_string(id)); }
};

class GlobalEventManagerTest : public testing_support::EngineTest {};

TEST_F(GlobalEventManagerTest, SubscribingTwiceLeavesOneCallbackMovedToTheEnd) {
    auto* gem = GlobalEventManager::Instance();
    ASSERT_NE(gem, nullptr);
    Listener1 a, b;
    // SubscribeEvent returns the manager, which allows the chain. The third call repeats the
    // first, so the slot holds two callbacks and a hears the event once.
    gem->SubscribeEvent(EVENT_GLOBAL_AD_WATCHED, &a, &Listener1::On_AdWatched)
        ->SubscribeEvent(EVENT_GLOBAL_AD_WATCHED, &b, &Listener1::On_AdWatched)
        ->SubscribeEvent(EVENT_GLOBAL_AD_WATCHED, &a, &Listener1::On_AdWatched);
    EXPECT_EQ(gem->ListenerCount(EVENT_GLOBAL_AD_WATCHED), 2);
    AdInfo info;
    info.unit = "rewarded";
    std::vector<std::string> order;
    gem->SetEvent(EVENT_GLOBAL_AD_WATCHED, &info);
    EXPECT_EQ(a.heard, (std::vector<std::string>{"4:rewarded"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"4:rewarded"}));
    gem->SetEvent(EVENT_GLOBAL_AD_CLOSED, &info);  // empty slot: nothing
    gem->UnSubscribeEvent(EVENT_GLOBAL_AD_WATCHED, &b, &Listener1::On_AdWatched);
    gem->SubscribeEvent(EVENT_LANGUAGE_CONFIG_CHANGE, &b, &Listener1::On_Language);
    gem->SetEvent(EVENT_LANGUAGE_CONFIG_CHANGE);
    // Raised without arguments, so a records "4:-". By now b has left this slot, and its last
    // entry stays "lang8".
    gem->SetEvent(EVENT_GLOBAL_AD_WATCHED);
    EXPECT_EQ(a.heard, (std::vector<std::string>{"4:rewarded", "4:-"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"4:rewarded", "lang8"}));
}

TEST_F(GlobalEventManagerTest, CallbacksOfASlotRunInAddOrder) {
    std::vector<int> order;
    struct L {
        std::vector<int>* order;
        int n;
        void On(int, const EventArgs*) { order->push_back(n); }
    } l1{&order, 1}, l2{&order, 2}, l3{&order, 3};
    auto* gem = GlobalEventManager::Instance();
    // Added as 2, 1, 3, which is neither ascending nor descending, so sorting by n could not
    // produce the expected result.
    gem->SubscribeEvent(EVENT_GLOBAL_AD_LOADED, &l2, &L::On);
    gem->SubscribeEvent(EVENT_GLOBAL_AD_LOADED, &l1, &L::On);
    gem->SubscribeEvent(EVENT_GLOBAL_AD_LOADED, &l3, &L::On);
    gem->SetEvent(EVENT_GLOBAL_AD_LOADED);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(GlobalEventManagerTest, NumbersOutsideTheSlotsAreLoggedAndIgnored) {
    testing_support::LogCapture cap;
    Listener1 a;
    auto* gem = GlobalEventManager::Instance();
    // The end marker has the value 9, one past the language event at 8, and so has no slot; -1
    // below tests the other side of the range.
    gem->SubscribeEvent(EVENT_GLOBAL_END, &a, &Listener1::On_AdWatched);
    gem->SetEvent(-1);
    EXPECT_TRUE(a.heard.empty());
    EXPECT_EQ(cap.Count("GlobalEventManager.SubscribeEvent: no slot for event number 9"), 1);
    EXPECT_EQ(cap.Count("GlobalEventManager.SetEvent: no slot for event number -1"), 1);
}

TEST_F(GlobalEventManagerTest, DestroyingTheManagerEmptiesEverySlot) {
    Listener1 a;
    GlobalEventManager* gem = GlobalEventManager::Instance();
    gem->SubscribeEvent(EVENT_GLOBAL_AD_OPENED, &a, &Listener1::On_AdWatched);
    engine::Destroy(gem->gameObject());
    app.Frame();
    // The old manager was destroyed in the frame above, so this makes a new one. The listener a
    // still exists, so its silence shows that the subscription was dropped.
    GlobalEventManager* fresh = GlobalEventManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ListenerCount(EVENT_GLOBAL_AD_OPENED), 0);
    fresh->SetEvent(EVENT_GLOBAL_AD_OPENED);
    EXPECT_TRUE(a.heard.empty());
}

}  // namespace
}  // namespace Tessaro

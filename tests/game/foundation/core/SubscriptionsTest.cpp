/*
 * Checks that a Subscriptions set takes back the listeners added through it and leaves those of
 * others alone. Receivers write each call into one shared list, which together with the listener
 * counts shows who was called and in what order. The events are shared by the whole process, so
 * the fixture empties the list and the events before each test. The cases go from an explicit
 * clear, through the set's destruction and a global manager that is gone first, to a component
 * that subscribes when enabled and clears when disabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/core/Subscriptions.h"
#include "tests/support/EngineTest.h"

namespace Tessaro {
namespace {

std::vector<std::string> g_heard;

// The tag goes in front of each entry, so that several receivers can share the list and still be
// told apart.
struct Receiver {
    std::string tag;
    void On_NewGame(int area, int level) {
        g_heard.push_back(tag + ":" + std::to_string(area) + "," + std::to_string(level));
    }
    void On_Difficulty(int d) { g_heard.push_back(tag + ":d" + std::to_string(d)); }
    void On_Language(int id, const EventArgs*) {
        g_heard.push_back(tag + ":lang" + std::to_string(id));
    }
};

class SubscriptionsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        g_heard.clear();
        // Receivers are locals of their tests, so a listener left over from an earlier test would
        // point to an object that is gone.
        EventBus::RemoveAllListeners();
    }
    void TearDown() override { EventBus::RemoveAllListeners(); }
};

TEST_F(SubscriptionsTest, ClearRemovesWhatTheSetAddedAndNothingElse) {
    Receiver a{"a"}, b{"b"};
    EventBus::NewGame.AddListener(&b, &Receiver::On_NewGame);  // not the set's
    Subscriptions subs;
    subs.Add(EventBus::NewGame, &a, &Receiver::On_NewGame);
    subs.Add(EventBus::ChangeDifficulty, &a, &Receiver::On_Difficulty);
    EXPECT_EQ(subs.size(), 2);
    EventBus::NewGame.Invoke(1, 2);
    EventBus::ChangeDifficulty.Invoke(30);
    subs.Clear();
    EXPECT_TRUE(subs.empty());
    EventBus::NewGame.Invoke(3, 4);
    EventBus::ChangeDifficulty.Invoke(40);
    // Listeners run in the order they were added, b before a. After the clear only b, which was
    // added directly, hears the third call.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b:1,2", "a:1,2", "a:d30", "b:3,4"}));
    EXPECT_EQ(EventBus::NewGame.ListenerCount(), 1);
    EXPECT_EQ(EventBus::ChangeDifficulty.ListenerCount(), 0);

    // Cleared twice (disabled, then destroyed): the second finds nothing to do.
    subs.Clear();
    EXPECT_EQ(EventBus::NewGame.ListenerCount(), 1);
    // The same set subscribes again after a clear (enabled once more).
    subs.Add(EventBus::NewGame, &a, &Receiver::On_NewGame);
    EventBus::NewGame.Invoke(5, 6);
    EXPECT_EQ(g_heard.back(), "a:5,6");
}

TEST_F(SubscriptionsTest, TheSetLeavesEveryEventWhenItIsDestroyed) {
    Receiver a{"a"};
    {
        Subscriptions subs;
        subs.Add(EventBus::NewGame, &a, &Receiver::On_NewGame);
        subs.Add(EventBus::NewGame, &a, &Receiver::On_NewGame);  // twice: runs twice
        // The set has to count both additions of the same listener: removing just one at the end
        // of the scope would leave a call to a receiver that is about to go.
        EventBus::NewGame.Invoke(0, 1);
        EXPECT_EQ(EventBus::NewGame.ListenerCount(), 2);
    }
    EXPECT_EQ(EventBus::NewGame.ListenerCount(), 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a:0,1", "a:0,1"}));
}

TEST_F(SubscriptionsTest, AGlobalChannelIsLeftOnlyWhileItsManagerLives) {
    Receiver a{"a"};
    Subscriptions subs;
    subs.AddGlobal(EVENT_LANGUAGE_CONFIG_CHANGE, &a, &Receiver::On_Language);
    // Asks without creating, so that the question itself cannot bring up a manager and hide that
    // AddGlobal made none.
    GlobalEventManager* gem = GlobalEventManager::GetInstanceWithoutCreate();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->ListenerCount(EVENT_LANGUAGE_CONFIG_CHANGE), 1);
    gem->SetEvent(EVENT_LANGUAGE_CONFIG_CHANGE);
    subs.Clear();
    EXPECT_EQ(gem->ListenerCount(EVENT_LANGUAGE_CONFIG_CHANGE), 0);
    gem->SetEvent(EVENT_LANGUAGE_CONFIG_CHANGE);
    // Only the first of the two SetEvent calls was heard; the second came after the clear.
    EXPECT_EQ(g_heard.size(), 1u);

    // The manager goes first (the scene is torn down): clearing afterwards neither makes a
    // new manager nor touches the old one.
    subs.AddGlobal(EVENT_LANGUAGE_CONFIG_CHANGE, &a, &Receiver::On_Language);
    // The object is gone only once a frame has run, hence the Frame call before the check. From
    // then on gem must not be used.
    engine::Destroy(gem->gameObject());
    app.Frame();
    ASSERT_EQ(GlobalEventManager::GetInstanceWithoutCreate(), nullptr);
    subs.Clear();
    EXPECT_EQ(GlobalEventManager::GetInstanceWithoutCreate(), nullptr);
}

// A component that subscribes through a set: on when active, off when inactive or destroyed.
struct Listening : engine::Component {
    Subscriptions events;
    int heard = 0;
    // Each enabling adds the listener again, so OnDisable must clear the set or a component
    // switched off and on would hear every event twice.
    void OnEnable() override { events.Add(EventBus::ChangeDifficulty, this, &Listening::On_X); }
    void OnDisable() override { events.Clear(); }
    void On_X(int) { ++heard; }
};

TEST_F(SubscriptionsTest, AComponentHearsOnlyWhileActiveAndLeavesWhenDestroyed) {
    auto* c = engine::SceneObject::Create("C")->AddComponent<Listening>();
    EventBus::ChangeDifficulty.Invoke(1);
    c->gameObject()->SetActive(false);
    EventBus::ChangeDifficulty.Invoke(2);
    c->gameObject()->SetActive(true);
    EventBus::ChangeDifficulty.Invoke(3);
    // Calls 1 and 3 are heard, call 2 falls into the inactive time.
    EXPECT_EQ(c->heard, 2);
    // One listener and not two shows that switching off really removed the first.
    EXPECT_EQ(EventBus::ChangeDifficulty.ListenerCount(), 1);
    engine::Destroy(c->gameObject());
    app.Frame();
    EXPECT_EQ(EventBus::ChangeDifficulty.ListenerCount(), 0);
}

}  // namespace
}  // namespace Tessaro

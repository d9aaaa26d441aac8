/*
 * Exercises the static event catalogue: listeners are added as a receiver plus a member function,
 * and Invoke passes its arguments to them in the order they were added. Plain structs cover
 * ordering, removal, changes during a call and nested calls, mostly by writing to one shared log
 * that is compared as a whole. Components then cover the tie to object lifetime and to the engine
 * reset. Because the catalogue outlives a single test, the fixtures empty it before a case starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/core/EventBus.h"
#include "tests/support/EngineTest.h"

namespace Tessaro {
namespace {

// Shared by all receiver types, so one vector shows the order of calls across different objects.
// SetUp clears it; a test that invokes twice either clears it in between or expects the entries of
// both calls.
std::vector<std::string> g_calls;

struct Receiver {
    // Tells two instances of the same type apart in the log: tag "b" with arguments 0 and 7 gives
    // "b:0,7".
    std::string tag;
    void On_NewGame(int area, int level) {
        g_calls.push_back(tag + ":" + std::to_string(area) + "," + std::to_string(level));
    }
    // Has the signature of On_NewGame, so both can listen to the same event, and the different
    // text shows which handler ran.
    void On_Other(int, int) { g_calls.push_back(tag + ":other"); }
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        // The events are static and would otherwise carry listeners over from an earlier test into
        // this one.
        EventBus::RemoveAllListeners();
    }
    // The receivers are locals of the test body and are already gone here, so their listeners must
    // not stay behind for a later Invoke.
    void TearDown() override { EventBus::RemoveAllListeners(); }
};

TEST_F(EventBusTest, InvokeCallsListenersInAddOrderWithTheArguments) {
    Receiver a{"a"}, b{"b"};
    EventBus::NewGame.Invoke(1, 2);  // no listeners: nothing
    // b goes in before a, so the expected order can come only from the order of adding, not from
    // the declarations or the tags.
    EventBus::NewGame.AddListener(&b, &Receiver::On_NewGame);
    EventBus::NewGame.AddListener(&a, &Receiver::On_NewGame);
    EventBus::NewGame.Invoke(0, 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:0,7", "a:0,7"}));
}

TEST_F(EventBusTest, ListenerIsReceiverPlusHandlerAndRemovingAnAbsentOneIsHarmless) {
    Receiver a{"a"}, b{"b"};
    EventBus::NewGame.AddListener(&a, &Receiver::On_NewGame);
    // Same receiver, second handler: this counts as a listener of its own, so removing On_NewGame
    // for a later leaves On_Other in place.
    EventBus::NewGame.AddListener(&a, &Receiver::On_Other);
    EventBus::NewGame.AddListener(&b, &Receiver::On_NewGame);
    // Disabled, then destroyed: the second removal finds nothing.
    EventBus::NewGame.RemoveListener(&a, &Receiver::On_NewGame);
    EventBus::NewGame.RemoveListener(&a, &Receiver::On_NewGame);
    EventBus::NewGame.Invoke(3, 4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:other", "b:3,4"}));
    // Three were added and one was taken out; the repeated removal must not lower the count a
    // second time.
    EXPECT_EQ(EventBus::NewGame.ListenerCount(), 2);
}

struct Mutator {
    Receiver* late = nullptr;
    Mutator* self = this;
    // Edits the list that is being walked at that moment: it appends a listener and removes the
    // very one that is running.
    void On_AddAndRemove(int, int) {
        g_calls.push_back("mutator");
        EventBus::NewGame.AddListener(late, &Receiver::On_NewGame);
        EventBus::NewGame.RemoveListener(this, &Mutator::On_AddAndRemove);
    }
};

// The first Invoke starts with mutator, remover, victim. During it late is added and both mutator
// and victim are removed, yet victim is still called and late is not. The list left for the second
// Invoke is remover, late.
TEST_F(EventBusTest, ChangesDuringInvokeTakeEffectFromTheNextInvoke) {
    Receiver victim{"victim"}, late{"late"};
    Mutator m{&late};
    struct Remover {
        Receiver* victim;
        void On_Remove(int, int) {
            g_calls.push_back("remover");
            EventBus::NewGame.RemoveListener(victim, &Receiver::On_NewGame);
        }
    } remover{&victim};
    EventBus::NewGame.AddListener(&m, &Mutator::On_AddAndRemove);
    EventBus::NewGame.AddListener(&remover, &Remover::On_Remove);
    EventBus::NewGame.AddListener(&victim, &Receiver::On_NewGame);
    EventBus::NewGame.Invoke(1, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mutator", "remover", "victim:1,1"}));
    g_calls.clear();
    // Remover asks again for victim to be removed, which is already gone, so this call also covers
    // an absent removal from inside an Invoke.
    EventBus::NewGame.Invoke(2, 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remover", "late:2,2"}));
}

TEST_F(EventBusTest, HandlerOfABaseClassIsTheSameListenerThroughTheDerivedReceiver) {
    struct Page : Receiver {};
    Page page;
    page.tag = "page";
    // Since Page only inherits the handler, this expression has the type of a Receiver member
    // pointer. The removal below names Receiver instead and must still find the listener, or the
    // second Invoke would add "page:7,8".
    EventBus::NewGame.AddListener(&page, &Page::On_NewGame);  // declared in Receiver
    EventBus::NewGame.Invoke(5, 6);
    EventBus::NewGame.RemoveListener(&page, &Receiver::On_NewGame);
    EventBus::NewGame.Invoke(7, 8);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"page:5,6"}));
}

TEST_F(EventBusTest, NestedRaiseRunsToCompletionBeforeTheOuterGoesOn) {
    struct Controller {
        void On_NewGame(int, int) {
            g_calls.push_back("controller");
            // Raises a second event from inside the first. The page gets its state update, logged
            // as "page:100" from 1, 0, 0, before its own NewGame handler is reached.
            EventBus::GameState.Invoke(1, 0, 0);
        }
    } controller;
    struct Page {
        void On_UpdateGameState(int state, int value, int steps) {
            g_calls.push_back("page:" + std::to_string(state) + std::to_string(value) +
                              std::to_string(steps));
        }
        void On_NewGame(int, int) { g_calls.push_back("page-newgame"); }
    } page;
    EventBus::NewGame.AddListener(&controller, &Controller::On_NewGame);
    EventBus::NewGame.AddListener(&page, &Page::On_NewGame);
    EventBus::GameState.AddListener(&page, &Page::On_UpdateGameState);
    EventBus::NewGame.Invoke(0, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"controller", "page:100", "page-newgame"}));
}

// All handlers append to one string, so a missing, repeated or misordered delivery changes the
// final text.
TEST_F(EventBusTest, EveryArgumentShapeOfTheCatalogueDelivers) {
    struct All {
        std::string got;
        // The cast drops the fraction, so the width 720.5 is recorded as 720.
        void Rect(engine::Rect r) { got += "rect" + std::to_string(static_cast<int>(r.width)); }
        void Str(const std::string& s, int n) { got += s + std::to_string(n); }
        // Accepts only true followed by false, so swapped arguments would show up as "?".
        void BB(bool a, bool b) { got += a && !b ? "bb" : "?"; }
        void IB(int n, bool b) { got += std::to_string(n) + (b ? "t" : "f"); }
        void Plain() { got += "plain"; }
    } all;
    EventBus::GridScreenRect.AddListener(&all, &All::Rect);
    EventBus::RewardItem.AddListener(&all, &All::Str);
    EventBus::HumanVsAI.AddListener(&all, &All::BB);
    EventBus::FloodCells.AddListener(&all, &All::IB);
    EventBus::ProfileChange.AddListener(&all, &All::Plain);
    EventBus::GridScreenRect.Invoke(engine::Rect{0, 100, 720.5f, 900});
    EventBus::RewardItem.Invoke("hints", 3);
    EventBus::HumanVsAI.Invoke(true, false);
    EventBus::FloodCells.Invoke(12, true);
    EventBus::ProfileChange.Invoke();
    EXPECT_EQ(all.got, "rect720hints3bb12tplain");
}

// A component that follows the convention: on when active, off when inactive and destroyed.
struct Listening : engine::Component {
    int heard = 0;
    void OnEnable() override {
        EventBus::ChangeDifficulty.AddListener(this, &Listening::On_ChangeDifficulty);
    }
    void OnDisable() override {
        EventBus::ChangeDifficulty.RemoveListener(this, &Listening::On_ChangeDifficulty);
    }
    // For an object that was deactivated first, OnDisable has already removed the listener and
    // this call finds nothing, which the bus allows.
    void OnDestroy() override {
        EventBus::ChangeDifficulty.RemoveListener(this, &Listening::On_ChangeDifficulty);
    }
    void On_ChangeDifficulty(int) { ++heard; }
};

class EventBusComponentTest : public testing_support::EngineTest {
protected:
    void SetUp() override { EventBus::RemoveAllListeners(); }
};

TEST_F(EventBusComponentTest, OnlyActiveComponentsHearAndDestroyedOnesAreNeverCalled) {
    auto* mine = engine::SceneObject::Create("Mine")->AddComponent<Listening>();
    auto* sudoku = engine::SceneObject::Create("Sudoku")->AddComponent<Listening>();
    // Deactivating runs OnDisable, so this component is off the list before the Invoke and its
    // count stays 0.
    sudoku->gameObject()->SetActive(false);
    EventBus::ChangeDifficulty.Invoke(20);
    EXPECT_EQ(mine->heard, 1);
    EXPECT_EQ(sudoku->heard, 0);
    engine::Destroy(sudoku->gameObject());
    // The destruction is given a frame to take effect before the listeners are counted.
    app.Frame();
    EXPECT_EQ(EventBus::ChangeDifficulty.ListenerCount(), 1);

    // A receiver destroyed without removing its listener is skipped, not called.
    struct Careless : engine::Component {
        // There is deliberately no OnDisable or OnDestroy here, so the bus itself has to notice
        // that the receiver is gone.
        void OnEnable() override { EventBus::ChangeDifficulty.AddListener(this, &Careless::On_X); }
        void On_X(int) { ADD_FAILURE() << "called after destroy"; }
    };
    engine::SceneObject::Create("Careless")->AddComponent<Careless>();
    engine::Destroy(engine::Find("Careless"));
    app.Frame();
    EventBus::ChangeDifficulty.Invoke(10);
    EXPECT_EQ(mine->heard, 2);
    EXPECT_EQ(EventBus::ChangeDifficulty.ListenerCount(), 1);
}

TEST_F(EventBusComponentTest, EngineResetEmptiesTheCatalogue) {
    Receiver r{"r"};
    EventBus::NewGame.AddListener(&r, &Receiver::On_NewGame);
    // The plus turns the lambda into a plain function pointer, so this listener has no receiver
    // whose lifetime could end it.
    EventBus::TapMode.AddListener(+[](int) {});
    // r is still alive at this point, so the empty lists below are the work of the reset and not
    // of a vanished receiver.
    engine::Engine::Reset();
    EXPECT_EQ(EventBus::NewGame.ListenerCount(), 0);
    EXPECT_EQ(EventBus::TapMode.ListenerCount(), 0);
}

}  // namespace
}  // namespace Tessaro
